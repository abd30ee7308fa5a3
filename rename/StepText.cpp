// SPDX-License-Identifier: GPL-3.0-or-later
#include "StepText.h"

#include <algorithm>

namespace Rename {

std::string_view SourceWord(TDateSource Source) {
  switch (Source) {
    case TDateSource::Inside:
      return "inside";
    case TDateSource::Xmp:
      return "xmp";
    case TDateSource::Iptc:
      return "iptc";
    case TDateSource::Takeout:
      return "takeout";
    case TDateSource::Name:
      return "name";
    case TDateSource::FileTime:
      return "file-time";
    case TDateSource::Sidecar:
      return "sidecar";
    case TDateSource::Unknown:
      break;
  }
  return "-";
}

std::string OutcomeText(const TStep& Step, const TStopMessage& StopMessage) {
  switch (Step.Outcome) {
    case TOutcome::Rename:
      return "rename";
    case TOutcome::AlreadyNamed:
      return "keep: already named so";
    case TOutcome::NameTaken:
      return "keep: name taken";
    case TOutcome::OldNameGone:
      return "keep: old name gone";
    case TOutcome::PictureNotRenamed:
      return "keep: picture not renamed";
    case TOutcome::Stops:
      break;
  }
  return "stop: " + EscapedName(StopMessage(Step.Error));
}

std::string EscapedName(std::string_view Name) {
  std::string text;
  text.reserve(Name.size());
  for (const char c : Name) {
    switch (c) {
      case '\t':
        text += "\\t";
        break;
      case '\n':
        text += "\\n";
        break;
      case '\\':
        text += "\\\\";
        break;
      default:
        text += c;
    }
  }
  return text;
}

std::vector<const TStep*> StepsInListOrder(const std::vector<TStep>& Steps) {
  std::vector<const TStep*> all;
  for (const TStep& step : Steps) {
    all.push_back(&step);
    for (const TStep& sidecar : step.Sidecars) all.push_back(&sidecar);
  }
  std::sort(all.begin(), all.end(),
            [](const TStep* a, const TStep* b) { return a->Index < b->Index; });
  return all;
}

std::string StepLine(const TStep& Step, const TStopMessage& StopMessage) {
  std::string line = EscapedName(Step.OldName);
  line += '\t';
  line += EscapedName(Step.NewName);
  line += '\t';
  line += SourceWord(Step.Source);
  line += '\t';
  line += OutcomeText(Step, StopMessage);
  line += '\n';
  return line;
}

}  // namespace Rename
