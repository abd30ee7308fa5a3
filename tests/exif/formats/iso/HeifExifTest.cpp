// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BoxBuilder.h"
#include "CaseBytes.h"
#include "ClipDate.h"
#include "CountingSource.h"
#include "Cr3Tiffs.h"
#include "Errors.h"
#include "HeifExif.h"
#include "IsoBoxes.h"
#include "NamedCase.h"
#include "TiffBuilder.h"

using namespace ExifReader;
using namespace TestSupport;
using namespace std::string_literals;

namespace {

// Files laid out as ftyp, mdat (the items' bytes), meta: the bytes of mdat start at DataStart.
const std::string FileType = Ftyp("heic");
const uint64_t DataStart = FileType.size() + 8;
// Bytes of the picture item before the Exif item in mdat.
const std::string Picture = "hevc-data";

std::string Tiff() {
  TiffBuilder tiff(ByteOrder::Motorola);
  tiff.addDirectory().ascii(0x0132, "2018:02:05 15:11:44");
  return tiff.tiff();
}

Box Meta(const Box& Iinf, const Box& Iloc) {
  return Box::Full("meta", 0)
      .add(Box::Full("hdlr", 0).raw(Be32(0) + "pict" + std::string(13, '\0')))
      .add(Box("pitm", "\0\0\0\0\0\1"s))
      .add(Iinf)
      .add(Iloc);
}

std::string Heif(const Box& Meta, std::string_view Data) {
  return FileType + Box("mdat", std::string(Data)).bytes() + Meta.bytes();
}

Box TwoItems() {
  return Iinf(0, {Infe(2, 1, "hvc1"), Infe(2, 2, "Exif")});
}

// The picture as item 1 and the Exif item at ExifOffset of the file, as item 2.
std::vector<IlocItem> Items(uint64_t ExifOffset, uint64_t ExifLength) {
  return {{1, {{DataStart, Picture.size()}}}, {2, {{ExifOffset, ExifLength}}}};
}

std::optional<std::string> Found(const std::string& File) {
  TestSupport::TCountingMemory access(File);
  return FindHeifExif(access);
}

struct IlocLayout {
  const char* Name;
  uint8_t Version;
  int OffsetSize, LengthSize, BaseOffsetSize, IndexSize;
  bool FromBase;    // the item's extents count from its base offset
  bool TwoExtents;  // the item's bytes in two pieces
  friend void PrintTo(const IlocLayout& c, std::ostream* os) { *os << c.Name; }
};

class HeifIlocLayout : public ::testing::TestWithParam<IlocLayout> {};

// Every version and field size of the location table finds the same Exif item.
TEST_P(HeifIlocLayout, FindsTheExifItem) {
  const IlocLayout& c = GetParam();
  const std::string item = ExifItem(Tiff());
  const uint64_t at = DataStart + Picture.size();
  IlocItem exif{2, {}, c.FromBase ? at : 0};
  const uint64_t first = c.FromBase ? 0 : at;
  if (c.TwoExtents)
    exif.Extents = {{first, 10}, {first + 10, item.size() - 10}};
  else
    exif.Extents = {{first, item.size()}};
  const Box iloc = Iloc(c.Version, c.OffsetSize, c.LengthSize, c.BaseOffsetSize,
                        {{1, {{DataStart, Picture.size()}}}, exif}, c.IndexSize);
  EXPECT_EQ(Found(Heif(Meta(TwoItems(), iloc), Picture + item)), Tiff());
}

INSTANTIATE_TEST_SUITE_P(
    Iloc, HeifIlocLayout,
    ::testing::Values(IlocLayout{"Version0Sizes4", 0, 4, 4, 0, 0, false, false},
                      IlocLayout{"Version0Sizes8FromBase", 0, 8, 8, 8, 0, true, false},
                      IlocLayout{"Version1BaseSize4", 1, 4, 4, 4, 0, true, false},
                      IlocLayout{"Version1ExtentIndex", 1, 4, 8, 0, 4, false, false},
                      IlocLayout{"Version1TwoExtents", 1, 8, 4, 0, 8, false, true},
                      IlocLayout{"Version2TwoExtentsFromBase", 2, 8, 4, 4, 0, true, true},
                      IlocLayout{"Version2OffsetSize0FromBase", 2, 0, 4, 8, 0, true, false}),
    CaseName);

TEST(HeifExif, ReadsWideIdsAndCounts) {
  const std::string item = ExifItem(Tiff());
  const uint64_t at = DataStart + Picture.size();
  // infe version 3 and iloc version 2 carry 32-bit ids; iinf version 1 a 32-bit count.
  const Box iinf = Iinf(1, {Infe(3, 1, "hvc1"), Infe(3, 70000, "Exif")});
  const Box iloc = Iloc(2, 4, 4, 0, {{1, {{DataStart, 9}}}, {70000, {{at, item.size()}}}});
  EXPECT_EQ(Found(Heif(Meta(iinf, iloc), Picture + item)), Tiff());
}

// The offset before the TIFF header is honoured, whatever precedes the header.
TEST(HeifExif, SkipsWhatTheOffsetSays) {
  const std::string item = Be32(0) + Tiff();
  const Box iloc = Iloc(0, 4, 4, 0, Items(DataStart + Picture.size(), item.size()));
  EXPECT_EQ(Found(Heif(Meta(TwoItems(), iloc), Picture + item)), Tiff());
}

// Length 0 is the rest of the file.
TEST(HeifExif, LengthZeroRunsToTheEndOfTheFile) {
  const std::string item = ExifItem(Tiff());
  const auto file = [&](uint64_t at) {
    return FileType + Meta(TwoItems(), Iloc(0, 4, 4, 0, Items(at, 0))).bytes() +
           Box("mdat", item).bytes();
  };
  const uint64_t at = file(0).size() - item.size();
  EXPECT_EQ(Found(file(at)), Tiff());
}

struct HeifCase {
  const char* Name;
  TestSupport::TCaseBytes File;
  friend void PrintTo(const HeifCase& c, std::ostream* os) { *os << c.Name; }
};

HeifCase WithIloc(const char* Name, const Box& Iinf, const Box& Iloc,
                  const std::string& Item = ExifItem(Tiff())) {
  return {Name, Heif(Meta(Iinf, Iloc), Picture + Item)};
}

const uint64_t ExifAt = DataStart + Picture.size();
const uint64_t ExifSize = ExifItem(Tiff()).size();

class HeifWithoutExif : public ::testing::TestWithParam<HeifCase> {};

TEST_P(HeifWithoutExif, FindsNothing) {
  EXPECT_EQ(Found(GetParam().File()), std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(
    Files, HeifWithoutExif,
    ::testing::Values(
        HeifCase{"NoMeta", FileType + Box("mdat", "x").bytes()},
        WithIloc("NoExifItem", Iinf(0, {Infe(2, 1, "hvc1")}), Iloc(0, 4, 4, 0, Items(0, 0))),
        // Before version 2 an entry has a name but no type.
        WithIloc("EntryVersion1NamedExif", Iinf(0, {Infe(1, 2, "", "Exif")}),
                 Iloc(0, 4, 4, 0, Items(ExifAt, ExifSize))),
        WithIloc("ExifNotLocated", TwoItems(), Iloc(0, 4, 4, 0, {{1, {{DataStart, 9}}}})),
        WithIloc("ExifInIdat", TwoItems(), Iloc(1, 4, 4, 0, {{2, {{0, ExifSize}}, 0, 1}})),
        WithIloc("ExifInAnotherFile", TwoItems(),
                 Iloc(1, 4, 4, 0, {{2, {{ExifAt, ExifSize}}, 0, 0, 1}})),
        WithIloc("IlocVersion3", TwoItems(), Box::Full("iloc", 3).raw("\x44\0\0\1"s)),
        HeifCase{"NoIloc", Heif(Box::Full("meta", 0).add(TwoItems()), "")},
        // Fewer entries than counted: the table ends with them.
        WithIloc("EntryCountBeyondEntries", Iinf(0, {Infe(2, 1, "hvc1")}, 40),
                 Iloc(0, 4, 4, 0, Items(ExifAt, ExifSize)))),
    CaseName);

class LyingHeif : public ::testing::TestWithParam<HeifCase> {};

// Sizes, offsets and counts that lie raise the range error after a few small reads.
TEST_P(LyingHeif, RaisesTheRangeError) {
  const std::string bytes = GetParam().File();
  TestSupport::TCountingMemory access(bytes);
  EXPECT_THROW(FindHeifExif(access), Platform::RangeError);
  EXPECT_LE(access.BytesRead(), 4096u);
}

INSTANTIATE_TEST_SUITE_P(
    Files, LyingHeif,
    ::testing::Values(
        WithIloc("ExtentBeyondFile", TwoItems(), Iloc(0, 4, 4, 0, Items(1 << 20, ExifSize))),
        WithIloc("ExtentLengthBeyondFile", TwoItems(), Iloc(0, 4, 4, 0, Items(ExifAt, 5000))),
        HeifCase{"ExifItemBeyondItsCap",
                 [] {
                   return Heif(Meta(TwoItems(), Iloc(0, 4, 4, 0, Items(ExifAt, 5u << 20))),
                               Picture + ExifItem(Tiff()) + std::string(5u << 20, '\0'));
                 }},
        WithIloc("TiffOffsetBeyondItem", TwoItems(), Iloc(0, 4, 4, 0, Items(ExifAt, ExifSize)),
                 Be32(ExifSize) + ExifItem(Tiff()).substr(4)),
        WithIloc("ItemShorterThanItsOffset", TwoItems(), Iloc(0, 4, 4, 0, Items(ExifAt, 2))),
        WithIloc("FieldSize3", TwoItems(), Iloc(0, 3, 4, 0, Items(ExifAt, ExifSize))),
        WithIloc("BasePlusOffsetWraps", TwoItems(),
                 Iloc(1, 8, 4, 8, {{2, {{ExifAt, ExifSize}}, ~uint64_t{0} - 4}})),
        // Offset and length sizes 0: the picture's 65,535 extents take no bytes of the table.
        WithIloc("ExtentsOfNoBytes", TwoItems(),
                 Iloc(0, 0, 0, 4,
                      {{1, std::vector<std::pair<uint64_t, uint64_t>>(65535, {0, 0})},
                       {2, {{0, 0}}, ExifAt}})),
        WithIloc("ItemCountBeyondEntries", TwoItems(),
                 Box::Full("iloc", 0).raw("\x44\0"s + Be16(5) + Be16(1) + Be16(0) + Be16(1))),
        // The damage of the corpus's broken sample: an entry's size far beyond its table.
        WithIloc("EntryBeyondItsTable",
                 Iinf(0, {Infe(2, 1, "hvc1").sizeField(0x8000001F), Infe(2, 2, "Exif")}),
                 Iloc(0, 4, 4, 0, Items(ExifAt, ExifSize))),
        WithIloc("TableBeyondMeta", Iinf(0, {Infe(2, 2, "Exif")}).sizeField(0x10000),
                 Iloc(0, 4, 4, 0, Items(ExifAt, ExifSize))),
        HeifCase{"MetaBeyondFile",
                 FileType + Box::Full("meta", 0).add(TwoItems()).sizeField(1000).bytes()}),
    CaseName);

}  // namespace
