// SPDX-License-Identifier: GPL-3.0-or-later
// JPEG XL files: the Exif data of the `Exif` box or of a `brob` box, and the answer of a reading.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "ByteSource.h"
#include "CameraTiff.h"
#include "CaseBytes.h"
#include "CountingSource.h"
#include "Errors.h"
#include "ExifReader.h"
#include "ImageInfo.h"
#include "JpegBuilder.h"
#include "JxlBuilder.h"
#include "JxlReader.h"
#include "NamedCase.h"
#include "ReadingAnswer.h"
#include "TempFolder.h"
#include "TiffBuilder.h"

using namespace ExifReader;
using namespace TestSupport;
using namespace std::string_literals;

using TestSupport::AnswerCase;
using TestSupport::ExpectReadingAnswer;

using TestSupport::DatedTiff;

namespace {

constexpr const char* Taken = "2022:09:14 10:11:12";

// The two blocks differ in date and byte order, so a case with both shows which one was taken.
// These constants are built in the order written, and DatedJxl further down needs Tiff and
// Codestream to exist already.
const std::string Tiff = DatedTiff(Taken);
const std::string OtherTiff = DatedTiff("2001:01:01 00:00:00", ByteOrder::Motorola);
// A box without Exif data that the reader has to step over, or that follows the one it wants.
const std::string Codestream = Box("jxlc", JxlCodestream + "image").bytes();

struct StartCase {
  const char* Name;
  std::string Start;
  bool Expected;
  friend void PrintTo(const StartCase& c, std::ostream* os) { *os << c.Name; }
};

class JxlStart : public ::testing::TestWithParam<StartCase> {};

TEST_P(JxlStart, TellsTheContainerAndTheBareCodestream) {
  // At most the first 16 bytes are passed on. A shorter start, such as the signature cut to 11
  // bytes, goes in at its own length, so the check must cope with fewer than 16.
  EXPECT_EQ(IsJxlStart(GetParam().Start.substr(0, 16)), GetParam().Expected);
}

// The container signature is a 12-byte box, and its size, type and body must all match. The near
// misses change one thing each: the last byte is missing, the last byte is 0x0B, or the size says
// 13. An ftyp box of brand "jxl " without the signature in front is not enough.
INSTANTIATE_TEST_SUITE_P(
    Starts, JxlStart,
    ::testing::Values(StartCase{"Container", JxlContainer(Codestream), true},
                      StartCase{"BareCodestream", JxlCodestream, true},
                      StartCase{"SignatureCutShort", JxlSignature.substr(0, 11), false},
                      StartCase{"SignatureBodyWrong", JxlSignature.substr(0, 11) + "\x0B", false},
                      StartCase{"SignatureBoxSizeWrong", "\0\0\0\x0D"s + JxlSignature.substr(4),
                                false},
                      StartCase{"IsoMediaFile", Ftyp("jxl ") + Codestream, false},
                      StartCase{"Jpeg", "\xFF\xD8\xFF\xE1"s, false}),
    CaseName);

// An Expected of nullopt means that the file has no Exif data to give, which is an answer and not
// an error; files that break their own sizes are in LyingCase.
struct FoundCase {
  const char* Name;
  std::string File;
  std::optional<std::string> Expected;
  friend void PrintTo(const FoundCase& c, std::ostream* os) { *os << c.Name; }
};

class JxlExif : public ::testing::TestWithParam<FoundCase> {};

TEST_P(JxlExif, IsFoundFromItsTiffHeaderOn) {
  TestSupport::TCountingMemory file(GetParam().File);
  EXPECT_EQ(FindJxlExif(file), GetParam().Expected);
}

// The body of an Exif box, plain or unpacked from a brob box, starts with a four-byte offset to
// the TIFF header, counted from behind that field. With "Exif\0\0" in front the TIFF data begins 4
// + 6 = 10 bytes into the body, and the result must still equal Tiff alone. Where both kinds of
// box are present, file order decides, not the kind.
INSTANTIATE_TEST_SUITE_P(
    Files, JxlExif,
    ::testing::Values(
        FoundCase{"ExifBoxAfterTheCodestream", JxlContainer(Codestream + JxlExifBox(Tiff).bytes()),
                  Tiff},
        // The offset skips what some writers put in front of the TIFF header.
        FoundCase{"ExifBoxWithExifHeader",
                  JxlContainer(JxlExifBox(Tiff, "Exif\0\0"s).bytes() + Codestream), Tiff},
        FoundCase{"ExifBoxOfLargeSize",
                  JxlContainer(Codestream + Box("Exif", JxlExifBody(Tiff)).large().bytes()), Tiff},
        FoundCase{"ExifBoxToTheEnd",
                  JxlContainer(Codestream + Box("Exif", JxlExifBody(Tiff)).toEnd().bytes()), Tiff},
        FoundCase{"BrobBox", JxlContainer(Codestream + JxlBrobExif(Tiff).bytes()), Tiff},
        FoundCase{"BrobBoxWithExifHeader",
                  JxlContainer(Codestream + JxlBrobExif(Tiff, "Exif\0\0"s).bytes()), Tiff},
        // Other compressed boxes are no Exif data, whatever they hold.
        FoundCase{"BrobOfXmpSkipped",
                  JxlContainer(JxlBrob("xml ", JxlExifBody(OtherTiff)).bytes() + Codestream +
                               JxlExifBox(Tiff).bytes()),
                  Tiff},
        FoundCase{"FirstOfTwoTaken",
                  JxlContainer(JxlBrobExif(OtherTiff).bytes() + JxlExifBox(Tiff).bytes()),
                  OtherTiff},
        FoundCase{"NoExifBox", JxlContainer(Codestream + Box("xml ", "<x/>").bytes()),
                  std::nullopt},
        FoundCase{"BrobTooShortToNameItsType", JxlContainer(Codestream + Box("brob", "Ex").bytes()),
                  std::nullopt},
        // Boxes in a bare codestream's bytes are pixels, not boxes.
        FoundCase{"BareCodestream", JxlCodestream + JxlExifBox(Tiff).bytes(), std::nullopt}),
    CaseName);

// File may be given as a function, which lets the cases around JxlExifLimit make their large
// contents when the test calls it.
struct LyingCase {
  const char* Name;
  TestSupport::TCaseBytes File;
  friend void PrintTo(const LyingCase& c, std::ostream* os) { *os << c.Name; }
};

class JxlLying : public ::testing::TestWithParam<LyingCase> {};

// Each gives a range error after a few small reads, never a read its sizes ask for.
TEST_P(JxlLying, RaisesTheRangeError) {
  const std::string bytes = GetParam().File();
  TestSupport::TCountingMemory file(bytes);
  EXPECT_THROW(FindJxlExif(file), Platform::RangeError);
  // This counts bytes taken from the file, not what Brotli unpacks, so it also holds for the small
  // stream that unpacks beyond the limit.
  EXPECT_LE(file.BytesRead(), 4096u);
}

// Unlike JxlBrobExif, this puts Body behind the inner type "Exif" as it stands, so a case can
// supply a stream that is broken, cut short or holds a false offset.
std::string Packed(std::string_view Body) {
  return JxlContainer(Box("brob", "Exif" + std::string(Body)).bytes());
}

// An offset of Tiff.size() + 1 points one byte past the data behind the offset field. With an
// offset of 0xFFFFFFFF, adding the field's 4 bytes in 32 bits would wrap round to 3 and look
// valid. The limit covers the offset field too: a plain box with JxlExifLimit bytes of data is 4
// too long, and the unpacked 4 + (JxlExifLimit - 3) is 1 too long.
INSTANTIATE_TEST_SUITE_P(
    Files, JxlLying,
    ::testing::Values(
        LyingCase{
            "ExifOffsetPastItsBox",
            JxlContainer(Box("Exif", Be32(static_cast<uint32_t>(Tiff.size() + 1)) + Tiff).bytes())},
        LyingCase{"ExifOffsetOfFourGigabytes", JxlContainer(Box("Exif", Be32(~0u) + Tiff).bytes())},
        LyingCase{"ExifBoxWithoutItsOffset", JxlContainer(Box("Exif", "\0\0"s).bytes())},
        LyingCase{"ExifBoxPastTheFile",
                  JxlContainer(Codestream + JxlExifBox(Tiff).sizeField(1 << 20).bytes())},
        LyingCase{"BoxSmallerThanItsHeader",
                  JxlContainer(Box("jxlc").sizeField(3).bytes() + JxlExifBox(Tiff).bytes())},
        LyingCase{"ExifBoxBeyondTheLimit",
                  [] { return JxlContainer(JxlExifBox(std::string(JxlExifLimit, '\0')).bytes()); }},
        LyingCase{"BrobBroken", Packed("not brotli at all")},
        LyingCase{"BrobCutShort", Packed(BrotliCompressed(JxlExifBody(Tiff)).substr(0, 20))},
        LyingCase{"BrobOffsetPastItsData",
                  Packed(BrotliCompressed(Be32(static_cast<uint32_t>(Tiff.size() + 1)) + Tiff))},
        // Kilobytes that unpack to a byte more than the limit.
        LyingCase{
            "BrobOutputBeyondTheLimit",
            [] { return Packed(BrotliCompressed(Be32(0) + std::string(JxlExifLimit - 3, '\0'))); }}),
    CaseName);

TEST(JxlExif, TheLimitItselfIsTaken) {
  // With the four offset bytes the body is exactly JxlExifLimit long, both as a plain box and
  // after unpacking. The text of 'x' has no TIFF header, so the search evidently hands the data on
  // without checking it.
  const std::string large = std::string(JxlExifLimit - 4, 'x');
  const std::string boxed = JxlContainer(JxlExifBox(large).bytes());
  TestSupport::TCountingMemory plain(boxed);
  EXPECT_EQ(FindJxlExif(plain), large);
  const std::string packed = JxlContainer(JxlBrobExif(large).bytes());
  TestSupport::TCountingMemory compressed(packed);
  EXPECT_EQ(FindJxlExif(compressed), large);
}

class JxlReading : public ::testing::TestWithParam<AnswerCase> {};

TEST_P(JxlReading, AnswerErrorTextAndDate) {
  ExpectReadingAnswer(GetParam());
}

const std::string DatedJxl = JxlContainer(Codestream + JxlExifBox(Tiff).bytes());

INSTANTIATE_TEST_SUITE_P(
    Files, JxlReading,
    ::testing::Values(
        AnswerCase{"ExifBox", "a.jxl", DatedJxl, true, "<none>", Taken},
        AnswerCase{
            "BrobBoxUpperCaseExtension", "A.JXL",
            JxlContainer(Codestream + JxlBrobExif(DatedTiff(Taken, ByteOrder::Motorola)).bytes()),
            true, "<none>", Taken},
        AnswerCase{"ExifWithoutDate", "a.jxl",
                   JxlContainer(Codestream + JxlExifBox(DatedTiff(nullptr)).bytes()), false,
                   "<none>", ""},
        AnswerCase{"NoExifBox", "a.jxl", JxlContainer(Codestream), false, "Not an EXIF file", ""},
        AnswerCase{"BareCodestream", "a.jxl", JxlCodestream + "pixels", false, "Not an EXIF file",
                   ""},
        AnswerCase{"BrobBroken", "a.jxl", Packed("not brotli at all"), false,
                   "Illegal Exif construction", ""},
        AnswerCase{
            "ExifOffsetPastItsBox", "a.jxl",
            JxlContainer(Box("Exif", Be32(static_cast<uint32_t>(Tiff.size() + 1)) + Tiff).bytes()),
            false, "Illegal Exif construction", ""},
        // The content decides beyond the five JPEG and TIFF extensions, and only there.
        AnswerCase{"JxlNamedHoldingAJpeg", "a.jxl", JpegBuilder().exif(Tiff).bytes(), true,
                   "<none>", Taken},
        AnswerCase{"PngNamedHoldingAJxl", "a.png", DatedJxl, true, "<none>", Taken},
        AnswerCase{"JpegNamedHoldingAJxl", "a.jpg", DatedJxl, false, "Not an EXIF file", ""}),
    CaseName);

}  // namespace
