// SPDX-License-Identifier: GPL-3.0-or-later
// JPEG XL files: the Exif data of the container's `Exif` box, or of a `brob` box that holds the
// same compressed with Brotli, and the XMP packet of its `xml ` box (or of a `brob` box holding
// one). A bare codestream has no boxes and so neither.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "ByteSource.h"

namespace ExifReader {

// An `Exif` or `brob` box body beyond this size, and Brotli data that decompresses beyond it, is
// refused: as for a HEIF picture's Exif item, far beyond the 64 KiB a JPEG holds.
inline constexpr std::size_t JxlExifLimit = 4 << 20;

// True when Start begins with the container's signature box or with a bare codestream's marker.
bool IsJxlStart(std::string_view Start);

// The Exif data from its TIFF header on: of the first `Exif` box, or `brob` box naming `Exif`,
// among the top-level boxes. Nothing for a bare codestream and a container without either; boxes
// that lie, an offset to the TIFF header past the data and Brotli data that is broken or too
// large raise Platform::RangeError. The first XMP box goes to TakeXmpPacket; after the Exif box it
// is looked for up to the codestream alone, and boxes that lie there end the search without an
// error.
std::optional<std::string> FindJxlExif(Platform::TByteSource& File);

}  // namespace ExifReader
