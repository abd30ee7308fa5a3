// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>

#include "Errors.h"
#include "ImageInfo.h"
#include "MakerNotes.h"
#include "NamedCase.h"
#include "ReaderState.h"
#include "TiffBuilder.h"

using namespace ExifReader;
using MakerNotes::DecodeMakerNote;
using MakerNotes::RecognisedMake;
using MakerNotes::TMakerNoteOutcome;
using TestSupport::ByteOrder;
using TestSupport::TiffBuilder;
namespace Format = TestSupport;

namespace {

// Where the maker note's first byte lies, counted from the main TIFF header.
constexpr int32_t NoteOffset = 0x1A2;
// The JPEG reader puts TIFF offset 0 at ExifBuffer position 9, the TIFF file reader at -7.
constexpr int32_t JpegNotePos = NoteOffset + 9;
constexpr int32_t TiffNotePos = NoteOffset - 7;

const std::string NikonHeader("Nikon\0\2\0", 8);
const std::string OlympusHeader("OLYMP\0\1\0", 8);
const std::string FujifilmHeader("FUJIFILM\x0C\0\0\0", 12);
const std::string SeikoHeader("SEIKO\0\1\0", 8);
const std::string SanyoHeader("SANYO\0\1\0", 8);

class MakerNoteTest : public testing::Test {
 protected:
  void SetUp() override {
    ResetImageInfo(ImageInfo);
    ExifBuffer = "left by the main walk";
    BigEndianData = false;
    ReadingTiff = false;
    MakerNotePos = JpegNotePos;
    DecimalSeparator = ".";
    RecognisedMake = "left by the last reading";
  }
  void TearDown() override { DecimalSeparator = "."; }

  // A maker note as the JPEG reader leaves it: stored offsets count from the TIFF header, or
  // from the note itself where the maker does so.
  static void PlaceFromJpeg(const std::string& Make, const std::string& Note, ByteOrder Order) {
    ImageInfo.MakeText = Make;
    ImageInfo.MakerNoteData = Note;
    BigEndianData = Order == ByteOrder::Motorola;
    ReadingTiff = false;
    MakerNotePos = JpegNotePos;
  }
};

}  // namespace

struct DispatchCase {
  const char* Name;
  std::string Make;
  std::string Header;
  ByteOrder Order;
  bool OffsetsFromNote;
  uint16_t Tag;
  std::string ListedAs;
  friend void PrintTo(const DispatchCase& c, std::ostream* os) { *os << c.Name; }
};

class MakerDispatch : public MakerNoteTest, public testing::WithParamInterface<DispatchCase> {};

// The tag is named differently (or not at all) in the other tables, and the text lies at an
// offset, so the line shows both the table and the offset reference chosen.
TEST_P(MakerDispatch, ListsTheNoteByTheMakersLayout) {
  const DispatchCase& c = GetParam();
  TiffBuilder note(c.Order);
  note.addDirectory().ascii(c.Tag, "Kalvo-1");
  PlaceFromJpeg(c.Make, note.makerNote(c.Header, c.OffsetsFromNote ? 0 : NoteOffset), c.Order);

  EXPECT_EQ(DecodeMakerNote(ImageInfo), TMakerNoteOutcome::Listed);
  EXPECT_EQ(ImageInfo.MakerTagDumpText, "\r\n" + c.ListedAs + " = \"Kalvo-1\"");
  EXPECT_EQ(RecognisedMake, c.Make);
  EXPECT_EQ(ExifBuffer, ImageInfo.MakerNoteData);
  EXPECT_EQ(MakerNotePos, JpegNotePos);
}

