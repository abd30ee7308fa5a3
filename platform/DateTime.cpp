// SPDX-License-Identifier: GPL-3.0-or-later
#include "DateTime.h"

#include <cmath>

#include "Errors.h"

namespace Platform {
namespace {

constexpr int64_t MilliSecondsPerDay = 24LL * 60 * 60 * 1000;
// Day number (0001-01-01 being day 0, proleptic Gregorian) of 1899-12-30.
constexpr int64_t DaysBeforeEpoch = 693593;

bool IsLeapYear(int Year) {
  return Year % 4 == 0 && (Year % 100 != 0 || Year % 400 == 0);
}

// Month 1 to 12.
int DaysInMonth(int Year, int Month) {
  static constexpr int Days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return Month == 2 && IsLeapYear(Year) ? 29 : Days[Month - 1];
}

// Days since 0001-01-01 (day 0).
int64_t DayNumber(int year, int month, int day) {
  int64_t y = year - 1;
  int64_t days = y * 365 + y / 4 - y / 100 + y / 400;
  for (int m = 1; m < month; ++m) days += DaysInMonth(year, m);
  return days + day - 1;
}

}  // namespace

bool IsCalendarDay(int Year, int Month, int Day) {
  return Year >= 1 && Year <= 9999 && Month >= 1 && Month <= 12 && Day >= 1 &&
         Day <= DaysInMonth(Year, Month);
}

bool IsCalendarTime(const TDateTimeParts& p) {
  return IsCalendarDay(p.Year, p.Month, p.Day) && p.Hour >= 0 && p.Hour <= 23 && p.Minute >= 0 &&
         p.Minute <= 59 && p.Second >= 0 && p.Second <= 59 && p.MilliSecond >= 0 &&
         p.MilliSecond <= 999;
}

std::optional<TDateTimeParts> CalendarParts(std::time_t Time, bool Local) {
  std::tm tm{};
  if ((Local ? localtime_r(&Time, &tm) : gmtime_r(&Time, &tm)) == nullptr ||
      tm.tm_year + 1900 > 9999)
    return std::nullopt;
  TDateTimeParts parts;
  parts.Year = tm.tm_year + 1900;
  parts.Month = tm.tm_mon + 1;
  parts.Day = tm.tm_mday;
  parts.Hour = tm.tm_hour;
  parts.Minute = tm.tm_min;
  parts.Second = tm.tm_sec > 59 ? 59 : tm.tm_sec;
  return parts;
}

int DigitsAt(std::string_view Text, std::size_t Pos, std::size_t Count) {
  if (Pos > Text.size() || Count > Text.size() - Pos)
    return -1;
  int value = 0;
  for (char c : Text.substr(Pos, Count)) {
    if (c < '0' || c > '9')
      return -1;
    value = value * 10 + (c - '0');
  }
  return value;
}

int32_t DosDateTimeFromFileTime(std::time_t Time) {
  std::tm local{};
  if (localtime_r(&Time, &local) == nullptr)
    return NoDosDateTime;
  const int year = local.tm_year + 1900;
  if (year < 1980 || year > 2107)
    return NoDosDateTime;
  const uint32_t date =
      (uint32_t(year - 1980) << 9) | (uint32_t(local.tm_mon + 1) << 5) | uint32_t(local.tm_mday);
  // A leap second (tm_sec 60) packs as 58, like the file systems that store this format.
  const uint32_t seconds = local.tm_sec > 59 ? 59 : local.tm_sec;
  const uint32_t time =
      (uint32_t(local.tm_hour) << 11) | (uint32_t(local.tm_min) << 5) | (seconds / 2);
  return static_cast<int32_t>((date << 16) | time);
}

TDateTime DosDateTimeToDateTime(int32_t DosDateTime) {
  const auto packed = static_cast<uint32_t>(DosDateTime);
  const uint32_t date = packed >> 16, time = packed & 0xFFFF;
  TDateTimeParts parts;
  parts.Year = int(date >> 9) + 1980;
  parts.Month = int((date >> 5) & 15);
  parts.Day = int(date & 31);
  parts.Hour = int(time >> 11);
  parts.Minute = int((time >> 5) & 63);
  parts.Second = int(time & 31) * 2;
  return EncodeDateTime(parts);
}

TDateTime EncodeDateTime(const TDateTimeParts& p) {
  if (!IsCalendarTime(p))
    throw DateEncodingError();
  const double days = double(DayNumber(p.Year, p.Month, p.Day) - DaysBeforeEpoch);
  const double fraction =
      double(((p.Hour * 60 + p.Minute) * 60 + p.Second) * 1000 + p.MilliSecond) /
      double(MilliSecondsPerDay);
  // Before the epoch the fraction still counts forward from midnight: -1.25 is 1899-12-29 06:00.
  return days >= 0 ? days + fraction : days - fraction;
}

TDateTimeParts DecodeDateTime(TDateTime Value) {
  // Round to the millisecond so that a value made by EncodeDateTime decodes to the same parts.
  const double whole = std::trunc(Value);
  int64_t ms = std::llround(std::fabs(Value - whole) * double(MilliSecondsPerDay));
  int64_t day = int64_t(whole) + DaysBeforeEpoch;
  if (ms >= MilliSecondsPerDay) {
    ms -= MilliSecondsPerDay;
    day += Value >= 0 ? 1 : -1;
  }
  TDateTimeParts parts;
  // Civil date from a day count (days since 0001-01-01), year by 400-, 100-, 4- and 1-year cycles.
  int64_t d = day;
  int64_t y400 = d / 146097;
  d %= 146097;
  int64_t y100 = std::min<int64_t>(d / 36524, 3);
  d -= y100 * 36524;
  int64_t y4 = d / 1461;
  d %= 1461;
  int64_t y1 = std::min<int64_t>(d / 365, 3);
  d -= y1 * 365;
  parts.Year = int(y400 * 400 + y100 * 100 + y4 * 4 + y1 + 1);
  parts.Month = 1;
  while (d >= DaysInMonth(parts.Year, parts.Month)) {
    d -= DaysInMonth(parts.Year, parts.Month);
    ++parts.Month;
  }
  parts.Day = int(d + 1);
  parts.MilliSecond = int(ms % 1000);
  int64_t seconds = ms / 1000;
  parts.Second = int(seconds % 60);
  parts.Minute = int(seconds / 60 % 60);
  parts.Hour = int(seconds / 3600);
  return parts;
}

}  // namespace Platform
