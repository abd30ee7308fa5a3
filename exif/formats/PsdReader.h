// SPDX-License-Identifier: GPL-3.0-or-later
// Photoshop files (PSD, and PSB for large documents): the Exif data of image resource 0x0422,
// in the image resources section after the header and the colour mode data.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "ByteSource.h"

namespace ExifReader {

// An Exif resource beyond this size is refused: a JPEG holds at most 64 KiB of Exif data.
inline constexpr uint32_t PsdExifLimit = 8 * 1024 * 1024;

// Resource blocks looked at before the search gives up; Photoshop writes a few dozen.
inline constexpr std::size_t PsdResourceLimit = 100'000;

// True when Start begins with "8BPS" and version 1 (PSD) or 2 (PSB).
bool IsPsdStart(std::string_view Start);

// The Exif resource's data from its TIFF header on (a leading "Exif\0\0" left out). Nothing when
// the file holds no such resource; sections or blocks that lie raise Platform::RangeError.
std::optional<std::string> FindPsdExif(Platform::TByteSource& File);

}  // namespace ExifReader
