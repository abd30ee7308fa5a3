// The HEIF pictures and the clips of the formats corpus, read as the finders read them. Dates in
// expected.tsv are for the zone UTC, which the tests run in.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Errors.h"
#include "IsoMedia.h"

using namespace ExifReader;

namespace {

const std::filesystem::path Formats = std::filesystem::path(KALVO_CORPUS_DIR) / "formats";

// A file of many items or tracks still needs only its boxes' headers, the item tables and the
// item: a few dozen reads.
constexpr uint64_t MostReads = 40;

struct FormatSample {
  std::string Name;  // the file, as expected.tsv names it
  std::string Date;  // empty: no date
  friend void PrintTo(const FormatSample& c, std::ostream* os) { *os << c.Name; }
};

// The rows of expected.tsv whose folder is one of Folders.
std::vector<FormatSample> Samples(const std::vector<std::string>& Folders) {
  std::vector<FormatSample> samples;
  std::ifstream tsv(Formats / "expected.tsv");
  std::string line;
  std::getline(tsv, line);  // column names
  while (std::getline(tsv, line)) {
    const std::size_t tab = line.find('\t');
    if (tab == std::string::npos)
      continue;
    const std::string file = line.substr(0, tab);
    for (const std::string& folder : Folders)
      if (file.starts_with(folder + "/"))
        samples.push_back({file, line.substr(tab + 1)});
  }
  return samples;
}

std::string TestName(const ::testing::TestParamInfo<FormatSample>& Info) {
  std::string name;
  for (char c : Info.param.Name) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return name;
}

class HeifSample : public ::testing::TestWithParam<FormatSample> {};

// A dated picture's Exif item is a TIFF structure holding its date; an undated one has none or
// is broken, and says so cleanly.
TEST_P(HeifSample, GivesTheExifItemFromItsTiffHeader) {
  TFileReader file((Formats / GetParam().Name).string());
  std::optional<std::string> exif;
  try {
    exif = FindHeifExif(file);
  } catch (const Platform::RangeError&) {
    EXPECT_EQ(GetParam().Date, "") << "a dated picture read as broken";
  }
  EXPECT_LE(file.Reads(), MostReads);
  if (GetParam().Date.empty()) {
    EXPECT_EQ(exif, std::nullopt);
    return;
  }
  ASSERT_TRUE(exif);
  EXPECT_TRUE(exif->starts_with(std::string("II*\0", 4)) ||
              exif->starts_with(std::string("MM\0*", 4)));
  EXPECT_NE(exif->find(GetParam().Date), std::string::npos);
  // The item and a few tables, never the picture data.
  EXPECT_LE(file.BytesRead(), exif->size() + 16384);
}

INSTANTIATE_TEST_SUITE_P(Formats, HeifSample, ::testing::ValuesIn(Samples({"heic", "avif"})),
                         TestName);

class ClipSample : public ::testing::TestWithParam<FormatSample> {};

TEST_P(ClipSample, GivesTheExpectedDate) {
  TFileReader file((Formats / GetParam().Name).string());
  EXPECT_EQ(FindClipDate(file).value_or(""), GetParam().Date);
  EXPECT_LE(file.Reads(), MostReads);
  EXPECT_LE(file.BytesRead(), 4096u);
}

INSTANTIATE_TEST_SUITE_P(Formats, ClipSample, ::testing::ValuesIn(Samples({"mov", "mp4"})),
                         TestName);

TEST(FormatsCorpus, HoldsTheSamplesThisTestReads) {
  EXPECT_GE(Samples({"heic", "avif"}).size(), 5u);
  EXPECT_GE(Samples({"mov", "mp4"}).size(), 4u);
}

}  // namespace
