// SPDX-License-Identifier: GPL-3.0-or-later
// Kalvo: renames photos after the moment they were taken.
#include <QApplication>
#include <QLocale>
#include <QTranslator>
#include <cstdio>

#include "ImageInfo.h"
#include "KalvoMainU.h"
#include "ReaderState.h"
#include "Startup.h"

namespace {

constexpr char Usage[] = "usage: kalvo [--help] [--version] [--] [FOLDER]\n";

constexpr char Help[] =
    "usage: kalvo [--help] [--version] [--] [FOLDER]\n"
    "Renames photos after the moment they were taken. Opens the window, and shows the files of\n"
    "FOLDER when it is given.\n"
    "\n"
    "  --help     show this help and exit\n"
    "  --version  show the version and exit\n"
    "  --         take what follows as FOLDER, even when it starts with \"-\"\n";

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
    case TCommandLine::TAction::Run:
      break;
  }

  // Qt would take a folder named like one of its own options ("-style") as that option.
  int qtArgc = 1;
  char* qtArgv[] = {argv[0], nullptr};
  QApplication application(qtArgc, qtArgv);
  QApplication::setDesktopFileName(QStringLiteral("org.kalvo.Kalvo"));
  QTranslator translator;
  KalvoMainU::LoadGermanTranslations(translator);
  ExifReader::DecimalSeparator = KalvoMainU::DecimalSeparatorOf(QLocale::system());

  KalvoMainU::TFormMain form;
  KalvoMainU::FormMain = &form;
  if (!command.Folder.isEmpty())
    KalvoMainU::ChooseFolderWhenShown(form, command.Folder);
  form.show();
  const int result = QApplication::exec();
  KalvoMainU::FormMain = nullptr;
  return result;
}
