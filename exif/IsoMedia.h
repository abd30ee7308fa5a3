// Files of the ISO base media family (boxes: a 32-bit size, a four-letter type, the body):
// HEIF and AVIF pictures, Canon CR3 raw files, and MOV, MP4 and 3GP clips. Each finder reads box
// headers and only the boxes that hold what it looks for, never the media data.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "FileAccess.h"

namespace ExifReader {

// True when Start (the first bytes of a file) begins with a box of type "ftyp".
bool IsIsoMedia(std::string_view Start);

// The same for clips, which older cameras and editors also start without a file type box: true
// as well when the first box is a `moov`, `mdat`, `wide`, `free`, `skip` or `pnot` box whose size
// is sane (a header's length at least, or 0 or 1 by the box rules, and within FileSize). Pictures
// (HEIF, CR3) keep needing `ftyp`.
bool IsClipStart(std::string_view Start, uint64_t FileSize);

// HEIF family: the data of the item of type "Exif", from its TIFF header on; nothing when the
// file holds no such item. Boxes that lie raise Platform::RangeError.
std::optional<std::string> FindHeifExif(TFileAccess& File);

// Canon CR3: the TIFF structures of the CMT1 (first directory) and CMT2 (Exif directory) boxes,
// each from its TIFF header on, in that order; nothing when the file holds neither.
struct TCr3Tiffs {
  std::string Cmt1;  // empty when missing
  std::string Cmt2;  // empty when missing
};
std::optional<TCr3Tiffs> FindCr3Tiffs(TFileAccess& File);

// Clips: the moment the clip was taken as an EXIF date text ("YYYY:MM:DD hh:mm:ss"): the
// wall-clock part of the QuickTime creation date of the keys metadata, else (also when that
// metadata is broken) the movie header's creation time in local time; nothing when neither gives
// a date.
std::optional<std::string> FindClipDate(TFileAccess& File);

}  // namespace ExifReader
