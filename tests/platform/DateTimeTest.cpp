// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "DateTime.h"
#include "Errors.h"
#include "FileTimes.h"

using namespace Platform;
using TestSupport::UtcTime;

namespace {}  // namespace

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

TEST(DateTime, CalendarDaysFollowTheLeapYears) {
  EXPECT_TRUE(IsCalendarDay(2024, 2, 29));
  EXPECT_FALSE(IsCalendarDay(2023, 2, 29));
  EXPECT_TRUE(IsCalendarDay(2000, 2, 29));
  EXPECT_FALSE(IsCalendarDay(1900, 2, 29));
  EXPECT_FALSE(IsCalendarDay(2004, 4, 31));
  EXPECT_FALSE(IsCalendarDay(2004, 1, 0));
  EXPECT_FALSE(IsCalendarDay(2004, 0, 1));
  EXPECT_FALSE(IsCalendarDay(2004, 13, 1));
  EXPECT_TRUE(IsCalendarDay(1, 1, 1));
  EXPECT_TRUE(IsCalendarDay(9999, 12, 31));
  EXPECT_FALSE(IsCalendarDay(0, 12, 31));
  EXPECT_FALSE(IsCalendarDay(10000, 1, 1));
}
