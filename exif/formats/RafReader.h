// SPDX-License-Identifier: GPL-3.0-or-later
// Fujifilm RAF raw files: a header naming the camera, then a JPEG preview that carries the
// picture's Exif data, then the raw data. The preview is read like a JPEG file.
#pragma once

#include <cstdint>
#include <string_view>

#include "ByteSource.h"

namespace ExifReader {

// True when Start begins with the RAF mark "FUJIFILMCCD-RAW".
bool IsRafHeader(std::string_view Start);

struct TFileRange {
  uint64_t Offset;
  uint64_t Length;
};

// Where the header puts the JPEG preview (big-endian offset and length at bytes 84 and 88). A
// header cut short or a preview that starts beyond the end of the file raise
// Platform::RangeError; a length beyond the end is cut there.
TFileRange FindRafJpeg(Platform::TByteSource& File);

}  // namespace ExifReader
