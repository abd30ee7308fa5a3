// SPDX-License-Identifier: GPL-3.0-or-later
#include "DateText.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <utility>

#include "Errors.h"
#include "IntegerConversion.h"
#include "TextPieces.h"

namespace ExifReader {

std::string ExifDateText(const Platform::TDateTimeParts& Parts) {
  char text[80];  // room for any int, as the compiler checks
  std::snprintf(text, sizeof text, "%04d:%02d:%02d %02d:%02d:%02d", Parts.Year, Parts.Month,
                Parts.Day, Parts.Hour, Parts.Minute, Parts.Second);
  return text;
}

bool NamesAFile(std::string_view DateText) {
  // Where each number starts and how long it is, from 1: year, month, day, hour, minute, second.
  static constexpr std::array<std::pair<int, int>, 6> Places = {
      {{1, 4}, {6, 2}, {9, 2}, {12, 2}, {15, 2}, {18, 2}}};
  std::array<int32_t, Places.size()> numbers{};
  try {
    for (std::size_t i = 0; i < Places.size(); ++i) {
      numbers[i] = Platform::StrToInt(Platform::Copy(DateText, Places[i].first, Places[i].second));
      if (numbers[i] < 0 || numbers[i] > 65535)
        return false;
    }
  } catch (const Platform::ConversionError&) {
    return false;
  }
  return numbers[0] != 0 && numbers[1] != 0 && numbers[2] != 0;
}

std::string_view NamingExifDate(const TImageInfo& Info) {
  for (const std::string_view text :
       {std::string_view(Info.DateTimeText), std::string_view(Info.DateTimeMainText),
        std::string_view(Info.DateTimeDigitizedText)})
    if (NamesAFile(text))
      return text;
  return {};
}

bool IsIsoZone(std::string_view Zone, bool HoursAlone) {
  if (Zone.empty() || Zone == "Z")
    return true;
  if (Zone[0] != '+' && Zone[0] != '-')
    return false;
  Zone.remove_prefix(1);
  const int hours = Platform::DigitsAt(Zone, 0, 2);
  int minutes = 0;
  if (Zone.size() == 5 && Zone[2] == ':')
    minutes = Platform::DigitsAt(Zone, 3, 2);
  else if (Zone.size() == 4)
    minutes = Platform::DigitsAt(Zone, 2, 2);
  else if (Zone.size() != 2 || !HoursAlone)
    return false;
  return hours >= 0 && hours <= 23 && minutes >= 0 && minutes <= 59;
}

bool IsIsoFractionAndZone(std::string_view Rest, bool HoursAlone) {
  if (Rest.starts_with('.')) {
    const std::size_t end = std::min(Rest.find_first_not_of("0123456789", 1), Rest.size());
    if (end == 1)
      return false;
    Rest.remove_prefix(end);
  }
  return IsIsoZone(Rest, HoursAlone);
}

}  // namespace ExifReader
