// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>

#include "NamedCase.h"
#include "TagTables.h"
#include "ValueRendering.h"

using namespace ExifReader;

// Checks the lookups that lead from a tag number to readable text: FindTag gives the row's
// position, FindValueNames the row's list of value names, and DecodeValueName picks one name out
// of such a list. A miss is an ordinary answer at each step, -1 for a position and an empty text
// for the others. Row counts and positions are pinned, so inserting or moving a row makes these
// tests fail.
TEST(TagTables, RowsAndPinnedIndexes) {
  EXPECT_EQ(MainTagTable.size(), 108u);
  EXPECT_EQ(GpsTagTable.size(), 27u);
  EXPECT_EQ(FindTag(MainTagTable, 0x0112), 15);
  // Tag 0 sits in the last of the 108 rows while tag 1 is in row 0, so the search can't rely on
  // ascending tag numbers.
  EXPECT_EQ(FindTag(MainTagTable, 0x0000), 107);
  EXPECT_EQ(FindTag(MainTagTable, 0x0001), 0);
  EXPECT_EQ(FindTag(MainTagTable, 0xA401), -1);
  EXPECT_EQ(FindTag(MainTagTable, 0x10112), -1);  // above 16 bits: no wrap to 0x0112
  EXPECT_EQ(FindTag(GpsTagTable, 0x0000), 0);
  EXPECT_EQ(FindTag(GpsTagTable, 0x001A), 26);
  EXPECT_EQ(FindTag({}, 0x0112), -1);
  EXPECT_EQ(MainTagTable[36].TagName, "TransferRange");  // listed after JPEGTables, not sorted
  EXPECT_EQ(MainTagTable[44].TagName, "Related Image Width");
  EXPECT_EQ(GpsTagTable[23].TagName, "GPSDestBearingkRef");
  EXPECT_EQ(GpsTagTable[2].Decoder, &DecodeGpsPosition);
  EXPECT_EQ(GpsTagTable[7].Decoder, &DecodeGpsTime);
  for (const TTagTable& row : MainTagTable) EXPECT_EQ(row.Decoder, nullptr) << row.TagName;
}

TEST(TagTables, FindValueNames) {
  EXPECT_EQ(FindValueNames(MainTagTable, 0x0112),
            "1:Normal,3:Rotated 180\xB0,6:CounterClockwise 90\xB0,8:Clockwise 90\xB0");
  EXPECT_EQ(FindValueNames(MainTagTable, 0x0110), "");
  EXPECT_EQ(FindValueNames(MainTagTable, 0xA401), "");
  EXPECT_EQ(FindValueNames(GpsTagTable, 0x0005), "0:Sealevel");
}

struct DecodeCase {
  const char* Name;
  int32_t Tag;  // row of MainTagTable whose list is used; 0 for the empty list
  std::string Value;
  std::string Expected;
  friend void PrintTo(const DecodeCase& c, std::ostream* os) { *os << c.Name; }
};

class DecodeValueNameTest : public testing::TestWithParam<DecodeCase> {};

TEST_P(DecodeValueNameTest, Names) {
  const auto& c = GetParam();
  // Tag 0 has a row of its own in MainTagTable, but here it selects the empty list, so no case can
  // use that row's names.
  const std::string_view list = c.Tag == 0 ? "" : FindValueNames(MainTagTable, c.Tag);
  EXPECT_EQ(DecodeValueName(list, c.Value), c.Expected);
}

// The cases for 0x9208 guard against partial matches: "0" must not hit the end of "10:", nor "1"
// its beginning. A value is trimmed before the search, and one without an entry gives an empty
// text.
INSTANTIATE_TEST_SUITE_P(
    TagTables, DecodeValueNameTest,
    testing::Values(DecodeCase{"Rotated", 0x0112, "3", "Rotated 180\xB0"},
                    DecodeCase{"CounterClockwise", 0x0112, "6", "CounterClockwise 90\xB0"},
                    DecodeCase{"Unnamed", 0x0112, "2", ""},
                    DecodeCase{"LastEntry", 0x0112, "8", "Clockwise 90\xB0"},
                    DecodeCase{"TwoDigits", 0x9208, "10", "Flash"},
                    DecodeCase{"ZeroDoesNotMatchTen", 0x9208, "0", "Unidentified"},
                    DecodeCase{"ValueTrimmed", 0x9208, " 10 ", "Flash"},
                    DecodeCase{"PrefixIsNoMatch", 0x9208, "1", "Daylight"},
                    DecodeCase{"BlankInsideName", 0x8822, "3", "Aperture priority"},
                    DecodeCase{"EmptyList", 0, "1", ""}, DecodeCase{"EmptyValue", 0x9209, "", ""},
                    DecodeCase{"NameIsNotAValue", 0x9209, "Off", ""}),
    CaseName);

TEST(TagTables, FirstEntryWinsAndNamesKeepTheirBlanks) {
  EXPECT_EQ(DecodeValueName("1:One,1:Uno", "1"), "One");
  EXPECT_EQ(DecodeValueName("1: padded ,2:x", "1"), " padded ");
  EXPECT_EQ(DecodeValueName("1/2:Half", "1/2"), "Half");
  // The list is searched as text: a value may span a separator, a name never ends past one.
  EXPECT_EQ(DecodeValueName("1,2:x", "1,2"), "x");
  // "2:" does occur inside "12:c", but a match has to begin at the start of the list or right
  // after a comma.
  EXPECT_EQ(DecodeValueName("0:a,1:b,12:c", "2"), "");
  // The value must be followed by a colon; "1:b" is followed by the end of the list.
  EXPECT_EQ(DecodeValueName("0:a,1:b", "1:b"), "");
  // An entry with an empty name gives the same answer as no entry at all.
  EXPECT_EQ(DecodeValueName("0:a,1:", "1"), "");
}
