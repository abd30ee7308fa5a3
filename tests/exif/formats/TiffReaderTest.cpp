// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>

#include "ImageInfo.h"
#include "ReaderState.h"
#include "TiffBuilder.h"
#include "TiffReader.h"

using namespace ExifReader;
using TestSupport::ByteOrder;
using TestSupport::TiffBuilder;
using namespace std::string_literals;

namespace {

// Runs LoadTiffFile over small TIFF files in both byte orders and checks what it leaves in the
// reader's global state. Read wraps the bytes in a memory source and returns the loader's answer;
// the tests then look at ImageInfo, BigEndianData, the section counters and ExifBuffer. Those
// globals outlive a test, so SetUp resets the image data and section indices before each one.
class TiffReader : public ::testing::TestWithParam<ByteOrder> {
 protected:
  void SetUp() override {
    ResetImageInfo(ImageInfo);
    ResetSectionIndices(ImageInfo);
  }

  bool Read(const std::string& bytes) {
    Platform::TMemorySource source(bytes);
    return LoadTiffFile(source);
  }
};

}  // namespace

TEST_P(TiffReader, FirstDirectoryIsWalkedInTheFilesByteOrder) {
  TiffBuilder tiff(GetParam());
  tiff.addDirectory().ascii(0x010F, "NIKON").ascii(0x0132, "2004:07:15 18:03:09");
  EXPECT_TRUE(Read(tiff.tiff()));
  EXPECT_EQ(BigEndianData, GetParam() == ByteOrder::Motorola);
  EXPECT_EQ(ImageInfo.DateTimeText, "2004:07:15 18:03:09");
  EXPECT_EQ(ImageInfo.MakeText, "NIKON");
  EXPECT_EQ(SectionsRead, 1);
  EXPECT_EQ(ExifSectionIndex, 1);
  // A short file still gives the full buffer, zero bytes after the file's end.
  EXPECT_EQ(ExifBuffer.size(), 2042u);
  EXPECT_EQ(ExifBuffer.back(), '\0');
}

TEST_P(TiffReader, DirectoryIsTakenAtOffsetEightWhateverTheHeaderSays) {
  TiffBuilder tiff(GetParam());
  tiff.addDirectory().ascii(0x0132, "2004:07:15 18:03:09");
  // Bytes 4 to 7 of the header give the first directory's offset. 500 lies past the end of this
  // short file, so the date can only come from a directory read at 8.
  tiff.patch(4, TestSupport::ByteWriter(GetParam()).u32(500));
  EXPECT_TRUE(Read(tiff.tiff()));
  EXPECT_EQ(ImageInfo.DateTimeText, "2004:07:15 18:03:09");
}

TEST_P(TiffReader, ExifDirectoryBeyondTheLoadedStretchIsSkipped) {
  TiffBuilder tiff(GetParam());
  // Offset 4000 is inside the file but beyond the 2042 bytes that are loaded, so the directory is
  // passed over without an error and the make is kept.
  tiff.addDirectory().ascii(0x010F, "Canon").offsetValue(0x8769, 4, 1, 4000);
  EXPECT_TRUE(Read(tiff.tiff() + std::string(4000, 'x')));
  EXPECT_EQ(ImageInfo.MakeText, "Canon");
  EXPECT_EQ(ImageInfo.ErrorText, "<none>");
}

INSTANTIATE_TEST_SUITE_P(ByteOrders, TiffReader,
                         ::testing::Values(ByteOrder::Intel, ByteOrder::Motorola),
                         [](const auto& info) {
                           return info.param == ByteOrder::Intel ? "II" : "MM";
                         });

TEST(TiffReaderMark, AnythingButIIOrMMAnswersFalseAndTouchesNothing) {
  // A marker that would be lost if a refused file reached the buffer; it is checked once, after
  // all five starts.
  ExifBuffer = "kept";
  for (const std::string& start : {""s, "I"s, "BM\0\0"s, "IM*\0"s, "MI\0*"s}) {
    Platform::TMemorySource source(start);
    EXPECT_FALSE(LoadTiffFile(source)) << testing::PrintToString(start);
  }
  EXPECT_EQ(ExifBuffer, "kept");
}
