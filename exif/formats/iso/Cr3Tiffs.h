// SPDX-License-Identifier: GPL-3.0-or-later
// Canon CR3 raw files: Canon's `uuid` box in `moov` holds CMT1 (the first directory) and CMT2
// (the Exif directory) beside previews and the maker note.
#pragma once

#include <optional>
#include <string>

#include "ByteSource.h"

namespace ExifReader {

// The TIFF structures of the CMT1 and CMT2 boxes, each from its TIFF header on, in that order;
// nothing when the file holds neither.
struct TCr3Tiffs {
  std::string Cmt1;  // empty when missing
  std::string Cmt2;  // empty when missing
};
std::optional<TCr3Tiffs> FindCr3Tiffs(Platform::TByteSource& File);

}  // namespace ExifReader
