// SPDX-License-Identifier: GPL-3.0-or-later
// Brotli data decompressed with the system's decoder: JPEG XL files may keep their Exif data
// compressed this way in a `brob` box.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace ExifReader {

// The decompressed bytes; nothing when Data is not exactly one whole Brotli stream (broken, cut
// short, or with bytes after its end) or would decompress to more than Limit bytes. Work and
// memory are bounded by Limit: decoding stops as soon as the output passes it.
std::optional<std::string> DecompressBrotli(std::string_view Data, std::size_t Limit);

}  // namespace ExifReader
