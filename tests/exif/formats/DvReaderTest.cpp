// SPDX-License-Identifier: GPL-3.0-or-later
// Raw DV: the recording date and time packs of the first frame that holds both, the bound on
// what is read, and the answers through ReadExifInfo.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "CamcorderBuilder.h"
#include "CountingSource.h"
#include "DvReader.h"
#include "NamedCase.h"
#include "ReadingAnswer.h"

using namespace ExifReader;
using namespace TestSupport;

namespace {

constexpr const char* Recorded = "2010:02:16 21:36:28";
const std::string DatePack = DvDatePack(10, 2, 16);
const std::string TimePack = DvTimePack(21, 36, 28);

// The packs where the sample's camcorder writes them: the last of the third VAUX block's.
std::vector<std::string> LateVaux(const std::vector<std::string>& Packs) {
  std::vector<std::string> vaux(39, DvNoPack);
  vaux.insert(vaux.end(), Packs.begin(), Packs.end());
  return vaux;
}

std::optional<std::string> DateOf(const std::string& Bytes) {
  TCountingMemory access(Bytes);
  return FindDvDate(access);
}

struct StreamCase {
  const char* Name;
  std::string Bytes;
  std::optional<std::string> Date;
  friend void PrintTo(const StreamCase& c, std::ostream* os) { *os << c.Name; }
};

class DvStream : public ::testing::TestWithParam<StreamCase> {};

TEST_P(DvStream, GivesTheFirstFramesDate) {
  EXPECT_EQ(DateOf(GetParam().Bytes), GetParam().Date);
}

const std::string Undated = DvFrame({}, {});

INSTANTIATE_TEST_SUITE_P(
    Streams, DvStream,
    ::testing::Values(
        StreamCase{"PalVaux", DvFrame(LateVaux({DatePack, TimePack}), {}), Recorded},
        StreamCase{"NtscVaux", DvFrame({DatePack, TimePack}, {}, 10), Recorded},
        StreamCase{"Subcode", DvFrame({}, {DvNoPack, TimePack, DatePack}), Recorded},
        // Date and time in different areas, in either order.
        StreamCase{"TimeInVauxDateInSubcode", DvFrame({TimePack}, {DatePack}), Recorded},
        // A frame cut short after its auxiliary blocks, as the shared sample is.
        StreamCase{"FrameCutShort", DvFrame(LateVaux({DatePack, TimePack}), {}).substr(0, 4400),
                   Recorded},
        // Only the second DIF sequence holds the packs.
        StreamCase{"SecondSequence",
                   DvSequence(0, {}, {}) + DvSequence(1, {DatePack, TimePack}, {}), Recorded},
        // Frames at the tape's start without a date; then the first frame that has one.
        StreamCase{"AfterUndatedFrames",
                   Undated + Undated + DvFrame({DatePack, TimePack}, {}) +
                       DvFrame({DvDatePack(11, 3, 1), DvTimePack(0, 0, 0)}, {}),
                   Recorded},
        // Date and time are taken from the same frame, never pieced together from two.
        StreamCase{"DateAndTimeOfOneFrame",
                   DvFrame({DvDatePack(9, 1, 1)}, {}) + DvFrame({TimePack}, {}) +
                       DvFrame({DatePack, TimePack}, {}),
                   Recorded},
        // Two-digit years: 1969 to 2068.
        StreamCase{"Year99", DvFrame({DvDatePack(99, 12, 31), TimePack}, {}),
                   "1999:12:31 21:36:28"},
        StreamCase{"Year69", DvFrame({DvDatePack(69, 7, 20), TimePack}, {}),
                   "1969:07:20 21:36:28"},
        StreamCase{"Year68", DvFrame({DvDatePack(68, 2, 29), TimePack}, {}),
                   "2068:02:29 21:36:28"},
        StreamCase{"NoDay", DvFrame({DvDatePack(10, 2, 30), TimePack}, {}), std::nullopt},
        StreamCase{"Hour24", DvFrame({DatePack, DvTimePack(24, 0, 0)}, {}), std::nullopt},
        StreamCase{"DateWithoutTime", DvFrame({DatePack}, {}), std::nullopt},
        StreamCase{"PacksUnset", Undated, std::nullopt},
        // Packs outside the six leading blocks of a sequence are image and sound data.
        StreamCase{"PacksInVideoData",
                   [] {
                     std::string frame = Undated;
                     frame.replace(20 * DvBlockSize + 3, 10, DatePack + TimePack);
                     return frame;
                   }(),
                   std::nullopt},
        StreamCase{"NotAFrame", Undated.substr(DvBlockSize), std::nullopt},
        StreamCase{"Empty", "", std::nullopt}),
    CaseName);

// A stream without dates is read no further than the bound, and no more than its leading blocks
// and what lies between them in one read.
TEST(DvReader, ReadsNoFurtherThanItsBound) {
  std::string stream;
  while (stream.size() < DvReadLimit) stream += Undated;
  stream += DvFrame({DatePack, TimePack}, {});
  TCountingMemory access(stream);
  EXPECT_EQ(FindDvDate(access), std::nullopt);
  EXPECT_LE(access.BytesRead(), DvReadLimit);
  // A dated first frame costs one read of its first blocks.
  const std::string datedStream = DvFrame({DatePack, TimePack}, {}) + stream;
  TCountingMemory dated(datedStream);
  EXPECT_EQ(FindDvDate(dated), Recorded);
  EXPECT_EQ(dated.Reads(), 1u);
  EXPECT_LE(dated.BytesRead(), 6 * DvBlockSize);
}

class ReadDvFile : public ::testing::TestWithParam<AnswerCase> {};

TEST_P(ReadDvFile, AnswerErrorTextAndDate) {
  ExpectReadingAnswer(GetParam());
}

INSTANTIATE_TEST_SUITE_P(
    Answers, ReadDvFile,
    ::testing::Values(
        AnswerCase{"Dv", "tape.DV", DvFrame({DatePack, TimePack}, {}), true, "<none>", Recorded},
        AnswerCase{"Dif", "tape.dif", DvFrame({DatePack, TimePack}, {}), true, "<none>", Recorded},
        AnswerCase{"Undated", "tape.dv", Undated, false, "Not an EXIF file", ""},
        // The content decides: a DV stream under another format's extension is read as DV.
        AnswerCase{"DvNamedAsNef", "a.nef", DvFrame({DatePack, TimePack}, {}), true, "<none>",
                   Recorded}),
    CaseName);

}  // namespace
