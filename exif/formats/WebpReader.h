// SPDX-License-Identifier: GPL-3.0-or-later
// WebP files: the Exif data of the RIFF container's EXIF chunk, and the XMP packet of its XMP
// chunk.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "ByteSource.h"

namespace ExifReader {

// An EXIF chunk beyond this size is refused: a JPEG holds at most 64 KiB of Exif data.
inline constexpr uint32_t WebpExifLimit = 8 * 1024 * 1024;

// Chunk headers looked at before the search gives up; a WebP file has a handful.
inline constexpr std::size_t WebpChunkLimit = 100'000;

// True when Start begins with a RIFF header of form type "WEBP".
bool IsWebpHeader(std::string_view Start);

// The EXIF chunk's data from its TIFF header on (a leading "Exif\0\0" left out). Nothing when the
// file holds no such chunk; chunks that lie raise Platform::RangeError. The first XMP chunk goes to
// TakeXmpPacket; after the EXIF chunk it is looked for alone, and chunks that lie there end the
// search without an error.
std::optional<std::string> FindWebpExif(Platform::TByteSource& File);

}  // namespace ExifReader
