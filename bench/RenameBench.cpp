// The new-name rule, and a whole rename run over 5,000 camera pictures through the rename unit.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "NewNameRule.h"
#include "RenameRun.h"

namespace {

namespace fs = std::filesystem;

void NewNameRule(benchmark::State& State) {
  const std::string oldName = "holiday_img_0042.jpg";
  const std::string dateText = "2004:07:15 18:03:09";
  for (auto _ : State) {
    const std::string name = KalvoMainU::FormatNewName(
        KalvoMainU::NameNumbersFromDateText(dateText, ""), KalvoMainU::NewNameSuffix(oldName));
    benchmark::DoNotOptimize(name.data());
  }
}
BENCHMARK(NewNameRule);

// A temporary folder, removed with all it holds.
class TTempFolder {
 public:
  TTempFolder() {
    std::string pattern = (fs::temp_directory_path() / "kalvo-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr)
      FPath = pattern;
  }
  ~TTempFolder() {
    std::error_code ignored;
    if (!FPath.empty())
      fs::remove_all(FPath, ignored);
  }
  TTempFolder(const TTempFolder&) = delete;
  TTempFolder& operator=(const TTempFolder&) = delete;

  const fs::path& Path() const { return FPath; }

 private:
  fs::path FPath;
};

constexpr int RunFiles = 5'000;

// RunFiles camera pictures under distinct names, copied round-robin from the corpus once.
const TTempFolder& Pictures() {
  static const TTempFolder folder;
  static const bool filled = [] {
    const fs::path source = fs::path(KALVO_CORPUS_DIR) / "exif-samples" / "jpg";
    const std::size_t cameras = std::size(KalvoBench::CameraPictures);
    for (int i = 0; i < RunFiles; ++i) {
      const char* camera = KalvoBench::CameraPictures[std::size_t(i) % cameras];
      // The number at the end keeps the new names apart: they end in the old names' last
      // twelve characters.
      std::string name = camera;
      char number[16];
      std::snprintf(number, sizeof number, "_%05d.jpg", i);
      name.replace(name.size() - 4, 4, number);
      fs::copy_file(source / camera, folder.Path() / name);
    }
    return true;
  }();
  (void)filled;
  return folder;
}

// Each run renames a fresh folder of hard links to the same pictures, so every run finds the
// old names and reads the same (cached) bytes.
void RenameRun(benchmark::State& State) {
  const bool dry = State.range(0) != 0;
  const TTempFolder& pictures = Pictures();
  for (auto _ : State) {
    State.PauseTiming();
    {
      TTempFolder run;
      for (const auto& entry : fs::directory_iterator(pictures.Path()))
        fs::create_hard_link(entry.path(), run.Path() / entry.path().filename());
      State.ResumeTiming();
      const std::optional<int> done = KalvoBench::RenameRun(run.Path().string(), dry);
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
