// SPDX-License-Identifier: GPL-3.0-or-later
// XMP packets on any bytes: expat with namespaces, the date elements and attributes, the date
// texts. Each answer is empty, a day or a day and a time of the calendar.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "DateTime.h"
#include "XmpPacket.h"

namespace {

bool IsExifDate(const std::string& Text) {
  if (Text.empty())
    return true;
  if (Text.size() != 10 && Text.size() != 19)
    return false;
  return Platform::IsCalendarDay(Platform::DigitsAt(Text, 0, 4), Platform::DigitsAt(Text, 5, 2),
                                 Platform::DigitsAt(Text, 8, 2)) &&
         (Text.size() == 10 || Platform::DigitsAt(Text, 11, 2) <= 23);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, std::size_t Size) {
  const std::string_view bytes(reinterpret_cast<const char*>(Data), Size);
  for (const std::string& date : ExifReader::XmpDates(bytes))
    if (!IsExifDate(date))
      __builtin_trap();
  // The same bytes as one date text.
  if (!IsExifDate(ExifReader::ExifDateOfXmp(bytes)))
    __builtin_trap();
  return 0;
}
