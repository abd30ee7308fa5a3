// SPDX-License-Identifier: GPL-3.0-or-later
// Photoshop files: the Exif resource among the image resources, and the answers through
// ReadExifInfo.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "ByteSource.h"
#include "CameraTiff.h"
#include "CaseBytes.h"
#include "ChunkBuilder.h"
#include "CountingSource.h"
#include "Errors.h"
#include "ExifReader.h"
#include "ImageInfo.h"
#include "NamedCase.h"
#include "PsdReader.h"
#include "ReadingAnswer.h"
#include "TempFolder.h"
#include "TiffBuilder.h"

using namespace ExifReader;
using namespace std::string_literals;
using TestSupport::ByteOrder;
using TestSupport::PsdFile;
using TestSupport::PsdResource;

using TestSupport::AnswerCase;
using TestSupport::ExpectReadingAnswer;

using TestSupport::DatedTiff;

namespace {

// Builds Photoshop files in memory and checks which image resource is taken as their Exif data.
// PsdResource makes single resources, PsdFile puts them into a file with a chosen version, colour
// data and stated section length, and ExifOf runs FindPsdExif on it. Damaged sizes must end in a
// RangeError, while a missing or foreign resource gives no value. The last cases check the same
// outcomes as answer, error text and date through ExpectReadingAnswer.
constexpr const char* Taken = "2005:07:18 08:27:14";

// What Photoshop writes around the Exif data: IPTC, a named and an odd-sized resource, XMP.
std::string Resources(const std::string& Exif) {
  // Resource data is padded to an even length. The 7 and 3 bytes of the first two resources are
  // odd, so a walk that forgets the padding byte loses its place before it reaches 0x0422.
  return PsdResource(0x0404, "\x1C\x02\x00\x00\x02\x00\x02"s) + PsdResource(0x03ED, "res", "odd") +
         PsdResource(0x0425, std::string(16, '\x5A'), "Kalvo") + PsdResource(0x0422, Exif) +
         PsdResource(0x0424, "<?xpacket?>");
}

std::optional<std::string> ExifOf(const std::string& Bytes) {
  TestSupport::TCountingMemory access(Bytes);
  return FindPsdExif(access);
}

TEST(PsdReader, ExifResourceInBothVersions) {
  const std::string tiff = DatedTiff(Taken, ByteOrder::Motorola);
  EXPECT_EQ(ExifOf(PsdFile(Resources(tiff))), tiff);
  // The 768 bytes of colour data come before the resources and must be skipped by their stated
  // length.
  EXPECT_EQ(ExifOf(PsdFile(Resources(tiff), 2, std::string(768, '\7'))), tiff) << "PSB, palette";
  EXPECT_EQ(ExifOf(PsdFile(Resources("Exif\0\0"s + tiff))), tiff) << "Exif header left out";
}

// A resource counts by its number, its signature and its place inside the section. The stated
// length of 16 covers just the "iptc" resource: 4 bytes of signature, 2 of number, 2 of empty
// name, 4 of size and 4 of data.
TEST(PsdReader, OnlyPhotoshopsExifResourceCounts) {
  const std::string tiff = DatedTiff(Taken, ByteOrder::Motorola);
  EXPECT_EQ(ExifOf(PsdFile(PsdResource(0x0423, tiff))), std::nullopt);
  // Another program's block, laid out alike, is walked past.
  EXPECT_EQ(ExifOf(PsdFile(PsdResource(0x0422, "other", "", "MeSa"))), std::nullopt);
  // The foreign block has the same number and comes first, so the search must go on after it
  // instead of ending there.
  EXPECT_EQ(ExifOf(PsdFile(PsdResource(0x0422, "other", "", "MeSa") + PsdResource(0x0422, tiff))),
            tiff);
  // The resource after the section's end, and a version Photoshop never wrote.
  EXPECT_EQ(ExifOf(PsdFile(PsdResource(0x0404, "iptc") + PsdResource(0x0422, tiff), 1, "", 16)),
            std::nullopt);
  std::string version3 = PsdFile(PsdResource(0x0422, tiff));
  // The version is a big-endian 16-bit number after the four-byte signature, so index 5 is its low
  // byte.
  version3[5] = 3;
  EXPECT_EQ(ExifOf(version3), std::nullopt);
}

struct BrokenCase {
  const char* Name;
  TestSupport::TCaseBytes Bytes;
  friend void PrintTo(const BrokenCase& c, std::ostream* os) { *os << c.Name; }
};

class BrokenPsd : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenPsd, IsRefused) {
  EXPECT_THROW(ExifOf(GetParam().Bytes()), Platform::RangeError);
}

