// SPDX-License-Identifier: GPL-3.0-or-later
// IPTC-IIM records on any bytes: the datasets' lengths, plain and extended, and the date and time
// they give. Each answer is empty, a day or a day and a time of the calendar.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "DateTime.h"
#include "IptcRecord.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, std::size_t Size) {
  const std::string date =
      ExifReader::IptcDate(std::string_view(reinterpret_cast<const char*>(Data), Size));
  if (date.empty())
    return 0;
  const Platform::TDateTimeParts parts{Platform::DigitsAt(date, 0, 4),
                                       Platform::DigitsAt(date, 5, 2),
                                       Platform::DigitsAt(date, 8, 2),
                                       date.size() == 19 ? Platform::DigitsAt(date, 11, 2) : 0,
                                       date.size() == 19 ? Platform::DigitsAt(date, 14, 2) : 0,
                                       date.size() == 19 ? Platform::DigitsAt(date, 17, 2) : 0};
  if ((date.size() != 10 && date.size() != 19) || !Platform::IsCalendarTime(parts))
    __builtin_trap();
  return 0;
}
