// SPDX-License-Identifier: GPL-3.0-or-later
// Pieces of a text as the run-time library counts them: positions from 1, a piece cut at the
// text's end. The one place where a 1-based position becomes an index.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace Platform {

// Up to Count characters of Text from position Index. An Index below 1 counts as 1; a piece that
// reaches past the end is cut there, one that starts past it (or a Count of 0 or less) is empty.
// Never raises. Inline: every byte-order read goes through it.
inline std::string_view Copy(std::string_view Text, int64_t Index, int64_t Count) {
  // Text's length fits int64_t, so none of these comparisons can wrap.
  const int64_t from = Index < 1 ? 0 : Index - 1;
  const auto length = static_cast<int64_t>(Text.size());
  if (Count <= 0 || from >= length)
    return {};
  return Text.substr(static_cast<std::size_t>(from),
                     static_cast<std::size_t>(Count < length - from ? Count : length - from));
}

// The position of the first Needle in Text, counted from 1; 0 when there is none.
int64_t Pos(std::string_view Needle, std::string_view Text);

// Text without the characters of codes 0 to 32 at either end.
std::string_view Trim(std::string_view Text);

// Text with only the letters A to Z (a to z) changed: file names and make texts are byte
// strings, and no other byte may change.
std::string AsciiLowerCase(std::string_view Text);
std::string AsciiUpperCase(std::string_view Text);

// Length of the well-formed UTF-8 sequence at Pos (below Text's size) and its code point; 0 when
// there is none (stray continuation byte, overlong form, surrogate, beyond U+10FFFF, cut short).
std::size_t DecodeUtf8(std::string_view Text, std::size_t Pos, char32_t& CodePoint);

}  // namespace Platform
