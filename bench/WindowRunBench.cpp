// SPDX-License-Identifier: GPL-3.0-or-later
// A rename run through the real window against the same run loop without it over the same files:
// 20,000 camera pictures listed, all selected with Ctrl+A, Start pressed. The window's time runs
// from the click until the last file is renamed; the re-listing that closes the run is timed on
// its own. Prints the ratio of the two run times at the end (the window should cost at most 1.2
// times the loop). Then the same run taken back through Rückgängig, timed from the click until the
// last file has its old name again, against the loop's renaming (at most 1.5 times). Offscreen
// unless QT_QPA_PLATFORM names another platform (xcb under xvfb-run, say).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QApplication>
#include <QFile>
#include <QProgressBar>
#include <chrono>
#include <cstdio>
#include <map>
#include <optional>
#include <string>

#include "ExceptionHandler.h"
#include "FolderRun.h"
#include "KalvoMainU.h"
#include "PictureFolders.h"
#include "ProgressBar.h"
#include "RenameRun.h"
#include "WindowDriver.h"

namespace {

using Clock = std::chrono::steady_clock;
using KalvoBench::TTempFolder;

constexpr int RunFiles = 20'000;

double Seconds(Clock::duration Time) {
  return std::chrono::duration<double>(Time).count();
}

// Whether every listed file stands under a new name, which begins with its year.
bool EveryFileRenamed(const QStringList& Names) {
  if (Names.size() != RunFiles)
    return false;
  for (const QString& name : Names)
    if (!name.front().isDigit())
      return false;
  return true;
}

void WindowRun(benchmark::State& State) {
  const TTempFolder& pictures = KalvoBench::CameraPictureFolder(RunFiles);
  bool errorShown = false;
  KalvoMainU::ErrorBox = [&errorShown](const QString&, const QString&) { errorShown = true; };
  KalvoMainU::TFormMain form;
  KalvoBench::ShowWindow(form);
  // The bar reaches its maximum with the step after the last rename.
  Clock::time_point lastRenamed;
  QObject::connect(form.ProgressBar, &QProgressBar::valueChanged, [&](int Value) {
    if (Value == form.ProgressBar->maximum())
      lastRenamed = Clock::now();
  });
  double relisting = 0;
  for (auto _ : State) {
    TTempFolder run;
    KalvoBench::LinkEveryFile(pictures, run);
    KalvoBench::PickFolder(form, QFile::decodeName(run.Path().c_str()));
    KalvoBench::SelectAllRows(form);
    const Clock::time_point clicked = Clock::now();
    KalvoBench::PressStart(form);
    const Clock::time_point ended = Clock::now();
    State.SetIterationTime(Seconds(lastRenamed - clicked));
    relisting += Seconds(ended - lastRenamed);
    if (errorShown || !EveryFileRenamed(KalvoBench::ListedNames(form)))
      State.SkipWithError("the run did not rename every file");
  }
  State.counters["relisting_ms"] = 1000 * relisting / double(State.iterations());
  State.SetItemsProcessed(State.iterations() * RunFiles);
  KalvoMainU::ErrorBox = KalvoMainU::ShowCriticalBox;
}
BENCHMARK(WindowRun)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

// The run above, then Rückgängig: the undo's time runs from the click until the bar stands full
// with the last file taken back.
void WindowUndo(benchmark::State& State) {
  const TTempFolder& pictures = KalvoBench::CameraPictureFolder(RunFiles);
  bool boxShown = false;
  KalvoMainU::ErrorBox = [&boxShown](const QString&, const QString&) { boxShown = true; };
  KalvoMainU::InfoBox = [&boxShown](const QString&, const QString&) { boxShown = true; };
  KalvoMainU::TFormMain form;
  KalvoBench::ShowWindow(form);
  Clock::time_point barFull;
  QObject::connect(form.ProgressBar, &QProgressBar::valueChanged, [&](int Value) {
    if (Value == form.ProgressBar->maximum())
      barFull = Clock::now();
  });
  for (auto _ : State) {
    TTempFolder run;
    KalvoBench::LinkEveryFile(pictures, run);
    KalvoBench::PickFolder(form, QFile::decodeName(run.Path().c_str()));
    const QStringList listed = KalvoBench::ListedNames(form);
    KalvoBench::SelectAllRows(form);
    KalvoBench::PressStart(form);
    if (!EveryFileRenamed(KalvoBench::ListedNames(form))) {
      State.SkipWithError("the run did not rename every file");
      break;
    }
    const Clock::time_point clicked = Clock::now();
    KalvoBench::PressUndo(form);
    State.SetIterationTime(Seconds(barFull - clicked));
    if (boxShown || KalvoBench::ListedNames(form) != listed)
      State.SkipWithError("the undo did not take back every file");
  }
  State.SetItemsProcessed(State.iterations() * RunFiles);
  KalvoMainU::ErrorBox = KalvoMainU::ShowCriticalBox;
  KalvoMainU::InfoBox = KalvoMainU::ShowInformationBox;
}
BENCHMARK(WindowUndo)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

// The run loop the window's run goes through, reading ahead as it does, on the same files in the
// list's order with an empty year text: the ratio shows what the window adds.
void RenameUnit(benchmark::State& State) {
  const TTempFolder& pictures = KalvoBench::CameraPictureFolder(RunFiles);
  for (auto _ : State) {
    TTempFolder run;
    KalvoBench::LinkEveryFile(pictures, run);
    const std::string folder = run.Path().string();
    const std::optional<Rename::TListedFolder> listed = Rename::ListedFolderOf(folder);
    if (!listed || listed->Size() != RunFiles) {
      State.SkipWithError("the folder was not listed");
      break;
    }
    const Clock::time_point start = Clock::now();
    const Rename::TRunRecord record =
        Rename::RenameRun(*listed, std::vector<bool>(listed->Size(), true), Rename::TRebuildNames{},
                          [](std::size_t) {});
    State.SetIterationTime(Seconds(Clock::now() - start));
    if (record.Renames.size() != RunFiles)
      State.SkipWithError("not every file was renamed");
  }
  State.SetItemsProcessed(State.iterations() * RunFiles);
}
BENCHMARK(RenameUnit)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

// The console table, and the mean time of each benchmark over its repetitions.
class TRatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& Runs) override {
    for (const Run& run : Runs) {
      if (run.run_type != Run::RT_Iteration || run.error_occurred)
        continue;
      TMean& mean = times_[run.run_name.function_name];
      mean.Sum += run.GetAdjustedRealTime();
      ++mean.Count;
    }
    ConsoleReporter::ReportRuns(Runs);
  }

  std::optional<double> MeanTime(const std::string& Name) const {
    const auto found = times_.find(Name);
    if (found == times_.end())
      return std::nullopt;
    return found->second.Sum / found->second.Count;
  }

 private:
  struct TMean {
    double Sum = 0;
    int Count = 0;
  };
  std::map<std::string, TMean> times_;
};

}  // namespace

int main(int argc, char* argv[]) {
  KalvoBench::DefaultToOffscreen();
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  // Made and written out before anything is timed, so that its writeback slows no run.
  KalvoBench::CameraPictureFolder(RunFiles);
  sync();
  TRatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  const std::optional<double> window = reporter.MeanTime("WindowRun");
  const std::optional<double> unit = reporter.MeanTime("RenameUnit");
  if (window && unit)
    std::printf("window run / rename unit = %.2f (at most 1.2)\n", *window / *unit);
  const std::optional<double> undo = reporter.MeanTime("WindowUndo");
  if (undo && unit)
    std::printf("window undo / rename unit = %.2f (at most 1.5)\n", *undo / *unit);
  return 0;
}
