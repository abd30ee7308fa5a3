// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <clocale>
#include <cstdint>
#include <limits>
#include <string>

#include "Errors.h"
#include "NamedCase.h"
#include "ReaderState.h"
#include "TagTables.h"
#include "ValueRendering.h"

using namespace ExifReader;

namespace {

// Checks how the raw bytes of a tag become text or a number, and how rendered texts are read back.
// RenderValueText joins components with ", " and writes rationals as "n/d", which is the form that
// RationalTextToFloat and the GPS decoders take apart again. Byte order and decimal separator are
// globals, so tests that depend on them set them before the call. The routes treat bad input
// differently: some raise an error, others answer with zero or an empty text.
std::string Bytes(std::initializer_list<uint8_t> values) {
  std::string out;
  for (uint8_t v : values) out.push_back(static_cast<char>(v));
  return out;
}

// The entries are out of numeric order, so finding 2 means searching past 4 and 5. 9 has no entry,
// which the unnamed case relies on.
constexpr std::string_view MeteringNames = "1:Average,4:MultiSpot,5:Multi,2:Center,3:Spot";

// The whole text of a value on its own.
std::string Rendered(std::string_view Raw, int32_t Format, std::string_view Names) {
  std::string text;
  RenderValueText(text, Raw, Format, Names);
  return text;
}

}  // namespace

struct RenderCase {
  const char* Name;
  std::string Raw;
  int32_t Format;
  std::string_view Names;
  bool BigEndian;
  std::string Expected;
  friend void PrintTo(const RenderCase& c, std::ostream* os) { *os << c.Name; }
};

class RenderValueTextTest : public testing::TestWithParam<RenderCase> {};

TEST_P(RenderValueTextTest, Renders) {
  const auto& c = GetParam();
  // Set for every case, since the global would otherwise keep the order of whichever case ran
  // before.
  BigEndianData = c.BigEndian;
  EXPECT_EQ(Rendered(c.Raw, c.Format, c.Names), c.Expected);
}

// The component count is the length divided by the format's size, rounded down: 7 bytes of a
// 4-byte format give one value, 3 bytes give none. With a list of names the number goes in
// brackets even if no name is found, hence the leading blank in " (9)". Formats 6 and 8 come out
// unsigned, while 4 and 9 both come out signed. Formats 11 and 12 show -9999.99 whatever the bytes
// hold; the float case is 1.0.
INSTANTIATE_TEST_SUITE_P(
    Rendering, RenderValueTextTest,
    testing::Values(
        RenderCase{"ThreeShorts", Bytes({1, 0, 2, 0, 3, 0}), 3, "", false, "1, 2, 3"},
        RenderCase{"ShortMotorola", Bytes({0x01, 0x02}), 3, "", true, "258"},
        RenderCase{"NamedShort", Bytes({2, 0}), 3, MeteringNames, false, "Center (2)"},
        RenderCase{"UnnamedShort", Bytes({9, 0}), 3, MeteringNames, false, " (9)"},
        RenderCase{"ByteList", Bytes({1, 255}), 1, "", false, "1, 255"},
        RenderCase{"SByteUnsigned", Bytes({0xFF}), 6, "", false, "255"},
        RenderCase{"SShortUnsigned", Bytes({0xFF, 0xFF}), 8, "", false, "65535"},
        RenderCase{"SLongNegative", Bytes({0xFE, 0xFF, 0xFF, 0xFF}), 9, "", false, "-2"},
        RenderCase{"LongHighBitNegative", Bytes({0, 0, 0, 0x80}), 4, "", false, "-2147483648"},
        RenderCase{"Rational", Bytes({0, 0, 0, 1, 0, 0, 0, 250}), 5, "", true, "1/250"},
        RenderCase{"RationalZeroByZero", Bytes({0, 0, 0, 0, 0, 0, 0, 0}), 5, "", true, "0/0"},
        RenderCase{"SRationalNegative", Bytes({0xFF, 0xFF, 0xFF, 0xFF, 3, 0, 0, 0}), 10, "", false,
                   "-1/3"},
        RenderCase{"NamedRational", Bytes({1, 0, 0, 0, 2, 0, 0, 0}), 5, "1/2:Half", false,
                   "Half (1/2)"},
        RenderCase{"Float", Bytes({0, 0, 0x80, 0x3F}), 11, "", false, "-9999.99"},
        RenderCase{"TwoDoubles", std::string(16, '\0'), 12, "", false, "-9999.99, -9999.99"},
        RenderCase{"AsciiShowsQuestionMarks", "ab", 2, "", false, "?, ?"},
        RenderCase{"UndefinedShowsQuestionMark", "x", 7, "", false, "?"},
        RenderCase{"SevenBytesOfLongIsOne", Bytes({5, 0, 0, 0, 9, 9, 9}), 4, "", false, "5"},
        RenderCase{"ShortRawIsEmpty", Bytes({5, 0, 0}), 4, "", false, ""},
        RenderCase{"EmptyRaw", "", 3, MeteringNames, false, ""}),
    CaseName);

