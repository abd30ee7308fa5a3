// SPDX-License-Identifier: GPL-3.0-or-later
// The date in a file's name on arbitrary names, and the new-name numbers made of it with
// arbitrary packed file times. Input: four bytes of the packed time (little-endian), the name.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "DateTime.h"
#include "NameDate.h"
#include "NewNameRule.h"

namespace {

void Check(bool Holds) {
  if (!Holds)
    std::abort();
}

// The date as a name writes it, with or without its time.
std::string Written(const Rename::TNameDate& d) {
  char text[64];
  if (d.Time)
    std::snprintf(text, sizeof text, "x%04d-%02d-%02d_%02d-%02d-%02d.jpg", d.Year, d.Month, d.Day,
                  d.Time->Hour, d.Time->Minute, d.Time->Second);
  else
    std::snprintf(text, sizeof text, "x%04d%02d%02d.jpg", d.Year, d.Month, d.Day);
  return text;
}

// Whether Name holds the date's digits in one of its written forms.
bool HoldsTheDate(std::string_view Name, const Rename::TNameDate& d) {
  char compact[16];
  std::snprintf(compact, sizeof compact, "%04d%02d%02d", d.Year, d.Month, d.Day);
  if (Name.find(compact) != std::string_view::npos)
    return true;
  for (char separator : {'-', '_', '.'}) {
    char separated[16];
    std::snprintf(separated, sizeof separated, "%04d%c%02d%c%02d", d.Year, separator, d.Month,
                  separator, d.Day);
    if (Name.find(separated) != std::string_view::npos)
      return true;
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, std::size_t Size) {
  int32_t packedTime = Platform::NoDosDateTime;
  if (Size >= 4) {
    packedTime = static_cast<int32_t>(uint32_t(Data[0]) | uint32_t(Data[1]) << 8 |
                                      uint32_t(Data[2]) << 16 | uint32_t(Data[3]) << 24);
    Data += 4;
    Size -= 4;
  }
  // A copy of exactly the name's bytes, so that a read past its end is caught.
  const std::string name(reinterpret_cast<const char*>(Data), Size);

  const std::optional<Rename::TNameDate> date = Rename::NameDateOf(name);
  // A letter before the name glues to no digit.
  Check(Rename::NameDateOf("x" + name) == date);
  if (!date)
    return 0;

  Check(date->Year >= 1900 && date->Year <= 2099 &&
        Platform::IsCalendarDay(date->Year, date->Month, date->Day));
  if (date->Time)
    Check(date->Time->Hour >= 0 && date->Time->Hour <= 23 && date->Time->Minute >= 0 &&
          date->Time->Minute <= 59 && date->Time->Second >= 0 && date->Time->Second <= 59);
  Check(HoldsTheDate(name, *date));
  Check(Rename::NameDateOf(Written(*date)) == date);

  const Rename::TNameNumbers n = Rename::NameNumbersFromNameDate(*date, packedTime);
  Check(n.Year == date->Year && n.Month == date->Month && n.Day == date->Day);
  if (date->Time) {
    Check(n.Hour == date->Time->Hour && n.Minute == date->Time->Minute &&
          n.Second == date->Time->Second);
  } else if (n.Hour != 0 || n.Minute != 0 || n.Second != 0) {
    // A time of day comes only from a file time of the same day.
    const Rename::TNameNumbers file = Rename::NameNumbersFromFileTime(packedTime);
    Check(file.Year == n.Year && file.Month == n.Month && file.Day == n.Day &&
          file.Hour == n.Hour && file.Minute == n.Minute && file.Second == n.Second);
  }
  return 0;
}
