// SPDX-License-Identifier: GPL-3.0-or-later
// Camcorders write their clock's date and time as binary-coded decimal, two digits a byte.
#pragma once

#include <cstdint>

namespace ExifReader {

// The two decimal digits of Value; -1 where a nibble is beyond 9 (0xFF marks a field unset).
constexpr int BcdDigits(uint8_t Value) {
  const int high = Value >> 4, low = Value & 0x0F;
  return high > 9 || low > 9 ? -1 : high * 10 + low;
}

}  // namespace ExifReader
