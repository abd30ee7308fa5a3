// SPDX-License-Identifier: GPL-3.0-or-later
// Kalvo: renames photos after the moment they were taken.
#include <QApplication>
#include <QCoreApplication>
#include <QLocale>
#include <cstdio>

#include "CommandLineRun.h"
#include "ExifReader.h"
#include "KalvoMainU.h"
#include "Startup.h"
#include "Translations.h"

namespace {

constexpr char Usage[] =
    "usage: kalvo [--help] [--version] [--] [FOLDER]\n"
    "       kalvo --dry-run|--rename [--year YEAR | --shift SHIFT] [--] FILE...\n"
    "       kalvo --dry-run|--rename --recursive [--year YEAR | --shift SHIFT] [--] FOLDER\n";

constexpr char Help[] =
    "usage: kalvo [--help] [--version] [--] [FOLDER]\n"
    "       kalvo --dry-run|--rename [--year YEAR | --shift SHIFT] [--] FILE...\n"
    "       kalvo --dry-run|--rename --recursive [--year YEAR | --shift SHIFT] [--] FOLDER\n"
    "Renames photos after the moment they were taken. Opens the window, and shows the files of\n"
    "FOLDER when it is given. With --dry-run or --rename there is no window: the FILEs, which\n"
    "must lie in one folder, are the selection, and one line per FILE in the list's order tells\n"
    "its old name, its new name, where the date came from (inside, xmp, iptc, takeout, name,\n"
    "file-time, sidecar) and what happens (rename, keep: REASON, stop: MESSAGE), separated by\n"
    "tabs; a tab, a newline and a backslash in a name are written \\t, \\n and \\\\. With\n"
    "--recursive every file of FOLDER and of the folders below it is the selection, each named\n"
    "by its path below FOLDER; hidden folders, links to folders and the folders NAS systems and\n"
    "the desktop keep for themselves (@eaDir, #recycle, $RECYCLE.BIN, ...) are not gone into.\n"
    "\n"
    "  --dry-run    show what a run over FILE... would do, and rename nothing\n"
    "  --rename     rename FILE... as Start does; stops at the first error, with its message\n"
    "               on standard error and exit status 1\n"
    "  -r, --recursive\n"
    "               the files of FOLDER and of the folders below it, as the window lists\n"
    "               them with \"Unterordner einbeziehen\"\n"
    "  --year YEAR  as \"Nur Jahr ändern auf\": YEAR in place of the year of a date inside a file\n"
    "  --shift SHIFT\n"
    "               as \"Zeit verschieben um\": a date inside a file moved by SHIFT, such as\n"
    "               +1:00, -0:03:20 or -1 02:00 ([+|-][DAYS ]HOURS:MM[:SS])\n"
    "  --help       show this help and exit\n"
    "  --version    show the version and exit\n"
    "  --           take what follows as FOLDER or FILE, even when it starts with \"-\"\n";

int Print(const char* Text) {
  return std::fputs(Text, stdout) >= 0 && std::fflush(stdout) == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char* argv[]) {
  using KalvoMainU::TCommandLine;
  const TCommandLine command = KalvoMainU::ParseCommandLine(argc, argv);
  switch (command.Action) {
    case TCommandLine::TAction::Help:
      return Print(Help);
    case TCommandLine::TAction::Version:
      return Print("kalvo " KALVO_VERSION "\n");
    case TCommandLine::TAction::Usage:
      std::fprintf(stderr, "kalvo: %s\n%s", command.Error.c_str(), Usage);
      return 2;
    case TCommandLine::TAction::Plan:
    case TCommandLine::TAction::Rename:
    case TCommandLine::TAction::Run:
      break;
  }

  // Qt would take a folder named like one of its own options ("-style") as that option.
  int qtArgc = 1;
  char* qtArgv[] = {argv[0], nullptr};
  if (command.Action != TCommandLine::TAction::Run) {
    // Headless: the messages on standard error speak the desktop's language too.
    QCoreApplication application(qtArgc, qtArgv);
    const KalvoMainU::TTranslations translations(KalvoMainU::DesktopLanguage());
    return KalvoMainU::RunOnFiles(command);
  }
  QApplication application(qtArgc, qtArgv);
  QApplication::setDesktopFileName(QStringLiteral("org.kalvo.Kalvo"));
  const KalvoMainU::TTranslations translations(KalvoMainU::DesktopLanguage());
  ExifReader::SetDecimalSeparator(KalvoMainU::DecimalSeparatorOf(QLocale::system()));

  KalvoMainU::TFormMain form;
  KalvoMainU::FormMain = &form;
  if (!command.Folder.isEmpty())
    KalvoMainU::ChooseFolderWhenShown(form, command.Folder);
  form.show();
  const int result = QApplication::exec();
  KalvoMainU::FormMain = nullptr;
  return result;
}
