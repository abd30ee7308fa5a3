// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "Errors.h"
#include "IntegerConversion.h"
#include "NamedCase.h"

using namespace Platform;

namespace {

struct GoodCase {
  const char* Name;
  std::string Text;
  int32_t Value;
  friend void PrintTo(const GoodCase& c, std::ostream* os) { *os << c.Name; }
};

class StrToIntAccepts : public testing::TestWithParam<GoodCase> {};

TEST_P(StrToIntAccepts, GivesTheValue) {
  EXPECT_EQ(StrToInt(GetParam().Text), GetParam().Value);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, StrToIntAccepts,
    testing::Values(GoodCase{"Year", "2004", 2004}, GoodCase{"LeadingZeros", "0007", 7},
                    GoodCase{"Zero", "0", 0}, GoodCase{"MinusZero", "-0", 0},
                    GoodCase{"Plus", "+5", 5}, GoodCase{"Minus", "-12", -12},
                    GoodCase{"LeadingBlanks", "  2005", 2005},
                    GoodCase{"BlankBeforeSign", " -3", -3}, GoodCase{"Dollar", "$FF", 255},
                    GoodCase{"DollarLower", "$7d5", 2005}, GoodCase{"SmallX", "x10", 16},
                    GoodCase{"CapitalX", "X10", 16}, GoodCase{"ZeroX", "0x1F", 31},
                    GoodCase{"ZeroCapitalX", "0X1f", 31}, GoodCase{"BlankBeforeHex", " $10", 16},
                    GoodCase{"HexLeadingZeros", "$000000007FFFFFFF", 2147483647},
                    GoodCase{"Largest", "2147483647", 2147483647},
                    GoodCase{"Smallest", "-2147483648", -2147483647 - 1},
                    GoodCase{"LongZeros", "000000000000000000001", 1}),
    CaseName);

struct BadCase {
  const char* Name;
  std::string Text;
  friend void PrintTo(const BadCase& c, std::ostream* os) { *os << c.Name; }
};

class StrToIntRefuses : public testing::TestWithParam<BadCase> {};

// The message holds the whole text as given, blanks included.
TEST_P(StrToIntRefuses, WithTheConversionErrorHoldingTheText) {
  try {
    StrToInt(GetParam().Text);
    ADD_FAILURE() << "no error for '" << GetParam().Text << "'";
  } catch (const ConversionError& e) {
    EXPECT_EQ(e.Text(), GetParam().Text);
    EXPECT_EQ(std::string(e.what()), "'" + GetParam().Text + "' is not a valid integer");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, StrToIntRefuses,
    testing::Values(
        BadCase{"Empty", ""}, BadCase{"OnlyBlanks", "    "}, BadCase{"TrailingBlank", "2005 "},
        BadCase{"InnerBlank", "20 05"}, BadCase{"BlankAfterSign", "- 5"}, BadCase{"OnlySign", "-"},
        BadCase{"TwoSigns", "+-5"}, BadCase{"Letters", "abc"}, BadCase{"DigitsThenLetter", "12a"},
        BadCase{"Tab", "\t5"}, BadCase{"OnlyDollar", "$"}, BadCase{"OnlyZeroX", "0x"},
        BadCase{"OnlyX", "x"}, BadCase{"HexBadDigit", "$FG"}, BadCase{"SignBeforeHex", "-$FF"},
        BadCase{"ZeroXAfterDigit", "10x5"}, BadCase{"ColonSeparated", "07:"},
        BadCase{"Decimal", "1.5"}, BadCase{"TooLarge", "2147483648"},
        BadCase{"TooSmall", "-2147483649"}, BadCase{"FarTooLarge", "99999999999999999999999"},
        BadCase{"HexTooLarge", "$80000000"}, BadCase{"HexAllOnes", "$FFFFFFFF"},
        BadCase{"Latin1Byte", "\xB0"}),
    CaseName);

// The whole numbers of value texts: the same rules without the hexadecimal forms, and no error.
TEST(DecimalToInt, TakesDecimalDigitsOnly) {
  EXPECT_EQ(DecimalToInt("  -12"), -12);
  EXPECT_EQ(DecimalToInt("+7"), 7);
  EXPECT_EQ(DecimalToInt("-2147483648"), -2147483647 - 1);
  for (const char* text : {"$FF", "x10", "0x1F", "", " ", "-", "12 ", "1.5", "2147483648"})
    EXPECT_EQ(DecimalToInt(text), std::nullopt) << "'" << text << "'";
}

// A zero byte cannot be shown in the message (it ends the text there), but is refused all the same.
TEST(StrToInt, RefusesAZeroByte) {
  EXPECT_THROW(StrToInt(std::string("5\0", 2)), ConversionError);
  EXPECT_THROW(StrToInt(std::string("\0", 1)), ConversionError);
}

}  // namespace
