// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>

#include "ByteOrder.h"
#include "ReaderState.h"
#include "TiffBuilder.h"

using namespace ExifReader;
using namespace TestSupport;

// The builder's layout, read back with the reader's own position readers in both byte orders.
TEST(TiffBuilder, LaysOutHeaderDirectoriesValuesAndLinks) {
  for (ByteOrder order : {ByteOrder::Intel, ByteOrder::Motorola}) {
    TiffBuilder tiff(order);
    auto& ifd0 = tiff.addDirectory();
    // ifd0 is used again after this call, so adding a directory must leave references to earlier
    // ones valid.
    auto& exif = tiff.addDirectory();
    ifd0.ascii(0x010F, "Canon").shorts(0x0112, {6}).subDirectory(0x8769, exif);
    exif.rationals(0x829A, {{1, 60}});
    ifd0.next(exif);

    // The position readers work on these two globals, so the buffer and its byte order must both
    // be set before the first read.
    ExifBuffer = tiff.tiff();
    BigEndianData = order == ByteOrder::Motorola;
    EXPECT_EQ(ExifBuffer.substr(0, 4),
              BigEndianData ? std::string("MM\0*", 4) : std::string("II*\0", 4));
    EXPECT_EQ(ReadLongAt(5), 8u);
    EXPECT_EQ(tiff.directoryOffset(0), 8u);
    // Positions are 1-based: TIFF offset o is position o + 1.
    EXPECT_EQ(ReadWordAt(9), 3);
    // An entry takes 12 bytes: tag, type, count and value at 0, 2, 4 and 8. The three entries
    // therefore start at positions 11, 23 and 35, and the link follows at 47.
    EXPECT_EQ(ReadWordAt(11), 0x010F);
    EXPECT_EQ(ReadWordAt(13), 2);
    EXPECT_EQ(ReadLongAt(15), 6u);
    // Six bytes, the text with its closing zero, don't fit the four-byte value field, so the field
    // holds an offset.
    const uint32_t makeAt = ReadLongAt(19);
    EXPECT_EQ(makeAt, tiff.valueOffset(0, 0x010F));
    EXPECT_EQ(ExifBuffer.substr(makeAt, 6), std::string("Canon\0", 6));
    EXPECT_EQ(ReadWordAt(23), 0x0112);
    EXPECT_EQ(ReadWordAt(31), 6);  // a SHORT sits left-aligned in the entry
    const uint32_t exifAt = ReadLongAt(43);
    EXPECT_EQ(exifAt, tiff.directoryOffset(1));
    EXPECT_EQ(ReadLongAt(47), exifAt);  // the next-directory link
    EXPECT_EQ(ReadWordAt(static_cast<int32_t>(exifAt) + 1), 1);
    // The entry starts two bytes into the directory and its value field eight bytes later: offset
    // 10, position 11.
    const uint32_t rationalAt = ReadLongAt(static_cast<int32_t>(exifAt) + 11);
    EXPECT_EQ(ReadLongAt(static_cast<int32_t>(rationalAt) + 1), 1u);
    EXPECT_EQ(ReadLongAt(static_cast<int32_t>(rationalAt) + 5), 60u);
  }
}

// A maker note: directory after its header, stored offsets counted from the given base.
TEST(TiffBuilder, MakerNoteOffsetsCountFromTheBase) {
  TiffBuilder note(ByteOrder::Intel);
  note.addDirectory().ascii(0x0001, "LongerText");
  const std::string bytes = note.makerNote(std::string("Nikon\0\x01\0", 8), 100);
  ExifBuffer = bytes;
  BigEndianData = false;
  EXPECT_EQ(ReadWordAt(9), 1);
  // The note's header is 8 bytes, so the directory begins at position 9; its count takes 2 bytes
  // and the entry's value field lies 8 further on.
  const uint32_t stored = ReadLongAt(9 + 2 + 8);
  // A fatal check, because the unsigned subtraction below would wrap for a smaller offset.
  ASSERT_GE(stored, 100u);
  EXPECT_EQ(bytes.substr(stored - 100, 11), std::string("LongerText\0", 11));
}

TEST(TiffBuilder, PlacedValueSeesItsOwnOffsetAndPatchesApply) {
  TiffBuilder tiff(ByteOrder::Motorola);
  tiff.addDirectory().placed(
      0x927C, [](uint32_t own) { return std::string(8, 'a') + std::to_string(own); });
  // The patch overwrites only the two byte-order letters. Header and one-entry directory take 8 +
  // 2 + 12 + 4 = 26 bytes, so the cut at 30 leaves them whole.
  tiff.patch(0, "XX").truncate(30);
  const std::string bytes = tiff.tiff();
  EXPECT_EQ(bytes.size(), 30u);
  EXPECT_EQ(bytes.substr(0, 4), std::string("XX\0*", 4));
  TiffBuilder whole(ByteOrder::Motorola);
  whole.addDirectory().placed(
      0x927C, [](uint32_t own) { return std::string(8, 'a') + std::to_string(own); });
  const uint32_t at = whole.valueOffset(0, 0x927C);
  // Ten characters are the eight letters plus a two-digit offset; a layout that moved the value to
  // 100 or beyond would need a longer cut.
  EXPECT_EQ(whole.tiff().substr(at, 10), "aaaaaaaa" + std::to_string(at));
}
