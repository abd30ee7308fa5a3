// Every file of the formats corpus (pictures and clips beyond JPEG and TIFF) gives the date its
// expected.tsv names, or none where the file is to be named by its file time.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ExifReader.h"
#include "NamedCase.h"

namespace {

const std::filesystem::path Formats = std::filesystem::path(KALVO_CORPUS_DIR) / "formats";

struct FormatSample {
  std::string Name;  // File with every character but letters and digits as "_"
  std::string File;  // relative to the formats folder
  std::string Date;  // empty: no date, named by file time
  friend void PrintTo(const FormatSample& s, std::ostream* os) { *os << s.File; }
};

std::vector<FormatSample> ExpectedDates() {
  std::vector<FormatSample> samples;
  std::ifstream tsv(Formats / "expected.tsv");
  std::string line;
  std::getline(tsv, line);  // column names
  while (std::getline(tsv, line)) {
    const std::size_t tab = line.find('\t');
    if (line.empty() || tab == std::string::npos)
      continue;
    std::string name = line.substr(0, tab);
    for (char& c : name)
      if (!std::isalnum(static_cast<unsigned char>(c)))
        c = '_';
    samples.push_back({name, line.substr(0, tab), line.substr(tab + 1)});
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
  EXPECT_GE(ExpectedDates().size(), 17u);
}

TEST_P(FormatsCorpus, NamedByTheExpectedDate) {
  const FormatSample& sample = GetParam();
  const std::filesystem::path file = Formats / sample.File;
  ASSERT_TRUE(std::filesystem::exists(file)) << file;
  const bool answer = ExifReader::ReadExifInfo(file.string());
  EXPECT_EQ(answer, !sample.Date.empty()) << ExifReader::ImageInfo.ErrorText;
  EXPECT_EQ(ExifReader::ImageInfo.DateTimeText, sample.Date);
}

INSTANTIATE_TEST_SUITE_P(Formats, FormatsCorpus, ::testing::ValuesIn(ExpectedDates()), CaseName);
