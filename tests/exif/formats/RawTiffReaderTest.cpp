// SPDX-License-Identifier: GPL-3.0-or-later
// Raw files are read piece by piece: header, directories and the values they point to, within a
// bound, never the image data.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "ByteSource.h"
#include "CountingSource.h"
#include "ExifBlock.h"
#include "ExifReader.h"
#include "Formats.h"
#include "ImageInfo.h"
#include "NamedCase.h"
#include "RawTiffReader.h"
#include "ReaderState.h"
#include "TempFolder.h"
#include "TiffBuilder.h"

using namespace ExifReader;
using TestSupport::ByteOrder;
using TestSupport::ByteWriter;
using TestSupport::TiffBuilder;

namespace {

constexpr char ImageByte = '\xAB';

// The directories' bytes lie at offset 8; the file goes on with image data.
std::string WithImageData(const std::string& Tiff, std::size_t Bytes) {
  return Tiff + std::string(Bytes, ImageByte);
}

// A first directory at offset 8 and an Exif directory placed at ExifAt, after image data.
std::string FarExifFile(ByteOrder Order, uint32_t ExifAt) {
  TiffBuilder ifd0(Order);
  ifd0.addDirectory()
      .ascii(0x010F, "NIKON CORPORATION")
      .ascii(0x0132, "2004:06:09 16:02:00")
      .offsetValue(0x8769, TestSupport::TiffLong, 1, ExifAt);
  TiffBuilder exif(Order);
  exif.addDirectory().ascii(0x9003, "2004:06:09 16:02:35").rationals(0x829A, {{1, 250}});
  std::string file = ifd0.tiff();
  file.resize(ExifAt, ImageByte);
  return WithImageData(file + exif.makerNote("", ExifAt), 2048);
}

struct OrderCase {
  const char* Name;
  ByteOrder Order;
  friend void PrintTo(const OrderCase& c, std::ostream* os) { *os << c.Name; }
};

class RawTiffReader : public ::testing::TestWithParam<OrderCase> {
 protected:
  void SetUp() override {
    ResetImageInfo(ImageInfo);
    ResetSectionIndices(ImageInfo);
  }
  ByteOrder Order() const { return GetParam().Order; }
};

TEST_P(RawTiffReader, ExifDirectoryFarAwayIsFoundWithoutReadingTheImageData) {
  const std::string file = FarExifFile(Order(), 3'000'000);
  TestSupport::TCountingMemory access(file);
  const std::optional<TRawExif> raw = ReadRawExif(access);
  ASSERT_TRUE(raw);
  EXPECT_EQ(raw->Block.find(ImageByte), std::string::npos) << "image data was read";
  EXPECT_LT(access.BytesRead(), 400u);
  EXPECT_LE(access.Reads(), 8u);

  TestSupport::TCountingMemory again(file);
  EXPECT_TRUE(ReadPicture(again, *FormatOfExtension(".dng")));
  EXPECT_EQ(ImageInfo.DateTimeText, "2004:06:09 16:02:35");
  EXPECT_EQ(BigEndianData, Order() == ByteOrder::Motorola);
  EXPECT_FALSE(ReadingTiff) << "walked with a JPEG's offset base";
}

// What a piecewise reading leaves must equal what a walk of all the file's bytes gives: long
// values are read only as far as a dump line shows them, the maker note whole (and an XMP packet,
// which the XMP tests look at).
TEST_P(RawTiffReader, PiecesGiveTheWalkOfTheWholeData) {
  TiffBuilder tiff(Order());
  auto& ifd0 = tiff.addDirectory();
  auto& exif = tiff.addDirectory();
  ifd0.ascii(0x010F, "Canon")
      .undefined(0x8773, std::string(300'000, 'x'))  // a long colour profile
      .entry(0x0111, TestSupport::TiffLong, 100'000, std::string(400'000, '\x01'))
      .subDirectory(0x8769, exif);
  exif.ascii(0x9003, "2021:06:05 14:30:00").placed(0x927C, [&](uint32_t ownOffset) {
    TiffBuilder note(Order());
    note.addDirectory()
        .undefined(0x0002, std::string(200'000, 'n'))
        .ascii(0x0006, "a value at an offset");
    return note.makerNote("", ownOffset);
  });
  const std::string file = WithImageData(tiff.tiff(), 1000);

  WalkFoundExif(file);
  ReadMakerNote();
  const TImageInfo whole = ImageInfo;
  ASSERT_TRUE(whole.MakerNoteDecoded);

  ResetImageInfo(ImageInfo);
  TestSupport::TCountingMemory access(file);
  EXPECT_TRUE(ReadPicture(access, *FormatOfExtension(".dng")));
  EXPECT_EQ(ImageInfo.TagDumpText, whole.TagDumpText);
  EXPECT_EQ(ImageInfo.MakerTagDumpText, whole.MakerTagDumpText);
  EXPECT_EQ(ImageInfo.MakerNoteData, whole.MakerNoteData);
  EXPECT_EQ(ImageInfo.DateTimeText, "2021:06:05 14:30:00");
  // The note whole, the two long values only in part.
  EXPECT_LT(access.BytesRead(), 210'000u);
}

INSTANTIATE_TEST_SUITE_P(ByteOrders, RawTiffReader,
                         ::testing::Values(OrderCase{"II", ByteOrder::Intel},
                                           OrderCase{"MM", ByteOrder::Motorola}),
                         CaseName);

// Directories claiming more than the bound allows stop at the bound; the small values, the date
// among them, come first.
TEST(RawTiffReaderBound, ReadingStopsAtTheBoundAndKeepsTheDate) {
  TiffBuilder tiff;
  auto& ifd0 = tiff.addDirectory();
  ifd0.ascii(0x0132, "2021:06:05 14:30:00");
  // 100 values of 60 KiB each, 6 MB in all: each would be read whole.
  for (uint16_t tag = 0xC000; tag < 0xC000 + 100; ++tag)
    ifd0.undefined(tag, std::string(60 * 1024, static_cast<char>(tag)));
  const std::string file = tiff.tiff();
  TestSupport::TCountingMemory access(file);
  ResetImageInfo(ImageInfo);
  EXPECT_TRUE(ReadPicture(access, *FormatOfExtension(".dng")));
  EXPECT_EQ(ImageInfo.DateTimeText, "2021:06:05 14:30:00");
  // Beside the first bytes that every reading takes to tell the format.
  EXPECT_LE(access.BytesRead(), RawReadLimit + ContentStartBytes);
  EXPECT_GT(access.BytesRead(), RawReadLimit - 60 * 1024);
}

// Sub-directories that lead back to themselves or to the first directory are read once.
TEST(RawTiffReaderBound, DirectoryLoopsAreReadOnce) {
  TiffBuilder tiff;
  auto& ifd0 = tiff.addDirectory();
  auto& exif = tiff.addDirectory();
  ifd0.ascii(0x0132, "2021:06:05 14:29:59").subDirectory(0x8769, exif);
  exif.ascii(0x9003, "2021:06:05 14:30:00")
      .offsetValue(0xA005, TestSupport::TiffLong, 1, 8)  // back to the first directory
      .subDirectory(0x8825, exif);                       // and to itself
  const std::string file = tiff.tiff();
  TestSupport::TCountingMemory access(file);
  ResetImageInfo(ImageInfo);
  EXPECT_TRUE(ReadPicture(access, *FormatOfExtension(".dng")));
  EXPECT_EQ(ImageInfo.DateTimeText, "2021:06:05 14:30:00");
  // The first bytes, the header, two directories of two reads each, the values in one.
  EXPECT_LE(access.Reads(), 7u);
}

// Offsets that point beyond the end of the file read nothing and leave the layout as small as
// the file.
TEST(RawTiffReaderBound, OffsetsBeyondTheFileDoNotStretchTheLayout) {
  TiffBuilder tiff;
  tiff.addDirectory()
      .ascii(0x0132, "2021:06:05 14:29:59")
      .offsetValue(0x0131, TestSupport::TiffAscii, 100, 50'000'000)
      .offsetValue(0x8769, TestSupport::TiffLong, 1, 60'000'000);
  const std::string file = tiff.tiff();
  TestSupport::TCountingMemory access(file);
  const std::optional<TRawExif> raw = ReadRawExif(access);
  ASSERT_TRUE(raw);
  EXPECT_LE(raw->Block.size(), ExifBlockPrefix + file.size());
}

// A raw file beyond 2 GiB (sparse: only its directories hold data): read in a few small reads,
// and its Exif directory beyond the layout limit is not read but leaves the first directory's
// date.
TEST(RawTiffReaderBound, FileBeyondTwoGigabytes) {
  TempFolder folder;
  const std::string name = folder / "big.dng";
  const uint64_t size = 3'000'000'000;
  TiffBuilder tiff(ByteOrder::Motorola);
  tiff.addDirectory()
      .ascii(0x0132, "2021:06:05 14:29:59")
      .offsetValue(0x8769, TestSupport::TiffLong, 1, 2'500'000'000);
  const std::string head = tiff.tiff();
  const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  ASSERT_GE(fd, 0);
  const bool written =
      ::pwrite(fd, head.data(), head.size(), 0) == static_cast<ssize_t>(head.size()) &&
      ::ftruncate(fd, static_cast<off_t>(size)) == 0;
  ::close(fd);
  if (!written)
    GTEST_SKIP() << "this file system holds no sparse file of 3 GB";

  TestSupport::TCountingFile reader(name);
  ASSERT_TRUE(ReadRawExif(reader));
  EXPECT_LT(reader.BytesRead(), 200u);
  EXPECT_LE(reader.Reads(), 4u);

  EXPECT_TRUE(ReadExifInfo(name));
  EXPECT_EQ(ImageInfo.DateTimeText, "2021:06:05 14:29:59");
  EXPECT_EQ(ImageInfo.FileSize, static_cast<int32_t>(static_cast<uint32_t>(size)));
}

TEST(RawTiffReaderHeader, MarksOfTiffAndItsRawVariants) {
  using namespace std::string_literals;
  for (const std::string& mark : {"II*\0"s, "MM\0*"s, "IIRO"s, "MMOR"s, "IIU\0"s})
    EXPECT_TRUE(IsTiffHeader(mark)) << mark;
  for (const std::string& mark : {"II\0*"s, "MM*\0"s, "IIRS"s, "MMU\0"s, "II"s, ""s})
    EXPECT_FALSE(IsTiffHeader(mark)) << mark;
}

}  // namespace
