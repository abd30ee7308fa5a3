// SPDX-License-Identifier: GPL-3.0-or-later
// Walking Exif data laid out as a JPEG's Exif section holds it: two length bytes, "Exif" and two
// zero bytes, then the TIFF data, so that TIFF offset 0 is position 9 of the walked buffer. The
// JPEG reader walks its APP1 sections this way, and every other container hands the Exif data it
// finds to the same walk, so that dumps, dates and maker notes come out alike.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace ExifReader {

// Where TIFF offset 0 lies in such a block, and the bytes in front of it.
inline constexpr int32_t ExifBlockOffsetBase = 9;
inline constexpr std::size_t ExifBlockPrefix = 8;
// A JPEG walks its Exif section's first directory from TIFF offset 8, whatever the header says.
inline constexpr int32_t ExifBlockDirStart = ExifBlockOffsetBase + 8;

// The resets that come before an Exif block is looked at: flash value, focal-plane values and
// ErrorText "<none>".
void BeginExifBlock();

// Checks the byte-order mark at positions 9 and 10 of Block ("Invalid Exif alignment marker" in
// ErrorText when refused), makes Block the ExifBuffer and walks the first directory at DirStart
// with the main table. KeepDump appends to the dump of a block walked before in the same reading
// instead of starting it afresh. Errors of the walk pass to the caller.
void WalkExifBlock(std::string_view Block, int32_t DirStart, int32_t DataLength,
                   bool KeepDump = false);

// The sensor's width from the focal-plane values a walk stored, where it stored a resolution.
void StoreSensorWidth();

// Tiff (from its TIFF header on) with the bytes a JPEG's Exif section has in front of it.
std::string ExifBlockOf(std::string_view Tiff);

// Data that some writers start with the JPEG's "Exif\0\0" before the TIFF header, without it.
std::string_view WithoutExifHeader(std::string_view Data);

// Exif data found in a container other than a JPEG file, from its TIFF header on: walked as the
// JPEG reader walks an Exif section holding the same bytes, but from the first directory where
// the TIFF header puts it (a JPEG's Exif section is walked from TIFF offset 8, whatever its header
// says). KeepDump as above.
void WalkFoundExif(std::string_view Tiff, bool KeepDump = false);

// Where Tiff's header puts the first directory; 8 for data without a byte-order mark or too short
// for a header, which the walk refuses or ends on its own. An offset whose directory count would
// not fit the data raises Platform::RangeError.
int32_t FirstDirectoryOffset(std::string_view Tiff);

// What the Exif blocks of the current reading came to; the containers' answer depends on it.
struct TExifBlockTally {
  int32_t Walked = 0;   // blocks whose walk started
  int32_t Refused = 0;  // blocks refused for their byte-order mark
};
extern TExifBlockTally ExifBlocks;

}  // namespace ExifReader
