// SPDX-License-Identifier: GPL-3.0-or-later
// The readings of the formats beyond JPEG and TIFF over ../shared/corpus/formats (page cache
// warm): time per file, and the bytes and reads each file costs. One row of Finders per format:
// its folder and the finder the reader runs for it. Then ReadExifInfo, as the window runs it, on
// every file of the corpus; its bytes and reads are those of the same reading through an access
// that counts them.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "ClipDate.h"
#include "CountingSource.h"
#include "Errors.h"
#include "ExifReader.h"
#include "Formats.h"
#include "HeifExif.h"
#include "ImageInfo.h"
#include "PngReader.h"
#include "RawTiffReader.h"
#include "WebpReader.h"

namespace {

namespace fs = std::filesystem;
using namespace ExifReader;

const fs::path FormatsFolder = fs::path(KALVO_CORPUS_DIR) / "formats";

// One reading of a file; true when it found what it looks for. Broken samples raise.
using TReading = bool (*)(Platform::TByteSource& File);

bool HeifExif(Platform::TByteSource& File) {
  return FindHeifExif(File).has_value();
}
bool ClipDate(Platform::TByteSource& File) {
  return FindClipDate(File).has_value();
}
bool RawExif(Platform::TByteSource& File) {
  return ReadRawExif(File).has_value();
}
bool PngExif(Platform::TByteSource& File) {
  return FindPngExif(File).has_value();
}
bool WebpExif(Platform::TByteSource& File) {
  return FindWebpExif(File).has_value();
}

struct TFinder {
  const char* Folder;  // under the formats corpus
  TReading Reading;
};

constexpr TFinder Finders[] = {
    {"heic", HeifExif}, {"avif", HeifExif}, {"mov", ClipDate}, {"mp4", ClipDate},
    {"raw", RawExif},   {"rw2", RawExif},   {"png", PngExif},  {"webp", WebpExif},
};

void Read(benchmark::State& State, const std::string& Path, TReading Reading) {
  uint64_t bytes = 0, reads = 0;
  for (auto _ : State) {
    TestSupport::TCountingFile file(Path);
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

// The whole reading of one file as the window runs it: record reset, file facts, dispatch,
// reader, walk and maker-note step.
void ReadFile(benchmark::State& State, const std::string& Path) {
  const TFormat* format = FormatOfExtension(fs::path(Path).extension().string());
  if (format == nullptr) {
    State.SkipWithError("not an extension of the formats");
    return;
  }
  ResetImageInfo(ImageInfo);
  TestSupport::TCountingFile counted(Path);
  ReadPicture(counted, *format);
  for (auto _ : State) benchmark::DoNotOptimize(ReadExifInfo(Path));
  State.counters["bytes_read"] = static_cast<double>(counted.BytesRead());
  State.counters["reads"] = static_cast<double>(counted.Reads());
  State.counters["file_size"] = static_cast<double>(fs::file_size(Path));
  State.SetItemsProcessed(State.iterations());
}

std::vector<fs::path> FilesIn(const fs::path& Folder) {
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(Folder))
    if (entry.is_regular_file())
      files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  return files;
}

}  // namespace

int main(int argc, char** argv) {
  for (const TFinder& format : Finders) {
    const fs::path folder = FormatsFolder / format.Folder;
    if (!fs::is_directory(folder))
      continue;
    for (const fs::path& file : FilesIn(folder))
      benchmark::RegisterBenchmark(
          (std::string(format.Folder) + "/" + file.filename().string()).c_str(), Read,
          file.string(), format.Reading);
  }
  if (fs::is_directory(FormatsFolder)) {
    std::vector<fs::path> folders;
    for (const auto& entry : fs::directory_iterator(FormatsFolder))
      if (entry.is_directory())
        folders.push_back(entry.path());
    std::sort(folders.begin(), folders.end());
    for (const fs::path& folder : folders)
      for (const fs::path& file : FilesIn(folder))
        benchmark::RegisterBenchmark(
            ("ReadExifInfo/" + folder.filename().string() + "/" + file.filename().string()).c_str(),
            ReadFile, file.string());
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
