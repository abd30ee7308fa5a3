// SPDX-License-Identifier: GPL-3.0-or-later
// kalvo-windowrun [--phases] DIR: shows Kalvo's window (offscreen unless QT_QPA_PLATFORM says
// otherwise), picks DIR in its folder dialog, selects every row with Ctrl+A and presses Start, as a
// user does; then prints how many of the listed files were renamed. An error box of the run is
// printed to standard error and makes the exit status 1. --phases prints to standard error when the
// listing, the preview (which it then waits for) and the run (with the listing that ends it) began
// and ended, as "phase NAME START END" in seconds of the monotonic clock.
// kalvo-windowrun --preview DIR: picks DIR, selects every row, waits until the preview is complete
// and prints each row as the window plans it, in the command line's dry-run format; then, on
// standard error, the seconds from picking DIR until the rows were listed, until the first
// screenful of new names was shown, and until the preview was complete.
#include <QApplication>
#include <QEventLoop>
#include <QFile>
#include <QSet>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <vector>

#include "ExceptionHandler.h"
#include "KalvoMainU.h"
#include "ListView.h"
#include "StepText.h"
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

// Picks Folder and waits for the preview, as a user watching the names fill in.
int Preview(KalvoMainU::TFormMain& Form, const QString& Folder) {
  const auto start = std::chrono::steady_clock::now();
  const auto since = [start] {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  };
  KalvoBench::PickFolder(Form, Folder);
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
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    if (screenful < 0 && screenfulShown())
      screenful = since();
  }
  QCoreApplication::processEvents();
  const double complete = since();
  if (screenful < 0)
    screenful = complete;
  const std::vector<Rename::TStep> steps = Form.PreviewSteps();
  for (const Rename::TStep* step : Rename::StepsInListOrder(steps))
    std::fputs(Rename::StepLine(*step).c_str(), stdout);
  std::fprintf(stderr, "listed %.3f s, first screenful %.3f s, preview complete %.3f s\n", listed,
               screenful, complete);
  return std::fflush(stdout) == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char* argv[]) {
  const bool phases = argc == 3 && std::strcmp(argv[1], "--phases") == 0;
  const bool preview = argc == 3 && std::strcmp(argv[1], "--preview") == 0;
  if (argc != 2 && !phases && !preview) {
    std::fputs("usage: kalvo-windowrun [--phases | --preview] DIR\n", stderr);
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
  if (preview)
    return Preview(form, folder) != 0 || failed ? 1 : 0;
  Phase(phases, "listing", [&] { KalvoBench::PickFolder(form, folder); });
  const QStringList listed = KalvoBench::ListedNames(form);
  KalvoBench::SelectAllRows(form);
  // With its phases told, the run waits for the preview, so that the window is watched while it
  // fills; a user who presses Start at once cancels it, as the plain run does.
  if (phases)
    Phase(phases, "preview", [&] {
      while (!form.PreviewComplete())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    });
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
