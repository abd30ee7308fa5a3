// SPDX-License-Identifier: GPL-3.0-or-later
// The shift of a camera's wrong clock: the texts it takes, the calendar it crosses, and the dates
// it leaves alone.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "Moment.h"
#include "NamedCase.h"
#include "NewNameRule.h"
#include "TimeShift.h"

namespace {

using Rename::ParseShift;
using Rename::ShiftedBy;
using Rename::TNameNumbers;

struct TShiftTextCase {
  const char* Name;
  const char* Text;
  std::optional<int64_t> Seconds;
  friend void PrintTo(const TShiftTextCase& c, std::ostream* os) { *os << c.Name; }
};

class ShiftTexts : public ::testing::TestWithParam<TShiftTextCase> {};

TEST_P(ShiftTexts, AreReadOrRefused) {
  EXPECT_EQ(ParseShift(GetParam().Text), GetParam().Seconds);
  // What is read is written back to the same shift.
  if (const auto seconds = ParseShift(GetParam().Text)) {
    EXPECT_EQ(ParseShift(Rename::ShiftText(*seconds)), seconds) << Rename::ShiftText(*seconds);
  }
}

constexpr int64_t Hour = 3600;

INSTANTIATE_TEST_SUITE_P(
    Texts, ShiftTexts,
    ::testing::Values(TShiftTextCase{"OneHourOn", "+1:00", Hour},
                      TShiftTextCase{"WithSeconds", "-0:03:20", -200},
                      TShiftTextCase{"SixHours", "+6:00", 6 * Hour},
                      TShiftTextCase{"SignForTheWholeShift", "-1 02:00", -26 * Hour},
                      TShiftTextCase{"DaysWithSeconds", "+2 00:00:01", 48 * Hour + 1},
                      TShiftTextCase{"NoSignIsForward", "1:30", 90 * 60},
                      TShiftTextCase{"ManyHours", "+36:00", 36 * Hour},
                      TShiftTextCase{"BlanksAround", "  -0:30 ", -30 * 60},
                      TShiftTextCase{"Zero", "+0:00", 0}, TShiftTextCase{"Empty", "", std::nullopt},
                      TShiftTextCase{"Blanks", "   ", std::nullopt},
                      TShiftTextCase{"HoursOnly", "+1", std::nullopt},
                      TShiftTextCase{"OneDigitMinutes", "+1:5", std::nullopt},
                      TShiftTextCase{"MinutesPast59", "+1:60", std::nullopt},
                      TShiftTextCase{"SecondsPast59", "+1:00:60", std::nullopt},
                      TShiftTextCase{"TwoSigns", "+-1:00", std::nullopt},
                      TShiftTextCase{"SignBeforeTheHours", "1 -02:00", std::nullopt},
                      TShiftTextCase{"Letters", "+1h", std::nullopt},
                      TShiftTextCase{"TrailingText", "+1:00 h", std::nullopt},
                      TShiftTextCase{"DaysAlone", "-1 ", std::nullopt},
                      TShiftTextCase{"Decimal", "+1.5:00", std::nullopt},
                      TShiftTextCase{"OverlongHours", "+1234567:00", std::nullopt}),
    CaseName);

struct TShiftCase {
  const char* Name;
  TNameNumbers From;
  int64_t Seconds;
  std::optional<TNameNumbers> To;
  friend void PrintTo(const TShiftCase& c, std::ostream* os) { *os << c.Name; }
};

class Shifts : public ::testing::TestWithParam<TShiftCase> {};

TEST_P(Shifts, CrossTheCalendar) {
  const auto shifted = ShiftedBy(GetParam().From, GetParam().Seconds);
  ASSERT_EQ(shifted.has_value(), GetParam().To.has_value());
  if (shifted) {
    EXPECT_EQ(Rename::FormatNewName(*shifted, "A"), Rename::FormatNewName(*GetParam().To, "A"));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Boundaries, Shifts,
    ::testing::Values(
        TShiftCase{
            "WithinTheDay", {2004, 7, 15, 18, 3, 9}, -200, TNameNumbers{2004, 7, 15, 17, 59, 49}},
        TShiftCase{
            "PastMidnight", {2004, 7, 15, 23, 30, 0}, Hour, TNameNumbers{2004, 7, 16, 0, 30, 0}},
        TShiftCase{"BackOverMidnight",
                   {2004, 7, 16, 0, 10, 0},
                   -Hour,
                   TNameNumbers{2004, 7, 15, 23, 10, 0}},
        TShiftCase{
            "MonthEnd", {2004, 4, 30, 22, 0, 0}, 6 * Hour, TNameNumbers{2004, 5, 1, 4, 0, 0}},
        TShiftCase{
            "IntoALeapDay", {2004, 2, 28, 23, 0, 0}, 2 * Hour, TNameNumbers{2004, 2, 29, 1, 0, 0}},
        TShiftCase{
            "PastALeapDay", {2004, 2, 29, 23, 0, 0}, 2 * Hour, TNameNumbers{2004, 3, 1, 1, 0, 0}},
        TShiftCase{"NoLeapDayIn1900",
                   {1900, 2, 28, 23, 0, 0},
                   2 * Hour,
                   TNameNumbers{1900, 3, 1, 1, 0, 0}},
        TShiftCase{
            "LeapDayIn2000", {2000, 2, 28, 23, 0, 0}, 2 * Hour, TNameNumbers{2000, 2, 29, 1, 0, 0}},
        TShiftCase{"YearEnd", {2004, 12, 31, 23, 59, 59}, 1, TNameNumbers{2005, 1, 1, 0, 0, 0}},
        TShiftCase{"BackOverTheYearEnd",
                   {2005, 1, 1, 1, 0, 0},
                   -26 * Hour,
                   TNameNumbers{2004, 12, 30, 23, 0, 0}},
        TShiftCase{"ManyDays",
                   {2004, 7, 15, 12, 0, 0},
                   400 * 24 * Hour,
                   TNameNumbers{2005, 8, 19, 12, 0, 0}},
        // An unset clock's date and others the calendar does not have stay as they stand.
        TShiftCase{"ZeroDate", {0, 0, 0, 0, 0, 0}, Hour, std::nullopt},
        TShiftCase{"MonthThirteen", {2004, 13, 1, 0, 0, 0}, Hour, std::nullopt},
        TShiftCase{"February30", {2004, 2, 30, 0, 0, 0}, Hour, std::nullopt},
        TShiftCase{"Hour24", {2004, 2, 3, 24, 0, 0}, Hour, std::nullopt},
        TShiftCase{"BeforeYearOne", {1, 1, 1, 0, 30, 0}, -Hour, std::nullopt}),
    CaseName);

// The shift moves only a date inside: a name's date and a file time keep theirs.
TEST(ShiftMode, MovesOnlyTheDateInside) {
  const Rename::TMode mode = Rename::ShiftMode("-1 02:00");
  Rename::TReading inside;
  inside.DateInside = true;
  inside.DateNumbers = {2004, 7, 16, 20, 0, 0};
  const Rename::TMoment shifted = Rename::MomentOf(inside, "a.jpg", mode);
  EXPECT_EQ(Rename::FormatNewName(shifted.Numbers, ""), "2004-07-15-18-00-00 ");
  EXPECT_FALSE(shifted.Unshifted);

  inside.DateNumbers = {2004, 13, 1, 10, 0, 0};
  const Rename::TMoment unset = Rename::MomentOf(inside, "a.jpg", mode);
  EXPECT_EQ(Rename::FormatNewName(unset.Numbers, ""), "2004-13-01-10-00-00 ");
  EXPECT_TRUE(unset.Unshifted);

  Rename::TReading named;  // no date inside, a file that was found
  named.Facts.Found = true;
  named.Facts.IsRegularFile = true;
  const Rename::TMoment byName = Rename::MomentOf(named, "IMG_20190614_101010.jpg", mode);
  EXPECT_EQ(byName.Source, Rename::TDateSource::Name);
  EXPECT_EQ(Rename::FormatNewName(byName.Numbers, ""), "2019-06-14-10-10-10 ");

  EXPECT_THROW(Rename::MomentOf(inside, "a.jpg", Rename::ShiftMode("soon")),
               Rename::ShiftTextError);
}

}  // namespace
