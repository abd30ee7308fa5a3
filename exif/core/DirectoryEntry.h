// SPDX-License-Identifier: GPL-3.0-or-later
// The layout of a TIFF directory: a 16-bit entry count, 12-byte entries, then the 32-bit offset
// of the next directory. The directory walker and the raw reader's collector read it each their
// own way; both take the layout and the sub-directory tags from here.
#pragma once

#include <cstdint>

namespace ExifReader {

inline constexpr int32_t DirectoryCountSize = 2;
inline constexpr int32_t DirectoryEntrySize = 12;
inline constexpr int32_t DirectoryLinkSize = 4;

// Where the fields of an entry lie within it.
inline constexpr int32_t EntryTagAt = 0;
inline constexpr int32_t EntryFormatAt = 2;
inline constexpr int32_t EntryComponentsAt = 4;
inline constexpr int32_t EntryValueAt = 8;

// Values of up to this many bytes stand in the entry itself, others where its offset says.
inline constexpr int32_t EntryValueBytes = 4;

inline constexpr uint16_t TagExifOffset = 0x8769;
inline constexpr uint16_t TagGpsInfo = 0x8825;
inline constexpr uint16_t TagInteroperabilityOffset = 0xA005;
inline constexpr uint16_t TagMakerNote = 0x927C;
// The first directory's XMP packet and IPTC-IIM record.
inline constexpr uint16_t TagXmpPacket = 0x02BC;
inline constexpr uint16_t TagIptcRecord = 0x83BB;

// The entries whose value is the offset of a further directory.
constexpr bool IsSubDirectoryTag(uint32_t Tag) {
  return Tag == TagExifOffset || Tag == TagGpsInfo || Tag == TagInteroperabilityOffset;
}

}  // namespace ExifReader
