// SPDX-License-Identifier: GPL-3.0-or-later
// Every file of the formats corpus (pictures and clips beyond JPEG and TIFF), of the older
// cameras' and editors' samples and of the camcorder clips gives the date its folder's
// expected.tsv names, or none where the file is to be named by its file time.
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

using TestSupport::CamcorderFolder;
using TestSupport::FormatsFolder;
using TestSupport::OlderFolder;

struct FormatSample {
  std::string Name;  // File with every character but letters and digits as "_"
  std::filesystem::path Folder;
  std::string File;  // relative to Folder
  std::string Date;  // empty: no date, named by file time
  friend void PrintTo(const FormatSample& s, std::ostream* os) { *os << s.File; }
};

std::vector<FormatSample> ExpectedDates(const std::filesystem::path& Folder) {
  std::vector<FormatSample> samples;
  for (const TestSupport::FormatsSample& sample : TestSupport::ExpectedDates(Folder)) {
    std::string name = sample.File;
    for (char& c : name)
      if (!std::isalnum(static_cast<unsigned char>(c)))
        c = '_';
    samples.push_back({name, Folder, sample.File, sample.Date});
  }
  return samples;
}

class FormatsCorpus : public ::testing::TestWithParam<FormatSample> {
 protected:
  // The expected dates of clips' movie headers are local times for the zone UTC.
  void SetUp() override {
    setenv("TZ", "UTC", 1);
    tzset();
  }
};

}  // namespace

TEST(FormatsCorpusList, EveryFormatIsThere) {
  KALVO_SKIP_WITHOUT_SAMPLES(FormatsFolder);
  EXPECT_GE(ExpectedDates(FormatsFolder).size(), 17u);
  EXPECT_GE(ExpectedDates(OlderFolder).size(), 4u);
  EXPECT_GE(ExpectedDates(CamcorderFolder).size(), 2u);
}

TEST_P(FormatsCorpus, NamedByTheExpectedDate) {
  const FormatSample& sample = GetParam();
  const std::filesystem::path file = sample.Folder / sample.File;
  ASSERT_TRUE(std::filesystem::exists(file)) << file;
  const bool answer = ExifReader::ReadExifInfo(file.string());
  EXPECT_EQ(answer, !sample.Date.empty()) << ExifReader::ImageInfo.ErrorText;
  EXPECT_EQ(ExifReader::ImageInfo.DateTimeText, sample.Date);
}

// Without the samples there are no cases; the test above says so.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(FormatsCorpus);
INSTANTIATE_TEST_SUITE_P(Formats, FormatsCorpus, ::testing::ValuesIn(ExpectedDates(FormatsFolder)),
                         CaseName);
INSTANTIATE_TEST_SUITE_P(Older, FormatsCorpus, ::testing::ValuesIn(ExpectedDates(OlderFolder)),
                         CaseName);
INSTANTIATE_TEST_SUITE_P(Camcorder, FormatsCorpus,
                         ::testing::ValuesIn(ExpectedDates(CamcorderFolder)), CaseName);
