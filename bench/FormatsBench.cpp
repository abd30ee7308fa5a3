// The readings of the formats beyond JPEG and TIFF over ../shared/corpus/formats (page cache
// warm): time per file, and the bytes and reads each file costs. One row of Formats per format:
// its folder and the reading the reader runs for it.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "Errors.h"
#include "FileAccess.h"
#include "IsoMedia.h"

namespace {

namespace fs = std::filesystem;
using namespace ExifReader;

const fs::path FormatsFolder = fs::path(KALVO_CORPUS_DIR) / "formats";

// One reading of a file; true when it found what it looks for. Broken samples raise.
using TReading = bool (*)(TFileAccess& File);

bool HeifExif(TFileAccess& File) {
  return FindHeifExif(File).has_value();
}
bool ClipDate(TFileAccess& File) {
  return FindClipDate(File).has_value();
}

struct TFormat {
  const char* Folder;  // under the formats corpus
  TReading Reading;
};

constexpr TFormat Formats[] = {
    {"heic", HeifExif},
    {"avif", HeifExif},
    {"mov", ClipDate},
    {"mp4", ClipDate},
};

void Read(benchmark::State& State, const std::string& Path, TReading Reading) {
  uint64_t bytes = 0, reads = 0;
  for (auto _ : State) {
    TFileReader file(Path);
    try {
      benchmark::DoNotOptimize(Reading(file));
    } catch (const Platform::RangeError&) {
    }
    bytes = file.BytesRead();
    reads = file.Reads();
  }
  State.counters["bytes_read"] = static_cast<double>(bytes);
  State.counters["reads"] = static_cast<double>(reads);
  State.counters["file_size"] = static_cast<double>(fs::file_size(Path));
  State.SetItemsProcessed(State.iterations());
}

}  // namespace

int main(int argc, char** argv) {
  for (const TFormat& format : Formats) {
    const fs::path folder = FormatsFolder / format.Folder;
    if (!fs::is_directory(folder))
      continue;
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(folder))
      if (entry.is_regular_file())
        files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files)
      benchmark::RegisterBenchmark(
          (std::string(format.Folder) + "/" + file.filename().string()).c_str(), Read,
          file.string(), format.Reading);
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
