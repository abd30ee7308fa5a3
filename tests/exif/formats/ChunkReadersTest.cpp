// SPDX-License-Identifier: GPL-3.0-or-later
// The chunk-level readers: PNG chunks and raw profile texts, the inflater for compressed text
// chunks, WebP's RIFF chunks. What the answers make of them is in ContainerReaderTest.
#include <gtest/gtest.h>

#include <string>

#include "ByteSource.h"
#include "ChunkBuilder.h"
#include "CountingSource.h"
#include "Errors.h"
#include "Inflate.h"
#include "NamedCase.h"
#include "PngReader.h"
#include "WebpReader.h"

using namespace ExifReader;
using namespace std::string_literals;
using TestSupport::PngBuilder;
using TestSupport::WebpBuilder;
using TestSupport::ZlibCompressed;

namespace {

const std::string Tiff = "II*\0\x08\0\0\0\0\0\0\0\0\0"s;

// The eXIf chunk after a megabyte of image data costs a few chunk headers, not the megabyte.
TEST(PngReader, ImageDataIsSkippedNotRead) {
  const std::string png = PngBuilder()
                              .chunk("IHDR", std::string(13, '\0'))
                              .chunk("IDAT", std::string(1 << 20, '\xAB'))
                              .chunk("IDAT", std::string(1 << 20, '\xAB'))
                              .chunk("eXIf", Tiff)
                              .chunk("IEND", "")
                              .bytes();
  TestSupport::TCountingMemory access(png);
  EXPECT_EQ(FindPngExif(access), Tiff);
  EXPECT_LT(access.BytesRead(), 100u);
}

TEST(PngReader, ExifChunkWinsOverARawProfileBeforeIt) {
  const std::string other = "MM\0*\0\0\0\x08\0\0\0\0\0\0"s;
  const std::string png = PngBuilder()
                              .text("Raw profile type exif", TestSupport::RawProfileText(other))
                              .chunk("eXIf", Tiff)
                              .bytes();
  TestSupport::TCountingMemory access(png);
  EXPECT_EQ(FindPngExif(access), Tiff);
}

TEST(PngReader, SearchEndsAtTheEndChunk) {
  const std::string png = PngBuilder().chunk("IEND", "").chunk("eXIf", Tiff).bytes();
  TestSupport::TCountingMemory access(png);
  EXPECT_EQ(FindPngExif(access), std::nullopt);
}

TEST(PngReader, OverlongExifChunkIsRefused) {
  const std::string png = PngBuilder().chunk("eXIf", std::string(PngBodyLimit + 1, '\0')).bytes();
  TestSupport::TCountingMemory access(png);
  EXPECT_THROW(FindPngExif(access), Platform::RangeError);
}

struct ProfileCase {
  const char* Name;
  std::string Text;
  std::optional<std::string> Bytes;
  friend void PrintTo(const ProfileCase& c, std::ostream* os) { *os << c.Name; }
};

class RawProfile : public ::testing::TestWithParam<ProfileCase> {};

TEST_P(RawProfile, Decodes) {
  EXPECT_EQ(DecodeRawProfile(GetParam().Text), GetParam().Bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, RawProfile,
    ::testing::Values(
        ProfileCase{"AsWritten", "\nexif\n       4\n45786966\n", "Exif"},
        ProfileCase{"UpperCaseDigitsAcrossLines", "\nexif\n 3\nFf\n00\r\n0 0 ", "\xFF\x00\x00"s},
        ProfileCase{"DigitsBeyondTheLengthIgnored", "\nexif\n 1\n4142", "A"},
        ProfileCase{"ZeroLength", "\nexif\n 0\n", ""},
        ProfileCase{"FewerDigitsThanTheLength", "\nexif\n 3\n4142", std::nullopt},
        ProfileCase{"NotAHexDigit", "\nexif\n 2\n41G2", std::nullopt},
        ProfileCase{"NoLength", "\nexif\n4142", std::nullopt},
        ProfileCase{"LengthBeyondTheLimit", "\nexif\n 99999999999\n41", std::nullopt}),
    CaseName);

// Texts of each kind of block that zlib writes: stored, fixed and dynamic codes, with matches
// reaching back across a whole window.
TEST(Inflate, GivesWhatZlibCompressed) {
  std::string longText;
  for (int i = 0; i < 4000; ++i) longText += std::to_string(i * 7919 % 1000) + " ";
  for (const std::string& text : {""s, "a"s, "Raw profile type exif"s, longText})
    for (int level : {0, 1, 9}) {
      const std::string packed = ZlibCompressed(text, level);
      EXPECT_EQ(InflateZlib(packed, text.size()), text) << level << " " << text.size();
    }
}

TEST(Inflate, RefusesBrokenOrOverlongData) {
  const std::string text(5000, 'k');
  const std::string packed = ZlibCompressed(text);
  std::string wrongSum = packed;
  wrongSum.back() = static_cast<char>(wrongSum.back() ^ 1);
  EXPECT_EQ(InflateZlib(packed, text.size() - 1), std::nullopt) << "beyond the limit";
  EXPECT_EQ(InflateZlib(packed.substr(0, packed.size() - 5), text.size()), std::nullopt);
  EXPECT_EQ(InflateZlib(wrongSum, text.size()), std::nullopt);
  EXPECT_EQ(InflateZlib("\x78\x9D" + packed.substr(2), text.size()), std::nullopt) << "header";
  // A fixed-code block whose first match reaches back before the data: a length code (257,
  // 0000001) and distance code 0 with nothing written yet.
  EXPECT_EQ(InflateZlib("\x78\x01\x03\x02\x00\x00\x00\x00\x00\x01"s, 100), std::nullopt);
}

// Past an odd-sized chunk and its padding byte, with a RIFF size beyond the file's end.
TEST(WebpReader, RiffSizeBeyondTheFileStillFindsTheChunk) {
  const std::string webp =
      WebpBuilder().chunk("VP8 ", "odd").chunk("EXIF", Tiff).riffSize(1 << 30).bytes();
  TestSupport::TCountingMemory access(webp);
  EXPECT_EQ(FindWebpExif(access), Tiff);
}

TEST(WebpReader, ChunkAfterTheRiffEndIsNotLookedAt) {
  const std::string webp =
      WebpBuilder().chunk("VP8 ", "even").chunk("EXIF", Tiff).riffSize(4 + 12).bytes();
  TestSupport::TCountingMemory access(webp);
  EXPECT_EQ(FindWebpExif(access), std::nullopt);
}

}  // namespace
