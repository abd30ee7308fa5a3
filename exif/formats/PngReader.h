// SPDX-License-Identifier: GPL-3.0-or-later
// PNG files: the Exif data of the eXIf chunk, or of the text chunk "Raw profile type exif" that
// some programs write (the Exif bytes as hexadecimal text, in tEXt, zTXt or iTXt, compressed or
// not), the XMP packet of an iTXt chunk or of the text "Raw profile type xmp", and the IPTC-IIM
// record of the text "Raw profile type iptc". Chunks before and after the image data count; image
// data is skipped, never read.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "ByteSource.h"

namespace ExifReader {

// Chunk bodies the reader reads whole (eXIf, the raw profile text) and text it inflates are
// refused beyond this size: a JPEG holds at most 64 KiB of Exif data.
inline constexpr std::size_t PngBodyLimit = 8 * 1024 * 1024;

// Chunk headers looked at before the search gives up: a few hundred in real files, one per
// 8 KiB of image data in the largest.
inline constexpr std::size_t PngChunkLimit = 1'000'000;

// True when Start begins with the PNG signature.
bool IsPngSignature(std::string_view Start);

// The Exif data from its TIFF header on (a leading "Exif\0\0" left out): the first eXIf chunk,
// else the first raw profile text. Nothing when the file holds neither; chunks or texts that lie
// raise Platform::RangeError. The first XMP packet (an iTXt chunk "XML:com.adobe.xmp", compressed
// or not, or a raw profile text) goes to TakeXmpPacket, the first IPTC-IIM raw profile to
// TakeIptcRecord, where it holds the bare record or Photoshop's image resources around it; after
// the eXIf chunk they are looked for up to the image data alone, and chunks that lie there end the
// search without an error. A profile that is broken holds no date and costs the file nothing.
std::optional<std::string> FindPngExif(Platform::TByteSource& File);

// The bytes a raw profile text stands for: a blank or line break, the profile's name, its length
// in bytes, then that many bytes in hexadecimal, blanks and line breaks anywhere. Nothing when
// the text does not hold that many.
std::optional<std::string> DecodeRawProfile(std::string_view Text);

}  // namespace ExifReader
