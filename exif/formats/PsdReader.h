// SPDX-License-Identifier: GPL-3.0-or-later
// Photoshop files (PSD, and PSB for large documents): the Exif data of image resource 0x0422,
// in the image resources section after the header and the colour mode data, and the XMP packet
// (0x0424) and IPTC-IIM record (0x0404) there. JPEG files keep image resources too.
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

// Photoshop's own resources (signature "8BIM") of the IPTC-IIM record and of the XMP packet.
inline constexpr uint16_t PsdIptcResource = 0x0404;
inline constexpr uint16_t PsdXmpResource = 0x0424;

// The header in front of image resources that are not in a Photoshop file (a JPEG's APP13).
inline constexpr std::string_view PhotoshopHeader{"Photoshop 3.0\0", 14};

struct TImageResource {
  bool Photoshops;  // of signature "8BIM"; other programs lay out their blocks alike
  uint16_t Id;
  uint64_t Data;  // where its data starts
  uint64_t Length;
};

// The image resource blocks that follow one another from Begin to End: each a four-letter
// signature, a 16-bit id, a name (its count byte first, padded to an even length), a 32-bit length
// and the data, padded to an even length. Numbers are big-endian. Work is bounded by
// PsdResourceLimit blocks.
class TImageResources {
 public:
  TImageResources(Platform::TByteSource& File, uint64_t Begin, uint64_t End)
      : file_(File), at_(Begin), end_(End) {}
  // The next block; nothing once too few bytes for one remain. A block that passes End raises
  // Platform::RangeError.
  std::optional<TImageResource> Next();

 private:
  Platform::TByteSource& file_;
  uint64_t at_;
  uint64_t end_;
  std::size_t blocks_ = 0;
};

// The first IPTC-IIM resource among Resources, image resource blocks as they lie after
// PhotoshopHeader, goes to TakeIptcRecord (one larger than IptcRecordLimit to RefuseIptcRecord);
// blocks that lie hold none.
void TakeIptcResource(std::string_view Resources);

// True when Start begins with "8BPS" and version 1 (PSD) or 2 (PSB).
bool IsPsdStart(std::string_view Start);

// The Exif resource's data from its TIFF header on (a leading "Exif\0\0" left out). Nothing when
// the file holds no such resource; sections or blocks that lie raise Platform::RangeError. The
// first XMP and IPTC-IIM resources go to TakeXmpPacket and TakeIptcRecord; the blocks after the
// Exif resource are looked at for them alone, and where they lie the search ends without an error.
std::optional<std::string> FindPsdExif(Platform::TByteSource& File);

}  // namespace ExifReader
