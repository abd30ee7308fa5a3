// SPDX-License-Identifier: GPL-3.0-or-later
// Every file of the older cameras' and editors' samples gives the date its expected.tsv names.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "ExifReader.h"
#include "FormatsCorpus.h"
#include "NamedCase.h"

namespace {

using TestSupport::OlderFolder;

struct OlderSample {
  std::string Name;  // File with every character but letters and digits as "_"
  std::string File;  // relative to the older folder
  std::string Date;  // empty: no date, named by file time
  friend void PrintTo(const OlderSample& s, std::ostream* os) { *os << s.File; }
};

std::vector<OlderSample> ExpectedDates() {
  std::vector<OlderSample> samples;
  for (const TestSupport::FormatsSample& sample : TestSupport::ExpectedDates(OlderFolder)) {
    std::string name = sample.File;
    for (char& c : name)
      if (!std::isalnum(static_cast<unsigned char>(c)))
        c = '_';
    samples.push_back({name, sample.File, sample.Date});
  }
  return samples;
}

class OlderCorpus : public ::testing::TestWithParam<OlderSample> {
 protected:
  // The expected dates are those of the zone UTC.
  void SetUp() override {
    setenv("TZ", "UTC", 1);
    tzset();
  }
};

}  // namespace

TEST(OlderCorpusList, EveryFormatIsThere) {
  KALVO_SKIP_WITHOUT_SAMPLES(OlderFolder);
  EXPECT_GE(ExpectedDates().size(), 4u);
}

TEST_P(OlderCorpus, NamedByTheExpectedDate) {
  KALVO_SKIP_WITHOUT_SAMPLES(OlderFolder);
  const OlderSample& sample = GetParam();
  const std::filesystem::path file = OlderFolder / sample.File;
  ASSERT_TRUE(std::filesystem::exists(file)) << file;
  const bool answer = ExifReader::ReadExifInfo(file.string());
  EXPECT_EQ(answer, !sample.Date.empty()) << ExifReader::ImageInfo.ErrorText;
  EXPECT_EQ(ExifReader::ImageInfo.DateTimeText, sample.Date);
}

INSTANTIATE_TEST_SUITE_P(Older, OlderCorpus, ::testing::ValuesIn(ExpectedDates()), CaseName);
