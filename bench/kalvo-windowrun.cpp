// SPDX-License-Identifier: GPL-3.0-or-later
// kalvo-windowrun DIR: shows Kalvo's window (offscreen unless QT_QPA_PLATFORM says otherwise),
// picks DIR in its folder dialog, selects every row with Ctrl+A and presses Start, as a user does;
// then prints how many of the listed files were renamed. An error box of the run is printed to
// standard error and makes the exit status 1.
#include <QApplication>
#include <QFile>
#include <QSet>
#include <cstdio>

#include "ExceptionHandler.h"
#include "KalvoMainU.h"
#include "WindowDriver.h"

int main(int argc, char* argv[]) {
  if (argc != 2) {
    std::fputs("usage: kalvo-windowrun DIR\n", stderr);
    return 2;
  }
  KalvoBench::DefaultToOffscreen();
  QApplication application(argc, argv);
  const QString folder = QFile::decodeName(argv[1]);

  bool failed = false;
  KalvoMainU::ErrorBox = [&failed](const QString& Caption, const QString& Text) {
    std::fprintf(stderr, "%s: %s\n", qPrintable(Caption), qPrintable(Text));
    failed = true;
  };
  KalvoMainU::TFormMain form;
  KalvoBench::ShowWindow(form);
  KalvoBench::PickFolder(form, folder);
  const QStringList listed = KalvoBench::ListedNames(form);
  KalvoBench::SelectAllRows(form);
  KalvoBench::PressStart(form);

  const QStringList after = KalvoBench::ListedNames(form);
  const QSet<QString> remaining(after.begin(), after.end());
  int renamed = 0;
  for (const QString& name : listed)
    if (!remaining.contains(name))
      ++renamed;
  std::printf("%d\n", renamed);
  return failed ? 1 : 0;
}
