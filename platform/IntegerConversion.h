// SPDX-License-Identifier: GPL-3.0-or-later
// Text to integer: the rename run's conversion of the typed year and the pieces of a date text,
// and the whole numbers the reader finds in rendered value texts.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace Platform {

// Accepts leading blanks, then either an optional sign and decimal digits, or hexadecimal digits
// after "$", "x", "X", "0x" or "0X"; nothing may follow. The value must fit a signed 32-bit
// integer. Raises ConversionError holding the whole text otherwise.
int32_t StrToInt(std::string_view Text);

// The same without the hexadecimal forms, and nothing instead of an error: leading blanks, an
// optional sign, decimal digits, nothing after, within 32 bits.
std::optional<int32_t> DecimalToInt(std::string_view Text);

}  // namespace Platform
