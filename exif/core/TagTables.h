// SPDX-License-Identifier: GPL-3.0-or-later
// Tag tables: one row per known tag, in a fixed order (the first match wins, indexes matter).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace ExifReader {

// Turns a rendered value text into its display text.
using TDecoder = std::string (*)(const std::string& Text);

struct TTagTable {
  uint16_t TagNumber;
  std::string_view TagName;     // Windows-1252
  std::string_view ValueNames;  // "value:name,value:name", may be empty
  TDecoder Decoder = nullptr;
};

using TTagTableView = std::span<const TTagTable>;

int32_t FindTag(TTagTableView Table, int32_t Tag);
std::string_view FindValueNames(TTagTableView Table, int32_t Tag);
std::string DecodeValueName(std::string_view ValueNames, std::string_view ValueText);

extern const std::span<const TTagTable> MainTagTable;  // 108 rows
extern const std::span<const TTagTable> GpsTagTable;   // 27 rows

}  // namespace ExifReader
