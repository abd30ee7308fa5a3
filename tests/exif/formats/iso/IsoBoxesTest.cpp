// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BoxBuilder.h"
#include "ClipDate.h"
#include "CountingSource.h"
#include "Cr3Tiffs.h"
#include "Errors.h"
#include "HeifExif.h"
#include "IsoBoxes.h"
#include "NamedCase.h"

using namespace ExifReader;
using namespace TestSupport;
using namespace std::string_literals;

namespace {

// Tests the box walk that the finders build on, and the two checks that tell a file's kind from
// its first bytes. AllBoxes drains a TBoxList over the whole file until Next gives nullopt, and
// lets a range error from a lying size pass to the caller. The files are put together with Box,
// whose sizeField, large and toEnd calls choose the form or the value of the size, and are read
// through TCountingMemory, so that tests can also limit the reads. IsIsoMedia and IsClipStart work
// on bytes alone, without a source.
std::vector<TBox> AllBoxes(Platform::TByteSource& File) {
  std::vector<TBox> boxes;
  TBoxList list(File, 0, File.Size());
  while (std::optional<TBox> box = list.Next()) boxes.push_back(*box);
  return boxes;
}

TEST(BoxList, WalksEverySizeForm) {
  const std::string data = Box("ftyp", "qt  ").bytes() + Box("mdat", "12345").large().bytes() +
                           Box("free", "xy").bytes() + Box("moov", "tail").toEnd().bytes();
  TestSupport::TCountingMemory file(data);
  const std::vector<TBox> boxes = AllBoxes(file);
  ASSERT_EQ(boxes.size(), 4u);
  EXPECT_EQ(boxes[0].Type, BoxType("ftyp"));
  EXPECT_EQ(boxes[1].Type, BoxType("mdat"));
  // The 64-bit size follows the type, and the body follows it.
  EXPECT_EQ(boxes[1].Start, 12u);
  // The ftyp box takes 8 + 4 = 12 bytes. The large header takes 16, so the body starts at 12 + 16
  // = 28 and its 5 bytes end at 33.
  EXPECT_EQ(boxes[1].Body, 28u);
  EXPECT_EQ(boxes[1].End, 33u);
  EXPECT_EQ(file.ReadExactly(boxes[1].Body, boxes[1].BodySize()), "12345");
  // Size 0 runs to the end of the file.
  EXPECT_EQ(boxes[3].Type, BoxType("moov"));
  EXPECT_EQ(boxes[3].End, data.size());
  // The cap equals the body's 4 bytes, which shows that a body of just the permitted size is still
  // read.
  EXPECT_EQ(ReadBody(file, boxes[3], 4), "tail");
}

TEST(BoxList, ChildrenEndWithTheirParent) {
  const std::string data = Box("moov")
                               .add(Box("mvhd", "a"))
                               .add(Box("meta", "b").toEnd())
                               .raw("\0\0\0"s)  // padding shorter than a header
                               .bytes() +
                           Box("free").bytes();
  TestSupport::TCountingMemory file(data);
  // The moov spans bytes 0 to 29: its header 8, mvhd 9, meta 9 and the 3 raw bytes. The free box
  // starts at 29, outside it.
  const TBox moov = *TBoxList(file, 0, file.Size()).Next();
  TBoxList children(file, moov);
  EXPECT_EQ(children.Next()->Type, BoxType("mvhd"));
  // Size 0 inside a box runs to the parent's end, not the file's.
  const TBox meta = *children.Next();
  // The meta box starts at 17 and ends at 29, so it takes in the 3 raw bytes as well, and no child
  // follows it.
  EXPECT_EQ(meta.End, moov.End);
  EXPECT_FALSE(children.Next());
  // The free box exists in the file but is a sibling of moov, so a search among the children must
  // not run on into it.
  EXPECT_FALSE(FindChild(file, moov, BoxType("free")));
}

struct LyingList {
  const char* Name;
  std::string Data;
  friend void PrintTo(const LyingList& c, std::ostream* os) { *os << c.Name; }
};

class LyingBoxList : public ::testing::TestWithParam<LyingList> {};

TEST_P(LyingBoxList, RaisesTheRangeError) {
  TestSupport::TCountingMemory file(GetParam().Data);
  // The walk has to go through the whole list, because in SizeBeyondFileAfterOthers the first box
  // is sound and the error comes from the second.
  EXPECT_THROW(AllBoxes(file), Platform::RangeError);
}

// Several cases sit right at a limit. A moov with 3 body bytes takes 11 bytes, so a size of 12 is
// one past the end of the file; 7 is one less than the short header's 8 bytes, and 15 one less
// than the large header's 16.
INSTANTIATE_TEST_SUITE_P(
    Sizes, LyingBoxList,
    ::testing::Values(
        LyingList{"SizeSmallerThanHeader", Box("free").sizeField(7).bytes()},
        LyingList{"SizeBeyondFile", Box("moov", "abc").sizeField(12).bytes()},
        LyingList{"SizeBeyondFileAfterOthers",
                  Box("ftyp", "x").bytes() + Box("moov", "abc").sizeField(0xFFFFFFFF).bytes()},
        LyingList{"LargeSizeSmallerThanItsHeader", Box("mdat", "abcdefgh").large(15).bytes()},
        LyingList{"LargeSizeBeyondFile", Box("mdat", "abcdefgh").large(1ull << 40).bytes()},
        LyingList{"LargeSizeNearTopOf64Bits", Box("mdat", "abcdefgh").large(~0ull).bytes()},
        // Size 1 with only 12 bytes left: the 64-bit size is cut off.
        LyingList{"LargeSizeCutOff", Be32(1) + "mdat" + "abcd"}),
    CaseName);

// A list is given up after a bounded number of boxes, however the file goes on.
TEST(BoxList, GivesUpAfterItsBound) {
  std::string data;
  // The <= makes one box more than MaxBoxes. None of them is a moov, so the search meets the bound
  // before it can end with nothing found.
  for (int i = 0; i <= TBoxList::MaxBoxes; ++i) data += Box("free").bytes();
  TestSupport::TCountingMemory file(data);
  EXPECT_THROW(TBoxList(file, 0, file.Size()).Find(BoxType("moov")), Platform::RangeError);
}

TEST(BoxList, ReadsOnlyHeadersAndRefusesBodiesBeyondTheCap) {
  const std::string data = Box("mdat", std::string(100000, 'x')).bytes() + Box("moov", "m").bytes();
  TestSupport::TCountingMemory file(data);
  const std::optional<TBox> moov = TBoxList(file, 0, file.Size()).Find(BoxType("moov"));
  ASSERT_TRUE(moov);
  // One read for each of the two headers; the 100,000 bytes of mdat are stepped over by its size.
  // Two headers of at most 16 bytes give the limit of 32.
  EXPECT_EQ(file.Reads(), 2u);
  EXPECT_LE(file.BytesRead(), 32u);
  const TBox mdat = *TBoxList(file, 0, file.Size()).Next();
  // Taken after the second list has read the mdat header again, so that only what ReadBody reads
  // can change the count.
  const uint64_t before = file.BytesRead();
  // The cap is one byte below the body's 100,000, and the size is refused before a byte of the
  // body is read.
  EXPECT_THROW(ReadBody(file, mdat, 99999), Platform::RangeError);
  EXPECT_EQ(file.BytesRead(), before);
}

TEST(IsoMedia, RecognisesAFileTypeBoxFirst) {
  EXPECT_TRUE(IsIsoMedia(Ftyp("heic")));
  // The literal is split after \x14 because a hex escape takes in all hex digits that follow, and
  // the f of ftyp is one.
  EXPECT_TRUE(
      IsIsoMedia("\0\0\0\x14"
                 "ftypqt  "s));
  // The literals are joined before substr is applied, so 7 bytes remain: the size and "fty".
  EXPECT_FALSE(
      IsIsoMedia("\0\0\0\x14"
                 "ftyp"s.substr(0, 7)));
  // Here ftyp stands at offset 6 instead of 4, behind the bytes that start a JPEG file.
  EXPECT_FALSE(IsIsoMedia("\xFF\xD8\xFF\xE1\0\0ftyp"s));
  EXPECT_FALSE(IsIsoMedia(Box("moov").bytes() + Ftyp("qt  ")));
}

struct ClipStartCase {
  const char* Name;
  std::string File;
  bool Expected;
  friend void PrintTo(const ClipStartCase& c, std::ostream* os) { *os << c.Name; }
};

class ClipStart : public ::testing::TestWithParam<ClipStartCase> {};

// The first 16 bytes and the file's size tell a clip, also one without a file type box.
TEST_P(ClipStart, TakesTheFirstBoxesOfClipsWithASaneSize) {
  const std::string& file = GetParam().File;
  // The function gets at most 16 bytes, enough for a large header, and the size of the whole file
  // separately. For shorter files substr gives what there is: 12 bytes in LargeSizeCutShort and 7
  // in ShorterThanAHeader.
  EXPECT_EQ(IsClipStart(std::string_view(file).substr(0, 16), file.size()), GetParam().Expected);
}

const std::string Media = Box("mdat", "frames").bytes();

// The size is checked for the other boxes but not for ftyp: a 12-byte file whose ftyp claims 1 <<
// 20 bytes is taken, while a wide box claiming 200 in a file of 8 + 14 = 22 bytes is refused. A
// size equal to the file's is still accepted, and so is size 0.
INSTANTIATE_TEST_SUITE_P(
    Starts, ClipStart,
    ::testing::Values(
        ClipStartCase{"FileType", Ftyp("qt  ") + Media, true},
        ClipStartCase{"FileTypeOfAnySize", Box("ftyp", "qt  ").sizeField(1 << 20).bytes(), true},
        ClipStartCase{"Moov", Box("moov", "movie").bytes() + Media, true},
        ClipStartCase{"Mdat", Media + Box("moov").bytes(), true},
        ClipStartCase{"Wide", Box("wide").bytes() + Media, true},
        ClipStartCase{"Free", Box("free", "x").bytes() + Media, true},
        ClipStartCase{"Skip", Box("skip", "x").bytes() + Media, true},
        ClipStartCase{"Pnot", Box("pnot", std::string(12, '\0')).bytes() + Media, true},
        ClipStartCase{"SizeOfTheWholeFile", Box("mdat", "frames").bytes(), true},
        ClipStartCase{"SizeZeroToTheEnd", Box("mdat", "frames").toEnd().bytes(), true},
        ClipStartCase{"LargeSize", Box("mdat", "frames").large().bytes() + Media, true},
        ClipStartCase{"SizePastTheEnd", Box("wide").sizeField(200).bytes() + Media, false},
        ClipStartCase{"SizeSmallerThanAHeader", Box("wide").sizeField(7).bytes() + Media, false},
        ClipStartCase{"LargeSizePastTheEnd", Box("mdat", "x").large(1ull << 40).bytes(), false},
        ClipStartCase{"LargeSizeSmallerThanItsHeader", Box("mdat", "x").large(15).bytes(), false},
        ClipStartCase{"LargeSizeCutShort", Box("mdat").large().bytes().substr(0, 12), false},
        ClipStartCase{"OtherFirstBox", Box("uuid", std::string(16, 'u')).bytes() + Media, false},
        ClipStartCase{"PictureBoxFirst", Box("meta").bytes() + Media, false},
        ClipStartCase{"ShorterThanAHeader", "\0\0\0\x08moo"s, false}),
    CaseName);

}  // namespace
