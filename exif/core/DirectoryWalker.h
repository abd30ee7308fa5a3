// SPDX-License-Identifier: GPL-3.0-or-later
// Walking TIFF image file directories and maker-note directories out of ExifBuffer.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "TagTables.h"

namespace ExifReader {

inline constexpr int32_t MainTableKind = 1;
inline constexpr int32_t GpsTableKind = 2;

// A value's place in the TIFF data: its TIFF offset and length in bytes.
struct TValueSpan {
  int64_t Offset;
  int32_t Count;
};

// The first directory's XMP packet (tag 700) and IPTC-IIM record (tag 33723) are taken where the
// walked data holds them whole; where it ends before their end, the last walk leaves their place
// here, for a reader that walks only the start of its file.
extern std::optional<TValueSpan> XmpOutsideData;
extern std::optional<TValueSpan> IptcOutsideData;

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
