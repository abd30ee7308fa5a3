// SPDX-License-Identifier: GPL-3.0-or-later
// A camera's wrong clock: a signed shift ("+1:00", "-0:03:20", "-1 02:00") that moves the date
// inside a file by plain clock arithmetic.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "Errors.h"
#include "NewNameRule.h"

namespace Rename {

// A text that is no shift, refused before any file is touched.
class ShiftTextError : public Platform::KalvoError {
 public:
  explicit ShiftTextError(const std::string& Text)
      : KalvoError("'" + Text + "' is not a valid time shift"), text_(Text) {}
  const std::string& Text() const { return text_; }

 private:
  std::string text_;
};

// The seconds of "[+|-][DAYS ]HOURS:MM[:SS]": the sign holds for the whole shift, so "-1 02:00" is
// 26 hours back; blanks around the text are allowed. Nothing for any other text, the empty one
// included.
std::optional<int64_t> ParseShift(std::string_view Text);

// The text ParseShift reads back: "+1:00", "-0:03:20", "-1 02:00"; seconds only where there are
// some, days where the shift is a day or more.
std::string ShiftText(int64_t Seconds);

// The moment Seconds later, across midnight, month ends, leap days and year ends; nothing where
// Numbers is no time the calendar has, or where the result would leave the years 1 to 9999.
std::optional<TNameNumbers> ShiftedBy(const TNameNumbers& Numbers, int64_t Seconds);

}  // namespace Rename
