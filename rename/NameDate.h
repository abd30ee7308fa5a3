// SPDX-License-Identifier: GPL-3.0-or-later
// The moment written in a file's name, for files that hold no date inside: messengers, screenshot
// tools and phones write it there (IMG-20190614-WA0007.jpg, Screenshot_20230105-214455.png).
#pragma once

#include <optional>
#include <string_view>

namespace Rename {

struct TTimeOfDay {
  int Hour = 0, Minute = 0, Second = 0;
  friend bool operator==(const TTimeOfDay&, const TTimeOfDay&) = default;
};

struct TNameDate {
  int Year = 0, Month = 0, Day = 0;
  std::optional<TTimeOfDay> Time;
  friend bool operator==(const TNameDate&, const TNameDate&) = default;
};

// The first date in Name, read left to right:
// - YYYYMMDD, or YYYY-MM-DD with one and the same of "-", "_" or "." between its parts; no digit
//   right before or after it; years 1900 to 2099 and a day of the calendar, else the scan goes on.
// - A time of day may follow it after "_", "-", "T", a blank, or a word of 1 to 4 ASCII letters
//   between single blanks (" at ", " um "): HHMMSS, whose further digits (milliseconds) are passed
//   over, or HH-MM-SS with one and the same of "-", "_" or "." and no digit after it. Hours 00 to
//   23, minutes and seconds 00 to 59; a date followed by anything else has no time.
// Names are bytes: only ASCII digits, separators and letters count, any other byte is text.
std::optional<TNameDate> NameDateOf(std::string_view Name);

}  // namespace Rename