INSTANTIATE_TEST_SUITE_P(
    Makers, MakerDispatch,
    testing::Values(
        DispatchCase{"NikonWithHeader", "NIKON", NikonHeader, ByteOrder::Intel, false, 0x0008,
                     "Focus"},
        DispatchCase{"NikonWithoutHeader", "NIKON CORPORATION", "", ByteOrder::Motorola, false,
                     0x0008, "FlashSetting"},
        DispatchCase{"NikonMakeInLowerCase", "nikon", "", ByteOrder::Intel, false, 0x0089, "Mode"},
        DispatchCase{"Olympus", "OLYMPUS OPTICAL CO.,LTD", OlympusHeader, ByteOrder::Intel, false,
                     0x0207, "SoftwareRelease"},
        DispatchCase{"Casio", "CASIO", "", ByteOrder::Motorola, false, 0x0006, "ObjectDistance"},
        DispatchCase{"Fujifilm", "FUJIFILM", FujifilmHeader, ByteOrder::Intel, true, 0x1000,
                     "Quality"},
        DispatchCase{"Canon", "Canon", "", ByteOrder::Intel, false, 0x0006, "ImageType"},
        DispatchCase{"Seiko", "SEIKO EPSON CORP.", SeikoHeader, ByteOrder::Intel, false, 0x0209,
                     "CameraID"},
        DispatchCase{"Sanyo", "SANYO Electric Co.,Ltd.", SanyoHeader, ByteOrder::Motorola, false,
                     0x0F00, "DataDump"},
        DispatchCase{"Minolta", "Minolta Co., Ltd.", "", ByteOrder::Intel, false, 0x0000,
                     "ModelID"}),
    CaseName);

struct UnknownMakeCase {
  const char* Name;
  std::string Make;
  friend void PrintTo(const UnknownMakeCase& c, std::ostream* os) { *os << c.Name; }
};

class UnknownMake : public MakerNoteTest, public testing::WithParamInterface<UnknownMakeCase> {};

TEST_P(UnknownMake, ListsNothing) {
  TiffBuilder note;
  note.addDirectory().shorts(0x0001, {1});
  ImageInfo.MakeText = GetParam().Make;
  ImageInfo.MakerNoteData = note.makerNote("", NoteOffset);

  EXPECT_EQ(DecodeMakerNote(ImageInfo), TMakerNoteOutcome::NotRecognised);
  EXPECT_EQ(RecognisedMake, "");
  EXPECT_EQ(ImageInfo.MakerTagDumpText, "");
  EXPECT_EQ(ExifBuffer, "left by the main walk");
}

INSTANTIATE_TEST_SUITE_P(Makes, UnknownMake,
                         testing::Values(UnknownMakeCase{"Pentax", "PENTAX Corporation"},
                                         UnknownMakeCase{"ShorterThanKey", "Nik"},
                                         UnknownMakeCase{"FourLettersOfKey", "OLYM"},
                                         UnknownMakeCase{"Empty", ""},
                                         UnknownMakeCase{"KeyNotAtStart", " Canon"}),
                         CaseName);

// "Nikon" must match exactly; a note beginning "NIKON" is read from its first byte, where the
// letters make no directory.
TEST_F(MakerNoteTest, NikonHeaderInAnotherCaseIsNoHeader) {
  TiffBuilder note;
  note.addDirectory().ascii(0x0008, "Kalvo-1");
  PlaceFromJpeg("NIKON", note.makerNote(std::string("NIKON\0\2\0", 8), NoteOffset),
                ByteOrder::Intel);
  EXPECT_THROW((void)DecodeMakerNote(ImageInfo), Platform::RangeError);
  EXPECT_EQ(RecognisedMake, "");

  PlaceFromJpeg("NIKON", note.makerNote(NikonHeader, NoteOffset), ByteOrder::Intel);
  EXPECT_EQ(DecodeMakerNote(ImageInfo), TMakerNoteOutcome::Listed);
  EXPECT_EQ(ImageInfo.MakerTagDumpText, "\r\nFocus = \"Kalvo-1\"");
}

TEST_F(MakerNoteTest, EmptyDirectoryIsRecognisedWithoutLines) {
  PlaceFromJpeg("Canon", std::string(2, '\0'), ByteOrder::Intel);
  EXPECT_EQ(DecodeMakerNote(ImageInfo), TMakerNoteOutcome::Listed);
  EXPECT_EQ(RecognisedMake, "Canon");
  EXPECT_EQ(ImageInfo.MakerTagDumpText, "");
}

