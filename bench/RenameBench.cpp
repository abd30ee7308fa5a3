// SPDX-License-Identifier: GPL-3.0-or-later
// The new-name rule, and a whole rename run over 5,000 camera pictures through the rename unit.
#include <benchmark/benchmark.h>

#include <string>

#include "FolderRun.h"
#include "NewNameRule.h"
#include "PictureFolders.h"

namespace {

using KalvoBench::TTempFolder;

void NewNameRule(benchmark::State& State) {
  const std::string oldName = "holiday_img_0042.jpg";
  const std::string dateText = "2004:07:15 18:03:09";
  for (auto _ : State) {
    const std::string name = Rename::FormatNewName(Rename::NameNumbersFromDateText(dateText, ""),
                                                   Rename::NewNameSuffix(oldName));
    benchmark::DoNotOptimize(name.data());
  }
}
BENCHMARK(NewNameRule);

constexpr int RunFiles = 5'000;

// Each run renames a fresh folder of hard links to the same pictures, so every run finds the
// old names and reads the same (cached) bytes.
void RenameRun(benchmark::State& State) {
  const bool dry = State.range(0) != 0;
  const TTempFolder& pictures = KalvoBench::CameraPictureFolder(RunFiles);
  for (auto _ : State) {
    State.PauseTiming();
    {
      TTempFolder run;
      KalvoBench::LinkEveryFile(pictures, run);
      State.ResumeTiming();
      const std::optional<int> done = KalvoBench::RenameFolder(run.Path().string(), dry);
      if (done != RunFiles)
        State.SkipWithError("not every file was renamed");
      State.PauseTiming();
    }
    State.ResumeTiming();
  }
  State.SetItemsProcessed(State.iterations() * RunFiles);
}
BENCHMARK(RenameRun)->ArgName("dry")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
