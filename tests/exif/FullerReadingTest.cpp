// SPDX-License-Identifier: GPL-3.0-or-later
// A JPEG or TIFF file whose reading finds no date that can name it is read further: a TIFF file's
// directories where its header puts them, a JPEG's Exif section after its first two sections.
// What that finds counts only where it names the file; where the reading finds a date, or the
// fuller one finds none, the reading stands as it was, dumps and all.
#include <gtest/gtest.h>

#include <string>

#include "ChunkBuilder.h"
#include "CountingSource.h"
#include "ExifReader.h"
#include "Formats.h"
#include "ImageInfo.h"
#include "JpegBuilder.h"
#include "MetadataBuilder.h"
#include "NamedCase.h"
#include "ReaderState.h"
#include "ReadingAnswer.h"
#include "TiffBuilder.h"
#include "XmpPacket.h"

using namespace ExifReader;
using namespace TestSupport;
using namespace std::string_literals;

namespace {

constexpr const char* Taken = "2004:07:15 18:03:09";
constexpr const char* Changed = "2009:09:26 01:11:52";
constexpr const char* Blank = "    :  :     :  :  ";
constexpr const char* None = "<none>";
constexpr const char* Illegal = "Illegal Exif construction";

constexpr uint8_t App0 = 0xE0, App1 = 0xE1, App2 = 0xE2, App13 = 0xED, Comment = 0xFE,
                  StartOfScan = 0xDA;

// A scan as the common TIFF writers lay it out: the first directory (make, DateTime and an Exif
// directory holding the original date, where given) after the image data.
std::string Scan(const char* Main, const char* Original, std::string_view ImageData,
                 ByteOrder Order = ByteOrder::Intel) {
  TiffBuilder tiff(Order);
  auto& ifd0 = tiff.addDirectory();
  auto& exif = tiff.addDirectory();
  ifd0.shorts(0x0100, {640}).ascii(0x010F, "Scanner");
  if (Main != nullptr)
    ifd0.ascii(0x0132, Main);
  ifd0.subDirectory(0x8769, exif);
  if (Original != nullptr)
    exif.ascii(0x9003, Original);
  return tiff.tiffAfter(ImageData);
}

// A directory whose SubIFDs entry has the type IFD (13), which the walk refuses, after its
// DateTime (or before it); the Exif directory after both.
std::string WithRefusedEntry(bool AfterTheDate, std::string_view ImageData) {
  TiffBuilder tiff;
  auto& ifd0 = tiff.addDirectory();
  auto& exif = tiff.addDirectory();
  ifd0.ascii(0x010F, "Editor");
  if (!AfterTheDate)
    ifd0.entry(0x014A, 13, 1, std::string(4, '\0'));
  ifd0.ascii(0x0132, Changed);
  if (AfterTheDate)
    ifd0.entry(0x014A, 13, 1, std::string(4, '\0'));
  ifd0.subDirectory(0x8769, exif);
  exif.ascii(0x9003, Taken);
  return tiff.tiffAfter(ImageData);
}

// Two first directories: the one at offset 8, which the reading walks, and the one the header
// points to.
std::string TwoDirectories(const char* AtEight, const char* Pointed) {
  TiffBuilder tiff;
  tiff.addDirectory().ascii(0x0132, AtEight);
  tiff.addDirectory().ascii(0x0132, Pointed);
  tiff.patch(4, ByteWriter(ByteOrder::Intel).u32(tiff.directoryOffset(1)));
  return tiff.tiff();
}

const std::string White(4000, '\xFF');
const std::string Black(4000, '\0');

std::string ExifTiff(const char* Make, const char* Main) {
  TiffBuilder tiff;
  auto& ifd0 = tiff.addDirectory().ascii(0x010F, Make);
  if (Main != nullptr)
    ifd0.ascii(0x0132, Main);
  return tiff.tiff();
}

std::string XmpSection(std::string_view Packet) {
  return std::string(XmpJpegHeader) + std::string(Packet);
}

std::string Jpeg(const std::vector<std::pair<uint8_t, std::string>>& Sections) {
  JpegBuilder jpeg;
  for (const auto& [marker, body] : Sections) jpeg.section(marker, body);
  return jpeg.section(StartOfScan, "scan").raw("image data").bytes();
}

const std::pair<uint8_t, std::string> Jfif{App0, "JFIF\0\1\1"s};
const std::pair<uint8_t, std::string> Xmp{App1, XmpSection(XmpCreated("2013-09-23T10:09:46"))};
const std::pair<uint8_t, std::string> Note{Comment, "a comment"};
const std::pair<uint8_t, std::string> Icc{App2, "ICC_PROFILE\0\1\1"s};
const std::pair<uint8_t, std::string> Photoshop{
    App13, "Photoshop 3.0\0"s + PsdResource(0x03ED, "resolution")};

std::pair<uint8_t, std::string> Exif(const char* Make, const char* Main) {
  return {App1, "Exif\0\0"s + ExifTiff(Make, Main)};
}

class FullerReading : public testing::TestWithParam<AnswerCase> {};

TEST_P(FullerReading, FindsTheDateTheReadingMissed) {
  ExpectReadingAnswer(GetParam());
}

INSTANTIATE_TEST_SUITE_P(
    Files, FullerReading,
    testing::Values(
        // The walk from offset 8 meets image data: white pixels are a directory of 65535
        // entries it refuses, black ones an empty directory.
        AnswerCase{"TiffDirectoryAfterWhiteImageData", "scan.tif", Scan(Changed, Taken, White),
                   true, None, Taken},
        AnswerCase{"TiffDirectoryAfterBlackImageData", "scan.tif", Scan(Changed, Taken, Black),
                   true, None, Taken},
        AnswerCase{"TiffDirectoryAfterImageDataBigEndian", "scan.tiff",
                   Scan(Changed, nullptr, White, ByteOrder::Motorola), true, None, Changed},
        AnswerCase{"TiffRefusedEntryAfterTheDate", "edit.tif", WithRefusedEntry(true, ""), true,
                   None, Changed},
        AnswerCase{"TiffRefusedEntryAfterTheDateAfterImageData", "edit.tif",
                   WithRefusedEntry(true, White), true, None, Changed},
        // Without a date before the refused entry the reading stays as the walk left it.
        AnswerCase{"TiffRefusedEntryBeforeTheDate", "edit.tif", WithRefusedEntry(false, ""), false,
                   Illegal, ""},
        AnswerCase{"TiffUndatedAfterImageData", "scan.tif", Scan(nullptr, nullptr, Black), true,
                   None, ""},
        AnswerCase{"TiffDatedAtOffsetEightKeepsItsDate", "a.tif", TwoDirectories(Taken, Changed),
                   true, None, Taken},
        AnswerCase{"TiffBlankAtOffsetEightTakesThePointedDirectory", "a.tif",
                   TwoDirectories(Blank, Changed), true, None, Changed},

        AnswerCase{"JpegExifAfterXmpAndComment", "a.jpg", Jpeg({Xmp, Note, Exif("Phone", Taken)}),
                   true, None, Taken},
        AnswerCase{"JpegExifAfterIccAndPhotoshop", "a.jpg",
                   Jpeg({Icc, Photoshop, Exif("Editor", Taken)}), true, None, Taken},
        // No Exif, comment or Photoshop section among those taken: the reader's answer is false.
        AnswerCase{"JpegExifAfterJfifAndIcc", "a.jpg", Jpeg({Jfif, Icc, Exif("Editor", Taken)}),
                   true, None, Taken},
        AnswerCase{"JpegFirstOfTheLaterExifSections", "a.jpg",
                   Jpeg({Jfif, Icc, Exif("First", Taken), Exif("Second", Changed)}), true, None,
                   Taken},
        AnswerCase{"JpegUndatedExifFirstDatedOneLater", "a.jpg",
                   Jpeg({Exif("First", nullptr), Note, Exif("Later", Changed)}), true, None,
                   Changed},
        AnswerCase{"JpegBlankExifFirstDatedOneLater", "a.jpg",
                   Jpeg({Exif("First", Blank), Note, Exif("Later", Changed)}), true, None, Changed},
        AnswerCase{"JpegDatedExifFirstKeepsItsDate", "a.jpg",
                   Jpeg({Exif("First", Taken), Note, Exif("Later", Changed)}), true, None, Taken},
        AnswerCase{"JpegLaterExifUndated", "a.jpg", Jpeg({Xmp, Note, Exif("Later", nullptr)}), true,
                   None, ""},
        AnswerCase{"JpegLaterExifBeyondTheImageData", "a.jpg",
                   Jpeg({Xmp, Note}) + JpegBuilder(false).exif(ExifTiff("Late", Taken)).bytes(),
                   true, None, ""}),
    CaseName);

// A refused entry after the date in a later Exif section keeps the date too.
TEST(FullerReading, RefusedEntryOfALaterExifSectionKeepsTheDateBeforeIt) {
  TiffBuilder tiff;
  tiff.addDirectory().ascii(0x0132, Taken).entry(0x014A, 13, 1, std::string(4, '\0'));
  ExpectReadingAnswer(
      {"", "a.jpg", Jpeg({Xmp, Note, {App1, "Exif\0\0"s + tiff.tiff()}}), true, None, Taken});
}

struct TReadingOf {
  bool Answer;
  std::string ErrorText, Date, Make, TagDump, MakerDump, XmpDate;
  bool MakerNoteDecoded;
  bool operator==(const TReadingOf&) const = default;
  friend void PrintTo(const TReadingOf& r, std::ostream* os) {
    *os << r.Answer << " " << r.ErrorText << " [" << r.Date << "] " << r.Make << " "
        << testing::PrintToString(r.TagDump) << " " << testing::PrintToString(r.MakerDump);
  }
};

// A file's reading through the reader's entry, or (Own) its format's reader alone.
TReadingOf ReadingOf(const std::string& Bytes, const char* Extension, bool Own = false) {
  TFormat format = *FormatOfExtension(Extension);
  if (Own)
    format.ReadFuller = nullptr;
  ResetImageInfo(ImageInfo);
  ResetSectionIndices(ImageInfo);
  Platform::TMemorySource source(Bytes);
  const bool answer = ReadPicture(source, format);
  return {answer,
          ImageInfo.ErrorText,
          ImageInfo.DateTimeText.str(),
          ImageInfo.MakeText.str(),
          ImageInfo.TagDumpText,
          ImageInfo.MakerTagDumpText,
          XmpDateTexts(ImageInfo)[XmpCreateDate],
          ImageInfo.MakerNoteDecoded};
}

// A camera's Exif data with a maker note, so that its listing shows too; where ImageData is given,
// laid out after it as a TIFF file.
std::string CanonTiff(const char* Original, std::string_view ImageData = {}) {
  TiffBuilder tiff;
  auto& ifd0 = tiff.addDirectory();
  auto& exif = tiff.addDirectory();
  ifd0.ascii(0x010F, "Canon").subDirectory(0x8769, exif);
  if (Original != nullptr)
    exif.ascii(0x9003, Original);
  exif.placed(0x927C, [](uint32_t ownOffset) {
    TiffBuilder note;
    note.addDirectory().ascii(0x0006, "Canon EOS Kalvo image").shorts(0x0001, {1, 2});
    return note.makerNote("", ownOffset);
  });
  return tiff.tiffAfter(ImageData);
}

// Where the reading finds a date, a later Exif section or another directory changes nothing of
// it: not the date, not the dumps, not the maker note's listing.
TEST(FullerReading, WhereTheReadingFindsADateNothingChanges) {
  const std::string dated = "Exif\0\0"s + CanonTiff(Taken);
  const TReadingOf alone = ReadingOf(Jpeg({{App1, dated}, Note}), ".jpg");
  ASSERT_EQ(alone.Date, Taken);
  ASSERT_TRUE(alone.MakerNoteDecoded);
  EXPECT_EQ(ReadingOf(Jpeg({{App1, dated}, Note, Exif("Later", Changed)}), ".jpg"), alone);

  TiffBuilder tiff;
  tiff.addDirectory().ascii(0x010F, "Scanner").ascii(0x0132, Taken);
  tiff.addDirectory().ascii(0x010F, "Other").ascii(0x0132, Changed);
  const TReadingOf atEight = ReadingOf(tiff.tiff(), ".tif");
  ASSERT_EQ(atEight.Date, Taken);
  tiff.patch(4, ByteWriter(ByteOrder::Intel).u32(tiff.directoryOffset(1)));
  EXPECT_EQ(ReadingOf(tiff.tiff(), ".tif"), atEight);
}

// Where the fuller reading finds no date either, the reading is the one its format's reader
// made, whatever the fuller one walked meanwhile.
TEST(FullerReading, WithoutADateTheReadingStaysAsItWas) {
  const std::string undatedLater = Jpeg({Xmp, Note, {App1, "Exif\0\0"s + CanonTiff(nullptr)}});
  for (const auto& [bytes, extension] :
       {std::pair{undatedLater, ".jpg"}, std::pair{Scan(nullptr, nullptr, White), ".tif"},
        std::pair{Scan(nullptr, nullptr, Black), ".tif"},
        std::pair{WithRefusedEntry(false, ""), ".tif"}}) {
    const TReadingOf own = ReadingOf(bytes, extension, true);
    EXPECT_EQ(ReadingOf(bytes, extension), own) << extension;
  }
  EXPECT_EQ(ReadingOf(undatedLater, ".jpg").XmpDate, "2013:09:23 10:09:46");
}

// The Exif data a fuller reading finds lists its maker note as the same data does in a JPEG's
// first Exif section, offsets counted from its TIFF header.
TEST(FullerReading, MakerNoteListsAsInAJpegsFirstExifSection) {
  const std::string exif = CanonTiff(Taken);
  const TReadingOf first = ReadingOf(Jpeg({{App1, "Exif\0\0"s + exif}}), ".jpg");
  ASSERT_TRUE(first.MakerNoteDecoded);
  ASSERT_FALSE(first.MakerDump.empty());
  const TReadingOf later = ReadingOf(Jpeg({Xmp, Note, {App1, "Exif\0\0"s + exif}}), ".jpg");
  EXPECT_EQ(later.MakerDump, first.MakerDump);
  EXPECT_EQ(later.TagDump, first.TagDump);

  const TReadingOf scan = ReadingOf(CanonTiff(Taken, White), ".tif");
  EXPECT_TRUE(scan.MakerNoteDecoded);
  EXPECT_EQ(scan.MakerDump, first.MakerDump);
}

// The fuller reading of a TIFF file reads its header, directories and values, never its image
// data.
TEST(FullerReading, TiffImageDataIsNotRead) {
  const std::string scan = Scan(Changed, Taken, std::string(1 << 20, '\xFF'));
  TCountingMemory access(scan);
  ResetImageInfo(ImageInfo);
  ASSERT_TRUE(ReadPicture(access, *FormatOfExtension(".tif")));
  EXPECT_EQ(ImageInfo.DateTimeText, Taken);
  EXPECT_LT(access.BytesRead(), 2050u + 1024u);
}

}  // namespace
