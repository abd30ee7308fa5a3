// SPDX-License-Identifier: GPL-3.0-or-later
#include "DateText.h"

#include <cstdio>

namespace ExifReader {

std::string ExifDateText(const Platform::TDateTimeParts& Parts) {
  char text[80];  // room for any int, as the compiler checks
  std::snprintf(text, sizeof text, "%04d:%02d:%02d %02d:%02d:%02d", Parts.Year, Parts.Month,
                Parts.Day, Parts.Hour, Parts.Minute, Parts.Second);
  return text;
}

}  // namespace ExifReader