// A file cut inside its header.
std::string CutHeader() {
  // The header takes 26 bytes, so 20 of them end inside it.
  return PsdFile("").substr(0, 20);
}

// A resource whose size field says more than the section holds.
std::string ResourceBeyondItsSection() {
  std::string resource = PsdResource(0x0422, DatedTiff(Taken, ByteOrder::Motorola));
  // The size field follows 4 bytes of signature, 2 of number and 2 of empty name, hence offset 8;
  // a resource with a longer name would have it further on. Only the resource's own size is
  // changed, and the section still states its true length.
  resource.replace(8, 4, TestSupport::BigEndian32(1 << 20));
  return PsdFile(resource);
}

// In NameBeyondItsSection the byte 0xFF claims a name of 255 characters where 20 follow.
// ColourDataBeyondTheFile is written by hand: 6 bytes and 20 zeros make the 26-byte header, then
// comes a colour data length of 1 << 20 with nothing behind it.
INSTANTIATE_TEST_SUITE_P(
    Sections, BrokenPsd,
    ::testing::Values(
        BrokenCase{"CutInItsHeader", CutHeader()},
        BrokenCase{"ColourDataBeyondTheFile",
                   "8BPS\0\1"s + std::string(20, '\0') + TestSupport::BigEndian32(1 << 20)},
        BrokenCase{
            "ResourcesBeyondTheFile",
            PsdFile(PsdResource(0x0422, DatedTiff(Taken, ByteOrder::Motorola)), 1, "", 1 << 20)},
        BrokenCase{"ResourceBeyondItsSection", ResourceBeyondItsSection()},
        BrokenCase{"NameBeyondItsSection", PsdFile("8BIM\x04\x22\xFF"s + std::string(20, 'n'))},
        BrokenCase{
            "ExifBeyondTheLimit",
            [] { return PsdFile(PsdResource(0x0422, std::string(PsdExifLimit + 1, '\0'))); }}),
    CaseName);

class ReadPsdFile : public ::testing::TestWithParam<AnswerCase> {};

TEST_P(ReadPsdFile, AnswerErrorTextAndDate) {
  ExpectReadingAnswer(GetParam());
}

// A.PSB shows that the extension is matched whatever its case.
INSTANTIATE_TEST_SUITE_P(
    Answers, ReadPsdFile,
    ::testing::Values(AnswerCase{"Psd", "a.psd",
                                 PsdFile(Resources(DatedTiff(Taken, ByteOrder::Motorola))), true,
                                 "<none>", Taken},
                      AnswerCase{"PsbUpperCase", "A.PSB",
                                 PsdFile(Resources(DatedTiff(Taken, ByteOrder::Motorola)), 2), true,
                                 "<none>", Taken},
                      AnswerCase{"ExifWithoutDate", "a.psd",
                                 PsdFile(Resources(DatedTiff(nullptr, ByteOrder::Motorola))), false,
                                 "<none>", ""},
                      AnswerCase{"WithoutExif", "a.psd", PsdFile(PsdResource(0x0404, "iptc")),
                                 false, "Not an EXIF file", ""},
                      AnswerCase{"ResourcesBeyondTheFile", "a.psd",
                                 PsdFile(PsdResource(0x0422, DatedTiff(Taken, ByteOrder::Motorola)),
                                         1, "", 1 << 20),
                                 false, "Illegal Exif construction", ""}),
    CaseName);

}  // namespace
