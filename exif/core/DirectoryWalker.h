// SPDX-License-Identifier: GPL-3.0-or-later
// Walking TIFF image file directories and maker-note directories out of ExifBuffer.
#pragma once

#include <cstdint>
#include <string>

#include "TagTables.h"

namespace ExifReader {

inline constexpr int32_t MainTableKind = 1;
inline constexpr int32_t GpsTableKind = 2;

// Lists one directory into ImageInfo.TagDumpText, stores the values of the tags it handles and
// walks the Exif, interoperability and GPS sub-directories.
void WalkDirectory(int32_t DirStart, int32_t OffsetBase, int32_t DataLength, int32_t TableKind);

// Makes Data the ExifBuffer and lists its directory into ImageInfo.MakerTagDumpText. A Data too
// short for the directory's entry count is answered with false, listing nothing, where the range
// error of reading the count would be raised: such notes are common in real pictures, and
// unwinding costs more than a whole walk. Every other error raises.
[[nodiscard]] bool WalkMakerDirectory(const std::string& Data, TTagTableView Table,
                                      int32_t HeaderSize, int32_t OffsetRef);

}  // namespace ExifReader