TEST_F(MakerNoteTest, EntriesAreListedInsideAtOffsetsAndByName) {
  TiffBuilder note(ByteOrder::Motorola);
  note.addDirectory()
      .shorts(0x0201, {2})
      .ascii(0x0203, "skipped")
      .shorts(0x0204, {1, 2})                             // four bytes: inside the entry
      .bytes(0x0207, {1, 2, 3, 4, 5})                     // five bytes: at an offset
      .offsetValue(0x0208, Format::TiffAscii, 6, 0)       // in front of the note: its first bytes
      .offsetValue(0x0209, Format::TiffAscii, 6, 0xFFFF)  // beyond its end: nothing
      .shorts(0x1234, {5})
      .undefined(0x0F00, "dump");
  PlaceFromJpeg("OLYMPUS IMAGING CORP.", note.makerNote(OlympusHeader, NoteOffset),
                ByteOrder::Motorola);

  EXPECT_EQ(DecodeMakerNote(ImageInfo), TMakerNoteOutcome::Listed);
  EXPECT_EQ(ImageInfo.MakerTagDumpText,
            "\r\nJpegQual = HQ (2)"
            "\r\nDigiZoom = 1, 2"
            "\r\nSoftwareRelease = 1, 2, 3, 4, 5"
            "\r\nPictInfo = \"OLYMP\""
            "\r\nCameraID = \"\""
            "\r\nUnknown = 5");
}

TEST_F(MakerNoteTest, SkipRowsInAnyCaseDropTheirEntries) {
  TiffBuilder note;
  // A format-0 entry would fail if it were rendered; a skipped one is never looked at.
  note.addDirectory().shorts(0x0300, {7}).entry(0x0203, 0, 1, "").shorts(0x0F00, {1});
  PlaceFromJpeg("SEIKO EPSON", note.makerNote(SeikoHeader, NoteOffset), ByteOrder::Intel);
  EXPECT_EQ(DecodeMakerNote(ImageInfo), TMakerNoteOutcome::Listed);
  EXPECT_EQ(ImageInfo.MakerTagDumpText, "\r\n?? = 7");
}

TEST_F(MakerNoteTest, DecodersReplaceTheValueInFull) {
  TiffBuilder canon;
  canon.addDirectory().shorts(0x000F, {32, 257, 513, 770});
  PlaceFromJpeg("Canon", canon.makerNote("", NoteOffset), ByteOrder::Intel);
  EXPECT_EQ(DecodeMakerNote(ImageInfo), TMakerNoteOutcome::Listed);
  EXPECT_EQ(ImageInfo.MakerTagDumpText,
            "\r\nCustomFunctions = 32, 257, 513, 770"
            "\r\nNoise Reduction =  On"
            "\r\nShutter AE Lock Button = AE lock/AF"
            "\r\nMirror Lockup = ");

  ResetImageInfo(ImageInfo);
  DecimalSeparator = ",";
  TiffBuilder nikon(ByteOrder::Motorola);
  nikon.addDirectory().rationals(0x0084, {{180, 10}, {700, 10}, {35, 10}, {45, 10}});
  PlaceFromJpeg("NIKON CORPORATION", nikon.makerNote("", NoteOffset), ByteOrder::Motorola);
  EXPECT_EQ(DecodeMakerNote(ImageInfo), TMakerNoteOutcome::Listed);
  EXPECT_EQ(ImageInfo.MakerTagDumpText, "\r\nLens information = 18,0-70,0(mm)  F3,5-F4,5");
}

