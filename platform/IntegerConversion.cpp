#include "IntegerConversion.h"

#include <cstddef>

#include "Errors.h"

namespace Platform {
namespace {

int HexDigitValue(char c) {
  if (c >= '0' && c <= '9')
    return c - '0';
  if (c >= 'a' && c <= 'f')
    return c - 'a' + 10;
  if (c >= 'A' && c <= 'F')
    return c - 'A' + 10;
  return -1;
}

}  // namespace

int32_t StrToInt(const std::string& Text) {
  const std::size_t n = Text.size();
  std::size_t i = 0;
  while (i < n && Text[i] == ' ') ++i;

  bool negative = false;
  int base = 10;
  if (i < n && Text[i] == '$') {
    base = 16;
    ++i;
  } else if (i < n && (Text[i] == 'x' || Text[i] == 'X')) {
    base = 16;
    ++i;
  } else if (i + 1 < n && Text[i] == '0' && (Text[i + 1] == 'x' || Text[i + 1] == 'X')) {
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
      throw ConversionError(Text);
    magnitude = magnitude * base + digit;
    if (magnitude > limit)
      throw ConversionError(Text);
  }
  if (i == firstDigit)
    throw ConversionError(Text);
  return static_cast<int32_t>(negative ? -magnitude : magnitude);
}

}  // namespace Platform
