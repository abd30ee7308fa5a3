// SPDX-License-Identifier: GPL-3.0-or-later
// AVI clips: the date texts of the IDIT chunk, the RIFF walk that finds it, and the answers
// through ReadExifInfo.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "AviReader.h"
#include "ByteSource.h"
#include "CamcorderBuilder.h"
#include "ChunkBuilder.h"
#include "CountingSource.h"
#include "Errors.h"
#include "ExifReader.h"
#include "ImageInfo.h"
#include "JpegBuilder.h"
#include "NamedCase.h"
#include "ReadingAnswer.h"
#include "TempFolder.h"
#include "TiffBuilder.h"

using namespace ExifReader;
using namespace std::string_literals;
using TestSupport::AviFile;
using TestSupport::RiffChunks;

using TestSupport::AnswerCase;
using TestSupport::ExpectReadingAnswer;

namespace {

constexpr const char* Written = "Mon Mar 10 15:04:43 2003\n";
constexpr const char* Taken = "2003:03:10 15:04:43";

struct TextCase {
  const char* Name;
  std::string Text;
  std::optional<std::string> Date;
  friend void PrintTo(const TextCase& c, std::ostream* os) { *os << c.Name; }
};

class AviDateText : public ::testing::TestWithParam<TextCase> {};

TEST_P(AviDateText, GivesTheExifDate) {
  EXPECT_EQ(ExifDateOfAviText(GetParam().Text), GetParam().Date);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, AviDateText,
    ::testing::Values(
        // The forms cameras write, seconds kept.
        TextCase{"CLibraryWithLineBreakAndZero", "Mon Mar 10 15:04:43 2003\n\0"s, Taken},
        TextCase{"CLibraryDayPaddedWithABlank", "Mon Mar  3 15:04:43 2003\n",
                 "2003:03:03 15:04:43"},
        TextCase{"CLibraryEndedByZeros", "Tue Oct 27 12:14:34 2009\0\0"s, "2009:10:27 12:14:34"},
        TextCase{"CLibraryWithoutEnding", "Sun Dec 31 23:59:59 2000", "2000:12:31 23:59:59"},
        TextCase{"Slashes", "2009/10/27 12:14:34\0"s, "2009:10:27 12:14:34"},
        TextCase{"Colons", "2009:10:27 12:14:34\n", "2009:10:27 12:14:34"},
        TextCase{"LeapDay", "2008/02/29 00:00:00", "2008:02:29 00:00:00"},
        // Dates outside the calendar.
        TextCase{"NoLeapDay", "2009/02/29 12:00:00", std::nullopt},
        TextCase{"DayZero", "Mon Mar  0 15:04:43 2003", std::nullopt},
        TextCase{"ThirtyFirstOfApril", "Thu Apr 31 15:04:43 2003", std::nullopt},
        TextCase{"Hour24", "2009:10:27 24:00:00", std::nullopt},
        TextCase{"Second60", "2009:10:27 23:59:60", std::nullopt},
        TextCase{"YearZero", "0000:10:27 12:14:34", std::nullopt},
        // Other texts.
        TextCase{"UnknownMonth", "Mon Mrz 10 15:04:43 2003", std::nullopt},
        TextCase{"UnknownWeekDay", "Mo  Mar 10 15:04:43 2003", std::nullopt},
        TextCase{"MixedSeparators", "2009/10:27 12:14:34", std::nullopt},
        TextCase{"Dashes", "2009-10-27 12:14:34", std::nullopt},
        TextCase{"DigitMissing", "2009:10:27 12:14:3", std::nullopt},
        TextCase{"TextAfterTheDate", "2009:10:27 12:14:34 PM", std::nullopt},
        TextCase{"Empty", "\0\n"s, std::nullopt}),
    CaseName);

std::optional<std::string> DateOf(const std::string& Bytes) {
  TestSupport::TCountingMemory access(Bytes);
  return FindAviDate(access);
}

// A header list holding only what is given.
std::string AviWithHeaders(const RiffChunks& Headers) {
  return RiffChunks()
      .list("hdrl", Headers)
      .list("movi", RiffChunks().chunk("00dc", "x"))
      .riff("AVI ");
}

// A camera's clip cut short keeps the RIFF and frame list sizes of the whole recording.
TEST(AviReader, ClipCutShortStillGivesItsDate) {
  const std::string clip = AviFile(Written);
  EXPECT_EQ(DateOf(clip.substr(0, clip.size() - 100)), Taken);
  EXPECT_EQ(
      DateOf(
          RiffChunks().list("hdrl", RiffChunks().chunk("IDIT", Written)).riff("AVI ", 0xFFFFFFFF)),
      Taken);
}

// A chunk of odd size is followed by a padding byte; the next chunk starts after it.
TEST(AviReader, OddSizedChunksBeforeTheDateArePaddedOver) {
  EXPECT_EQ(DateOf(AviWithHeaders(RiffChunks().chunk("avih", "odd").chunk("IDIT", Written))),
            Taken);
  EXPECT_EQ(DateOf(RiffChunks()
                       .chunk("JUNK", "x")
                       .list("hdrl", RiffChunks().chunk("IDIT", Written))
                       .riff("AVI ")),
            Taken);
}

TEST(AviReader, OnlyTheHeaderListsDateCounts) {
  // An IDIT chunk at the top level or in another list.
  EXPECT_EQ(DateOf(RiffChunks().chunk("IDIT", Written).riff("AVI ")), std::nullopt);
  EXPECT_EQ(DateOf(RiffChunks()
                       .list("INFO", RiffChunks().chunk("IDIT", Written))
                       .list("hdrl", RiffChunks().chunk("avih", "header"))
                       .riff("AVI ")),
            std::nullopt);
  // The header list after the RIFF size's end.
  EXPECT_EQ(DateOf(RiffChunks()
                       .chunk("JUNK", "padding")
                       .list("hdrl", RiffChunks().chunk("IDIT", Written))
                       .riff("AVI ", 4 + 16)),
            std::nullopt);
  EXPECT_EQ(DateOf(AviFile(nullptr)), std::nullopt);
}

// A recording that never ended leaves the RIFF size unwritten: its chunks run to the file's end.
TEST(AviReader, RiffSizeTooSmallForTheFormTypeReadsToTheEnd) {
  for (const uint32_t size : {0u, 3u})
    EXPECT_EQ(DateOf(RiffChunks()
                         .chunk("JUNK", "padding")
                         .list("hdrl", RiffChunks().chunk("IDIT", Written))
                         .riff("AVI ", size)),
              "2003:03:10 15:04:43")
        << size;
}

TEST(AviReader, OverlongDateChunkHoldsNoDate) {
  std::string text = Written;
  text.resize(AviDateTextLimit + 1, '\0');
  EXPECT_EQ(DateOf(AviWithHeaders(RiffChunks().chunk("IDIT", text))), std::nullopt);
}

TEST(AviReader, ChunksThatLieAreRefused) {
  // The header list's size passes the file's end; a chunk in it passes the list's end.
  EXPECT_THROW(DateOf(RiffChunks().chunk("LIST", "hdrl", 1 << 20).riff("AVI ")),
               Platform::RangeError);
  EXPECT_THROW(DateOf(AviWithHeaders(RiffChunks().chunk("avih", "header", 100))),
               Platform::RangeError);
}

// Empty chunks before the header list: the search gives up after AviChunkLimit of them and has
// read no more than their headers.
TEST(AviReader, SearchGivesUpAfterTheChunkLimit) {
  RiffChunks chunks;
  for (std::size_t i = 0; i < AviChunkLimit; ++i) chunks.chunk("JUNK", "");
  const std::string clip = chunks.list("hdrl", RiffChunks().chunk("IDIT", Written)).riff("AVI ");
  TestSupport::TCountingMemory access(clip);
  EXPECT_EQ(FindAviDate(access), std::nullopt);
  EXPECT_LE(access.BytesRead(), 12 + 8 * AviChunkLimit);
}

// A DV clip's first DIF sequence, recorded 2010-02-16 21:36:28.
const std::string DvData = TestSupport::DvSequence(
    0, {TestSupport::DvDatePack(10, 2, 16), TestSupport::DvTimePack(21, 36, 28)}, {});
constexpr const char* DvRecorded = "2010:02:16 21:36:28";

// An AVI clip of DV frames: the header list, then the frame list's chunks.
std::string DvAvi(const char* Date, const RiffChunks& Frames) {
  RiffChunks headers;
  headers.chunk("avih", std::string(56, '\0'));
  if (Date != nullptr)
    headers.chunk("IDIT", Date);
  return RiffChunks().list("hdrl", headers).list("movi", Frames).riff("AVI ");
}

TEST(AviReader, FirstFrameOfTheFrameList) {
  const auto frameOf = [](const std::string& Clip) -> std::optional<std::string> {
    TestSupport::TCountingMemory access(Clip);
    const std::optional<TRiffChunk> frame = FindAviFirstFrame(access);
    if (!frame)
      return std::nullopt;
    return frame->Type + ":" + Clip.substr(frame->Data, frame->Size);
  };
  EXPECT_EQ(frameOf(DvAvi(nullptr, RiffChunks().chunk("00dc", "first").chunk("00dc", "next"))),
            "00dc:first");
  // Index and padding chunks lead; a "rec " list groups the streams' chunks.
  EXPECT_EQ(frameOf(DvAvi(nullptr, RiffChunks()
                                       .chunk("ix00", "index")
                                       .chunk("JUNK", "odd")
                                       .list("rec ", RiffChunks().chunk("01wb", "sound")))),
            "01wb:sound");
  // A clip cut short in its first frame: the frame as far as the file goes.
  const std::string whole = DvAvi(nullptr, RiffChunks().chunk("00db", "frame bytes"));
  EXPECT_EQ(frameOf(whole.substr(0, whole.size() - 7)), "00db:frame");
  // No frame list, or none within the search limit.
  EXPECT_EQ(frameOf(RiffChunks().list("hdrl", RiffChunks().chunk("IDIT", Written)).riff("AVI ")),
            std::nullopt);
  RiffChunks padding;
  for (std::size_t i = 0; i < AviFrameSearchLimit; ++i) padding.chunk("JUNK", "");
  EXPECT_EQ(frameOf(DvAvi(nullptr, padding.chunk("00dc", "late"))), std::nullopt);
}

class ReadAviFile : public ::testing::TestWithParam<AnswerCase> {};

TEST_P(ReadAviFile, AnswerErrorTextAndDate) {
  ExpectReadingAnswer(GetParam());
}

std::string DatedJpeg() {
  TestSupport::TiffBuilder tiff;
  tiff.addDirectory().ascii(0x010F, "Canon").ascii(0x0132, "2021:06:05 14:30:00");
  return TestSupport::JpegBuilder().exif(tiff.tiff()).bytes();
}

INSTANTIATE_TEST_SUITE_P(
    Answers, ReadAviFile,
    ::testing::Values(
        AnswerCase{"Dated", "MVI_1602.AVI", AviFile(Written), true, "<none>", Taken},
        AnswerCase{"WithoutDateChunk", "a.avi", AviFile(nullptr), false, "Not an EXIF file", ""},
        AnswerCase{"DateTextNoDate", "a.avi", AviFile("2003/02/30 10:00:00"), false,
                   "Not an EXIF file", ""},
        // DV frames: their recording date where the header list holds none.
        AnswerCase{"DvFrames", "a.avi", DvAvi(nullptr, RiffChunks().chunk("00dc", DvData)), true,
                   "<none>", DvRecorded},
        AnswerCase{"DvFramesCutShort", "a.avi",
                   DvAvi(nullptr, RiffChunks().chunk("00dc", DvData + std::string(132000, '\0')))
                       .substr(0, 20000),
                   true, "<none>", DvRecorded},
        AnswerCase{"IditBeforeDvFrames", "a.avi",
                   DvAvi(Written, RiffChunks().chunk("00dc", DvData)), true, "<none>", Taken},
        AnswerCase{"FramesNotDv", "a.avi",
                   DvAvi(nullptr, RiffChunks().chunk("00dc", DvData.substr(80))), false,
                   "Not an EXIF file", ""},
        AnswerCase{"HeaderListBeyondTheFile", "a.avi",
                   RiffChunks().chunk("LIST", "hdrl", 1 << 20).riff("AVI "), false,
                   "Illegal Exif construction", ""},
        // The content decides: an AVI named as a JPEG is a broken JPEG, a JPEG named as an AVI
        // is read as a JPEG.
        AnswerCase{"AviNamedAsAJpeg", "a.jpg", AviFile(Written), false, "Not an EXIF file", ""},
        AnswerCase{"JpegNamedAsAnAvi", "a.avi", DatedJpeg(), true, "<none>",
                   "2021:06:05 14:30:00"}),
    CaseName);

}  // namespace
