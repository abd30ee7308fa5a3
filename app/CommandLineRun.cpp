// SPDX-License-Identifier: GPL-3.0-or-later
#include "CommandLineRun.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <cstdio>
#include <optional>
#include <string_view>
#include <unordered_map>

#include "Errors.h"
#include "ListedFolder.h"
#include "Messages.h"
#include "RenameRun.h"
#include "StepText.h"
#include "TimeShift.h"

namespace KalvoMainU {
namespace {

void Tell(const std::string& Message) {
  std::fprintf(stderr, "kalvo: %s\n", Message.c_str());
}

int Fail(int Status, const std::string& Message) {
  Tell(Message);
  return Status;
}

std::string StopMessage(const std::exception_ptr& Error) {
  return ShownMessage(Error).toStdString();
}

// Path made absolute and clean, as the folder dialog delivers a folder.
std::string AbsolutePath(const std::string& Path) {
  const QString path = QDir::cleanPath(
      QDir::current().absoluteFilePath(QFile::decodeName(QByteArray::fromStdString(Path))));
  return QFile::encodeName(path).toStdString();
}

int Print(const std::vector<Rename::TStep>& Steps) {
  for (const Rename::TStep* step : Rename::StepsInListOrder(Steps))
    std::fputs(Rename::StepLine(*step, StopMessage).c_str(), stdout);
  return std::fflush(stdout) == 0 ? 0 : 1;
}

}  // namespace

int RunOnFiles(const TCommandLine& Line) {
  std::optional<Rename::TListedFolder> listed;
  std::vector<bool> selected;
  if (Line.Recursive) {
    const std::string folder = AbsolutePath(Line.Files.front());
    std::optional<Rename::TFolderListing> listing = Rename::ListFolderRows(folder, true, QLocale());
    if (!listing)
      return Fail(2, "cannot read the folder '" + folder + "'");
    // The rest is listed and goes on; where nothing is, nothing was done either.
    for (const Platform::TFolderTree::TUnread& unread : listing->Unread)
      Tell(UnreadFolderText(unread).toStdString());
    if (listing->Rows.empty() && !listing->Unread.empty())
      return 2;
    listed.emplace(Rename::ListedFolderOf(folder, listing->Rows, std::move(listing->OtherEntries)));
    selected.assign(listed->Size(), true);
  } else {
    std::string folder;
    std::vector<std::string> given;
    for (const std::string& file : Line.Files) {
      const std::string bytes = AbsolutePath(file);
      const std::size_t slash = bytes.rfind('/');
      const std::string fileFolder = slash == 0 ? "/" : bytes.substr(0, slash);
      const std::string name = bytes.substr(slash + 1);
      if (name.empty())
        return Fail(2, "'" + file + "' names no file");
      if (folder.empty())
        folder = fileFolder;
      else if (fileFolder != folder)
        return Fail(2,
                    "the files must lie in one folder: '" + file + "' is not in '" + folder + "'");
      given.push_back(name);
    }
    std::optional<Rename::TListedFolder> files = Rename::ListedFolderOf(folder);
    if (!files)
      return Fail(2, "cannot read the folder '" + folder + "'");
    listed.emplace(std::move(*files));
    std::unordered_map<std::string_view, std::size_t> indexOf;
    for (std::size_t i = 0; i < listed->Size(); ++i) indexOf.emplace(listed->Names()[i], i);
    selected.assign(listed->Size(), false);
    for (std::size_t k = 0; k < given.size(); ++k) {
      const auto found = indexOf.find(given[k]);
      if (found == indexOf.end())
        return Fail(2, "'" + Line.Files[k] + "' is no file of its folder");
      selected[found->second] = true;
    }
  }

  Rename::TMode mode = Rename::TRebuildNames{};
  if (Line.Year)
    mode = Rename::TReplaceYear{*Line.Year};
  if (Line.Shift) {
    // Refused before any file is read, as Start refuses it.
    try {
      mode = Rename::ShiftMode(*Line.Shift);
    } catch (const Rename::ShiftTextError&) {
      return Fail(1, StopMessage(std::current_exception()));
    }
  }
  if (Line.Action == TCommandLine::TAction::Plan) {
    const std::vector<Rename::TStep> steps = Rename::PlanRun(*listed, selected, mode);
    bool stops = false;
    for (const Rename::TStep& step : steps)
      stops = stops || step.Outcome == Rename::TOutcome::Stops;
    const int printed = Print(steps);
    return printed != 0 ? printed : stops ? 1 : 0;
  }

  std::vector<Rename::TStep> steps;
  const Rename::TRunRecord record = Rename::RenameRun(
      *listed, selected, mode, [](std::size_t) {},
      [&steps](const Rename::TStep& Step) {
        if (Step.Outcome != Rename::TOutcome::Stops)
          steps.push_back(Step);
      });
  const int printed = Print(steps);
  if (record.Stop)
    return Fail(1, StopMessage(record.Stop));
  return printed;
}

}  // namespace KalvoMainU
