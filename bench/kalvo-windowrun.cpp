// SPDX-License-Identifier: GPL-3.0-or-later
// kalvo-windowrun [--phases] DIR: shows Kalvo's window (offscreen unless QT_QPA_PLATFORM says
// otherwise), picks DIR in its folder dialog, selects every row with Ctrl+A and presses Start, as a
// user does; then prints how many of the listed files were renamed. An error box of the run is
// printed to standard error and makes the exit status 1. --phases prints to standard error when the
// listing and the run (with the listing that ends it) began and ended, as "phase NAME START END"
// in seconds of the monotonic clock.
#include <QApplication>
#include <QFile>
#include <QSet>
#include <chrono>
#include <cstdio>
#include <cstring>

#include "ExceptionHandler.h"
#include "KalvoMainU.h"
#include "WindowDriver.h"

namespace {

double Seconds(std::chrono::steady_clock::time_point Time) {
  return std::chrono::duration<double>(Time.time_since_epoch()).count();
}

// Runs Step and, when Shown, prints when it began and ended.
template <class TStep>
void Phase(bool Shown, const char* Name, TStep&& Step) {
  const auto start = std::chrono::steady_clock::now();
  Step();
  if (Shown)
    std::fprintf(stderr, "phase %s %.6f %.6f\n", Name, Seconds(start),
                 Seconds(std::chrono::steady_clock::now()));
}

}  // namespace

int main(int argc, char* argv[]) {
  const bool phases = argc == 3 && std::strcmp(argv[1], "--phases") == 0;
  if (argc != 2 && !phases) {
    std::fputs("usage: kalvo-windowrun [--phases] DIR\n", stderr);
    return 2;
  }
  const QString folder = QFile::decodeName(argv[argc - 1]);
  KalvoBench::DefaultToOffscreen();
  int qtArgc = 1;
  QApplication application(qtArgc, argv);

  bool failed = false;
  KalvoMainU::ErrorBox = [&failed](const QString& Caption, const QString& Text) {
    std::fprintf(stderr, "%s: %s\n", qPrintable(Caption), qPrintable(Text));
    failed = true;
  };
  KalvoMainU::TFormMain form;
  KalvoBench::ShowWindow(form);
  Phase(phases, "listing", [&] { KalvoBench::PickFolder(form, folder); });
  const QStringList listed = KalvoBench::ListedNames(form);
  KalvoBench::SelectAllRows(form);
  Phase(phases, "run", [&] { KalvoBench::PressStart(form); });

  const QStringList after = KalvoBench::ListedNames(form);
  const QSet<QString> remaining(after.begin(), after.end());
  int renamed = 0;
  for (const QString& name : listed)
    if (!remaining.contains(name))
      ++renamed;
  std::printf("%d\n", renamed);
  return failed ? 1 : 0;
}
