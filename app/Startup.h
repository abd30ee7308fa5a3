// SPDX-License-Identifier: GPL-3.0-or-later
// What the program sets up before its window exists.
#pragma once

#include <QLocale>
#include <QString>
#include <optional>
#include <string>
#include <vector>

namespace KalvoMainU {

class TFormMain;

// What the command line asks of the program.
struct TCommandLine {
  // Plan and Rename: the files given, with no window.
  enum class TAction { Run, Help, Version, Usage, Plan, Rename };
  TAction Action = TAction::Run;
  // Plan and Rename: the files as given, or with Recursive (--recursive) the one folder whose
  // files and those of the folders below are all selected; and the year of --year or the shift
  // of --shift where one was given.
  std::vector<std::string> Files;
  bool Recursive = false;
  std::optional<std::string> Year;
  std::optional<std::string> Shift;
  // Run: the folder to show once the window is up, absolute and clean as the folder dialog
  // delivers one; empty when none was given.
  QString Folder;
  // Usage: what was wrong, for the error line.
  std::string Error;
};

// Reads "[--help] [--version] [--] [FOLDER]", "--dry-run|--rename [--year YEAR | --shift SHIFT]
// [--] FILE..." or "--dry-run|--rename --recursive [...] [--] FOLDER". Runs before the
// application object exists, so that --help and --version work without a display.
TCommandLine ParseCommandLine(int Argc, const char* const* Argv);

// Once Form is first shown, hands Folder to its folder edit as if it was chosen in the dialog.
void ChooseFolderWhenShown(TFormMain& Form, const QString& Folder);

// The locale's decimal separator as a Windows-1252 byte string; "." when it has no such form.
std::string DecimalSeparatorOf(const QLocale& Locale);

}  // namespace KalvoMainU