// The same note read out of a JPEG and out of a TIFF file gives the same listing: the TIFF
// reader's positions lie 16 lower and are corrected before the walk.
TEST_F(MakerNoteTest, JpegAndTiffPositionsGiveTheSameListing) {
  TiffBuilder note(ByteOrder::Motorola);
  note.addDirectory()
      .ascii(0x0006, "IMG:PowerShot JPEG")
      .ascii(0x0009, "Kalvo")
      .longs(0x0008, {1234567})
      .shorts(0x0004, {0, 0, 0, 0, 0, 0, 0, 4});
  const std::string bytes = note.makerNote("", NoteOffset);

  PlaceFromJpeg("Canon", bytes, ByteOrder::Motorola);
  ASSERT_EQ(DecodeMakerNote(ImageInfo), TMakerNoteOutcome::Listed);
  const std::string fromJpeg = ImageInfo.MakerTagDumpText;
  EXPECT_EQ(MakerNotePos, JpegNotePos);

  ResetImageInfo(ImageInfo);
  PlaceFromJpeg("Canon", bytes, ByteOrder::Motorola);
  ReadingTiff = true;
  MakerNotePos = TiffNotePos;
  ASSERT_EQ(DecodeMakerNote(ImageInfo), TMakerNoteOutcome::Listed);
  EXPECT_EQ(ImageInfo.MakerTagDumpText, fromJpeg);
  EXPECT_EQ(MakerNotePos, JpegNotePos);
  EXPECT_EQ(fromJpeg,
            "\r\nImageType = \"IMG:PowerShot JPEG\""
            "\r\nOwnerName = \"Kalvo\""
            "\r\nImageNumber = 1234567"
            "\r\nExposureInfo2 = 0, 0, 0, 0, 0, 0, 0, 4"
            "\r\nWhite balance = Flourescent\r\nSequence Number = \r\nOpticalZoom Step = "
            "\r\nAF point = \r\nFlash bias = \r\nDistance = ");
}

// Fujifilm notes are little-endian in every file; the file's own order comes back afterwards.
TEST_F(MakerNoteTest, FujifilmIsReadLittleEndianInABigEndianFile) {
  TiffBuilder note(ByteOrder::Intel);
  note.addDirectory()
      .undefined(0x0000, "0130")
      .ascii(0x1000, "NORMAL ")
      .shorts(0x1001, {3})
      .shorts(0x1002, {3840});
  PlaceFromJpeg("FUJIFILM", note.makerNote(FujifilmHeader, 0), ByteOrder::Motorola);

  EXPECT_EQ(DecodeMakerNote(ImageInfo), TMakerNoteOutcome::Listed);
  EXPECT_EQ(ImageInfo.MakerTagDumpText,
            "\r\nVersion = \"0130\""
            "\r\nQuality = \"NORMAL \""
            "\r\nSharpness = Normal (3)"
            "\r\nWhiteBalance = Custom white balance. (3840)");
  EXPECT_TRUE(BigEndianData);
}

TEST_F(MakerNoteTest, FujifilmWalkThatFailsStillRestoresTheByteOrder) {
  TiffBuilder note(ByteOrder::Intel);
  note.addDirectory().shorts(0x1001, {3});
  note.patch(12, std::string("\2\0", 2));  // two entries claimed, one there
  PlaceFromJpeg("FUJIFILM", note.makerNote(FujifilmHeader, 0), ByteOrder::Motorola);

  EXPECT_THROW((void)DecodeMakerNote(ImageInfo), Platform::RangeError);
  EXPECT_TRUE(BigEndianData);
}

struct BrokenNoteCase {
  const char* Name;
  std::string (*Build)();
  std::string Error;
  std::string ListedBefore;
  friend void PrintTo(const BrokenNoteCase& c, std::ostream* os) { *os << c.Name; }
};

class BrokenNote : public MakerNoteTest, public testing::WithParamInterface<BrokenNoteCase> {};

// Nothing here is caught: the reading that called for the note decides what an error costs.
TEST_P(BrokenNote, RaisesAndKeepsTheLinesBefore) {
  const BrokenNoteCase& c = GetParam();
  PlaceFromJpeg("Canon", c.Build(), ByteOrder::Intel);
  try {
    (void)DecodeMakerNote(ImageInfo);
    ADD_FAILURE() << "no error raised";
  } catch (const Platform::KalvoError& e) {
    EXPECT_EQ(e.what(), c.Error);
  }
  EXPECT_EQ(RecognisedMake, "");
  EXPECT_EQ(ImageInfo.MakerTagDumpText, c.ListedBefore);
}

