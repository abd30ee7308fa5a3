// SPDX-License-Identifier: GPL-3.0-or-later
#include "IntegerConversion.h"

#include <cstddef>
#include <string>

#include "Errors.h"

namespace Platform {
namespace {

// Turns a text into a 32-bit integer or finds that it is none. ParseInteger skips leading blanks,
// takes one prefix or sign, and then accepts nothing but digits, valued by HexDigitValue, to the
// end of the text. StrToInt admits hexadecimal and raises on failure; DecimalToInt hands the empty
// result on.
int HexDigitValue(char c) {
  if (c >= '0' && c <= '9')
    return c - '0';
  if (c >= 'a' && c <= 'f')
    return c - 'a' + 10;
  if (c >= 'A' && c <= 'F')
    return c - 'A' + 10;
  return -1;
}

// Both conversions; Hex admits the hexadecimal forms.
std::optional<int32_t> ParseInteger(std::string_view Text, bool Hex) {
  const std::size_t n = Text.size();
  std::size_t i = 0;
  while (i < n && Text[i] == ' ') ++i;

  bool negative = false;
  int base = 10;
  // A prefix and a sign exclude each other, so "-$10" and "$-1" both fail.
  if (Hex && i < n && (Text[i] == '$' || Text[i] == 'x' || Text[i] == 'X')) {
    base = 16;
    ++i;
  } else if (Hex && i + 1 < n && Text[i] == '0' && (Text[i + 1] == 'x' || Text[i + 1] == 'X')) {
    base = 16;
    i += 2;
  } else if (i < n && (Text[i] == '+' || Text[i] == '-')) {
    negative = Text[i] == '-';
    ++i;
  }

  // The magnitude is bounded by 2^31 (the negative end), so it never leaves 64 bits.
  const int64_t limit = negative ? int64_t{1} << 31 : (int64_t{1} << 31) - 1;
  int64_t magnitude = 0;
  const std::size_t firstDigit = i;
  for (; i < n; ++i) {
    const int digit = HexDigitValue(Text[i]);
    if (digit < 0 || digit >= base)
      return std::nullopt;
    magnitude = magnitude * base + digit;
    // "$FFFFFFFF" fails here instead of wrapping to -1, and 2147483648 passes only with a minus
    // sign.
    if (magnitude > limit)
      return std::nullopt;
  }
  // Refuses a text without digits, such as an empty one or a lone "-".
  if (i == firstDigit)
    return std::nullopt;
  return static_cast<int32_t>(negative ? -magnitude : magnitude);
}

}  // namespace

int32_t StrToInt(std::string_view Text) {
  if (const std::optional<int32_t> value = ParseInteger(Text, true))
    return *value;
  throw ConversionError(std::string(Text));
}

std::optional<int32_t> DecimalToInt(std::string_view Text) {
  return ParseInteger(Text, false);
}

}  // namespace Platform
