// SPDX-License-Identifier: GPL-3.0-or-later
// The inflater of compressed PNG text chunks on any bytes: an answer within its limit or none.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "Inflate.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, std::size_t Size) {
  constexpr std::size_t Limit = 1 << 20;
  const auto out =
      ExifReader::InflateZlib(std::string_view(reinterpret_cast<const char*>(Data), Size), Limit);
  if (out && out->size() > Limit)
    __builtin_trap();
  return 0;
}