namespace {

const std::string RangeText = Platform::RangeError().what();

std::string CanonNote(TestSupport::TiffBuilder::Directory& (*Fill)(TiffBuilder::Directory&)) {
  TiffBuilder note;
  Fill(note.addDirectory());
  return note.makerNote("", NoteOffset);
}

}  // namespace

INSTANTIATE_TEST_SUITE_P(
    Errors, BrokenNote,
    testing::Values(BrokenNoteCase{"CountBeyondData",
                                   [] {
                                     TiffBuilder Note;
                                     Note.addDirectory().shorts(0x0006, {1});
                                     Note.patch(0, std::string("\2\0", 2));  // two entries claimed
                                     return Note.makerNote("", NoteOffset);
                                   },
                                   RangeText, "\r\nImageType = 1"},
                    BrokenNoteCase{"FormatAbove12",
                                   [] {
                                     return CanonNote([](TiffBuilder::Directory & D) -> auto& {
                                       return D.entry(0x0006, 13, 1, std::string("\1\0\0\0", 4));
                                     });
                                   },
                                   RangeText, ""},
                    BrokenNoteCase{"FormatZero",
                                   [] {
                                     return CanonNote([](TiffBuilder::Directory & D) -> auto& {
                                       return D.entry(0x0006, 0, 1, std::string("\1\0\0\0", 4));
                                     });
                                   },
                                   Platform::DivisionError().what(), ""},
                    BrokenNoteCase{"NegativeCount",
                                   [] {
                                     return CanonNote([](TiffBuilder::Directory & D) -> auto& {
                                       return D.offsetValue(0x0006, Format::TiffShort, 0xFFFFFFFF,
                                                            0);
                                     });
                                   },
                                   RangeText, ""},
                    BrokenNoteCase{"NegativeOffset",
                                   [] {
                                     return CanonNote([](TiffBuilder::Directory & D) -> auto& {
                                       return D.offsetValue(0x0006, Format::TiffAscii, 8,
                                                            0x80000000);
                                     });
                                   },
                                   RangeText, ""},
                    BrokenNoteCase{"SizeBeyond32Bits",
                                   [] {
                                     return CanonNote([](TiffBuilder::Directory & D) -> auto& {
                                       return D.offsetValue(0x0006, Format::TiffRational,
                                                            0x10000000, 0);
                                     });
                                   },
                                   Platform::OverflowError().what(), ""}),
    CaseName);

struct ShortNoteCase {
  const char* Name;
  std::string Make;
  std::string Note;
  bool ReadingTiff;
  friend void PrintTo(const ShortNoteCase& c, std::ostream* os) { *os << c.Name; }
};

class ShortNote : public MakerNoteTest, public testing::WithParamInterface<ShortNoteCase> {};

// A recognised note too short for its entry count, a file without a maker note among them, is
// answered without raising and leaves what the range error of reading the count would leave.
TEST_P(ShortNote, IsAnsweredAsHavingNoDirectory) {
  const ShortNoteCase& c = GetParam();
  PlaceFromJpeg(c.Make, c.Note, ByteOrder::Motorola);
  ReadingTiff = c.ReadingTiff;
  ImageInfo.MakerTagDumpText = "\r\nFrom before";

  EXPECT_EQ(DecodeMakerNote(ImageInfo), TMakerNoteOutcome::NoDirectory);
  EXPECT_EQ(RecognisedMake, "");
  EXPECT_EQ(ImageInfo.MakerTagDumpText, "\r\nFrom before");
  EXPECT_EQ(ExifBuffer, c.Note);
  EXPECT_TRUE(BigEndianData);
  EXPECT_EQ(MakerNotePos, c.ReadingTiff ? JpegNotePos + 16 : JpegNotePos);
}

INSTANTIATE_TEST_SUITE_P(
    Notes, ShortNote,
    testing::Values(ShortNoteCase{"Empty", "Canon", "", false},
                    ShortNoteCase{"OneByteInTiff", "Canon", std::string("\1", 1), true},
                    ShortNoteCase{"NikonHeaderOnly", "NIKON CORPORATION", NikonHeader, false},
                    ShortNoteCase{"FujifilmHeaderOnly", "FUJIFILM", FujifilmHeader, false}),
    CaseName);
