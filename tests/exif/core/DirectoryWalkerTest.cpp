// SPDX-License-Identifier: GPL-3.0-or-later
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "DirectoryWalker.h"
#include "Errors.h"
#include "ImageInfo.h"
#include "XmpPacket.h"
#include "MetadataBuilder.h"
#include "NamedCase.h"
#include "ReaderState.h"
#include "TiffBuilder.h"
#include "ValueRendering.h"

using namespace ExifReader;
using namespace TestSupport;
using testing::ElementsAre;

namespace {

// The dump's lines; every line starts with CR LF, so the text begins with an empty line.
std::vector<std::string> Lines(const std::string& dump) {
  std::vector<std::string> lines;
  EXPECT_EQ(dump.substr(0, 2), "\r\n");
  std::size_t at = 2;
  while (at <= dump.size() && !dump.empty()) {
    const std::size_t next = dump.find("\r\n", at);
    lines.push_back(dump.substr(at, next == std::string::npos ? std::string::npos : next - at));
    if (next == std::string::npos)
      break;
    at = next + 2;
  }
  return lines;
}

void ResetState() {
  ResetImageInfo(ImageInfo);
  ImageInfo.TagDumpText.clear();
  FocalPlaneXRes = 0.0;
  FocalPlaneUnit = 0.0;
  MakerNotePos = 0;
}

// Walks the first directory as the JPEG path lays it out: TIFF offset 0 at position 9.
void WalkAsJpeg(const TiffBuilder& tiff) {
  ExifBuffer = std::string(8, 'J') + tiff.tiff();
  BigEndianData = tiff.writer().order() == ByteOrder::Motorola;
  WalkDirectory(17, 9, static_cast<int32_t>(ExifBuffer.size()) - 8, MainTableKind);
}

class WalkDirectoryTest : public testing::Test {
 protected:
  void SetUp() override { ResetState(); }
};

TEST_F(WalkDirectoryTest, MakeModelAndDumpInBothByteOrders) {
  for (ByteOrder order : {ByteOrder::Intel, ByteOrder::Motorola}) {
    ResetState();
    TiffBuilder tiff(order);
    tiff.addDirectory()
        .ascii(0x010F, "Canon")
        .ascii(0x0110, "Canon PowerShot S40")
        .shorts(0x0112, {6});
    WalkAsJpeg(tiff);
    EXPECT_EQ(ImageInfo.MakeText, "Canon");
    EXPECT_EQ(ImageInfo.ModelText, "Canon PowerShot S40");
    EXPECT_EQ(ImageInfo.TagDumpText,
              "\r\nMake = \"Canon\"\r\nModel = \"Canon PowerShot S40\""
              "\r\nOrientation = CounterClockwise 90\xB0 (6)");
    EXPECT_EQ(ImageInfo.ErrorText, "<none>");
  }
}

// The Exif directory's DateTimeOriginal comes after the main DateTime and wins.
TEST_F(WalkDirectoryTest, DateTimeOriginalInExifDirectoryReplacesDateTime) {
  TiffBuilder tiff(ByteOrder::Motorola);
  auto& ifd0 = tiff.addDirectory();
  auto& exif = tiff.addDirectory();
  ifd0.ascii(0x0132, "2004:07:15 18:03:09").subDirectory(0x8769, exif);
  exif.ascii(0x9003, "2005:01:02 03:04:05").ascii(0x9004, "1999:01:01 00:00:00");
  WalkAsJpeg(tiff);
  EXPECT_EQ(ImageInfo.DateTimeText, "2005:01:02 03:04:05");
  EXPECT_EQ(ImageInfo.DateTimeMainText, "2004:07:15 18:03:09");
  EXPECT_EQ(ImageInfo.DateTimeOriginalText, "2005:01:02 03:04:05");
  EXPECT_EQ(ImageInfo.DateTimeDigitizedText, "1999:01:01 00:00:00");
  EXPECT_EQ(ImageInfo.DateTimePos, static_cast<int32_t>(tiff.valueOffset(0, 0x0132)) + 9);
  EXPECT_EQ(ImageInfo.DateTimeOriginalPos, static_cast<int32_t>(tiff.valueOffset(1, 0x9003)) + 9);
  EXPECT_EQ(ImageInfo.DateTimeDigitizedPos, static_cast<int32_t>(tiff.valueOffset(1, 0x9004)) + 9);
  EXPECT_THAT(Lines(ImageInfo.TagDumpText),
              ElementsAre("DateTime = \"2004:07:15 18:03:09\"",
                          "ExifOffset = " + std::to_string(tiff.directoryOffset(1)),
                          "DateTimeOriginal = \"2005:01:02 03:04:05\"",
                          "DateTimeDigitized = \"1999:01:01 00:00:00\""));
}

TEST_F(WalkDirectoryTest, DateTimeIsTrimmedAndCut) {
  TiffBuilder tiff;
  tiff.addDirectory().ascii(0x0132, " \t2004:07:15 18:03:09  ");
  WalkAsJpeg(tiff);
  EXPECT_EQ(ImageInfo.DateTimeText, "2004:07:15 18:03:09");

  ResetState();
  TiffBuilder longer;
  longer.addDirectory().ascii(0x0132, "2004:07:15 18:03:09 and ten more");
  WalkAsJpeg(longer);
  EXPECT_EQ(ImageInfo.DateTimeText, "2004:07:15 18:03:09 ");
}

// A date counted without its terminating zero keeps its last digit; one that ends in a zero, or
// is cut by the end of the data, loses its last byte like any other text.
struct DateCase {
  const char* Name;
  uint32_t Count;
  std::string Bytes;
  std::size_t KeptBytes;  // of the value, before the data ends; all when larger
  std::string Expected;
  friend void PrintTo(const DateCase& c, std::ostream* os) { *os << c.Name; }
};

class DateTextTest : public testing::TestWithParam<std::tuple<uint16_t, DateCase>> {};

TEST_P(DateTextTest, KeepsTheDigitsOfTheDate) {
  const auto& [tag, c] = GetParam();
  ResetState();
  TiffBuilder tiff;
  tiff.addDirectory().entry(tag, TiffAscii, c.Count, c.Bytes);
  if (c.KeptBytes < c.Bytes.size())
    tiff.truncate(tiff.valueOffset(0, tag) + c.KeptBytes);
  WalkAsJpeg(tiff);
  // Each date apart; DateTimeDigitized never stands in DateTimeText.
  const auto apart = tag == 0x0132   ? &TImageInfo::DateTimeMainText
                     : tag == 0x9003 ? &TImageInfo::DateTimeOriginalText
                                     : &TImageInfo::DateTimeDigitizedText;
  EXPECT_EQ(ImageInfo.*apart, c.Expected);
  EXPECT_EQ(ImageInfo.DateTimeText, tag == 0x9004 ? "" : c.Expected);
  // The dump line shows the plain rule's text in every case.
  const std::size_t shown = std::min(c.KeptBytes, c.Bytes.empty() ? 0 : c.Bytes.size() - 1);
  EXPECT_THAT(Lines(ImageInfo.TagDumpText),
              ElementsAre(testing::EndsWith("= \"" + c.Bytes.substr(0, shown) + "\"")));
}

const std::string DateText = "2004:07:15 18:03:09";

INSTANTIATE_TEST_SUITE_P(
    WalkDirectory, DateTextTest,
    testing::Combine(
        testing::Values(uint16_t{0x0132}, uint16_t{0x9003}, uint16_t{0x9004}),
        testing::Values(DateCase{"Count20EndingInZero", 20, DateText + '\0', 99, DateText},
                        DateCase{"Count19WithoutZero", 19, DateText, 99, DateText},
                        DateCase{"Count19EndingInZero", 19, DateText.substr(0, 18) + '\0', 99,
                                 DateText.substr(0, 18)},
                        DateCase{"Count1Digit", 1, "7", 99, "7"},
                        DateCase{"Count1Zero", 1, std::string(1, '\0'), 99, ""},
                        DateCase{"Count0", 0, "", 99, ""},
                        DateCase{"CutByTheEndOfTheData", 19, DateText, 12,
                                 DateText.substr(0, 12)})),
    [](const auto& info) {
      const uint16_t tag = std::get<0>(info.param);
      return std::string(tag == 0x0132   ? "DateTime_"
                         : tag == 0x9003 ? "DateTimeOriginal_"
                                         : "DateTimeDigitized_") +
             std::get<1>(info.param).Name;
    });

// The first directory's XMP packet and IPTC-IIM record are taken where the data holds them whole
// and located where it does not; those of other directories are no metadata blocks.
TEST_F(WalkDirectoryTest, MetadataBlocksOfTheFirstDirectory) {
  const std::string xmp = XmpCreated("2004-07-15T18:03:09");
  // IPTC as a row of LONG values, padded with zero bytes, as TIFF writers store it.
  std::string iptc = IptcCreated("20040715", "180309+0200");
  iptc.resize((iptc.size() + 3) / 4 * 4, '\0');
  const auto count = static_cast<uint32_t>(iptc.size() / 4);
  TiffBuilder tiff;
  tiff.addDirectory().undefined(0x02BC, xmp).entry(0x83BB, TiffLong, count, iptc);
  WalkAsJpeg(tiff);
  EXPECT_EQ(XmpDateTexts(ImageInfo)[XmpCreateDate], "2004:07:15 18:03:09");
  EXPECT_EQ(ImageInfo.IptcDateText, "2004:07:15 18:03:09");
  EXPECT_FALSE(XmpOutsideData);
  EXPECT_FALSE(IptcOutsideData);

  ResetState();
  TiffBuilder inExif;
  auto& first = inExif.addDirectory();
  auto& exif = inExif.addDirectory();
  first.subDirectory(0x8769, exif);
  exif.undefined(0x02BC, xmp).entry(0x83BB, TiffLong, count, iptc);
  WalkAsJpeg(inExif);
  EXPECT_EQ(XmpDateTexts(ImageInfo)[XmpCreateDate], "");
  EXPECT_EQ(ImageInfo.IptcDateText, "");

  ResetState();
  TiffBuilder cut;
  cut.addDirectory().entry(0x83BB, TiffLong, count, iptc).undefined(0x02BC, xmp);
  cut.truncate(cut.valueOffset(0, 0x02BC) + 100);
  WalkAsJpeg(cut);
  EXPECT_EQ(XmpDateTexts(ImageInfo)[XmpCreateDate], "");
  EXPECT_EQ(ImageInfo.IptcDateText, "2004:07:15 18:03:09");
  ASSERT_TRUE(XmpOutsideData);
  EXPECT_EQ(XmpOutsideData->Offset, cut.valueOffset(0, 0x02BC));
  EXPECT_EQ(XmpOutsideData->Count, static_cast<int32_t>(xmp.size()));
  EXPECT_FALSE(IptcOutsideData);
}

// Values of up to four bytes sit in the entry, longer ones at their offset.
TEST_F(WalkDirectoryTest, ValuesInTheEntryAndAtAnOffset) {
  TiffBuilder tiff(ByteOrder::Motorola);
  tiff.addDirectory()
      .shorts(0x0212, {2, 1})
      .shorts(0x0102, {8, 8, 8})
      .ascii(0x0131, "Ver")
      .rationals(0x011A, {{72, 1}})
      .undefined(0x9000, "0220");
  WalkAsJpeg(tiff);
  EXPECT_THAT(Lines(ImageInfo.TagDumpText),
              ElementsAre("YCbCrSubSampling = 2, 1", "BitsPerSample = 8, 8, 8",
                          "Software = \"Ver\"", "XResolution = 72/1", "ExifVersion = \"0220\""));
}

TEST_F(WalkDirectoryTest, UnknownTagsAndLongTextsAreCutToFifty) {
  TiffBuilder tiff;
  auto& ifd0 = tiff.addDirectory();
  auto& exif = tiff.addDirectory();
  ifd0.subDirectory(0x8769, exif).ascii(0x010E, std::string(60, 'd'));
  exif.shorts(0xA401, {1}).undefined(0x9286, std::string("ASCII\0\0\0Hi \t\0", 13));
  WalkAsJpeg(tiff);
  EXPECT_THAT(Lines(ImageInfo.TagDumpText),
              ElementsAre(testing::StartsWith("ExifOffset = "), "Unknown = 1",
                          "UserComment = \"ASCII...Hi ..\"",
                          "ImageDescription = \"" + std::string(49, 'd')));
  // The trimmed text without its last byte, character-code prefix included.
  EXPECT_EQ(ImageInfo.UserCommentText, std::string("ASCII\0\0\0Hi", 10));
  EXPECT_EQ(ImageInfo.UserCommentLength, 12);
  EXPECT_EQ(ImageInfo.UserCommentPos, static_cast<int32_t>(tiff.valueOffset(1, 0x9286)) + 9);
}

TEST_F(WalkDirectoryTest, GpsDirectoryUsesItsTableAndDecoders) {
  TiffBuilder tiff(ByteOrder::Motorola);
  auto& ifd0 = tiff.addDirectory();
  auto& gps = tiff.addDirectory();
  ifd0.subDirectory(0x8825, gps);
  gps.bytes(0x0000, {2, 2, 0, 0})
      .ascii(0x0001, "N")
      .rationals(0x0002, {{51, 1}, {3045, 100}, {0, 1}})
      .bytes(0x0005, {0})
      .rationals(0x0007, {{14, 1}, {5, 1}, {30, 1}})
      .rationals(0x829A, {{1, 125}});  // not a GPS tag: named Unknown, still stored
  WalkAsJpeg(tiff);
  EXPECT_THAT(
      Lines(ImageInfo.TagDumpText),
      ElementsAre(testing::StartsWith("GPSInfo = "), "GPSVersionID = 2, 2, 0, 0",
                  "GPSLatitudeRef = \"N\"", "GPSLatitude = 51 Degrees 30 Minutes 27 Seconds",
                  "GPSAltitudeRef = Sealevel (0)", "GPSTimeStamp = 14:5:30", "Unknown = 1/125"));
  EXPECT_EQ(ImageInfo.ExposureTime, 1.0 / 125);
  // A GPS directory records no link.
  EXPECT_EQ(ImageInfo.NextDirOffset, 0);
}

TEST_F(WalkDirectoryTest, ExposureValuesAndImageSize) {
  TiffBuilder tiff;
  auto& ifd0 = tiff.addDirectory();
  auto& exif = tiff.addDirectory();
  ifd0.subDirectory(0x8769, exif);
  exif.rationals(0x829A, {{1, 60}})
      .rationals(0x829D, {{28, 10}})
      .srationals(0x9204, {{-1, 3}})
      .rationals(0x9206, {{35, 10}})
      .shorts(0x9209, {1})
      .rationals(0x920A, {{58, 10}})
      .undefined(0x927C, "NOTE1234")
      .longs(0xA002, {1600})
      .shorts(0xA003, {1200})
      .rationals(0xA20E, {{3200, 1}})
      .shorts(0xA210, {3});
  WalkAsJpeg(tiff);
  const TImageInfo& i = ImageInfo;
  EXPECT_EQ(i.ExposureTime, 1.0 / 60);
  EXPECT_DOUBLE_EQ(i.FNumber, 2.8);
  EXPECT_DOUBLE_EQ(i.SubjectDistance, 3.5);
  EXPECT_EQ(i.FlashValue, 1);
  EXPECT_DOUBLE_EQ(i.FocalLength, 5.8);
  EXPECT_EQ(i.MakerNoteData, "NOTE1234");
  EXPECT_EQ(MakerNotePos, static_cast<int32_t>(tiff.valueOffset(1, 0x927C)) + 9);
  EXPECT_EQ(i.ExifImageWidth, 1600);
  EXPECT_EQ(i.ExifImageHeight, 1200);
  const int32_t exifDir = static_cast<int32_t>(tiff.directoryOffset(1)) + 9;
  EXPECT_EQ(i.ExifImageWidthPos, exifDir + 2 + 12 * 7 + 8);
  EXPECT_EQ(i.ExifImageHeightPos, exifDir + 2 + 12 * 8 + 8);
  EXPECT_EQ(FocalPlaneXRes, 3200.0);
  EXPECT_EQ(FocalPlaneUnit, 10.0);
  EXPECT_THAT(Lines(i.TagDumpText), testing::Contains("ExposureBiasValue = -1/3"));
  EXPECT_THAT(Lines(i.TagDumpText), testing::Contains("Flash = On (1)"));
}

struct DerivedCase {
  const char* Name;
  std::vector<std::pair<uint16_t, std::pair<int32_t, int32_t>>> Rationals;  // in entry order
  double ExposureTime;
  double FNumber;
  friend void PrintTo(const DerivedCase& c, std::ostream* os) { *os << c.Name; }
};

class DerivedExposureTest : public testing::TestWithParam<DerivedCase> {};

// Shutter speed and aperture values stand in only where the direct entries left their mark.
TEST_P(DerivedExposureTest, Derives) {
  ResetState();
  TiffBuilder tiff;
  auto& ifd0 = tiff.addDirectory();
  for (const auto& [tag, r] : GetParam().Rationals) ifd0.srationals(tag, {r});
  WalkAsJpeg(tiff);
  EXPECT_DOUBLE_EQ(ImageInfo.ExposureTime, GetParam().ExposureTime);
  EXPECT_DOUBLE_EQ(ImageInfo.FNumber, GetParam().FNumber);
}

INSTANTIATE_TEST_SUITE_P(
    WalkDirectory, DerivedExposureTest,
    testing::Values(
        DerivedCase{"ShutterTwoSeconds", {{0x9201, {-2, 1}}}, 4.0, -1.0},
        DerivedCase{"ShutterEight", {{0x9201, {8, 1}}}, 0.00390625, -1.0},
        DerivedCase{"ExposureTimeWins", {{0x829A, {1, 60}}, {0x9201, {8, 1}}}, 1.0 / 60, -1.0},
        DerivedCase{"ApertureAfterZeroFNumber", {{0x829D, {0, 1}}, {0x9202, {4, 1}}}, -1.0, 4.0},
        DerivedCase{"MaxApertureAfterZeroFNumber", {{0x829D, {0, 1}}, {0x9205, {6, 1}}}, -1.0, 8.0},
        DerivedCase{"ApertureWithoutFNumber", {{0x9202, {4, 1}}}, -1.0, -1.0},
        DerivedCase{"ApertureAfterFNumber", {{0x829D, {28, 10}}, {0x9202, {4, 1}}}, -1.0, 2.8}),
    CaseName);

TEST_F(WalkDirectoryTest, FocalPlaneUnitOutsideItsListLeavesTheUnit) {
  FocalPlaneUnit = 10.0;
  TiffBuilder tiff;
  tiff.addDirectory().shorts(0xA210, {7});
  WalkAsJpeg(tiff);
  EXPECT_EQ(FocalPlaneUnit, 10.0);
  for (auto [unit, mm] :
       std::vector<std::pair<uint16_t, double>>{{1, 25.4}, {2, 1000.0}, {4, 1.0}, {5, 0.001}}) {
    ResetState();
    TiffBuilder t;
    t.addDirectory().shorts(0xA210, {unit});
    WalkAsJpeg(t);
    EXPECT_EQ(FocalPlaneUnit, mm) << unit;
  }
}

// Rounding goes to the even neighbour; results beyond 32 bits are range errors.
TEST_F(WalkDirectoryTest, RoundedValues) {
  TiffBuilder tiff;
  tiff.addDirectory().rationals(0x9209, {{5, 2}}).rationals(0xA002, {{7, 2}});
  WalkAsJpeg(tiff);
  EXPECT_EQ(ImageInfo.FlashValue, 2);
  EXPECT_EQ(ImageInfo.ExifImageWidth, 4);

  ResetState();
  TiffBuilder beyond;
  beyond.addDirectory().srationals(0xA002, {{INT32_MIN, -1}});
  EXPECT_THROW(WalkAsJpeg(beyond), Platform::RangeError);

  ResetState();
  TiffBuilder nan;  // FLOAT NaN
  nan.addDirectory().entry(0xA003, TiffFloat, 1, std::string("\0\0\xC0\x7F", 4));
  EXPECT_THROW(WalkAsJpeg(nan), Platform::RangeError);
}

// Rendering fails before the line; a handler fails after it.
TEST_F(WalkDirectoryTest, ErrorsInTheFirstDirectoryEndTheWalk) {
  TiffBuilder division;
  division.addDirectory().rationals(0x829D, {{40, 0}}).ascii(0x010F, "Never");
  EXPECT_THROW(WalkAsJpeg(division), Platform::DivisionError);
  EXPECT_EQ(ImageInfo.TagDumpText, "\r\nFNumber = 40/0");
  EXPECT_EQ(ImageInfo.MakeText, "");

  ResetState();
  TiffBuilder formatZero;
  formatZero.addDirectory().ascii(0x010F, "Kept").entry(0x0112, 0, 1, "");
  EXPECT_THROW(WalkAsJpeg(formatZero), Platform::DivisionError);
  EXPECT_EQ(ImageInfo.TagDumpText, "\r\nMake = \"Kept\"");
  EXPECT_EQ(ImageInfo.MakeText, "Kept");

  ResetState();
  TiffBuilder format13;
  format13.addDirectory().entry(0x0112, 13, 1, "ab");
  EXPECT_THROW(WalkAsJpeg(format13), Platform::RangeError);
  EXPECT_EQ(ImageInfo.TagDumpText, "");
}

struct BrokenEntryCase {
  const char* Name;
  uint16_t Format;
  uint32_t Count;
  uint32_t Offset;
  bool Overflow;
  friend void PrintTo(const BrokenEntryCase& c, std::ostream* os) { *os << c.Name; }
};

class BrokenEntryTest : public testing::TestWithParam<BrokenEntryCase> {};

TEST_P(BrokenEntryTest, Raises) {
  ResetState();
  const auto& c = GetParam();
  TiffBuilder tiff;
  tiff.addDirectory().offsetValue(0x010E, c.Format, c.Count, c.Offset);
  if (c.Overflow) {
    EXPECT_THROW(WalkAsJpeg(tiff), Platform::OverflowError);
  } else {
    EXPECT_THROW(WalkAsJpeg(tiff), Platform::RangeError);
  }
}

INSTANTIATE_TEST_SUITE_P(
    WalkDirectory, BrokenEntryTest,
    testing::Values(BrokenEntryCase{"NegativeCount", TiffShort, 0xFFFFFFFF, 0, false},
                    BrokenEntryCase{"NegativeOffset", TiffAscii, 10, 0x80000000, false},
                    BrokenEntryCase{"ByteCountBeyond32Bits", TiffRational, 0x10000000, 8, true},
                    BrokenEntryCase{"ValuePositionBeyond32Bits", TiffAscii, 10, 0x7FFFFFFF, true},
                    BrokenEntryCase{"FormatAboveTwelve", 14, 1, 0, false}),
    CaseName);

// An error in a sub-directory ends that directory only; the main directory goes on.
TEST_F(WalkDirectoryTest, ErrorsInASubDirectoryAreContained) {
  TiffBuilder tiff(ByteOrder::Motorola);
  auto& ifd0 = tiff.addDirectory();
  auto& exif = tiff.addDirectory();
  auto& gps = tiff.addDirectory();
  ifd0.subDirectory(0x8769, exif).subDirectory(0x8825, gps).ascii(0x0132, "2004:07:15 18:03:09");
  exif.ascii(0x9003, "2001:01:01 01:01:01")
      .rationals(0x9206, {{0, 0}})
      .rationals(0x920A, {{58, 10}})
      .entry(0x0112, 13, 1, "ab");
  gps.ascii(0x0001, "N").entry(0x0002, 13, 1, "").ascii(0x0003, "E");
  WalkAsJpeg(tiff);
  EXPECT_THAT(Lines(ImageInfo.TagDumpText),
              ElementsAre(testing::StartsWith("ExifOffset = "),
                          "DateTimeOriginal = \"2001:01:01 01:01:01\"", "SubjectDistance = 0/0",
                          testing::StartsWith("GPSInfo = "), "GPSLatitudeRef = \"N\"",
                          "DateTime = \"2004:07:15 18:03:09\""));
  EXPECT_EQ(ImageInfo.FocalLength, -1.0);
  EXPECT_EQ(ImageInfo.SubjectDistance, -1.0);
  EXPECT_EQ(ImageInfo.DateTimeText, "2004:07:15 18:03:09");
  EXPECT_EQ(ImageInfo.ErrorText, "<none>");

  // Format 13 later in the Exif directory: the entries before it still count.
  ResetState();
  TiffBuilder late;
  auto& l0 = late.addDirectory();
  auto& le = late.addDirectory();
  l0.subDirectory(0x8769, le).shorts(0xA210, {4});
  le.rationals(0x920A, {{58, 10}}).entry(0x0112, 13, 1, "ab").shorts(0x9209, {1});
  WalkAsJpeg(late);
  EXPECT_DOUBLE_EQ(ImageInfo.FocalLength, 5.8);
  EXPECT_EQ(ImageInfo.FlashValue, -1);
  EXPECT_EQ(FocalPlaneUnit, 1.0);
}

TEST_F(WalkDirectoryTest, SubDirectoryOffsetOutsideTheBufferIsContained) {
  TiffBuilder tiff;
  tiff.addDirectory().longs(0x8769, {100000}).longs(0xA005, {0x7FFFFFFF}).ascii(0x010F, "Go");
  WalkAsJpeg(tiff);
  EXPECT_EQ(ImageInfo.MakeText, "Go");
}

// Link and size test.
TEST_F(WalkDirectoryTest, LinkIsRecordedOnceAndNeverFollowed) {
  TiffBuilder tiff;
  auto& ifd0 = tiff.addDirectory();
  auto& ifd1 = tiff.addDirectory();
  ifd0.next(ifd1);  // count 0: no entries, the link is still read
  ifd1.ascii(0x010F, "NotWalked");
  WalkAsJpeg(tiff);
  const int32_t length = static_cast<int32_t>(ExifBuffer.size()) - 8;
  EXPECT_EQ(ImageInfo.TagDumpText, "");
  EXPECT_EQ(ImageInfo.NextDirOffset, static_cast<int32_t>(tiff.directoryOffset(1)));
  EXPECT_EQ(ImageInfo.NextDirSpan, 9 + length - ImageInfo.NextDirOffset);

  // A recorded link stays; a later main-kind directory does not replace it.
  ImageInfo.NextDirOffset = 1234;
  WalkDirectory(9 + static_cast<int32_t>(tiff.directoryOffset(1)), 9, length, MainTableKind);
  EXPECT_EQ(ImageInfo.NextDirOffset, 1234);
  EXPECT_EQ(ImageInfo.MakeText, "NotWalked");
}

TEST_F(WalkDirectoryTest, NegativeLinkIsARangeError) {
  TiffBuilder tiff;
  tiff.addDirectory().ascii(0x010F, "Canon").nextOffset(0xFFFFFFF0);
  EXPECT_THROW(WalkAsJpeg(tiff), Platform::RangeError);
  EXPECT_EQ(ImageInfo.TagDumpText, "");
}

TEST_F(WalkDirectoryTest, DirectoryPastTheEndBoundIsReportedAndWalked) {
  TiffBuilder tiff;
  tiff.addDirectory().ascii(0x010F, "Canon").shorts(0x0112, {1});
  const std::string bytes = tiff.tiff();
  ExifBuffer = bytes;
  BigEndianData = false;
  // Data length 20 ends inside the directory; the buffer holds it all.
  WalkDirectory(9, 1, 20, MainTableKind);
  EXPECT_EQ(ImageInfo.ErrorText, "Illegally sized directory");
  EXPECT_EQ(ImageInfo.MakeText, "Canon");
  EXPECT_EQ(Lines(ImageInfo.TagDumpText).size(), 2u);
}

TEST_F(WalkDirectoryTest, TruncatedSubDirectoryIsWalkedAsFarAsTheBufferAllows) {
  TiffBuilder tiff;
  auto& ifd0 = tiff.addDirectory();
  auto& exif = tiff.addDirectory();
  ifd0.subDirectory(0x8769, exif).ascii(0x010F, "Canon").nextOffset(4);
  exif.shorts(0x9209, {1}).shorts(0xA002, {640}).shorts(0xA003, {480});
  // Cut the buffer inside the Exif directory's third entry.
  tiff.truncate(tiff.directoryOffset(1) + 2 + 12 * 2 + 6);
  WalkAsJpeg(tiff);
  EXPECT_EQ(ImageInfo.FlashValue, 1);
  EXPECT_EQ(ImageInfo.ExifImageWidth, 640);
  EXPECT_EQ(ImageInfo.ExifImageHeight, -1);
  EXPECT_EQ(ImageInfo.MakeText, "Canon");
  EXPECT_EQ(ImageInfo.ErrorText, "Illegally sized directory");
}

// Long values are shown as the first 50 characters of their full rendering.
TEST_F(WalkDirectoryTest, LongValuesShowTheStartOfTheirFullRendering) {
  std::string shorts, bytes;
  for (int i = 0; i < 120; ++i) {
    shorts += std::string{static_cast<char>(i % 6), '\0'};
    bytes.push_back(static_cast<char>(i));
  }
  TiffBuilder tiff;
  tiff.addDirectory()
      .entry(0x9207, TiffShort, 120, shorts)
      .entry(0x0102, TiffByte, 120, bytes)
      .entry(0xA401, TiffShort, 120, shorts);
  WalkAsJpeg(tiff);
  const std::string metering = "1:Average,4:MultiSpot,5:Multi,2:Center,3:Spot";
  const auto shownStart = [](const std::string& Raw, int32_t Format, const std::string& Names) {
    std::string text;
    RenderValueText(text, Raw, Format, Names);
    PrintableText(text);
    return text;
  };
  EXPECT_THAT(Lines(ImageInfo.TagDumpText),
              ElementsAre("MeteringMode = " + shownStart(shorts, TiffShort, metering),
                          "BitsPerSample = " + shownStart(bytes, TiffByte, ""),
                          "Unknown = " + shownStart(shorts, TiffShort, "")));
  EXPECT_EQ(Lines(ImageInfo.TagDumpText)[0].size(), 15u + 50u);
}

// Values that run past the end are cut; those that start past it are empty; a position before
// the buffer reads from its first byte.
TEST_F(WalkDirectoryTest, ValueCutRules) {
  TiffBuilder tiff;
  tiff.addDirectory()
      .offsetValue(0x010E, TiffAscii, 40, 0x10000)  // starts past the end
      .offsetValue(0x927C, TiffUndefined, 8, 0)     // offset 0 lies before this buffer
      .offsetValue(0x010F, TiffAscii, 10, 0);       // set below to run past the end
  // As the TIFF file reader lays it out: the buffer starts at the first directory (TIFF offset
  // 8), so offset 0 is position -7.
  std::string data = tiff.tiff().substr(8) + "Canon";
  const auto canonOffset = static_cast<uint32_t>(data.size() - 5 + 8);
  data.replace(2 + 12 * 2 + 8, 4, tiff.writer().u32(canonOffset));
  ExifBuffer = data;
  BigEndianData = false;
  WalkDirectory(1, -7, 2042, MainTableKind);
  EXPECT_EQ(ImageInfo.MakeText, "Canon");
  EXPECT_EQ(ImageInfo.MakerNoteData, data.substr(0, 8));
  EXPECT_EQ(MakerNotePos, -7);
  EXPECT_THAT(Lines(ImageInfo.TagDumpText),
              ElementsAre("ImageDescription = \"\"", testing::StartsWith("MakerNote = \""),
                          "Make = \"Canon\""));
}

// A sub-directory that leads back into the walk ends that sub-walk like any other error.
TEST_F(WalkDirectoryTest, LoopsAreBounded) {
  TiffBuilder tiff;
  auto& ifd0 = tiff.addDirectory();
  auto& exif = tiff.addDirectory();
  ifd0.subDirectory(0x8769, exif).ascii(0x010F, "Canon");
  exif.shorts(0x9209, {1}).subDirectory(0x8769, exif).subDirectory(0xA005, ifd0);
  WalkAsJpeg(tiff);
  EXPECT_THAT(Lines(ImageInfo.TagDumpText),
              ElementsAre(testing::StartsWith("ExifOffset = "), "Flash = On (1)",
                          testing::StartsWith("ExifOffset = "),
                          testing::StartsWith("InteroperabilityOffset = "), "Make = \"Canon\""));
  EXPECT_EQ(ImageInfo.MakeText, "Canon");
}

// A sub-directory that two entries lead to is walked each time, as real files need (a GPS link
// pointing at the Exif directory lists it again under GPS names).
TEST_F(WalkDirectoryTest, SharedSubDirectoryIsWalkedEachTime) {
  TiffBuilder tiff;
  auto& ifd0 = tiff.addDirectory();
  auto& a = tiff.addDirectory();
  auto& b = tiff.addDirectory();
  ifd0.subDirectory(0x8769, a).subDirectory(0x8825, a);
  a.subDirectory(0xA005, b).subDirectory(0xA005, b);
  b.shorts(0x9209, {1});
  WalkAsJpeg(tiff);
  // ifd0: 2 lines; each walk of a: 2 lines and 2 walks of b with 1 line each.
  EXPECT_EQ(Lines(ImageInfo.TagDumpText).size(), 2u + 2u * (2u + 2u));
  EXPECT_EQ(ImageInfo.FlashValue, 1);
}

// Directories that lead twice to the next, sixteen deep, would be 2^16 walks: the entry budget
// ends the sub-walks instead.
TEST_F(WalkDirectoryTest, FanOutIsBoundedByTheEntryBudget) {
  TiffBuilder tiff;
  std::vector<TiffBuilder::Directory*> chain;
  for (int i = 0; i < 17; ++i) chain.push_back(&tiff.addDirectory());
  for (int i = 0; i + 1 < 17; ++i)
    chain[i]->subDirectory(0x8769, *chain[i + 1]).subDirectory(0x8769, *chain[i + 1]);
  WalkAsJpeg(tiff);
  // The budget's entries, then the first directory's second entry, whose own walk stops at once.
  EXPECT_EQ(Lines(ImageInfo.TagDumpText).size(), 16384u + 1u);
}

// Decoders see a value whole. A directory of entries that all lead to one long value would
// render it once per entry (seconds and hundreds of megabytes from a 64 KiB section); the
// decoded bytes of one walk are bounded instead, and reaching the bound ends the sub-directory.
TEST_F(WalkDirectoryTest, SharedLongValuesEndTheWalkAtTheDecodedBytesBound) {
  // The shared value's offset depends on the directory's size: lay it out once to learn it.
  const auto build = [](TiffBuilder& tiff, uint32_t shared) {
    auto& ifd0 = tiff.addDirectory();
    auto& gps = tiff.addDirectory();
    ifd0.subDirectory(0x8825, gps).ascii(0x010F, "after");
    std::string longValue;
    for (int i = 0; i < 3000; ++i) longValue += tiff.writer().u32(1) + tiff.writer().u32(1);
    gps.rationals(0x0002, {{51, 1}, {3045, 100}, {0, 1}})
        .entry(0x0004, TiffRational, 3000, longValue);  // 24000 bytes, decoded as a position
    for (int i = 0; i < 9; ++i) gps.offsetValue(0x0004, TiffRational, 3000, shared);
  };
  TiffBuilder draft;
  build(draft, 0);
  TiffBuilder tiff;
  build(tiff, draft.valueOffset(1, 0x0004));
  WalkAsJpeg(tiff);
  const std::vector<std::string> lines = Lines(ImageInfo.TagDumpText);
  // GPSInfo, the latitude, five long values within 128 KiB; the sixth ends the GPS walk.
  ASSERT_EQ(lines.size(), 8u);
  EXPECT_EQ(lines[1], "GPSLatitude = 51 Degrees 30 Minutes 27 Seconds");
  EXPECT_EQ(lines[6], "GPSLongitude = 1 Degrees 1 Minutes 0 Seconds");
  EXPECT_EQ(ImageInfo.MakeText, "after");
}

TEST_F(WalkDirectoryTest, NestingDepthIsLimited) {
  TiffBuilder tiff;
  constexpr int Chain = 20;
  std::vector<TiffBuilder::Directory*> chain;
  for (int i = 0; i < Chain; ++i) chain.push_back(&tiff.addDirectory());
  for (int i = 0; i + 1 < Chain; ++i) chain[i]->subDirectory(0x8769, *chain[i + 1]);
  chain.back()->shorts(0x9209, {1});
  WalkAsJpeg(tiff);
  // The first directory and sixteen nested levels below it.
  EXPECT_EQ(Lines(ImageInfo.TagDumpText).size(), 17u);
  EXPECT_EQ(ImageInfo.FlashValue, -1);
}

// ---- The maker-note walker ----

std::string Bracket(const std::string& text) {
  return "<" + text + ">";
}

constexpr std::array<TTagTable, 6> TestTable = {{
    {0x0001, "Version", "", Bracket},  // row 0: its decoder never runs
    {0x0002, "Skip", "", nullptr},
    {0x0003, "sKiP", "", nullptr},
    {0x0004, "Quality", "1:Fine,2:Normal", nullptr},
    {0x0005, "Decoded", "", Bracket},
    {0x0006, "Skipped", "", nullptr},
}};

class WalkMakerDirectoryTest : public testing::Test {
 protected:
  void SetUp() override {
    ResetState();
    BigEndianData = false;
  }
};

TEST_F(WalkMakerDirectoryTest, ListsEntriesWithSkipNamesDecodersAndUnknown) {
  TiffBuilder note;
  note.addDirectory()
      .undefined(0x0001, "0100")
      .shorts(0x0002, {1})
      .entry(0x0003, 0, 1, "")  // a skipped entry is not rendered, so format 0 is harmless
      .shorts(0x0004, {2})
      .shorts(0x0005, {7, 8})
      .ascii(0x0006, "x")
      .shorts(0x0099, {3, 4, 5});
  // Fujifilm's layout: a 12-byte header, offsets from the maker note's first byte.
  const std::string data = note.makerNote(std::string("FUJIFILM\x0C\0\0\0", 12), 0);
  EXPECT_TRUE(WalkMakerDirectory(data, TestTable, 12, 13));
  EXPECT_EQ(ImageInfo.MakerTagDumpText,
            "\r\nVersion = \"0100\"\r\nQuality = Normal (2)\r\nDecoded = <7, 8>"
            "\r\nSkipped = \"x\"\r\nUnknown = 3, 4, 5");
  EXPECT_EQ(ExifBuffer, data);
  EXPECT_EQ(ImageInfo.TagDumpText, "");
}

// Offsets that count from the main TIFF header: a maker note at TIFF offset 100 (position 109).
TEST_F(WalkMakerDirectoryTest, ValuesInTheEntryAtAnOffsetAndBeforeTheData) {
  for (ByteOrder order : {ByteOrder::Intel, ByteOrder::Motorola}) {
    ResetState();
    BigEndianData = order == ByteOrder::Motorola;
    TiffBuilder note(order);
    note.addDirectory()
        .shorts(0x0004, {1, 2})
        .shorts(0x0005, {1, 2, 3})
        .offsetValue(0x0099, TiffUndefined, 6, 50)  // before the maker note
        .offsetValue(0x0098, TiffAscii, 6, 5000);   // beyond its end
    const std::string data = note.makerNote(std::string("Nikon\0\x01\0", 8), 100);
    EXPECT_TRUE(WalkMakerDirectory(data, TestTable, 8, 109));
    EXPECT_THAT(Lines(ImageInfo.MakerTagDumpText),
                ElementsAre("Quality = Fine (1), Normal (2)", "Decoded = <1, 2, 3>",
                            "Unknown = \"Nikon.\"", "Unknown = \"\""));
  }
}

TEST_F(WalkMakerDirectoryTest, LongTextsAndEmptyDirectories) {
  TiffBuilder note;
  note.addDirectory().ascii(0x0010, std::string(60, 'a'));
  EXPECT_TRUE(WalkMakerDirectory(note.makerNote("", 0), TestTable, 0, 1));
  EXPECT_EQ(ImageInfo.MakerTagDumpText, "\r\nUnknown = \"" + std::string(49, 'a'));

  ResetState();
  TiffBuilder empty;
  empty.addDirectory();
  EXPECT_TRUE(WalkMakerDirectory(empty.makerNote("", 0), TestTable, 0, 1));
  EXPECT_EQ(ImageInfo.MakerTagDumpText, "");
}

struct MakerErrorCase {
  const char* Name;
  uint16_t Format;
  uint32_t Count;
  bool Division;
  friend void PrintTo(const MakerErrorCase& c, std::ostream* os) { *os << c.Name; }
};

class MakerErrorTest : public testing::TestWithParam<MakerErrorCase> {};

// The maker-note walker catches nothing; earlier lines stay.
TEST_P(MakerErrorTest, Raises) {
  ResetState();
  BigEndianData = false;
  const auto& c = GetParam();
  TiffBuilder note;
  note.addDirectory().shorts(0x0004, {1}).entry(0x0004, c.Format, c.Count, "");
  const std::string data = note.makerNote("", 0);
  if (c.Division) {
    EXPECT_THROW((void)WalkMakerDirectory(data, TestTable, 0, 1), Platform::DivisionError);
  } else {
    EXPECT_THROW((void)WalkMakerDirectory(data, TestTable, 0, 1), Platform::RangeError);
  }
  EXPECT_EQ(ImageInfo.MakerTagDumpText, "\r\nQuality = Fine (1)");
}

INSTANTIATE_TEST_SUITE_P(WalkMakerDirectory, MakerErrorTest,
                         testing::Values(MakerErrorCase{"FormatZero", 0, 1, true},
                                         MakerErrorCase{"FormatAboveTwelve", 13, 1, false},
                                         MakerErrorCase{"NegativeCount", TiffShort, 0x80000000,
                                                        false}),
                         CaseName);

// The decoded-bytes bound holds in a maker note too, where every decoded text is listed whole;
// entries without a decoder show fifty components and may share a value any number of times.
TEST_F(WalkMakerDirectoryTest, SharedLongValuesRaiseAtTheDecodedBytesBound) {
  const auto build = [](TiffBuilder& note, uint32_t shared) {
    auto& dir = note.addDirectory();
    std::string longValue;
    for (int i = 0; i < 20000; ++i) longValue += note.writer().u16(7);
    dir.entry(0x0005, TiffShort, 20000, longValue);  // 40000 bytes through the decoder
    for (int i = 0; i < 20; ++i) dir.offsetValue(0x0099, TiffShort, 20000, shared);
    for (int i = 0; i < 3; ++i) dir.offsetValue(0x0005, TiffShort, 20000, shared);
  };
  TiffBuilder draft;
  build(draft, 0);
  TiffBuilder note;
  build(note, draft.valueOffset(0, 0x0005));
  // An 8-byte header with offsets counted from the note's first byte.
  const std::string data = note.makerNote(std::string("SANYO\0\1\0", 8), 0);
  EXPECT_THROW((void)WalkMakerDirectory(data, TestTable, 8, 9), Platform::RangeError);
  const std::vector<std::string> lines = Lines(ImageInfo.MakerTagDumpText);
  // One decoded, twenty unknown, two more decoded: the fourth would pass 128 KiB.
  ASSERT_EQ(lines.size(), 23u);
  EXPECT_EQ(lines[0].size(), std::string("Decoded = <>").size() + 20000 * 3 - 2);
  std::string sevens = "7";
  for (int i = 1; i < 50; ++i) sevens += ", 7";
  EXPECT_EQ(lines[1], "Unknown = " + sevens.substr(0, 50));
}

// Data without room for the entry count is answered, not raised: such notes are common.
TEST_F(WalkMakerDirectoryTest, DataWithoutRoomForTheCountListsNothing) {
  ImageInfo.MakerTagDumpText = "\r\nFrom before";
  EXPECT_FALSE(WalkMakerDirectory("", TestTable, 0, 1));
  EXPECT_EQ(ExifBuffer, "");
  EXPECT_FALSE(WalkMakerDirectory("\1", TestTable, 0, 1));
  // The directory lies behind a header longer than the data.
  EXPECT_FALSE(WalkMakerDirectory("Nikon", TestTable, 8, 9));
  EXPECT_EQ(ExifBuffer, "Nikon");
  EXPECT_EQ(ImageInfo.MakerTagDumpText, "\r\nFrom before");
}

TEST_F(WalkMakerDirectoryTest, NegativeOffsetAndPositionOverflowRaise) {
  TiffBuilder note;
  note.addDirectory().offsetValue(0x0004, TiffShort, 3, 0x80000000);
  EXPECT_THROW((void)WalkMakerDirectory(note.makerNote("", 0), TestTable, 0, 1),
               Platform::RangeError);
  EXPECT_THROW((void)WalkMakerDirectory(std::string(2, '\0'), TestTable, INT32_MAX, 1),
               Platform::OverflowError);
}

}  // namespace
