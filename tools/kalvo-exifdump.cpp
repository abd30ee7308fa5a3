// SPDX-License-Identifier: GPL-3.0-or-later
// kalvo-exifdump [--] FILE...              one line per file: what the reader reports
// kalvo-exifdump --tag-dump [--] FILE      the bytes of the file's tag dump
// kalvo-exifdump --maker-dump [--] FILE    the bytes of the file's maker-note dump
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Errors.h"
#include "ExifDumpRow.h"
#include "ExifReader.h"

namespace {

// The synopsis lines are repeated in Help, so a change to one belongs in both.
constexpr char Usage[] =
    "usage: kalvo-exifdump [--] FILE...\n"
    "       kalvo-exifdump --tag-dump [--] FILE\n"
    "       kalvo-exifdump --maker-dump [--] FILE\n";

constexpr char Help[] =
    "usage: kalvo-exifdump [--] FILE...\n"
    "       kalvo-exifdump --tag-dump [--] FILE\n"
    "       kalvo-exifdump --maker-dump [--] FILE\n"
    "Prints what Kalvo's EXIF reader finds in each FILE: one tab-separated line per file with\n"
    "the file, the reader's answer, the date and time and the other values it keeps.\n"
    "\n"
    "  --tag-dump    print the listing of every tag read from FILE\n"
    "  --maker-dump  print the listing of FILE's maker note\n"
    "  --help        show this help and exit\n"
    "  --version     show the version and exit\n"
    "  --            take what follows as files, even when they start with \"-\"\n";

int UsageError(const std::string& Error) {
  std::fprintf(stderr, "kalvo-exifdump: %s\n%s", Error.c_str(), Usage);
  // Status 2 sets a wrong command line apart from 1, which stands for a failed read or flush.
  return 2;
}

int Flushed() {
  return std::fflush(stdout) == 0 ? 0 : 1;
}

// The reader's answer for File; nothing where the disk or share failed on it, which is told on
// standard error.
std::optional<bool> Read(const char* File) {
  try {
    // A false answer is still a value, distinct from nullopt; exceptions other than FileReadError
    // pass through to the caller.
    return ExifReader::ReadExifInfo(File);
  } catch (const Platform::FileReadError& error) {
    std::fprintf(stderr, "kalvo-exifdump: %s\n", error.what());
    return std::nullopt;
  }
}

}  // namespace

int main(int argc, char** argv) {
  using ExifReader::ImageInfo;
  std::string_view dump;  // the dump option, empty for rows
  std::vector<const char*> files;
  bool options = true;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (options && arg == "--") {
      // Only the first "--" is consumed: in "-- --help --" both later arguments are file names.
      options = false;
    } else if (options && arg == "--help") {
      // Acts at once, in argument order: "--help --bad" prints the help, while "--bad --help" is a
      // usage error.
      std::fputs(Help, stdout);
      return Flushed();
    } else if (options && arg == "--version") {
      std::fputs("kalvo-exifdump " KALVO_VERSION "\n", stdout);
      return Flushed();
    } else if (options && (arg == "--tag-dump" || arg == "--maker-dump")) {
      // Repeating the same dump option is accepted; only mixing the two is refused.
      if (!dump.empty() && dump != arg)
        return UsageError("--tag-dump and --maker-dump exclude each other");
      dump = arg;
    } else if (options && arg.size() > 1 && arg.front() == '-') {
      return UsageError("unknown option '" + std::string(arg) + "'");
    } else {
      // A lone "-" also lands here and is taken as a file name, not as standard input.
      files.push_back(argv[i]);
    }
  }
  if (files.empty())
    return UsageError("no file given");

  if (!dump.empty()) {
    if (files.size() != 1)
      return UsageError(std::string(dump) + " reads one file");
    // Tests whether there is an answer, not what it is, so a reader's false still goes on to print
    // the dump.
    if (!Read(files.front()))
      return 1;
    // Refers to the shared ImageInfo, so the text must be taken after Read has filled it.
    const std::string& text =
        dump == "--tag-dump" ? ImageInfo.TagDumpText : ImageInfo.MakerTagDumpText;
    // Written by length, so a NUL byte in the dump does not cut it short.
    std::fwrite(text.data(), 1, text.size(), stdout);
    return Flushed();
  }

  bool everyFileRead = true;
  for (const char* file : files) {
    const std::optional<bool> answer = Read(file);
    if (!answer) {
      // One failed file gets no row and makes the final status 1, but the files after it are still
      // read.
      everyFileRead = false;
      continue;
    }
    // Row takes its values from ImageInfo, so it must run before the next Read replaces them.
    std::string line = ExifDump::Row(file, *answer);
    line += '\n';
    std::fwrite(line.data(), 1, line.size(), stdout);
  }
  // Flushed stands first so that the short-circuit cannot skip it when a file has failed.
  return Flushed() == 0 && everyFileRead ? 0 : 1;
}
