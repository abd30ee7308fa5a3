// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>

#include "Errors.h"
#include "ImageInfo.h"
#include "JpegBuilder.h"
#include "JpegReader.h"
#include "ReaderState.h"
#include "TiffBuilder.h"

using namespace ExifReader;
using TestSupport::ByteOrder;
using TestSupport::JpegBuilder;
using TestSupport::TiffBuilder;

namespace {

constexpr uint8_t App0 = 0xE0, App1 = 0xE1, App2 = 0xE2, App13 = 0xED, Comment = 0xFE,
                  StartOfScan = 0xDA, Quantization = 0xDB;

// The make (0x010F) and date (0x0132) of this single directory come back as MakeText and
// DateTimeText when the walk succeeds.
std::string ExifWithDate(const char* date, ByteOrder order = ByteOrder::Intel) {
  TiffBuilder tiff(order);
  tiff.addDirectory().ascii(0x010F, "Canon").ascii(0x0132, date);
  return tiff.tiff();
}

// The reader leaves its findings in state outside the fixture: ImageInfo, the section slots and
// indices, SectionsRead and BigEndianData. SetUp resets ImageInfo and the indices; a test that
// depends on an old byte order or old slot contents plants it first.
class JpegReader : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetImageInfo(ImageInfo);
    ResetSectionIndices(ImageInfo);
  }

  bool Scan(const std::string& bytes) {
    Platform::TMemorySource source(bytes);
    return LoadJpegFile(source);
  }
};

}  // namespace

TEST_F(JpegReader, ExifInFirstOrSecondPlaceIsWalked) {
  EXPECT_TRUE(Scan(JpegBuilder().exif(ExifWithDate("2004:07:15 18:03:09")).bytes()));
  EXPECT_EQ(ExifSectionIndex, 1);
  EXPECT_EQ(ImageInfo.DateTimeText, "2004:07:15 18:03:09");
  EXPECT_EQ(ImageInfo.MakeText, "Canon");
  EXPECT_FALSE(BigEndianData);

  // Clears the first file's texts but not the indices, so the second scan itself has to move
  // ExifSectionIndex from 1 to 2.
  ResetImageInfo(ImageInfo);
  EXPECT_TRUE(Scan(JpegBuilder()
                       .section(App0, "JFIF")
                       .exif(ExifWithDate("2005:01:02 03:04:05"))
                       .section(StartOfScan, "scan")
                       .bytes()));
  EXPECT_EQ(App0SectionIndex, 1);
  EXPECT_EQ(ExifSectionIndex, 2);
  EXPECT_EQ(ImageInfo.DateTimeText, "2005:01:02 03:04:05");
  EXPECT_EQ(Sections[2].Marker, App1);
}

TEST_F(JpegReader, ExifInThirdPlaceIsDroppedAndItsSlotReused) {
  EXPECT_FALSE(Scan(JpegBuilder()
                        .section(App0, "JFIF")
                        .section(App2, "ICC")
                        .exif(ExifWithDate("2004:07:15 18:03:09"))
                        .section(Quantization, "tables")
                        .bytes()));
  EXPECT_EQ(ExifSectionIndex, -1);
  EXPECT_TRUE(ImageInfo.DateTimeText.empty());
  // Four sections went in, but the Exif section gives up slot 3: JFIF is in 1, ICC in 2 and the
  // quantization tables in 3.
  EXPECT_EQ(SectionsRead, 3);
  EXPECT_EQ(Sections[3].Marker, Quantization);
}

TEST_F(JpegReader, CommentOrPhotoshopSectionAloneAnswersTrue) {
  EXPECT_TRUE(Scan(JpegBuilder().section(App0, "JFIF").section(Comment, "hello").bytes()));
  EXPECT_EQ(CommentSectionIndex, 2);
  EXPECT_TRUE(Scan(JpegBuilder().section(App13, "Photoshop 3.0").bytes()));
  EXPECT_EQ(PhotoshopSectionIndex, 1);
  // The scans above found a comment and a Photoshop section and nothing was reset since, so false
  // also shows that old finds don't count for a new file.
  EXPECT_FALSE(Scan(JpegBuilder().section(App0, "JFIF").section(StartOfScan, "scan").bytes()));
}

TEST_F(JpegReader, FillBytesAreSkippedAndAnyOtherByteIsTheMarker) {
  // Three fill bytes before the APP1 marker; then a marker code with no 0xFF in front at all.
  std::string bytes = JpegBuilder().raw("\xFF\xFF\xFF").bytes();
  // The section's own 0xFF is cut off, so its marker code 0xE1 comes right after the three 0xFF
  // bytes.
  bytes += JpegBuilder(false).exif(ExifWithDate("2004:07:15 18:03:09")).bytes().substr(1);
  bytes += std::string("\xFE\x00\x04hi", 5);
  EXPECT_TRUE(Scan(bytes));
  EXPECT_EQ(ImageInfo.DateTimeText, "2004:07:15 18:03:09");
  EXPECT_EQ(CommentSectionIndex, 2);
}

