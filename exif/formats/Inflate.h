// SPDX-License-Identifier: GPL-3.0-or-later
// zlib data (a deflate stream in the zlib wrapper) inflated: PNG files keep text chunks, the Exif
// data some programs write as text among them, compressed this way.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace ExifReader {

// The inflated bytes; nothing when the data is not zlib data, is cut short, fails its checksum
// or would inflate to more than Limit bytes. Work is bounded by the input and Limit.
std::optional<std::string> InflateZlib(std::string_view Data, std::size_t Limit);

}  // namespace ExifReader