// A dump line is built in place: the text is appended, and only as far as it is shown.
TEST(Rendering, AppendsAndStopsOnceTheShownCharactersAreThere) {
  BigEndianData = false;
  std::string line = "ISOSpeedRatings = ";
  // The limit is tested between components and never splits one: "100" has 3 characters, fewer
  // than 4, so 200 is added; the text then has 8 and the third value is left out.
  RenderValueText(line, Bytes({100, 0, 200, 0, 44, 1}), 3, "", 4);
  EXPECT_EQ(line, "ISOSpeedRatings = 100, 200");
  // 18 is the length of "ISOSpeedRatings = ". The limit counts only appended characters; otherwise
  // this prefix alone would use it up.
  line.resize(18);
  RenderValueText(line, Bytes({100, 0, 200, 0, 44, 1}), 3, "", 3);
  EXPECT_EQ(line, "ISOSpeedRatings = 100");
}

TEST(Rendering, FormatZeroDividesAndFormatAboveTwelveIsOutOfRange) {
  EXPECT_THROW(Rendered("abcd", 0, ""), Platform::DivisionError);
  // Even empty data raises, so the division by the component size comes before any shortcut for
  // empty input.
  EXPECT_THROW(Rendered("", 0, ""), Platform::DivisionError);
  EXPECT_THROW(Rendered("abcd", 13, ""), Platform::RangeError);
  EXPECT_THROW(FormatByteSize(13), Platform::RangeError);
  EXPECT_THROW(FormatByteSize(-1), Platform::RangeError);
  EXPECT_EQ(FormatByteSize(5), 8);
}

TEST(ValueToNumber, IntegersTakeAllBytesAsOneNumber) {
  BigEndianData = false;
  EXPECT_EQ(ValueToNumber(Bytes({0x40, 0x06}), 3), 1600.0);
  EXPECT_EQ(ValueToNumber(Bytes({0xFF, 0xFF, 0xFF, 0xFF}), 9), -1.0);
  // Two shorts are not taken apart as in rendering: the four bytes form 0x00020001, which is 2 *
  // 65536 + 1.
  EXPECT_EQ(ValueToNumber(Bytes({1, 0, 2, 0}), 3), 131073.0);
  BigEndianData = true;
  EXPECT_EQ(ValueToNumber(Bytes({0x06, 0x40}), 3), 1600.0);
}

TEST(ValueToNumber, RationalsDivideAndAZeroDenominatorRaises) {
  BigEndianData = true;
  EXPECT_DOUBLE_EQ(ValueToNumber(Bytes({0, 0, 0, 28, 0, 0, 0, 10}), 5), 2.8);
  EXPECT_EQ(ValueToNumber(Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 3}), 10), -1.0 / 3.0);
  // Only the first rational counts.
  EXPECT_EQ(ValueToNumber(Bytes({0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 9, 0, 0, 0, 1}), 5), 0.5);
  // Rendering shows a zero denominator as text, but here it raises, even for 0/0, so a caller must
  // be ready for the error.
  EXPECT_THROW(ValueToNumber(Bytes({0, 0, 0, 40, 0, 0, 0, 0}), 5), Platform::DivisionError);
  EXPECT_THROW(ValueToNumber(std::string(8, '\0'), 10), Platform::DivisionError);
}

