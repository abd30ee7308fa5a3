// SPDX-License-Identifier: GPL-3.0-or-later
// kalvo-windowrun [--recursive] [--phases] DIR: shows Kalvo's window (offscreen unless
// QT_QPA_PLATFORM says otherwise), picks DIR in its folder dialog, selects every row with Ctrl+A
// and presses Start, as a user does; then prints how many of the listed files were renamed. An
// error box of the run is printed to standard error and makes the exit status 1. --phases prints to
// standard error when the listing, the preview (which it then waits for) and the run (with the
// listing that ends it) began and ended, as "phase NAME START END" in seconds of the monotonic
// clock. --recursive ticks "Unterordner einbeziehen" first, so that DIR is listed with the folders
// below it.
//
// kalvo-windowrun [--recursive] [--phases] --preview DIR: picks DIR, selects every row, waits until
// the preview is complete and prints each row as the window plans it, in the command line's dry-run
// format; then, on standard error, the seconds from picking DIR until the rows were listed, until
// the first screenful of new names was shown, and until the preview was complete. With --phases it
// prints the phases "listing" and "preview" instead of the rows.
//
// kalvo-windowrun --undo [--pause SECONDS] DIR: the same run, then a press on Rückgängig (after
// SECONDS, so that a share's caches of the names have run out); prints how many files the run
// renamed and how many the undo took back, each with the time from the press until its last
// file and until the list was rebuilt. The box of files passed over goes to standard error.
#include <QApplication>
#include <QCheckBox>
#include <QEventLoop>
#include <QFile>
#include <QProgressBar>
#include <QPushButton>
#include <QSet>
#include <QThread>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <vector>

#include "ExceptionHandler.h"
#include "KalvoMainU.h"
#include "ListView.h"
#include "Messages.h"
#include "ProgressBar.h"
#include "StepText.h"
#include "Translations.h"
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
  bool Preview = false;
  bool Recursive = false;
  bool Undo = false;
  double Pause = 0;
  const char* Folder = nullptr;
};

bool Parse(int Argc, char* Argv[], TOptions& Options) {
  for (int i = 1; i < Argc; ++i) {
    if (std::strcmp(Argv[i], "--phases") == 0) {
      Options.Phases = true;
    } else if (std::strcmp(Argv[i], "--preview") == 0) {
      Options.Preview = true;
    } else if (std::strcmp(Argv[i], "--recursive") == 0) {
      Options.Recursive = true;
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
  return Options.Folder != nullptr && (Options.Undo || Options.Pause == 0) &&
         !(Options.Preview && Options.Undo);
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

// Picks Folder and waits for the preview, as a user watching the names fill in; with Phases,
// prints the phases and not the rows.
int Preview(KalvoMainU::TFormMain& Form, const QString& Folder, bool Phases) {
  const auto start = std::chrono::steady_clock::now();
  const auto since = [start] {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  };
  Phase(Phases, "listing", [&] { KalvoBench::PickFolder(Form, Folder); });
  const auto listedAt = Clock::now();
  const double listed = since();
  KalvoBench::SelectAllRows(Form);
  // The first screenful: every row in view has its new name or its reason.
  const auto screenfulShown = [&Form] {
    const KalvoMainU::TFolderListModel& items = Form.ListView->Items();
    const int rows = std::min(items.RowCount(), 20);
    for (int row = 0; row < rows; ++row)
      if (items.Preview(row).Kind == KalvoMainU::TFolderListModel::TPreviewCell::TKind::Pending)
        return false;
    return true;
  };
  double screenful = -1;
  while (!Form.PreviewComplete()) {
    // A few milliseconds at a time, so that the first screenful is seen when it is shown.
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 2);
    if (screenful < 0 && screenfulShown())
      screenful = since();
  }
  QCoreApplication::processEvents();
  const double complete = since();
  if (screenful < 0)
    screenful = complete;
  if (Phases) {
    std::fprintf(stderr, "phase preview %.6f %.6f\n", Seconds(listedAt), Seconds(Clock::now()));
  } else {
    const std::vector<Rename::TStep> steps = Form.PreviewSteps();
    for (const Rename::TStep* step : Rename::StepsInListOrder(steps))
      std::fputs(Rename::StepLine(*step,
                                  [](const std::exception_ptr& Error) {
                                    return KalvoMainU::ShownMessage(Error).toStdString();
                                  })
                     .c_str(),
                 stdout);
  }
  std::fprintf(stderr, "listed %.3f s, first screenful %.3f s, preview complete %.3f s\n", listed,
               screenful, complete);
  return std::fflush(stdout) == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char* argv[]) {
  TOptions options;
  if (!Parse(argc, argv, options)) {
    std::fputs(
        "usage: kalvo-windowrun [--recursive] [--phases] DIR\n"
        "       kalvo-windowrun [--recursive] [--phases] --preview DIR\n"
        "       kalvo-windowrun [--recursive] [--phases] --undo [--pause SECONDS] DIR\n",
        stderr);
    return 2;
  }
  const QString folder = QFile::decodeName(options.Folder);
  KalvoBench::DefaultToOffscreen();
  int qtArgc = 1;
  QApplication application(qtArgc, argv);
  const KalvoMainU::TTranslations translations(KalvoMainU::DesktopLanguage());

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
  form.cbUnterordner->setChecked(options.Recursive);
  if (options.Preview)
    return Preview(form, folder, options.Phases) != 0 || failed ? 1 : 0;
  Clock::time_point barFull;
  QObject::connect(form.ProgressBar, &QProgressBar::valueChanged, [&](int Value) {
    if (Value == form.ProgressBar->maximum())
      barFull = Clock::now();
  });
  Phase(options.Phases, "listing", [&] { KalvoBench::PickFolder(form, folder); });
  const QStringList listed = KalvoBench::ListedNames(form);
  KalvoBench::SelectAllRows(form);
  // With its phases told, the run waits for the preview, so that the window is watched while it
  // fills; a user who presses Start at once cancels it, as the plain run does.
  if (options.Phases)
    Phase(true, "preview", [&] {
      while (!form.PreviewComplete())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    });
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
