// kalvo-exifdump FILE...              one line per file: what the reader reports, tab-separated
// kalvo-exifdump --tag-dump FILE      the bytes of the file's tag dump
// kalvo-exifdump --maker-dump FILE    the bytes of the file's maker-note dump
#include <cstdio>
#include <string>
#include <string_view>

#include "ExifDumpRow.h"
#include "ExifReader.h"

namespace {

int Usage() {
  std::fputs(
      "usage: kalvo-exifdump FILE...\n"
      "       kalvo-exifdump --tag-dump FILE\n"
      "       kalvo-exifdump --maker-dump FILE\n",
      stderr);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  using ExifReader::ImageInfo;
  if (argc < 2)
    return Usage();

  const std::string_view first = argv[1];
  if (first == "--tag-dump" || first == "--maker-dump") {
    if (argc != 3)
      return Usage();
    ExifReader::ReadExifInfo(argv[2]);
    const std::string& dump =
        first == "--tag-dump" ? ImageInfo.TagDumpText : ImageInfo.MakerTagDumpText;
    std::fwrite(dump.data(), 1, dump.size(), stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
  }

  for (int i = 1; i < argc; ++i) {
    const bool answer = ExifReader::ReadExifInfo(argv[i]);
    std::string line = ExifDump::Row(argv[i], answer);
    line += '\n';
    std::fwrite(line.data(), 1, line.size(), stdout);
  }
  return std::fflush(stdout) == 0 ? 0 : 1;
}
