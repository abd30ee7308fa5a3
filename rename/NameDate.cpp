// SPDX-License-Identifier: GPL-3.0-or-later
#include "NameDate.h"

#include <cstddef>

#include "DateTime.h"

namespace Rename {
namespace {

bool IsDigitAt(std::string_view Text, std::size_t Pos) {
  return Pos < Text.size() && Text[Pos] >= '0' && Text[Pos] <= '9';
}

bool IsPartSeparator(char c) {
  return c == '-' || c == '_' || c == '.';
}

bool IsAsciiLetter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// The time of day that starts at Pos, right after the separator that follows a date.
std::optional<TTimeOfDay> TimeAt(std::string_view Text, std::size_t Pos) {
  TTimeOfDay time;
  if (Platform::DigitsAt(Text, Pos, 6) >= 0) {
    time = {Platform::DigitsAt(Text, Pos, 2), Platform::DigitsAt(Text, Pos + 2, 2),
            Platform::DigitsAt(Text, Pos + 4, 2)};
  } else {
    if (Pos + 8 > Text.size() || !IsPartSeparator(Text[Pos + 2]) ||
        Text[Pos + 5] != Text[Pos + 2] || IsDigitAt(Text, Pos + 8))
      return std::nullopt;
    time = {Platform::DigitsAt(Text, Pos, 2), Platform::DigitsAt(Text, Pos + 3, 2),
            Platform::DigitsAt(Text, Pos + 6, 2)};
    if (time.Hour < 0 || time.Minute < 0 || time.Second < 0)
      return std::nullopt;
  }
  if (time.Hour > 23 || time.Minute > 59 || time.Second > 59)
    return std::nullopt;
  return time;
}

// The time after a date that ends at Pos.
std::optional<TTimeOfDay> TimeAfter(std::string_view Text, std::size_t Pos) {
  if (Pos >= Text.size())
    return std::nullopt;
  const char separator = Text[Pos];
  if (separator == '_' || separator == '-' || separator == 'T' || separator == ' ')
    if (const auto time = TimeAt(Text, Pos + 1))
      return time;
  if (separator != ' ')
    return std::nullopt;
  std::size_t wordEnd = Pos + 1;
  while (wordEnd < Text.size() && IsAsciiLetter(Text[wordEnd])) ++wordEnd;
  const std::size_t letters = wordEnd - (Pos + 1);
  if (letters < 1 || letters > 4 || wordEnd >= Text.size() || Text[wordEnd] != ' ')
    return std::nullopt;
  return TimeAt(Text, wordEnd + 1);
}

// The date that starts at Pos, the first digit of a run of digits; its end goes to End.
std::optional<TNameDate> DateAt(std::string_view Text, std::size_t Pos, std::size_t& End) {
  TNameDate date;
  if ((date.Year = Platform::DigitsAt(Text, Pos, 4)) < 0)
    return std::nullopt;
  if (Platform::DigitsAt(Text, Pos, 8) >= 0) {
    date.Month = Platform::DigitsAt(Text, Pos + 4, 2);
    date.Day = Platform::DigitsAt(Text, Pos + 6, 2);
    End = Pos + 8;
  } else {
    if (Pos + 10 > Text.size() || !IsPartSeparator(Text[Pos + 4]) || Text[Pos + 7] != Text[Pos + 4])
      return std::nullopt;
    date.Month = Platform::DigitsAt(Text, Pos + 5, 2);
    date.Day = Platform::DigitsAt(Text, Pos + 8, 2);
    End = Pos + 10;
  }
  if (IsDigitAt(Text, End) || date.Year < 1900 || date.Year > 2099 ||
      !Platform::IsCalendarDay(date.Year, date.Month, date.Day))
    return std::nullopt;
  return date;
}

}  // namespace

std::optional<TNameDate> NameDateOf(std::string_view Name) {
  for (std::size_t pos = 0; pos < Name.size(); ++pos) {
    if (!IsDigitAt(Name, pos) || (pos > 0 && IsDigitAt(Name, pos - 1)))
      continue;
    std::size_t end;
    if (auto date = DateAt(Name, pos, end)) {
      date->Time = TimeAfter(Name, end);
      return date;
    }
  }
  return std::nullopt;
}

}  // namespace Rename
