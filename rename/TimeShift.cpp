// SPDX-License-Identifier: GPL-3.0-or-later
#include "TimeShift.h"

#include <cstdio>

#include "DateTime.h"

namespace Rename {
namespace {

constexpr int64_t SecondsPerDay = 24 * 60 * 60;
// Far beyond any camera's error, and small enough that no sum of the parts overflows.
constexpr int64_t MaxDays = 3'660'000;
constexpr int64_t MaxHours = 100'000;

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's civil calendar algorithm).
int64_t DaysFromCivil(int64_t Year, int Month, int Day) {
  Year -= Month <= 2 ? 1 : 0;
  const int64_t era = (Year >= 0 ? Year : Year - 399) / 400;
  const int64_t yearOfEra = Year - era * 400;
  const int64_t dayOfYear = (153 * (Month + (Month > 2 ? -3 : 9)) + 2) / 5 + Day - 1;
  const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146097 + dayOfEra - 719468;
}

void CivilFromDays(int64_t Days, int64_t& Year, int& Month, int& Day) {
  Days += 719468;
  const int64_t era = (Days >= 0 ? Days : Days - 146096) / 146097;
  const int64_t dayOfEra = Days - era * 146097;
  const int64_t yearOfEra =
      (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const int64_t monthIndex = (5 * dayOfYear + 2) / 153;
  Day = static_cast<int>(dayOfYear - (153 * monthIndex + 2) / 5 + 1);
  Month = static_cast<int>(monthIndex < 10 ? monthIndex + 3 : monthIndex - 9);
  Year = yearOfEra + era * 400 + (Month <= 2 ? 1 : 0);
}

// The digits at Pos, at least one and at most MaxDigits; Pos moves past them.
std::optional<int64_t> Number(std::string_view Text, std::size_t& Pos, std::size_t MaxDigits) {
  int64_t value = 0;
  std::size_t digits = 0;
  while (Pos < Text.size() && Text[Pos] >= '0' && Text[Pos] <= '9') {
    if (++digits > MaxDigits)
      return std::nullopt;
    value = value * 10 + (Text[Pos++] - '0');
  }
  return digits == 0 ? std::nullopt : std::optional(value);
}

// Two digits from 00 to 59 after a colon.
std::optional<int64_t> Sixty(std::string_view Text, std::size_t& Pos) {
  if (Pos >= Text.size() || Text[Pos] != ':')
    return std::nullopt;
  ++Pos;
  const std::size_t start = Pos;
  const auto value = Number(Text, Pos, 2);
  if (!value || Pos - start != 2 || *value > 59)
    return std::nullopt;
  return value;
}

}  // namespace

std::optional<int64_t> ParseShift(std::string_view Text) {
  while (!Text.empty() && Text.front() == ' ') Text.remove_prefix(1);
  while (!Text.empty() && Text.back() == ' ') Text.remove_suffix(1);
  std::size_t pos = 0;
  int sign = 1;
  if (pos < Text.size() && (Text[pos] == '+' || Text[pos] == '-'))
    sign = Text[pos++] == '-' ? -1 : 1;
  auto first = Number(Text, pos, 7);
  if (!first)
    return std::nullopt;
  int64_t days = 0;
  if (pos < Text.size() && Text[pos] == ' ') {
    days = *first;
    while (pos < Text.size() && Text[pos] == ' ') ++pos;
    first = Number(Text, pos, 6);
    if (!first || days > MaxDays)
      return std::nullopt;
  }
  const int64_t hours = *first;
  const auto minutes = Sixty(Text, pos);
  if (!minutes || hours > MaxHours)
    return std::nullopt;
  int64_t seconds = 0;
  if (pos < Text.size()) {
    const auto given = Sixty(Text, pos);
    if (!given || pos != Text.size())
      return std::nullopt;
    seconds = *given;
  }
  return sign * (days * SecondsPerDay + hours * 3600 + *minutes * 60 + seconds);
}

std::string ShiftText(int64_t Seconds) {
  const char sign = Seconds < 0 ? '-' : '+';
  // Never the most negative value: shifts come from calendar dates, far inside the range.
  const int64_t total = Seconds < 0 ? -Seconds : Seconds;
  const int64_t days = total / SecondsPerDay;
  const int64_t hours = total % SecondsPerDay / 3600;
  const int64_t minutes = total % 3600 / 60;
  const int64_t seconds = total % 60;
  char text[96];
  int length = days > 0
                   ? std::snprintf(text, sizeof text, "%c%lld %02lld:%02lld", sign,
                                   static_cast<long long>(days), static_cast<long long>(hours),
                                   static_cast<long long>(minutes))
                   : std::snprintf(text, sizeof text, "%c%lld:%02lld", sign,
                                   static_cast<long long>(hours), static_cast<long long>(minutes));
  if (seconds != 0)
    std::snprintf(text + length, sizeof text - static_cast<std::size_t>(length), ":%02lld",
                  static_cast<long long>(seconds));
  return text;
}

std::optional<TNameNumbers> ShiftedBy(const TNameNumbers& n, int64_t Seconds) {
  if (!Platform::IsCalendarTime({n.Year, n.Month, n.Day, n.Hour, n.Minute, n.Second, 0}))
    return std::nullopt;
  const int64_t at = DaysFromCivil(n.Year, n.Month, n.Day) * SecondsPerDay + n.Hour * 3600 +
                     n.Minute * 60 + n.Second + Seconds;
  const int64_t days = at >= 0 ? at / SecondsPerDay : (at - SecondsPerDay + 1) / SecondsPerDay;
  const int64_t inDay = at - days * SecondsPerDay;
  int64_t year = 0;
  int month = 0, day = 0;
  CivilFromDays(days, year, month, day);
  if (year < 1 || year > 9999)
    return std::nullopt;
  return TNameNumbers{static_cast<uint16_t>(year),
                      static_cast<uint16_t>(month),
                      static_cast<uint16_t>(day),
                      static_cast<uint16_t>(inDay / 3600),
                      static_cast<uint16_t>(inDay % 3600 / 60),
                      static_cast<uint16_t>(inDay % 60)};
}

}  // namespace Rename
