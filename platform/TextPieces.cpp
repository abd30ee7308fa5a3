// SPDX-License-Identifier: GPL-3.0-or-later
#include "TextPieces.h"

#include <cstddef>

namespace Platform {

int64_t Pos(std::string_view Needle, std::string_view Text) {
  const std::size_t at = Text.find(Needle);
  return at == std::string_view::npos ? 0 : static_cast<int64_t>(at) + 1;
}

std::string_view Trim(std::string_view Text) {
  const auto isBlank = [](char c) { return static_cast<unsigned char>(c) <= 32; };
  while (!Text.empty() && isBlank(Text.front())) Text.remove_prefix(1);
  while (!Text.empty() && isBlank(Text.back())) Text.remove_suffix(1);
  return Text;
}

std::string AsciiLowerCase(std::string_view Text) {
  std::string out(Text);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z')
      c = static_cast<char>(c - 'A' + 'a');
  return out;
}

std::string AsciiUpperCase(std::string_view Text) {
  std::string out(Text);
  for (char& c : out)
    if (c >= 'a' && c <= 'z')
      c = static_cast<char>(c - 'a' + 'A');
  return out;
}

std::size_t DecodeUtf8(std::string_view Text, std::size_t Pos, char32_t& CodePoint) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(Text[i]); };
  const unsigned char lead = byte(Pos);
  std::size_t length;
  char32_t min;
  if (lead < 0x80) {
    CodePoint = lead;
    return 1;
  } else if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, min = 0x80, CodePoint = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, min = 0x800, CodePoint = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, min = 0x10000, CodePoint = lead & 0x07;
  } else {
    return 0;
  }
  if (Text.size() - Pos < length)
    return 0;
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(Pos + i) & 0xC0) != 0x80)
      return 0;
    CodePoint = (CodePoint << 6) | (byte(Pos + i) & 0x3F);
  }
  if (CodePoint < min || CodePoint > 0x10FFFF || (CodePoint >= 0xD800 && CodePoint <= 0xDFFF))
    return 0;
  return length;
}

}  // namespace Platform
