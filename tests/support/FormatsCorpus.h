// SPDX-License-Identifier: GPL-3.0-or-later
// The sample folders of pictures and clips beyond JPEG and TIFF (formats/: today's cameras and
// phones; older/: older cameras and editors; camcorder/: an AVCHD and a DV clip) and the date each
// folder's expected.tsv gives each file: the EXIF date text, empty where the file is to be named
// by its file time.
#pragma once

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "Samples.h"

namespace TestSupport {

inline const std::filesystem::path FormatsFolder = CorpusFolder / "formats";
inline const std::filesystem::path OlderFolder = CorpusFolder / "older";
inline const std::filesystem::path CamcorderFolder = CorpusFolder / "camcorder";

struct FormatsSample {
  std::string File;  // relative to its folder
  std::string Date;
  friend void PrintTo(const FormatsSample& c, std::ostream* os) { *os << c.File; }
};

inline std::vector<FormatsSample> ExpectedDates(const std::filesystem::path& Folder) {
  std::vector<FormatsSample> samples;
  std::ifstream tsv(Folder / "expected.tsv");
  std::string line;
  std::getline(tsv, line);  // column names
  while (std::getline(tsv, line)) {
    const std::size_t tab = line.find('\t');
    if (tab != std::string::npos)
      samples.push_back({line.substr(0, tab), line.substr(tab + 1)});
  }
  return samples;
}

inline std::vector<FormatsSample> FormatsExpectedDates() {
  return ExpectedDates(FormatsFolder);
}

}  // namespace TestSupport
