// SPDX-License-Identifier: GPL-3.0-or-later
// Minolta MRW files: the TIFF block among the header blocks, and the answers through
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
#include "MrwReader.h"
#include "NamedCase.h"
#include "ReadingAnswer.h"
#include "TempFolder.h"
#include "TiffBuilder.h"

using namespace ExifReader;
using namespace std::string_literals;
using TestSupport::ByteOrder;
using TestSupport::MrwBlock;
using TestSupport::MrwFile;

using TestSupport::AnswerCase;
using TestSupport::ExpectReadingAnswer;

using TestSupport::DatedTiff;

namespace {

// Builds MRW files in memory and checks what a search for their TIFF block gives back.
// CameraBlocks lays out the header blocks, MrwFile wraps them, and ExifOf runs FindMrwExif on the
// result, which gives the block's bytes, nothing, or a RangeError. A second set of cases passes
// such bytes with a file name to ExpectReadingAnswer, where the same outcomes show as an answer,
// an error text and a date.
constexpr const char* Taken = "2004:11:18 23:14:58";

// The blocks a camera writes, the TIFF block holding Tiff unless it is empty.
std::string CameraBlocks(const std::string& Tiff) {
  // Block names begin with a zero byte, so the s suffix is needed: as a plain C string the name
  // would end before its first letter.
  std::string blocks = MrwBlock("\0PRD"s, "27200001" + std::string(16, '\0'));
  // An empty Tiff leaves the block out altogether, so the search meets no TTW block rather than
  // one of length zero.
  if (!Tiff.empty())
    blocks += MrwBlock("\0TTW"s, Tiff);
  return blocks + MrwBlock("\0WBG"s, std::string(12, '\2')) +
         MrwBlock("\0RIF"s, std::string(60, '\1')) + MrwBlock("\0PAD"s, std::string(256, '\0'));
}

std::optional<std::string> ExifOf(const std::string& Bytes) {
  TestSupport::TCountingMemory access(Bytes);
  return FindMrwExif(access);
}

TEST(MrwReader, TiffBlockIsTheExifData) {
  const std::string tiff = DatedTiff(Taken, ByteOrder::Motorola);
  EXPECT_EQ(ExifOf(MrwFile(CameraBlocks(tiff))), tiff);
  EXPECT_EQ(ExifOf(MrwFile(CameraBlocks(""))), std::nullopt);
  // A TIFF block in the image data, after the header blocks' end.
  const std::string blocks = CameraBlocks("");
  // The second argument is the length of the header blocks that the file states. Here it stops
  // just before the added TTW block, so a search running on past that end would wrongly find it.
  EXPECT_EQ(
      ExifOf(MrwFile(blocks + MrwBlock("\0TTW"s, tiff), static_cast<uint32_t>(blocks.size()))),
      std::nullopt);
}

struct BrokenCase {
  const char* Name;
  // Holds either finished bytes or a function that makes them, as in TiffBeyondTheLimit.
  TestSupport::TCaseBytes Bytes;
  friend void PrintTo(const BrokenCase& c, std::ostream* os) { *os << c.Name; }
};

class BrokenMrw : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenMrw, IsRefused) {
  EXPECT_THROW(ExifOf(GetParam().Bytes()), Platform::RangeError);
}

// A stated length of 1 << 20 is far more than the small file holds. The end of 10 falls inside the
// first block, whose four-byte name and 8 bytes of content already make 12.
INSTANTIATE_TEST_SUITE_P(
    Blocks, BrokenMrw,
    ::testing::Values(
        BrokenCase{"CutInItsHeader", "\0MRM\0\0"s},
        BrokenCase{"BlocksBeyondTheFile",
                   MrwFile(CameraBlocks(DatedTiff(Taken, ByteOrder::Motorola)), 1 << 20)},
        // The first block's length passes the blocks' end.
        BrokenCase{"BlockBeyondTheBlocksEnd",
                   MrwFile(MrwBlock("\0PRD"s, "27200001") +
                               MrwBlock("\0TTW"s, DatedTiff(Taken, ByteOrder::Motorola)),
                           10)},
        BrokenCase{
            "TiffBeyondTheLimit",
            [] { return MrwFile(MrwBlock("\0TTW"s, std::string(MrwTiffLimit + 1, '\0'))); }}),
    CaseName);

class ReadMrwFile : public ::testing::TestWithParam<AnswerCase> {};

TEST_P(ReadMrwFile, AnswerErrorTextAndDate) {
  ExpectReadingAnswer(GetParam());
}

INSTANTIATE_TEST_SUITE_P(
    Answers, ReadMrwFile,
    ::testing::Values(AnswerCase{"Dated", "PICT0001.MRW",
                                 MrwFile(CameraBlocks(DatedTiff(Taken, ByteOrder::Motorola))), true,
                                 "<none>", Taken},
                      AnswerCase{"TiffWithoutDate", "PICT0001.MRW",
                                 MrwFile(CameraBlocks(DatedTiff(nullptr, ByteOrder::Motorola))),
                                 false, "<none>", ""},
                      AnswerCase{"WithoutTiffBlock", "PICT0001.MRW", MrwFile(CameraBlocks("")),
                                 false, "Not an EXIF file", ""},
                      AnswerCase{
                          "BlocksBeyondTheFile", "PICT0001.MRW",
                          MrwFile(CameraBlocks(DatedTiff(Taken, ByteOrder::Motorola)), 1 << 20),
                          false, "Illegal Exif construction", ""}),
    CaseName);

}  // namespace
