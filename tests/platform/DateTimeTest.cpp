// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "DateTime.h"
#include "Errors.h"
#include "FileTimes.h"
#include "NamedCase.h"

using namespace Platform;
using TestSupport::UtcTime;

namespace {

struct DayCase {
  const char* Name;
  int Year, Month, Day;
  bool IsDay;
  friend void PrintTo(const DayCase& c, std::ostream* os) { *os << c.Name; }
};

class CalendarDay : public ::testing::TestWithParam<DayCase> {};

TEST_P(CalendarDay, IsADayOfTheCalendar) {
  const DayCase& c = GetParam();
  EXPECT_EQ(IsCalendarDay(c.Year, c.Month, c.Day), c.IsDay);
  EXPECT_EQ(IsCalendarTime({c.Year, c.Month, c.Day, 23, 59, 59, 999}), c.IsDay);
}

INSTANTIATE_TEST_SUITE_P(
    Days, CalendarDay,
    ::testing::Values(
        DayCase{"FirstDay", 1, 1, 1, true}, DayCase{"LastDay", 9999, 12, 31, true},
        DayCase{"YearZero", 0, 12, 31, false}, DayCase{"YearAfterTheLast", 10000, 1, 1, false},
        DayCase{"MonthZero", 2004, 0, 1, false}, DayCase{"Month13", 2004, 13, 1, false},
        DayCase{"DayZero", 2004, 1, 0, false}, DayCase{"NegativeDay", 2004, 1, -1, false},
        DayCase{"ThirtyFirstOfJanuary", 2004, 1, 31, true},
        DayCase{"ThirtyFirstOfApril", 2004, 4, 31, false}, DayCase{"LeapDay", 2004, 2, 29, true},
        DayCase{"NoLeapDay", 2003, 2, 29, false}, DayCase{"CenturyNoLeapDay", 1900, 2, 29, false},
        DayCase{"FourCenturiesLeapDay", 2000, 2, 29, true},
        DayCase{"ThirtiethOfFebruary", 2000, 2, 30, false}),
    CaseName);

TEST(DateTime, CalendarTimeRunsFromMidnightToTheLastMillisecond) {
  EXPECT_TRUE(IsCalendarTime({2004, 7, 15, 0, 0, 0, 0}));
  for (const TDateTimeParts& p :
       {TDateTimeParts{2004, 7, 15, 24, 0, 0}, TDateTimeParts{2004, 7, 15, 23, 60, 0},
        TDateTimeParts{2004, 7, 15, 23, 59, 60}, TDateTimeParts{2004, 7, 15, 23, 59, 59, 1000},
        TDateTimeParts{2004, 7, 15, -1, 0, 0}, TDateTimeParts{2004, 7, 15, 0, -1, 0},
        TDateTimeParts{2004, 7, 15, 0, 0, -1}, TDateTimeParts{2004, 7, 15, 0, 0, 0, -1}})
    EXPECT_FALSE(IsCalendarTime(p))
        << p.Hour << ":" << p.Minute << ":" << p.Second << "." << p.MilliSecond;
}

}  // namespace

TEST(DateTime, KnownDatesEncodeToTheirDayNumbers) {
  EXPECT_EQ(EncodeDateTime({1899, 12, 30}), 0.0);
  EXPECT_EQ(EncodeDateTime({1900, 1, 1}), 2.0);
  EXPECT_EQ(EncodeDateTime({2004, 7, 15, 18, 0, 0}), 38183.75);
  EXPECT_EQ(EncodeDateTime({1899, 12, 29, 6, 0, 0}), -1.25);
}

TEST(DateTime, DecodeInvertsEncodeAcrossLeapYearsAndTimes) {
  for (TDateTimeParts p :
       {TDateTimeParts{2004, 2, 29, 23, 59, 58}, TDateTimeParts{2000, 12, 31, 0, 0, 0},
        TDateTimeParts{1980, 1, 1, 0, 0, 0}, TDateTimeParts{2107, 12, 31, 12, 30, 2},
        TDateTimeParts{1, 1, 1, 0, 0, 0}, TDateTimeParts{9999, 12, 31, 23, 59, 59}}) {
    TDateTimeParts back = DecodeDateTime(EncodeDateTime(p));
    EXPECT_EQ(back.Year, p.Year);
    EXPECT_EQ(back.Month, p.Month);
    EXPECT_EQ(back.Day, p.Day);
    EXPECT_EQ(back.Hour, p.Hour);
    EXPECT_EQ(back.Minute, p.Minute);
    EXPECT_EQ(back.Second, p.Second);
  }
}

TEST(DateTime, InvalidDatesRaiseTheDateEncodingError) {
  EXPECT_THROW(EncodeDateTime({2003, 2, 29}), DateEncodingError);
  EXPECT_THROW(EncodeDateTime({2004, 13, 1}), DateEncodingError);
  EXPECT_THROW(EncodeDateTime({2004, 1, 1, 24, 0, 0}), DateEncodingError);
  EXPECT_THROW(DosDateTimeToDateTime(NoDosDateTime), DateEncodingError);
}

// Tests run with TZ=UTC; the packed time keeps only even seconds.
TEST(DateTime, FileTimesPackIntoTheDosRangeWithEvenSeconds) {
  const int32_t packed = DosDateTimeFromFileTime(UtcTime(2004, 7, 15, 18, 3, 9));
  TDateTimeParts p = DecodeDateTime(DosDateTimeToDateTime(packed));
  EXPECT_EQ(p.Year, 2004);
  EXPECT_EQ(p.Month, 7);
  EXPECT_EQ(p.Day, 15);
  EXPECT_EQ(p.Hour, 18);
  EXPECT_EQ(p.Minute, 3);
  EXPECT_EQ(p.Second, 8);

  EXPECT_NE(DosDateTimeFromFileTime(UtcTime(2107, 12, 31, 23, 59, 59)), NoDosDateTime);
  EXPECT_EQ(DosDateTimeFromFileTime(UtcTime(1979, 12, 31, 23, 59, 59)), NoDosDateTime);
  EXPECT_EQ(DosDateTimeFromFileTime(UtcTime(2108, 1, 1, 0, 0, 0)), NoDosDateTime);
}
