// SPDX-License-Identifier: GPL-3.0-or-later
// Date-time values (days since 1899-12-30, the fraction being the time of day) and the MS-DOS
// packed date and time of file searches (years 1980 to 2107, seconds in steps of two).
#pragma once

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>

namespace Platform {

using TDateTime = double;

// The packed value of an unpackable time.
inline constexpr int32_t NoDosDateTime = -1;

struct TDateTimeParts {
  int Year = 0, Month = 0, Day = 0, Hour = 0, Minute = 0, Second = 0, MilliSecond = 0;
};

// Local time (TZ honoured) of a file-system time, packed; NoDosDateTime outside 1980 to 2107.
int32_t DosDateTimeFromFileTime(std::time_t Time);

// Raises DateEncodingError when the packed value is no valid date or time (NoDosDateTime included).
TDateTime DosDateTimeToDateTime(int32_t DosDateTime);

// Raises DateEncodingError for a date or time outside the calendar (IsCalendarTime).
TDateTime EncodeDateTime(const TDateTimeParts& Parts);
TDateTimeParts DecodeDateTime(TDateTime Value);

// True for a day of the calendar: years 1 to 9999, months 1 to 12, the month's days (February 29
// in the Gregorian leap years only).
bool IsCalendarDay(int Year, int Month, int Day);
// True for a calendar day at a time of day from 00:00:00.000 to 23:59:59.999.
bool IsCalendarTime(const TDateTimeParts& Parts);

// The calendar parts of a file-system time, in local time (TZ honoured) or in UTC; a counted leap
// second shows as the second before it. Nothing when the time cannot be converted or its year
// lies beyond 9999.
std::optional<TDateTimeParts> CalendarParts(std::time_t Time, bool Local);

// The Count digits at Pos of a date text as a number; -1 when any of them is missing or no digit.
int DigitsAt(std::string_view Text, std::size_t Pos, std::size_t Count);

}  // namespace Platform
