// SPDX-License-Identifier: GPL-3.0-or-later
// AVCHD clips: the MDPM date through the packet, PES, NAL and SEI layers, the bound on what is
// read, and the answers through ReadExifInfo.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "AvchdReader.h"
#include "CamcorderBuilder.h"
#include "CountingSource.h"
#include "JpegBuilder.h"
#include "NamedCase.h"
#include "ReadingAnswer.h"
#include "TiffBuilder.h"

using namespace ExifReader;
using namespace std::string_literals;
using namespace TestSupport;

namespace {

constexpr uint16_t VideoPid = 0x1011;
constexpr uint16_t AudioPid = 0x1100;
constexpr const char* Recorded = "2008:12:31 23:16:24";

const std::string Slice = NalUnit(5, std::string(700, '\x9C'));

std::string MdpmSei(const std::vector<std::string>& Tags) {
  return SeiUnit({SeiMessage(5, MdpmUserData(Tags))});
}

// An access unit: delimiter, then Sei, then a slice.
std::string AccessUnit(const std::string& Sei) {
  return NalUnit(9, "\x10") + Sei + Slice;
}

std::string Clip(const std::string& VideoUnits, std::size_t PacketSize = 192) {
  return ProgramTablePacket(PacketSize) +
         TsPackets(VideoPid, PesPacket(0xE0, VideoUnits), PacketSize);
}

const std::string DatedSei = MdpmSei(MdpmDateTags(2008, 12, 31, 23, 16, 24));

std::optional<std::string> DateOf(const std::string& Bytes) {
  TCountingMemory access(Bytes);
  return FindAvchdDate(access);
}

struct StreamCase {
  const char* Name;
  std::string Bytes;
  std::optional<std::string> Date;
  friend void PrintTo(const StreamCase& c, std::ostream* os) { *os << c.Name; }
};

class AvchdStream : public ::testing::TestWithParam<StreamCase> {};

TEST_P(AvchdStream, GivesTheFirstMdpmDate) {
  EXPECT_EQ(DateOf(GetParam().Bytes), GetParam().Date);
}

// The 0x7F tag of real clips, and a tag whose zeros the writer must escape: emulation prevention
// bytes left in would move the date tags after them.
const std::vector<std::string> EscapedTags = {
    MdpmTag(0x70, "\0\0\1\2"s), MdpmTag(0x7F, "\0\0\3\0"s),
    MdpmDateTags(2008, 12, 31, 23, 16, 24)[0], MdpmDateTags(2008, 12, 31, 23, 16, 24)[1]};

INSTANTIATE_TEST_SUITE_P(
    Streams, AvchdStream,
    ::testing::Values(
        StreamCase{"Packets192", Clip(AccessUnit(DatedSei)), Recorded},
        StreamCase{"Packets188", Clip(AccessUnit(DatedSei), 188), Recorded},
        // The SEI unit starts late in the first packet and ends in the second.
        StreamCase{"SeiAcrossPackets",
                   Clip(NalUnit(9, std::string(150, '\x10')) + DatedSei + Slice), Recorded},
        StreamCase{"EmulationPreventionBytes", Clip(AccessUnit(MdpmSei(EscapedTags))), Recorded},
        // Messages before the MDPM data: timing, then user data of another UUID.
        StreamCase{"AfterOtherMessages",
                   Clip(AccessUnit(SeiUnit(
                       {SeiMessage(1, "\x12\x34"), SeiMessage(5, std::string(16, '\x11') + "other"),
                        SeiMessage(5, MdpmUserData(MdpmDateTags(2008, 12, 31, 23, 16, 24)))}))),
                   Recorded},
        // A message type and size beyond 255 take runs of 255.
        StreamCase{"AfterALongMessage",
                   Clip(AccessUnit(SeiUnit(
                       {SeiMessage(300, std::string(600, '\x55')),
                        SeiMessage(5, MdpmUserData(MdpmDateTags(2008, 12, 31, 23, 16, 24)))}))),
                   Recorded},
        StreamCase{
            "FirstOfTwo",
            Clip(AccessUnit(DatedSei) + AccessUnit(MdpmSei(MdpmDateTags(2009, 1, 1, 0, 0, 0)))),
            Recorded},
        StreamCase{"ZoneNotApplied",
                   Clip(AccessUnit(MdpmSei(MdpmDateTags(2008, 12, 31, 23, 16, 24, 0xA3)))),
                   Recorded},
        StreamCase{"DateTagsInEitherOrder",
                   Clip(AccessUnit(MdpmSei({MdpmDateTags(2010, 2, 28, 9, 5, 0)[1],
                                            MdpmDateTags(2010, 2, 28, 9, 5, 0)[0]}))),
                   "2010:02:28 09:05:00"},
        // The stream ends within the unit: it is read as far as it came.
        StreamCase{"SeiAtTheEnd", Clip(NalUnit(9, "\x10") + DatedSei), Recorded},
        // Only the video stream counts: MDPM data in an audio stream's packets is not read.
        StreamCase{"OnlyTheVideoStream",
                   ProgramTablePacket() + TsPackets(AudioPid, PesPacket(0xC0, DatedSei)) +
                       TsPackets(VideoPid, PesPacket(0xE0, AccessUnit(""))),
                   std::nullopt},
        // The first MDPM message decides, though a later one holds a date.
        StreamCase{
            "FirstWithoutDate",
            Clip(AccessUnit(MdpmSei({MdpmTag(0x70, "\xCA\xF4\xFF\xFF")})) + AccessUnit(DatedSei)),
            std::nullopt},
        StreamCase{"ClockNeverSet",
                   Clip(AccessUnit(MdpmSei({MdpmTag(0x18, "\xFF\xFF\xFF\xFF"),
                                            MdpmTag(0x19, "\xFF\xFF\xFF\xFF")}))),
                   std::nullopt},
        StreamCase{"NoDay", Clip(AccessUnit(MdpmSei(MdpmDateTags(2009, 2, 29, 12, 0, 0)))),
                   std::nullopt},
        StreamCase{"Hour24", Clip(AccessUnit(MdpmSei(MdpmDateTags(2009, 2, 28, 24, 0, 0)))),
                   std::nullopt},
        StreamCase{"TimeTagMissing",
                   Clip(AccessUnit(MdpmSei({MdpmDateTags(2008, 12, 31, 23, 16, 24)[0]}))),
                   std::nullopt},
        // More tags counted than the message holds: those that are whole are read.
        StreamCase{
            "CountBeyondTheMessage",
            Clip(AccessUnit(SeiUnit({SeiMessage(
                5, MdpmUserData(MdpmDateTags(2008, 12, 31, 23, 16, 24)).replace(20, 1, "\x09") +
                       "\x19\x31")}))),
            Recorded},
        StreamCase{"WithoutMdpm", Clip(AccessUnit(NalUnit(6, "\x01\x01\x00\x80"s))), std::nullopt},
        // The packets lose their sync before the SEI unit.
        StreamCase{"SyncLost",
                   ProgramTablePacket() + ProgramTablePacket() + std::string(192, '\0') +
                       Clip(AccessUnit(DatedSei)),
                   std::nullopt},
        StreamCase{"NoPackets", "\0\0\0\0G"s + std::string(300, 'x'), std::nullopt},
        StreamCase{"Empty", "", std::nullopt}),
    CaseName);

// Packets marked as damaged are passed over; the stream's next packets still count.
TEST(AvchdReader, DamagedPacketsArePassedOver) {
  std::string damaged = TsPacket(
      VideoPid, true, PesPacket(0xE0, AccessUnit(MdpmSei(MdpmDateTags(2009, 1, 1, 0, 0, 0)))));
  damaged[5] = static_cast<char>(damaged[5] | 0x80);
  EXPECT_EQ(DateOf(ProgramTablePacket() + damaged + Clip(AccessUnit(DatedSei))), Recorded);
}

// Nothing of a clip without MDPM data is read beyond the bound, and the search stops there.
TEST(AvchdReader, ReadsNoFurtherThanItsBound) {
  std::string clip;
  while (clip.size() < AvchdReadLimit) clip += TsPackets(VideoPid, PesPacket(0xE0, Slice));
  clip += Clip(AccessUnit(DatedSei));
  TCountingMemory access(clip);
  EXPECT_EQ(FindAvchdDate(access), std::nullopt);
  EXPECT_LE(access.BytesRead(), AvchdReadLimit + 64 * 1024);
  // Where the date comes first, one read of the file's start finds it.
  const std::string datedClip = Clip(AccessUnit(DatedSei)) + clip;
  TCountingMemory dated(datedClip);
  EXPECT_EQ(FindAvchdDate(dated), Recorded);
  EXPECT_EQ(dated.Reads(), 1u);
}

class ReadAvchdFile : public ::testing::TestWithParam<AnswerCase> {};

TEST_P(ReadAvchdFile, AnswerErrorTextAndDate) {
  ExpectReadingAnswer(GetParam());
}

std::string DatedJpeg() {
  TiffBuilder tiff;
  tiff.addDirectory().ascii(0x0132, "2021:06:05 14:30:00");
  return JpegBuilder().exif(tiff.tiff()).bytes();
}

INSTANTIATE_TEST_SUITE_P(
    Answers, ReadAvchdFile,
    ::testing::Values(
        AnswerCase{"Mts", "00001.MTS", Clip(AccessUnit(DatedSei)), true, "<none>", Recorded},
        AnswerCase{"M2ts", "00001.m2ts", Clip(AccessUnit(DatedSei)), true, "<none>", Recorded},
        AnswerCase{"Ts188", "a.ts", Clip(AccessUnit(DatedSei), 188), true, "<none>", Recorded},
        AnswerCase{"WithoutMdpm", "a.mts", Clip(AccessUnit("")), false, "Not an EXIF file", ""},
        AnswerCase{"TextNamedAsTs", "a.ts", "import x from 'y';\n", false, "Not an EXIF file", ""},
        // The content decides: a JPEG named as a clip is read as a JPEG, a clip named as a
        // picture is none.
        AnswerCase{"JpegNamedAsMts", "a.mts", DatedJpeg(), true, "<none>", "2021:06:05 14:30:00"},
        AnswerCase{"MtsNamedAsNef", "a.nef", Clip(AccessUnit(DatedSei)), false, "Not an EXIF file",
                   ""}),
    CaseName);

}  // namespace
