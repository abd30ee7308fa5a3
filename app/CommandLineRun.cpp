// SPDX-License-Identifier: GPL-3.0-or-later
#include "CommandLineRun.h"

#include <QDir>
#include <QFile>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <unordered_map>
#include <unordered_set>

#include "FolderRows.h"
#include "RenameRun.h"
#include "StepText.h"
#include "TimeShift.h"

namespace KalvoMainU {
namespace {

int Fail(int Status, const std::string& Message) {
  std::fprintf(stderr, "kalvo: %s\n", Message.c_str());
  return Status;
}

// Every name in Folder, folders too: a folder of the new name keeps a file from taking it.
std::unordered_set<std::string> NamesIn(const std::string& Folder) {
  std::unordered_set<std::string> names;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(Folder, error))
    names.insert(entry.path().filename().string());
  return names;
}

int Print(const std::vector<Rename::TStep>& Steps) {
  for (const Rename::TStep* step : Rename::StepsInListOrder(Steps))
    std::fputs(Rename::StepLine(*step).c_str(), stdout);
  return std::fflush(stdout) == 0 ? 0 : 1;
}

}  // namespace

int RunOnFiles(const TCommandLine& Line) {
  Rename::TSelection selection;
  std::vector<std::string> given;
  for (const std::string& file : Line.Files) {
    const QString path = QDir::cleanPath(
        QDir::current().absoluteFilePath(QFile::decodeName(QByteArray::fromStdString(file))));
    const std::string bytes = QFile::encodeName(path).toStdString();
    const std::size_t slash = bytes.rfind('/');
    const std::string folder = slash == 0 ? "/" : bytes.substr(0, slash);
    const std::string name = bytes.substr(slash + 1);
    if (name.empty())
      return Fail(2, "'" + file + "' names no file");
    if (selection.Folder.empty())
      selection.Folder = folder;
    else if (folder != selection.Folder)
      return Fail(2, "the files must lie in one folder: '" + file + "' is not in '" +
                         selection.Folder + "'");
    given.push_back(name);
  }
  const auto names = Rename::FileNamesInListOrder(selection.Folder);
  if (!names)
    return Fail(2, "cannot read the folder '" + selection.Folder + "'");
  selection.Names = *names;
  std::unordered_map<std::string, std::size_t> indexOf;
  for (std::size_t i = 0; i < selection.Names.size(); ++i) indexOf.emplace(selection.Names[i], i);
  selection.Selected.assign(selection.Names.size(), false);
  for (std::size_t k = 0; k < given.size(); ++k) {
    const auto found = indexOf.find(given[k]);
    if (found == indexOf.end())
      return Fail(2, "'" + Line.Files[k] + "' is no file of its folder");
    selection.Selected[found->second] = true;
  }

  Rename::TMode mode = Rename::TRebuildNames{};
  if (Line.Year)
    mode = Rename::TReplaceYear{*Line.Year};
  if (Line.Shift) {
    const Rename::TShiftTime shift = Rename::ShiftMode(*Line.Shift);
    // Refused before any file is read, as Start refuses it.
    if (!shift.Seconds)
      return Fail(1, Rename::MessageWithFullStop(
                         QString::fromStdString(Rename::ShiftTextError(shift.Text).what()))
                         .toStdString());
    mode = shift;
  }
  if (Line.Action == TCommandLine::TAction::Plan) {
    const std::vector<Rename::TStep> steps =
        Rename::PlanRun(selection, mode, NamesIn(selection.Folder));
    bool stops = false;
    for (const Rename::TStep& step : steps)
      stops = stops || step.Outcome == Rename::TOutcome::Stops;
    const int printed = Print(steps);
    return printed != 0 ? printed : stops ? 1 : 0;
  }

  std::vector<Rename::TStep> steps;
  const Rename::TRunRecord record = Rename::RenameRun(
      selection, mode, [](std::size_t) {},
      [&steps](const Rename::TStep& Step) {
        if (Step.Outcome != Rename::TOutcome::Stops)
          steps.push_back(Step);
      });
  const int printed = Print(steps);
  if (record.Stop)
    return Fail(1, Rename::ShownMessage(record.Stop).toStdString());
  return printed;
}

}  // namespace KalvoMainU
