// SPDX-License-Identifier: GPL-3.0-or-later
// The integer conversions on arbitrary text: a value or the conversion error, nothing else, and
// the decimal-only form agreeing with it.
#include <charconv>
#include <cstdlib>
#include <optional>
#include <string>

#include "Errors.h"
#include "IntegerConversion.h"

namespace {

void Check(bool Holds) {
  if (!Holds)
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, std::size_t Size) {
  const std::string text(reinterpret_cast<const char*>(Data), Size);
  const std::optional<int32_t> decimal = Platform::DecimalToInt(text);
  int32_t value;
  try {
    value = Platform::StrToInt(text);
  } catch (const Platform::ConversionError& e) {
    // The text whole, zero bytes and all.
    Check(e.Text() == text);
    Check(!decimal);
    return 0;
  }
  Check(Platform::StrToInt(std::to_string(value)) == value);
  // Only a hexadecimal form tells the two apart.
  Check(text.find_first_of("$xX") != std::string::npos ? !decimal : decimal == value);
  // A decimal text must give what the standard library reads from it.
  std::string_view digits(text);
  digits.remove_prefix(std::min(digits.find_first_not_of(' '), digits.size()));
  if (!digits.empty() && digits.front() == '+')
    digits.remove_prefix(1);
  if (digits.find_first_of("$xX") == std::string_view::npos) {
    int32_t expected = 0;
    const auto [end, error] =
        std::from_chars(digits.data(), digits.data() + digits.size(), expected);
    Check(error == std::errc() && end == digits.data() + digits.size() && expected == value);
  }
  return 0;
}
