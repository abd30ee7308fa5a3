// SPDX-License-Identifier: GPL-3.0-or-later
#include "Startup.h"

#include <QDir>
#include <QEvent>
#include <QFile>
#include <algorithm>
#include <string_view>

#include "DirectoryEdit.h"
#include "ExceptionHandler.h"
#include "KalvoMainU.h"
#include "WindowKeepAlive.h"

namespace KalvoMainU {
namespace {

TCommandLine UsageError(std::string Error) {
  TCommandLine line;
  line.Action = TCommandLine::TAction::Usage;
  line.Error = std::move(Error);
  return line;
}

// Waits for the window's first show event; the folder follows once that event is handled, so the
// window is up before a large folder is listed.
class TChooseOnFirstShow : public QObject {
 public:
  TChooseOnFirstShow(TFormMain& Form, const QString& Folder)
      : QObject(&Form), FForm(Form), FFolder(Folder) {
    Form.installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override {
    if (Watched == &FForm && Event->type() == QEvent::Show) {
      FForm.removeEventFilter(this);
      PostWhenIdle(*this, [this] {
        Guarded([this] { FForm.DirectoryEdit->Choose(FFolder); });
        deleteLater();
      });
    }
    return false;
  }

 private:
  TFormMain& FForm;
  const QString FFolder;
};

}  // namespace

TCommandLine ParseCommandLine(int Argc, const char* const* Argv) {
  using TAction = TCommandLine::TAction;
  TCommandLine line;
  bool options = true;
  std::vector<std::string> operands;
  for (int i = 1; i < Argc; ++i) {
    const std::string_view arg = Argv[i];
    if (options && arg == "--") {
      options = false;
    } else if (options && arg == "--help") {
      line.Action = TAction::Help;
      return line;
    } else if (options && arg == "--version") {
      line.Action = TAction::Version;
      return line;
    } else if (options && (arg == "--dry-run" || arg == "--rename")) {
      const TAction action = arg == "--dry-run" ? TAction::Plan : TAction::Rename;
      if (line.Action != TAction::Run && line.Action != action)
        return UsageError("--dry-run and --rename exclude each other");
      line.Action = action;
    } else if (options && (arg == "--recursive" || arg == "-r")) {
      line.Recursive = true;
    } else if (options && arg == "--year") {
      if (i + 1 == Argc)
        return UsageError("--year needs a year");
      line.Year = Argv[++i];
    } else if (options && arg.starts_with("--year=")) {
      line.Year = std::string(arg.substr(7));
    } else if (options && arg == "--shift") {
      if (i + 1 == Argc)
        return UsageError("--shift needs a shift");
      line.Shift = Argv[++i];
    } else if (options && arg.starts_with("--shift=")) {
      line.Shift = std::string(arg.substr(8));
    } else if (options && arg.size() > 1 && arg.front() == '-') {
      return UsageError("unknown option '" + std::string(arg) + "'");
    } else {
      operands.emplace_back(arg);
    }
  }
  if (line.Year && line.Shift)
    return UsageError("--year and --shift exclude each other");
  if (line.Action == TAction::Plan || line.Action == TAction::Rename) {
    if (line.Recursive && operands.size() != 1)
      return UsageError("--recursive takes one folder");
    // Never a whole folder by itself without --recursive: the files are the selection.
    if (operands.empty())
      return UsageError("no file given");
    if (std::find(operands.begin(), operands.end(), std::string()) != operands.end())
      return UsageError("empty file name");
    line.Files = std::move(operands);
    return line;
  }
  if (line.Year || line.Shift || line.Recursive)
    return UsageError(std::string(line.Year    ? "--year"
                                  : line.Shift ? "--shift"
                                               : "--recursive") +
                      " goes with --dry-run or --rename");
  if (operands.size() > 1)
    return UsageError("more than one folder given");
  if (operands.size() == 1) {
    if (operands.front().empty())
      return UsageError("empty folder name");
    // The dialog delivers an absolute path with no "." or ".." parts and no trailing "/".
    line.Folder = QDir::cleanPath(QDir::current().absoluteFilePath(
        QFile::decodeName(QByteArray::fromStdString(operands.front()))));
  }
  return line;
}

void ChooseFolderWhenShown(TFormMain& Form, const QString& Folder) {
  new TChooseOnFirstShow(Form, Folder);
}

std::string DecimalSeparatorOf(const QLocale& Locale) {
  std::string result;
  for (QChar c : Locale.decimalPoint()) {
    const char16_t u = c.unicode();
    // Windows-1252 and Latin-1 agree except in 0x80 to 0x9F.
    if (u > 0xFF || (u >= 0x80 && u <= 0x9F))
      return ".";
    result += char(u);
  }
  return result.empty() ? "." : result;
}

}  // namespace KalvoMainU
