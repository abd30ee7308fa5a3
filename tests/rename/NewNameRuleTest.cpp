// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "DateTime.h"
#include "Errors.h"
#include "NameDate.h"
#include "NamedCase.h"
#include "NewNameRule.h"

using namespace Rename;

namespace {

// --- The suffix: twelve characters, never half of one ---

struct SuffixCase {
  const char* Name;
  std::string OldName, Suffix;
  friend void PrintTo(const SuffixCase& c, std::ostream* os) { *os << c.Name; }
};

class Suffix : public testing::TestWithParam<SuffixCase> {};

TEST_P(Suffix, IsTheLastTwelveCharactersUpperCased) {
  EXPECT_EQ(NewNameSuffix(GetParam().OldName), GetParam().Suffix);
}

INSTANTIATE_TEST_SUITE_P(
    Names, Suffix,
    testing::Values(
        SuffixCase{"Empty", "", ""}, SuffixCase{"Short", "a.jpg", "A.JPG"},
        SuffixCase{"Twelve", "dscn0042.jpg", "DSCN0042.JPG"},
        SuffixCase{"Long", "holiday_img_0042.jpg", "IMG_0042.JPG"},
        // The cut falls just before the two bytes of the umlaut, which the twelve include.
        SuffixCase{"UmlautAtTheCut",
                   "x\xC3\xA4"
                   "bcdefgh.jpg",
                   "\xC3\x84"
                   "BCDEFGH.JPG"},
        SuffixCase{"UmlautJustOutside",
                   "\xC3\xA4"
                   "xbcdefgh.jpg",
                   "XBCDEFGH.JPG"},
        // ß has no upper-case letter of its own, so it stays and the count is kept.
        SuffixCase{"SharpS",
                   "\xC3\xA4\xC3\xB6\xC3\xBC_\xC3\x9F"
                   "foto.jpg",
                   "\xC3\x96\xC3\x9C_\xC3\x9F"
                   "FOTO.JPG"},
        SuffixCase{"Accents", "caf\xC3\xA9.jpg", "CAF\xC3\x89.JPG"},
        SuffixCase{"Greek", "\xCE\xB1\xCE\xB2\xCE\xB3.jpg", "\xCE\x91\xCE\x92\xCE\x93.JPG"},
        // Three- and four-byte characters without case count as one each.
        SuffixCase{"EuroAndEmoji",
                   "za\xF0\x9F\x98\x80"
                   "bc\xE2\x82\xAC"
                   "def.jpg",
                   "A\xF0\x9F\x98\x80"
                   "BC\xE2\x82\xAC"
                   "DEF.JPG"},
        // Dotless i upper-cases to a one-byte I: fewer bytes, as many characters.
        SuffixCase{"DotlessI", "\xC4\xB1.jpg", "I.JPG"},
        // Windows-1252 bytes of an old camera name: each is one character and stays as it is.
        SuffixCase{"Latin1Bytes",
                   "0123\xE4\xF6\xFC"
                   "abcd.jpg",
                   "3\xE4\xF6\xFC"
                   "ABCD.JPG"},
        SuffixCase{"InvalidLead",
                   "\xFF"
                   "foto\xE4.jpg",
                   "\xFF"
                   "FOTO\xE4.JPG"},
        SuffixCase{"CutShortAtTheEnd", "abc\xE2\x82", "ABC\xE2\x82"},
        SuffixCase{"Overlong", "\xC0\xAFx", "\xC0\xAFX"},
        SuffixCase{"EncodedSurrogate", "x\xED\xA0\x80", "X\xED\xA0\x80"}),
    CaseName);

// A name that begins as the rule's own: the twelve come from what follows the date, so a rest
// shorter than twelve is kept whole and one of twelve or more ends as it always did.
INSTANTIATE_TEST_SUITE_P(
    MadeNames, Suffix,
    testing::Values(
        SuffixCase{"ShortRest", "2004-07-15-18-03-09 A.JPG", "A.JPG"},
        SuffixCase{"LowerCaseRest", "2004-07-15-18-03-09 a.jpg", "A.JPG"},
        SuffixCase{"RestOfEleven", "2004-07-15-18-03-09 DSCN042.JPG", "DSCN042.JPG"},
        SuffixCase{"RestOfTwelve", "2004-07-15-18-03-09 DSCN0042.JPG", "DSCN0042.JPG"},
        SuffixCase{"LongRest", "2004-07-15-18-03-09 holiday_img_0042.jpg", "IMG_0042.JPG"},
        SuffixCase{"UmlautInTheRest", "2004-07-15-18-03-09 k\xC3\xA4se.jpg",
                   "K\xC3\x84"
                   "SE.JPG"},
        // Nothing after the blank: the end stays empty rather than taking the date's numbers.
        SuffixCase{"EmptyRest", "2008-05-30-15-56-01 ", ""},
        // The rule writes any six numbers it reads, so the shape alone counts.
        SuffixCase{"NoCalendarDate", "2004-13-45-99-99-99 A.JPG", "A.JPG"},
        SuffixCase{"ZeroDate", "0000-00-00-00-00-00 A.JPG", "A.JPG"},
        // Only the first beginning is taken off: what follows it is twelve characters or more.
        SuffixCase{"TwoBeginnings", "2004-07-15-18-03-09 2004-07-15-18-03-09 A.JPG",
                   "-03-09 A.JPG"},
        SuffixCase{"DateInAShortRest", "2004-07-15-18-03-09 2004-07-15", "2004-07-15"},
        // Not the rule's shape: the whole name's end, as for any other name.
        SuffixCase{"NoBlank", "2004-07-15-18-03-09A.JPG", "8-03-09A.JPG"},
        SuffixCase{"OtherSeparator", "2004_07_15-18-03-09 A.JPG", "-03-09 A.JPG"},
        SuffixCase{"LetterForADigit", "2004-07-15-18-03-0x A.JPG", "-03-0X A.JPG"},
        SuffixCase{"FiveDigitYear", "12345-07-15-18-03-09 A.JPG", "-03-09 A.JPG"},
        SuffixCase{"BlankFirst", " 2004-07-15-18-03-09 A.JPG", "-03-09 A.JPG"}),
    CaseName);

// Whatever the first run made, a second one by the same moment makes it again, and one by
// another moment changes the date alone.
TEST(SuffixOfANameMade, StaysThroughASecondRun) {
  const TNameNumbers july{2004, 7, 15, 18, 3, 9};
  const TNameNumbers shifted{2005, 13, 1, 0, 0, 0};
  for (const std::string& oldName :
       {std::string("a.jpg"), std::string("dscn042.jpg"), std::string("dscn0042.jpg"),
        std::string("holiday_img_0042.jpg"), std::string("\xC3\xA4\xC3\xB6\xC3\xBC_\xC3\x9F.jpg"),
        std::string("\xFF"
                    "foto\xE4.jpg"),
        std::string("abc\xE2\x82"), std::string("\xC4\xB1.jpg"), std::string("20190614.gz"),
        std::string("2004-07-15-18-03-09 a.jpg")}) {
    const std::string first = FormatNewName(july, NewNameSuffix(oldName));
    EXPECT_EQ(FormatNewName(july, NewNameSuffix(first)), first) << oldName;
    EXPECT_EQ(FormatNewName(shifted, NewNameSuffix(first)),
              FormatNewName(shifted, NewNameSuffix(oldName)))
        << oldName;
  }
}

// --- The numbers of a date text, and the whole name ---

struct NameCase {
  const char* Name;
  std::string OldName, DateText, YearText, NewName;
  friend void PrintTo(const NameCase& c, std::ostream* os) { *os << c.Name; }
};

class NewName : public testing::TestWithParam<NameCase> {};

TEST_P(NewName, IsBuiltFromTheDateTextAndTheSuffix) {
  const NameCase& c = GetParam();
  EXPECT_EQ(
      FormatNewName(NameNumbersFromDateText(c.DateText, c.YearText), NewNameSuffix(c.OldName)),
      c.NewName);
}

const std::string July = "2004:07:15 18:03:09";

INSTANTIATE_TEST_SUITE_P(
    Names, NewName,
    testing::Values(
        NameCase{"ShortName", "a.jpg", July, "", "2004-07-15-18-03-09 A.JPG"},
        NameCase{"TwelveCharacters", "dscn0042.jpg", July, "", "2004-07-15-18-03-09 DSCN0042.JPG"},
        NameCase{"LongName", "holiday_img_0042.jpg", July, "", "2004-07-15-18-03-09 IMG_0042.JPG"},
        // A second rename keeps a short name's end as it keeps a long one's.
        NameCase{"SecondRenameShort", "2004-07-15-18-03-09 A.JPG", July, "",
                 "2004-07-15-18-03-09 A.JPG"},
        NameCase{"SecondRenameSame", "2004-07-15-18-03-09 DSCN0042.JPG", July, "",
                 "2004-07-15-18-03-09 DSCN0042.JPG"},
        NameCase{"SecondRenameTypedYear", "2004-07-15-18-03-09 A.JPG", July, "2005",
                 "2005-07-15-18-03-09 A.JPG"},
        NameCase{"TypedYear", "a.jpg", July, "2005", "2005-07-15-18-03-09 A.JPG"},
        NameCase{"TypedYearFive", "a.jpg", July, "5", "0005-07-15-18-03-09 A.JPG"},
        NameCase{"TypedYearFiveDigits", "a.jpg", July, "12345", "12345-07-15-18-03-09 A.JPG"},
        NameCase{"TypedYearLargest", "a.jpg", July, "65535", "65535-07-15-18-03-09 A.JPG"},
        NameCase{"TypedYearLeadingBlank", "a.jpg", July, " 2005", "2005-07-15-18-03-09 A.JPG"},
        NameCase{"TypedYearHex", "a.jpg", July, "$7D5", "2005-07-15-18-03-09 A.JPG"},
        // The typed year is used even where the text's own year is no number.
        NameCase{"TypedYearOverBadYear", "a.jpg", "abcd:07:15 18:03:09", "2005",
                 "2005-07-15-18-03-09 A.JPG"},
        NameCase{"SeparatorsIgnored", "a.jpg", "2004-07-15T18.03.09", "",
                 "2004-07-15-18-03-09 A.JPG"},
        NameCase{"ZeroDate", "a.jpg", "0000:00:00 00:00:00", "", "0000-00-00-00-00-00 A.JPG"},
        // Nothing checks the calendar.
        NameCase{"NoCalendarCheck", "a.jpg", "2004:13:00 25:61:99", "",
                 "2004-13-00-25-61-99 A.JPG"},
        // The second's piece is cut at the end of an eighteen-character text.
        NameCase{"SecondCutShort", "a.jpg", "2004:07:15 18:03:9", "", "2004-07-15-18-03-09 A.JPG"},
        NameCase{"TextGoesOn", "a.jpg", "2004:07:15 18:03:0912", "", "2004-07-15-18-03-09 A.JPG"},
        // "x" starts a hexadecimal number, so this piece is the number 9.
        NameCase{"PieceWithHexPrefix", "a.jpg", "2004:07:15 18:03:x9", "",
                 "2004-07-15-18-03-09 A.JPG"},
        NameCase{"BlankBeforeDigit", "a.jpg", "2004: 7: 5  8:03:09", "",
                 "2004-07-05-08-03-09 A.JPG"}),
    CaseName);

// --- Texts that stop the run ---

struct FailCase {
  const char* Name;
  std::string DateText, YearText;
  // The conversion message's text, or empty for the range error.
  const char* Refused;
  friend void PrintTo(const FailCase& c, std::ostream* os) { *os << c.Name; }
};

class NameNumbersFail : public testing::TestWithParam<FailCase> {};

TEST_P(NameNumbersFail, WithTheFirstFailureInTheOrderOfTheNumbers) {
  const FailCase& c = GetParam();
  try {
    NameNumbersFromDateText(c.DateText, c.YearText);
    ADD_FAILURE() << "no error";
  } catch (const Platform::ConversionError& e) {
    ASSERT_NE(c.Refused, nullptr) << e.what();
    EXPECT_EQ(e.Text(), c.Refused);
  } catch (const Platform::RangeError& e) {
    EXPECT_EQ(c.Refused, nullptr);
    EXPECT_STREQ(e.what(), "range check error");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, NameNumbersFail,
    testing::Values(
        // A reading without a date tag leaves the text empty.
        FailCase{"EmptyDateText", "", "", ""},
        // Ten characters: year, month and day are there, the hour's piece is empty.
        FailCase{"DateWithoutTime", "2004:07:15", "", ""},
        FailCase{"BlanksForDigits", "    :  :     :  :  ", "", "    "},
        FailCase{"BlanksForDigitsTypedYear", "    :  :     :  :  ", "2005", "  "},
        FailCase{"TypedYearTrailingBlank", July, "2005 ", "2005 "},
        FailCase{"TypedYearWord", July, "zwei", "zwei"},
        FailCase{"TypedYearAboveRange", July, "65536", nullptr},
        FailCase{"TypedYearNegative", July, "-1", nullptr},
        FailCase{"NegativeMonth", "2004:-1:15 18:03:09", "", nullptr},
        // The year is converted and checked before the month is looked at.
        FailCase{"YearRangeBeforeMonth", "2004:ab:15 18:03:09", "70000", nullptr},
        FailCase{"MonthBeforeDay", "2004:ab:cd 18:03:09", "", "ab"},
        FailCase{"SecondLast", "2004:07:15 18:03:9a", "", "9a"},
        FailCase{"DegreeByte", "2004:07:15 18:03:0\xB0", "", "0\xB0"}),
    CaseName);

// --- The file-time branch ---

int32_t Pack(int year, int month, int day, int hour, int minute, int second) {
  const uint32_t date = uint32_t(year - 1980) << 9 | uint32_t(month) << 5 | uint32_t(day);
  const uint32_t time = uint32_t(hour) << 11 | uint32_t(minute) << 5 | uint32_t(second / 2);
  return static_cast<int32_t>(date << 16 | time);
}

TEST(NameNumbersFromFileTime, SplitsThePackedTime) {
  const TNameNumbers n = NameNumbersFromFileTime(Pack(2107, 12, 31, 23, 59, 58));
  EXPECT_EQ(FormatNewName(n, "A.JPG"), "2107-12-31-23-59-58 A.JPG");
  EXPECT_EQ(FormatNewName(NameNumbersFromFileTime(Pack(1980, 1, 1, 0, 0, 0)), "A.JPG"),
            "1980-01-01-00-00-00 A.JPG");
}

// A missing file or one outside 1980 to 2107 has no packed time; a broken value is no date.
TEST(NameNumbersFromFileTime, RaisesTheDateEncodingErrorWithoutAValidTime) {
  EXPECT_THROW(NameNumbersFromFileTime(Platform::NoDosDateTime), Platform::DateEncodingError);
  EXPECT_THROW(NameNumbersFromFileTime(Pack(2004, 0, 15, 18, 3, 8)), Platform::DateEncodingError);
  EXPECT_THROW(NameNumbersFromFileTime(Pack(2004, 2, 30, 18, 3, 8)), Platform::DateEncodingError);
  try {
    NameNumbersFromFileTime(Platform::NoDosDateTime);
  } catch (const Platform::DateEncodingError& e) {
    EXPECT_STREQ(e.what(), "invalid argument for date encoding");
  }
}

// --- A date read from the name ---

struct NameDateCase {
  const char* Name;
  Rename::TNameDate Date;
  int32_t FileTime;
  std::string NewName;
  friend void PrintTo(const NameDateCase& c, std::ostream* os) { *os << c.Name; }
};

class NameDateNumbers : public testing::TestWithParam<NameDateCase> {};

TEST_P(NameDateNumbers, TakeTheFileTimeOfDayOnlyOnTheSameDay) {
  const NameDateCase& c = GetParam();
  EXPECT_EQ(FormatNewName(NameNumbersFromNameDate(c.Date, c.FileTime), "A.JPG"), c.NewName);
}

const Rename::TNameDate June14{2019, 6, 14, std::nullopt};

INSTANTIATE_TEST_SUITE_P(
    Dates, NameDateNumbers,
    testing::Values(
        NameDateCase{"OwnTimeBeatsTheFileTime",
                     {2019, 6, 14, Rename::TTimeOfDay{8, 5, 33}},
                     Pack(2019, 6, 14, 18, 40, 10),
                     "2019-06-14-08-05-33 A.JPG"},
        NameDateCase{"SameDay", June14, Pack(2019, 6, 14, 18, 40, 10), "2019-06-14-18-40-10 A.JPG"},
        NameDateCase{"SameDayOddSecond", June14, Pack(2019, 6, 14, 18, 40, 11),
                     "2019-06-14-18-40-10 A.JPG"},
        NameDateCase{"LaterCopy", June14, Pack(2024, 3, 2, 18, 40, 10),
                     "2019-06-14-00-00-00 A.JPG"},
        // Same month and day, another year; same year and day, another month; same year and
        // month, another day.
        NameDateCase{"OtherYear", June14, Pack(2020, 6, 14, 18, 40, 10),
                     "2019-06-14-00-00-00 A.JPG"},
        NameDateCase{"OtherMonth", June14, Pack(2019, 7, 14, 18, 40, 10),
                     "2019-06-14-00-00-00 A.JPG"},
        NameDateCase{"OtherDay", June14, Pack(2019, 6, 15, 18, 40, 10),
                     "2019-06-14-00-00-00 A.JPG"},
        NameDateCase{"NoFileTime", June14, Platform::NoDosDateTime, "2019-06-14-00-00-00 A.JPG"},
        NameDateCase{"BrokenFileTime", June14, Pack(2019, 6, 14, 25, 0, 0),
                     "2019-06-14-00-00-00 A.JPG"},
        NameDateCase{"BeforeThePackedRange",
                     {1965, 12, 31, std::nullopt},
                     Platform::NoDosDateTime,
                     "1965-12-31-00-00-00 A.JPG"}),
    CaseName);

}  // namespace
