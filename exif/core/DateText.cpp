// SPDX-License-Identifier: GPL-3.0-or-later
#include "DateText.h"

#include <algorithm>
#include <cstdio>

namespace ExifReader {

std::string ExifDateText(const Platform::TDateTimeParts& Parts) {
  char text[80];  // room for any int, as the compiler checks
  std::snprintf(text, sizeof text, "%04d:%02d:%02d %02d:%02d:%02d", Parts.Year, Parts.Month,
                Parts.Day, Parts.Hour, Parts.Minute, Parts.Second);
  return text;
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