// Formats 0 and 13 quietly give zero here, although RenderValueText raises an error for both.
TEST(ValueToNumber, UnconvertedFormatsGiveZero) {
  EXPECT_EQ(ValueToNumber("1234", 2), 0.0);
  EXPECT_EQ(ValueToNumber("1234", 7), 0.0);
  EXPECT_EQ(ValueToNumber("1234", 0), 0.0);
  EXPECT_EQ(ValueToNumber("1234", 13), 0.0);
}

// IEEE values of the first component, in the data's byte order.
TEST(ValueToNumber, FloatAndDoubleFollowTheByteOrder) {
  BigEndianData = false;
  EXPECT_EQ(ValueToNumber(Bytes({0, 0, 0xC0, 0x3F}), 11), 1.5);
  EXPECT_EQ(ValueToNumber(Bytes({0, 0, 0, 0, 0, 0, 0xF8, 0x3F}), 12), 1.5);
  // The first four bytes are 0xC1200000, which is -10; the other four belong to a second component
  // and are ignored.
  EXPECT_EQ(ValueToNumber(Bytes({0, 0, 0x20, 0xC1, 1, 2, 3, 4}), 11), -10.0);
  BigEndianData = true;
  EXPECT_EQ(ValueToNumber(Bytes({0x3F, 0xC0, 0, 0}), 11), 1.5);
  EXPECT_EQ(ValueToNumber(Bytes({0x40, 0x09, 0x21, 0xFB, 0x54, 0x44, 0x2D, 0x18}), 12),
            3.141592653589793);
  // Shorter than one component.
  EXPECT_EQ(ValueToNumber(Bytes({0x3F, 0xC0, 0}), 11), 0.0);
  EXPECT_EQ(ValueToNumber(Bytes({0x40, 0x09, 0x21, 0xFB}), 12), 0.0);
}

TEST(PrintableText, CutsToFiftyAndMasksControlCharacters) {
  // PrintableText changes its argument in place, so the lambda works on its own copy and returns
  // that.
  const auto printable = [](std::string Text) {
    PrintableText(Text);
    return Text;
  };
  EXPECT_EQ(printable(std::string(60, 'x')), std::string(50, 'x'));
  // Codes below 0x20 each become one dot, so the length stays the same. The blank, 0x20, is the
  // first character kept.
  EXPECT_EQ(printable("a\tb\r\n\x1F "), "a.b... ");
  // The length is given because the text starts with a zero byte. 0x7F and the codes above it pass
  // unchanged.
  EXPECT_EQ(printable(std::string("\0\x7F\xB0\xFF", 4)), ".\x7F\xB0\xFF");
  EXPECT_EQ(printable(""), "");
  // In place from a position: what stands before it is left alone.
  std::string line = "Tag\t = " + std::string(60, '\n');
  // 7 is the length of "Tag\t = ". The fifty characters are counted from there, and the tab before
  // it is not masked.
  PrintableText(line, 7);
  EXPECT_EQ(line, "Tag\t = " + std::string(50, '.'));
}

struct RationalCase {
  const char* Name;
  std::string Text;
  double Expected;
  friend void PrintTo(const RationalCase& c, std::ostream* os) { *os << c.Name; }
};

class RationalTextTest : public testing::TestWithParam<RationalCase> {};

TEST_P(RationalTextTest, Reads) {
  EXPECT_EQ(RationalTextToFloat(GetParam().Text), GetParam().Expected);
}

// The whole text must be two signed 32-bit integers around one slash, with blanks allowed before a
// number. Anything else gives 0.0, as does a zero denominator, so the result can't tell a failed
// reading from a true zero. 2147483648 is one above the largest accepted value, while -2147483648
// still fits.
INSTANTIATE_TEST_SUITE_P(
    Rendering, RationalTextTest,
    testing::Values(RationalCase{"Simple", "3/2", 1.5}, RationalCase{"LeadingBlank", " 30/1", 30.0},
                    RationalCase{"Signs", "-3/+2", -1.5},
                    RationalCase{"BlankAfterSlash", "3/ 2", 1.5},
                    RationalCase{"ZeroDenominator", "1/0", 0.0}, RationalCase{"NoSlash", "15", 0.0},
                    RationalCase{"Empty", "", 0.0}, RationalCase{"NotANumber", "a/2", 0.0},
                    RationalCase{"TrailingText", "3/2x", 0.0},
                    RationalCase{"SignAlone", "-/2", 0.0},
                    RationalCase{"BeyondInt32", "2147483648/1", 0.0},
                    RationalCase{"MinInt32", "-2147483648/2", -1073741824.0},
                    RationalCase{"SecondSlash", "1/2/3", 0.0}),
    CaseName);

