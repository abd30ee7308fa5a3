// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <ostream>
#include <string>
#include <string_view>

#include "NamedCase.h"
#include "TextPieces.h"

using namespace Platform;
using namespace std::string_literals;

namespace {

// Added to a count or moved down by one, these limits no longer fit in int64_t, so the cases using
// them exercise the range ends.
constexpr int64_t Max = std::numeric_limits<int64_t>::max();
constexpr int64_t Min = std::numeric_limits<int64_t>::min();

struct CopyCase {
  const char* Name;
  int64_t Index;
  int64_t Count;
  std::string_view Piece;  // of "abcdef"
  // GoogleTest finds this through argument-dependent lookup and shows the case's name instead of
  // the struct's raw bytes.
  friend void PrintTo(const CopyCase& c, std::ostream* os) { *os << c.Name; }
};

class CopyTest : public testing::TestWithParam<CopyCase> {};

TEST_P(CopyTest, TakesThePieceFromItsPosition) {
  EXPECT_EQ(Copy("abcdef", GetParam().Index, GetParam().Count), GetParam().Piece);
}

// An index below 1 is raised to 1 without shortening the count: index 0 with count 2 gives "ab",
// not "a". A count past the end is cut: 5 with 4 leaves "ef".
INSTANTIATE_TEST_SUITE_P(
    Pieces, CopyTest,
    testing::Values(
        CopyCase{"FirstCharacters", 1, 4, "abcd"}, CopyCase{"Middle", 3, 2, "cd"},
        CopyCase{"LastCharacter", 6, 1, "f"}, CopyCase{"CutAtTheEnd", 5, 4, "ef"},
        CopyCase{"StartsPastTheEnd", 7, 1, ""}, CopyCase{"IndexZeroCountsAsOne", 0, 2, "ab"},
        CopyCase{"NegativeIndexCountsAsOne", -5, 2, "ab"}, CopyCase{"CountZero", 2, 0, ""},
        CopyCase{"NegativeCount", 2, -1, ""}, CopyCase{"LargestCount", 2, Max, "bcdef"},
        CopyCase{"LargestIndex", Max, Max, ""}, CopyCase{"SmallestIndex", Min, 3, "abc"}),
    CaseName);

TEST(Copy, OfAnEmptyTextIsEmpty) {
  EXPECT_EQ(Copy("", 1, 1), "");
  EXPECT_EQ(Copy("", 0, Max), "");
}

TEST(Pos, CountsFromOneAndAnswersZeroWhenMissing) {
  // "51/1" fills positions 1 to 4, so the comma stands at 5.
  EXPECT_EQ(Pos(", ", "51/1, 30/1"), 5);
  EXPECT_EQ(Pos(", ", "7/1"), 0);
  EXPECT_EQ(Pos("a", "abc"), 1);
}

// Codes 0 to 32 go at both ends, whatever stands inside; 0x7F and Latin-1 letters stay.
TEST(Trim, RemovesControlCharactersAndBlanksAtTheEnds) {
  // The s suffix keeps the text after the zero byte, where a plain literal would be cut.
  EXPECT_EQ(Trim(" \t2004:07:15 18:03:09\0\r\n"s), "2004:07:15 18:03:09");
  EXPECT_EQ(Trim("\0\0"s), "");
  // Where char is signed, 0xB0 is negative, and a signed comparison with 32 would wrongly trim it.
  EXPECT_EQ(Trim("\x7F a \xB0"), "\x7F a \xB0");
  EXPECT_EQ(Trim(""), "");
}

}  // namespace
