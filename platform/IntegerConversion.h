// Text to integer, as the rename run converts the typed year and the pieces of a date text.
#pragma once

#include <cstdint>
#include <string>

namespace Platform {

// Accepts leading blanks, then either an optional sign and decimal digits, or hexadecimal digits
// after "$", "x", "X", "0x" or "0X"; nothing may follow. The value must fit a signed 32-bit
// integer. Raises ConversionError holding the whole text otherwise.
int32_t StrToInt(const std::string& Text);

}  // namespace Platform