struct GpsCase {
  const char* Name;
  std::string Text;
  std::string Expected;
  friend void PrintTo(const GpsCase& c, std::ostream* os) { *os << c.Name; }
};

class GpsPositionTest : public testing::TestWithParam<GpsCase> {};
TEST_P(GpsPositionTest, Decodes) {
  EXPECT_EQ(DecodeGpsPosition(GetParam().Text), GetParam().Expected);
}

// The fraction of the minutes becomes seconds only if the seconds are zero: 3045/100 is 30.45, and
// 0.45 * 60 gives 27. With 12 seconds given, the minutes are just rounded to 30. A lone rational
// counts as the seconds. Halves go to the even neighbour: 2.5 to 2, 3.5 to 4 and 0.5 to 0.
INSTANTIATE_TEST_SUITE_P(
    Rendering, GpsPositionTest,
    testing::Values(GpsCase{"WholeValues", "51/1, 30/1, 12/1", "51 Degrees 30 Minutes 12 Seconds"},
                    GpsCase{"SecondsFromMinuteFraction", "51/1, 3045/100, 0/1",
                            "51 Degrees 30 Minutes 27 Seconds"},
                    GpsCase{"MinutesRoundedWhenSecondsGiven", "51/1, 3045/100, 12/1",
                            "51 Degrees 30 Minutes 12 Seconds"},
                    GpsCase{"OneRationalIsTheThird", "7/1", "0 Degrees 0 Minutes 7 Seconds"},
                    GpsCase{"HalvesToEven", "5/2, 7/2, 1/2", "2 Degrees 4 Minutes 0 Seconds"},
                    GpsCase{"Empty", "", "0 Degrees 0 Minutes 0 Seconds"}),
    CaseName);

TEST(Rendering, GpsTimeHasNoLeadingZeros) {
  EXPECT_EQ(DecodeGpsTime("14/1, 5/1, 30/1"), "14:5:30");
  // 59.5 seconds round to 60 and are not carried into the minutes.
  EXPECT_EQ(DecodeGpsTime("9/1, 0/1, 595/10"), "9:0:60");
  EXPECT_EQ(DecodeGpsTime("garbage"), "0:0:0");
}

// The user's separator, never the process locale, decides the decimal point.
TEST(Rendering, FormatFixedUsesTheUsersSeparatorWhateverTheLocale) {
  // The separator is a global that other tests share, so it is put back at the end.
  const std::string saved = DecimalSeparator;
  DecimalSeparator = ",";
  // 2.25 is exact in binary and thus a true tie, which goes to the even digit 2.
  EXPECT_EQ(FormatFixed(2.25, 1), "2,2");
  EXPECT_EQ(FormatFixed(2.35, 1), "2,4");  // 2.35 is stored just above 2.35
  // A negative value that rounds to zero keeps its minus sign.
  EXPECT_EQ(FormatFixed(-0.04, 1), "-0,0");
  EXPECT_EQ(FormatFixed(12.0, 0), "12");
  EXPECT_EQ(FormatFixed(0.5, 0), "0");
  EXPECT_EQ(FormatFixed(1.5, 0), "2");
  DecimalSeparator = ".";
  // setlocale returns null if the system lacks this locale; the check is then skipped. Where it
  // exists, its decimal comma must not reach the result.
  if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr) {
    EXPECT_EQ(FormatFixed(3.25, 1), "3.2");
    // The locale belongs to the whole process, so it is set back before other tests run.
    std::setlocale(LC_NUMERIC, "C");
  }
  // Large values are written out in full, never with an exponent, so the result can be far longer
  // than usual.
  EXPECT_EQ(FormatFixed(1e20, 1), "100000000000000000000.0");
  DecimalSeparator = saved;
}