// True does not mean that data was found: the empty comment sets no index, and the Exif section
// behind it is not walked.
TEST_F(JpegReader, SectionWithoutBodyEndsTheScanWithTrue) {
  EXPECT_TRUE(Scan(JpegBuilder().section(Comment, "").exif(ExifWithDate("2004")).bytes()));
  EXPECT_EQ(CommentSectionIndex, -1);
  EXPECT_TRUE(ImageInfo.DateTimeText.empty());
}

TEST_F(JpegReader, LengthsBelowTwoRaiseTheRangeError) {
  for (const char* length : {"\x00\x00", "\x00\x01"}) {
    // A section length counts its own two bytes, so 0 or 1 would leave a negative body size. The
    // explicit 2 keeps the zero bytes, which would end a C string.
    const std::string bytes = JpegBuilder().raw("\xFF\xE0").raw(std::string(length, 2)).bytes();
    EXPECT_THROW(Scan(bytes), Platform::RangeError);
  }
}

TEST_F(JpegReader, OnlyTwentySectionsAreRead) {
  JpegBuilder twenty;
  for (int i = 0; i < 20; ++i) twenty.section(App2, "x");
  // The comment is section 21 here and goes unread; after nineteen sections, below, it is the 20th
  // and still counts.
  EXPECT_FALSE(Scan(JpegBuilder(twenty).section(Comment, "too late").bytes()));
  EXPECT_EQ(SectionsRead, 20);

  JpegBuilder nineteen;
  for (int i = 0; i < 19; ++i) nineteen.section(App2, "x");
  EXPECT_TRUE(Scan(JpegBuilder(nineteen).section(Comment, "in time").bytes()));
}

TEST_F(JpegReader, HeaderAndByteOrderChecksStopOnlyTheWalk) {
  BigEndianData = true;
  // "XY" stands where II or MM belongs. The answer is still true, because the section was found
  // even though its walk was refused.
  EXPECT_TRUE(Scan(JpegBuilder().section(App1, std::string("Exif\0\0XY\0*", 10)).bytes()));
  EXPECT_EQ(ImageInfo.ErrorText, "Invalid Exif alignment marker");
  EXPECT_TRUE(BigEndianData) << "a refused mark keeps the byte order";

  EXPECT_TRUE(Scan(JpegBuilder().section(App1, std::string("JFXX\0\0II*\0", 10)).bytes()));
  EXPECT_EQ(ImageInfo.ErrorText, "Incorrect Exif header");
  EXPECT_EQ(ExifSectionIndex, 1);
}

TEST_F(JpegReader, BigEndianWalkStartsAtOffsetEightWhateverTheHeaderSays) {
  TiffBuilder tiff(ByteOrder::Motorola);
  tiff.addDirectory().ascii(0x0132, "2004:07:15 18:03:09");
  tiff.patch(4, std::string("\0\0\0\x40", 4));  // first-directory offset 64, not 8
  EXPECT_TRUE(Scan(JpegBuilder().exif(tiff.tiff()).bytes()));
  EXPECT_TRUE(BigEndianData);
  EXPECT_EQ(ImageInfo.DateTimeText, "2004:07:15 18:03:09");
}

TEST_F(JpegReader, TheEndOfTheDataEndsTheScan) {
  EXPECT_FALSE(Scan(""));
  EXPECT_FALSE(Scan("\xFF"));
  EXPECT_FALSE(Scan("\xFF\xD8\xFF\xFF\xFF"));  // fill bytes up to the end
  EXPECT_FALSE(Scan("\xFF\xD8\xFF\xE0\x00"));  // length cut short

  // An Exif body cut short keeps what was read and zero bytes after it, also where an earlier
  // file left the slot longer and full of other bytes.
  const std::string whole = JpegBuilder().exif(ExifWithDate("2004:07:15 18:03:09")).bytes();
  // Planted so that leftovers would show. The full section is whole.size() - 4 bytes, as the start
  // marker and the section marker take two each; the four bytes cut from the file must read as
  // zeros, not as 'x'.
  Sections[1].Data.assign(whole.size() + 100, 'x');
  EXPECT_TRUE(Scan(whole.substr(0, whole.size() - 4)));
  EXPECT_EQ(Sections[1].Data.size(), whole.size() - 4);
  EXPECT_EQ(Sections[1].Data.substr(Sections[1].Data.size() - 4), std::string(4, '\0'));
}

TEST_F(JpegReader, SecondExifSectionIsProcessedAfterTheFirst) {
  EXPECT_TRUE(Scan(JpegBuilder()
                       .exif(ExifWithDate("2004:07:15 18:03:09"))
                       .section(App1, "http://ns.adobe.com/xap/1.0/")
                       .bytes()));
  // The index moves to the later APP1 section, whose header is refused, while the date from the
  // first one stays.
  EXPECT_EQ(ExifSectionIndex, 2);
  EXPECT_EQ(ImageInfo.ErrorText, "Incorrect Exif header");
  EXPECT_EQ(ImageInfo.DateTimeText, "2004:07:15 18:03:09");
  EXPECT_EQ(ImageInfo.FlashValue, 0);
}
