// SPDX-License-Identifier: GPL-3.0-or-later
// kalvo-windowrun [--phases] DIR: shows Kalvo's window (offscreen unless QT_QPA_PLATFORM says
// otherwise), picks DIR in its folder dialog, selects every row with Ctrl+A and presses Start, as a
// user does; then prints how many of the listed files were renamed. An error box of the run is
// printed to standard error and makes the exit status 1. --phases prints to standard error when the
// listing and the run (with the listing that ends it) began and ended, as "phase NAME START END"
// in seconds of the monotonic clock.
//
// kalvo-windowrun --undo [--pause SECONDS] DIR: the same run, then a press on Rückgängig (after
// SECONDS, so that a share's caches of the names have run out); prints how many files the run
// renamed and how many the undo took back, each with the time from the press until its last
// file and until the list was rebuilt. The box of files passed over goes to standard error.
#include <QApplication>
#include <QFile>
#include <QProgressBar>
#include <QPushButton>
#include <QSet>
#include <QThread>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>

#include "ExceptionHandler.h"
#include "KalvoMainU.h"
#include "ProgressBar.h"
#include "WindowDriver.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point Time) {
  return std::chrono::duration<double>(Time.time_since_epoch()).count();
}

// Runs Step and, when Shown, prints when it began and ended.
template <class TStep>
void Phase(bool Shown, const char* Name, TStep&& Step) {
  const auto start = Clock::now();
  Step();
  if (Shown)
    std::fprintf(stderr, "phase %s %.6f %.6f\n", Name, Seconds(start), Seconds(Clock::now()));
}

struct TOptions {
  bool Phases = false;
  bool Undo = false;
  double Pause = 0;
  const char* Folder = nullptr;
};

bool Parse(int Argc, char* Argv[], TOptions& Options) {
  for (int i = 1; i < Argc; ++i) {
    if (std::strcmp(Argv[i], "--phases") == 0) {
      Options.Phases = true;
    } else if (std::strcmp(Argv[i], "--undo") == 0) {
      Options.Undo = true;
    } else if (std::strcmp(Argv[i], "--pause") == 0 && i + 1 < Argc) {
      char* end = nullptr;
      Options.Pause = std::strtod(Argv[++i], &end);
      if (*end != '\0' || Options.Pause < 0)
        return false;
    } else if (Options.Folder == nullptr && i == Argc - 1) {
      Options.Folder = Argv[i];
    } else {
      return false;
    }
  }
  return Options.Folder != nullptr && (Options.Undo || Options.Pause == 0);
}

// How long a press took until the bar stood full (its last file) and until it returned.
struct TPressTimes {
  double LastFile = 0;
  double Whole = 0;
};

TPressTimes TimePress(Clock::time_point& BarFull, const std::function<void()>& Press) {
  const Clock::time_point start = Clock::now();
  BarFull = start;
  Press();
  const Clock::time_point end = Clock::now();
  return {std::chrono::duration<double>(BarFull - start).count(),
          std::chrono::duration<double>(end - start).count()};
}

}  // namespace

int main(int argc, char* argv[]) {
  TOptions options;
  if (!Parse(argc, argv, options)) {
    std::fputs(
        "usage: kalvo-windowrun [--phases] DIR\n"
        "       kalvo-windowrun [--phases] --undo [--pause SECONDS] DIR\n",
        stderr);
    return 2;
  }
  const QString folder = QFile::decodeName(options.Folder);
  KalvoBench::DefaultToOffscreen();
  int qtArgc = 1;
  QApplication application(qtArgc, argv);

  bool failed = false;
  KalvoMainU::ErrorBox = [&failed](const QString& Caption, const QString& Text) {
    std::fprintf(stderr, "%s: %s\n", qPrintable(Caption), qPrintable(Text));
    failed = true;
  };
  KalvoMainU::InfoBox = [](const QString& Caption, const QString& Text) {
    std::fprintf(stderr, "%s: %s\n", qPrintable(Caption), qPrintable(Text));
  };
  KalvoMainU::TFormMain form;
  KalvoBench::ShowWindow(form);
  Clock::time_point barFull;
  QObject::connect(form.ProgressBar, &QProgressBar::valueChanged, [&](int Value) {
    if (Value == form.ProgressBar->maximum())
      barFull = Clock::now();
  });
  Phase(options.Phases, "listing", [&] { KalvoBench::PickFolder(form, folder); });
  const QStringList listed = KalvoBench::ListedNames(form);
  KalvoBench::SelectAllRows(form);
  TPressTimes run;
  Phase(options.Phases, "run",
        [&] { run = TimePress(barFull, [&] { KalvoBench::PressStart(form); }); });

  const QStringList afterRun = KalvoBench::ListedNames(form);
  const QSet<QString> remaining(afterRun.begin(), afterRun.end());
  QSet<QString> renamed;
  for (const QString& name : listed)
    if (!remaining.contains(name))
      renamed.insert(name);
  if (!options.Undo) {
    std::printf("%lld\n", static_cast<long long>(renamed.size()));
    return failed ? 1 : 0;
  }

  QThread::usleep(static_cast<unsigned long>(options.Pause * 1e6));
  TPressTimes undo;
  Phase(options.Phases, "undo",
        [&] { undo = TimePress(barFull, [&] { KalvoBench::PressUndo(form); }); });
  const QStringList afterUndo = KalvoBench::ListedNames(form);
  long long takenBack = 0;
  for (const QString& name : afterUndo)
    if (renamed.contains(name))
      ++takenBack;
  std::printf("renamed %lld files in %.3f s (%.3f s until the last)\n",
              static_cast<long long>(renamed.size()), run.Whole, run.LastFile);
  std::printf("took back %lld files in %.3f s (%.3f s until the last)\n", takenBack, undo.Whole,
              undo.LastFile);
  return failed ? 1 : 0;
}
