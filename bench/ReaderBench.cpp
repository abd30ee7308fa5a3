// SPDX-License-Identifier: GPL-3.0-or-later
// The reader on real camera pictures (page cache warm) and the directory walk on a typical Exif
// block in memory.
#include <benchmark/benchmark.h>

#include <string>

#include "DirectoryWalker.h"
#include "ExifReader.h"
#include "FolderRun.h"
#include "ImageInfo.h"
#include "ReaderState.h"

namespace {

const std::string PictureFolder = std::string(KALVO_CORPUS_DIR) + "/exif-samples/jpg/";

void ReadExifInfo(benchmark::State& State, const std::string& Path) {
  if (!ExifReader::ReadExifInfo(Path))
    State.SkipWithError("not read as a picture");
  for (auto _ : State) benchmark::DoNotOptimize(ExifReader::ReadExifInfo(Path));
  State.SetItemsProcessed(State.iterations());
}

// Every camera picture in turn, as a folder of them is read.
void ReadExifInfoAllCameras(benchmark::State& State) {
  for (auto _ : State)
    for (const char* name : KalvoBench::CameraPictures)
      benchmark::DoNotOptimize(ExifReader::ReadExifInfo(PictureFolder + name));
  State.SetItemsProcessed(State.iterations() * int64_t(std::size(KalvoBench::CameraPictures)));
}
BENCHMARK(ReadExifInfoAllCameras);

// The Exif section of a real picture (Canon EOS 40D: 44 dump lines), walked as the JPEG reader
// walks it.
void WalkDirectory(benchmark::State& State) {
  if (!ExifReader::ReadExifInfo(PictureFolder + "Canon_40D.jpg") ||
      ExifReader::ExifSectionIndex < 0) {
    State.SkipWithError("no Exif section");
    return;
  }
  const ExifReader::tSection section = ExifReader::Sections[ExifReader::ExifSectionIndex];
  for (auto _ : State) {
    ExifReader::ImageInfo.TagDumpText.clear();
    ExifReader::ExifBuffer = section.Data;
    ExifReader::WalkDirectory(17, 9, section.Size - 6, ExifReader::MainTableKind);
    benchmark::DoNotOptimize(ExifReader::ImageInfo.TagDumpText.data());
  }
  State.SetBytesProcessed(State.iterations() * int64_t(section.Data.size()));
}
BENCHMARK(WalkDirectory);

}  // namespace

int main(int argc, char** argv) {
  for (const char* name : KalvoBench::CameraPictures)
    benchmark::RegisterBenchmark((std::string("ReadExifInfo/") + name).c_str(), ReadExifInfo,
                                 PictureFolder + name);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
