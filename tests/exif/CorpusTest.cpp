// SPDX-License-Identifier: GPL-3.0-or-later
// Every sample picture must read exactly as its expected row and dumps say.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "ByteSource.h"
#include "DateText.h"
#include "ExifDumpRow.h"
#include "ExifReader.h"
#include "ImageInfo.h"
#include "Samples.h"
#include "TextPieces.h"
#include "XmpPacket.h"

namespace {

const std::filesystem::path Corpus = TestSupport::CorpusFolder;
const std::filesystem::path Samples = Corpus / "exif-samples";
const std::filesystem::path Expected = Corpus / "expected";

struct Sample {
  std::string File;  // as the expected row writes it, escaped
  std::string Row;
  friend void PrintTo(const Sample& s, std::ostream* os) { *os << s.File; }
};

std::string Unescaped(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\' && i + 3 < text.size() && text[i + 1] == 'x') {
      out += static_cast<char>(std::stoi(text.substr(i + 2, 2), nullptr, 16));
      i += 3;
    } else {
      out += text[i];
    }
  }
  return out;
}

std::vector<Sample> ExpectedRows() {
  std::vector<Sample> samples;
  std::ifstream tsv(Expected / "exif-samples.tsv");
  std::string line;
  std::getline(tsv, line);  // column names
  while (std::getline(tsv, line))
    if (!line.empty())
      samples.push_back({line.substr(0, line.find('\t')), line});
  return samples;
}

std::string FileBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

class CorpusSample : public ::testing::TestWithParam<Sample> {};

// The samples whose reader finds no date that can name them, but the fuller reading does (a JPEG's
// Exif section after its first two sections, TIFF directories after the image data), and the date
// it finds, which exiftool shows for each as its DateTime.
const std::map<std::string, std::string> FullerDates = {
    {"jpg/xmp/no_exif.jpg", "2014:09:22 10:56:35"},
    {"tiff/Cr\xc3\xa9"
     "mieux11.tiff",
     "2012:01:09 22:52:11"},
    {"tiff/DudleyLeavittUtah.tiff", "2009:09:26 01:11:52"},
};

void ExpectTheRowAndDumps(const std::string& File, bool Answer, const Sample& Wanted) {
  // The row names the file relative to the samples folder.
  EXPECT_EQ(ExifDump::Row(File, Answer), Wanted.Row);
  const std::filesystem::path dumps = Expected / "exif-samples" / File;
  EXPECT_EQ(ExifReader::ImageInfo.TagDumpText, FileBytes(dumps.string() + ".tagdump"));
  EXPECT_EQ(ExifReader::ImageInfo.MakerTagDumpText, FileBytes(dumps.string() + ".makerdump"));
}

}  // namespace

TEST(Corpus, ExpectedRowsArePresent) {
  KALVO_SKIP_WITHOUT_SAMPLES(Corpus);
  EXPECT_GT(ExpectedRows().size(), 90u);
}

// The format's reader alone reads every sample exactly as its row and dumps say; so does the whole
// reading, but where the fuller reading finds a date the reader did not.
TEST_P(CorpusSample, ReadsAsExpected) {
  const std::string file = Unescaped(GetParam().File);
  const std::string path = (Samples / file).string();
  if (!std::filesystem::exists(path))
    GTEST_SKIP() << "not in this copy of the samples";
  ExifReader::TFormat own =
      *ExifReader::FormatOfExtension(Platform::AsciiLowerCase(ExifReader::ExtractFileExt(file)));
  own.ReadFuller = nullptr;
  ExifReader::ResetImageInfo(ExifReader::ImageInfo);
  ExifReader::ResetSectionIndices(ExifReader::ImageInfo);
  Platform::TFileSource source(path);
  ExpectTheRowAndDumps(file, ExifReader::ReadPicture(source, own), GetParam());
  const bool ownDate = !ExifReader::NamingExifDate(ExifReader::ImageInfo).empty();

  const bool answer = ExifReader::ReadExifInfo(path);
  const auto fuller = FullerDates.find(file);
  if (fuller == FullerDates.end()) {
    ExpectTheRowAndDumps(file, answer, GetParam());
  } else {
    EXPECT_FALSE(ownDate);
    EXPECT_TRUE(answer);
    EXPECT_EQ(ExifReader::ImageInfo.DateTimeText, fuller->second);
  }
}

// Without the samples there are no rows; the test above says so.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(CorpusSample);
INSTANTIATE_TEST_SUITE_P(Samples, CorpusSample, ::testing::ValuesIn(ExpectedRows()),
                         [](const auto& info) {
                           std::string name = info.param.File;
                           for (char& c : name)
                             if (!std::isalnum(static_cast<unsigned char>(c)))
                               c = '_';
                           return name + "_" + std::to_string(info.index);
                         });

// Programs that write both keep XMP's exif:DateTimeOriginal as the wall-clock time EXIF holds,
// with a zone beside it: the reader must come to the same text.
TEST(Corpus, XmpOriginalDateAgreesWithExif) {
  KALVO_SKIP_WITHOUT_SAMPLES(Samples);
  int compared = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(Samples / "jpg")) {
    if (!entry.is_regular_file() || entry.path().extension() != ".jpg")
      continue;
    ExifReader::ReadExifInfo(entry.path().string());
    const ExifReader::TImageInfo& info = ExifReader::ImageInfo;
    const std::string xmp = ExifReader::XmpDateTexts(info)[ExifReader::XmpDateTimeOriginal];
    if (xmp.empty() || info.DateTimeOriginalText.empty())
      continue;
    EXPECT_EQ(xmp, info.DateTimeOriginalText.str()) << entry.path();
    ++compared;
  }
  EXPECT_GE(compared, 3);
}
