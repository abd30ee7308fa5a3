// SPDX-License-Identifier: GPL-3.0-or-later
// The HEIF pictures and the clips of the formats corpus, read as the finders read them. Dates in
// expected.tsv are for the zone UTC, which the tests run in.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "ClipDate.h"
#include "CountingSource.h"
#include "Cr3Tiffs.h"
#include "Errors.h"
#include "FormatsCorpus.h"
#include "HeifExif.h"
#include "IsoBoxes.h"

using namespace ExifReader;

namespace {

using TestSupport::FormatsFolder;
using TestSupport::FormatsSample;

// A file of many items or tracks still needs only its boxes' headers, the item tables and the
// item: a few dozen reads.
constexpr uint64_t MostReads = 40;

// The rows of expected.tsv whose folder is one of Folders.
std::vector<FormatsSample> Samples(const std::vector<std::string>& Folders) {
  std::vector<FormatsSample> samples;
  for (const FormatsSample& sample : TestSupport::FormatsExpectedDates())
    for (const std::string& folder : Folders)
      if (sample.File.starts_with(folder + "/"))
        samples.push_back(sample);
  return samples;
}

std::string TestName(const ::testing::TestParamInfo<FormatsSample>& Info) {
  std::string name;
  for (char c : Info.param.File) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return name;
}

class HeifSample : public ::testing::TestWithParam<FormatsSample> {};

// A dated picture's Exif item is a TIFF structure holding its date; an undated one has none or
// is broken, and says so cleanly.
TEST_P(HeifSample, GivesTheExifItemFromItsTiffHeader) {
  TestSupport::TCountingFile file((FormatsFolder / GetParam().File).string());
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

// Without the samples there are no cases; HoldsTheSamplesThisTestReads says so.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(HeifSample);
INSTANTIATE_TEST_SUITE_P(Formats, HeifSample, ::testing::ValuesIn(Samples({"heic", "avif"})),
                         TestName);

class ClipSample : public ::testing::TestWithParam<FormatsSample> {};

TEST_P(ClipSample, GivesTheExpectedDate) {
  TestSupport::TCountingFile file((FormatsFolder / GetParam().File).string());
  EXPECT_EQ(FindClipDate(file).value_or(""), GetParam().Date);
  EXPECT_LE(file.Reads(), MostReads);
  // Headers, the packet and the user data's few boxes; never the media data.
  EXPECT_LE(file.BytesRead(), 8192u);
}

GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(ClipSample);
INSTANTIATE_TEST_SUITE_P(Formats, ClipSample, ::testing::ValuesIn(Samples({"mov", "mp4"})),
                         TestName);

TEST(FormatsCorpus, HoldsTheSamplesThisTestReads) {
  KALVO_SKIP_WITHOUT_SAMPLES(FormatsFolder);
  EXPECT_GE(Samples({"heic", "avif"}).size(), 5u);
  EXPECT_GE(Samples({"mov", "mp4"}).size(), 4u);
}

}  // namespace
