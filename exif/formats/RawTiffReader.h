// SPDX-License-Identifier: GPL-3.0-or-later
// TIFF-based raw files (DNG, NEF, CR2, ARW, ORF, RW2, PEF and others): the first directory where
// the header says, and the Exif, GPS and interoperability directories wherever they lie in the
// file. Only the header, the directories and the values they point to are read, never the image
// data: a raw file is tens of megabytes, its directories a few kilobytes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "ByteSource.h"

namespace ExifReader {

// At most this many bytes are read from one raw file, header, directories and values together;
// what lies beyond is not read (the walk then finds zero bytes
// or the end of its data there).
inline constexpr uint64_t RawReadLimit = 4 * 1024 * 1024;

// The read pieces are laid out at their own TIFF offsets (maker notes resolve offsets from the
// TIFF header, so the pieces must not move): nothing at or beyond this TIFF offset is read, which
// bounds the walked buffer too.
inline constexpr uint32_t RawLayoutLimit = 64 * 1024 * 1024;

// Values of up to this many bytes are read whole; a longer one only as far as a dump line shows
// it (its first 50 components), unless it is the maker note, which the maker-note step reads
// whole, or an XMP packet or IPTC-IIM record within their limits.
inline constexpr uint32_t RawWholeValueLimit = 64 * 1024;

// True when Start begins with a TIFF header: "II*\0" or "MM\0*", or the raw variants "IIRO" and
// "MMOR" (Olympus) and "IIU\0" (Panasonic).
bool IsTiffHeader(std::string_view Start);

// A raw file's TIFF data as a JPEG's Exif section would hold it, ready for WalkExifBlock.
struct TRawExif {
  std::string Block;   // the Exif block's 8 leading bytes, then TIFF offsets 0 on; unread bytes 0
  int32_t DirStart;    // the first directory's position in Block
  int32_t DataLength;  // as a section holding the whole file would give it
};

// Reads what the walk of the file's directories needs. Nothing when the file does not start
// with a TIFF header; a first directory that lies beyond the file or the layout limit raises
// Platform::RangeError.
std::optional<TRawExif> ReadRawExif(Platform::TByteSource& File);

// What ReadRawExif reads, walked as an Exif block; nothing for a file without a TIFF header.
// Errors of the walk pass to the caller.
void WalkRawExif(Platform::TByteSource& File);

}  // namespace ExifReader
