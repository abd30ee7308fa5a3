// SPDX-License-Identifier: GPL-3.0-or-later
// Minolta MRW raw files: after the "\0MRM" header, blocks of a four-byte name, a 32-bit
// big-endian length and data; the "\0TTW" block holds the TIFF structure with the Exif data, its
// offsets counted from the start of the block's data.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "ByteSource.h"

namespace ExifReader {

// A TIFF block beyond this size is refused; cameras write some tens of KiB.
inline constexpr uint32_t MrwTiffLimit = 8 * 1024 * 1024;

// Blocks looked at before the search gives up; cameras write five.
inline constexpr std::size_t MrwBlockLimit = 1'000;

// True when Start begins with "\0MRM".
bool IsMrwStart(std::string_view Start);

// The "\0TTW" block's data (TIFF data from its header on). Nothing when the header blocks hold no
// such block; blocks that lie raise Platform::RangeError.
std::optional<std::string> FindMrwExif(Platform::TByteSource& File);

}  // namespace ExifReader
