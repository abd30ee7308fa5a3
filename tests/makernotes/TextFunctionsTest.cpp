// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "NamedCase.h"
#include "TextFunctions.h"

using namespace MakerNotes;

TEST(TextFunctions, TextBeforeAndAfterSplitAtTheFirstSeparator) {
  EXPECT_EQ(TextBefore("1, 2, 3", ", "), "1");
  EXPECT_EQ(TextAfter("1, 2, 3", ", "), "2, 3");
  // A missing separator leaves everything before it and nothing after it.
  EXPECT_EQ(TextBefore("1/2", ","), "1/2");
  EXPECT_EQ(TextAfter("1/2", ","), "");
  EXPECT_EQ(TextAfter("abc", ""), "abc");
  EXPECT_EQ(TextBefore(",x", ","), "");
  EXPECT_EQ(TextAfter("x,", ","), "");
}

TEST(TextFunctions, SeparatorCountCountsWithoutOverlap) {
  EXPECT_EQ(SeparatorCount("1, 2, 3", ","), 2);
  EXPECT_EQ(SeparatorCount("", ","), 0);
  EXPECT_EQ(SeparatorCount(",,,", ","), 3);
  EXPECT_EQ(SeparatorCount("aaaa", "aa"), 2);
  EXPECT_EQ(SeparatorCount("aaa", "aa"), 1);
  EXPECT_EQ(SeparatorCount("abc", ""), 0);
}

struct ListItemCase {
  const char* Name;
  std::string S;
  std::string Sep;
  int32_t N;
  std::string Expected;
  friend void PrintTo(const ListItemCase& c, std::ostream* os) { *os << c.Name; }
};

class ListItemTest : public testing::TestWithParam<ListItemCase> {};

TEST_P(ListItemTest, GivesTheNthPiece) {
  const ListItemCase& c = GetParam();
  EXPECT_EQ(ListItem(c.S, c.Sep, c.N), c.Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Pieces, ListItemTest,
    testing::Values(ListItemCase{"First", "1, 2, 3", ",", 1, "1"},
                    // Every piece but the first keeps the blank behind the comma.
                    ListItemCase{"Middle", "1, 2, 3", ",", 2, " 2"},
                    ListItemCase{"Last", "1, 2, 3", ",", 3, " 3"},
                    ListItemCase{"BeyondTheLast", "1, 2, 3", ",", 4, ""},
                    ListItemCase{"FarBeyond", "1, 2", ",", std::numeric_limits<int32_t>::max(), ""},
                    ListItemCase{"ZeroIsTheFirst", "1, 2", ",", 0, "1"},
                    ListItemCase{"NegativeIsTheFirst", "1, 2", ",",
                                 std::numeric_limits<int32_t>::min(), "1"},
                    ListItemCase{"EmptyPieces", "a,,b", ",", 2, ""},
                    ListItemCase{"NoSeparator", "abc", ",", 1, "abc"},
                    ListItemCase{"LongSeparator", "1, 2, 3", ", ", 2, "2"},
                    ListItemCase{"EmptyText", "", ",", 1, ""}),
    CaseName);

TEST(TextFunctions, ElementNameNamesElementKCountedFromZero) {
  const std::string list = "0:Off,1:On,65535:Low";
  EXPECT_EQ(ElementName("1, 0, 65535", 0, list), "On");
  EXPECT_EQ(ElementName("1, 0, 65535", 1, list), "Off");
  EXPECT_EQ(ElementName("1, 0, 65535", 2, list), "Low");
  // Missing elements and unnamed values give the empty name.
  EXPECT_EQ(ElementName("1, 0, 65535", 3, list), "");
  EXPECT_EQ(ElementName("1, 7", 1, list), "");
  EXPECT_EQ(ElementName("1, 0", -1, list), "On");
}

TEST(TextFunctions, NamedSettingJoinsLabelAndName) {
  EXPECT_EQ(NamedSetting("Noise Reduction", 1, "0: Off,1: On"), "Noise Reduction =  On");
  EXPECT_EQ(NamedSetting("Mirror Lockup", 2, "0:Disable,1:Enable"), "Mirror Lockup = ");
  EXPECT_EQ(NamedSetting("Flash bias", -1, "-1:minus one"), "Flash bias = minus one");
}
