// SPDX-License-Identifier: GPL-3.0-or-later
// The reader's working state. It lives for the whole program and persists between readings:
// later steps rely on what earlier ones left (ReadingTiff, MakerNotePos, ExifBuffer).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace ExifReader {

// One JPEG section as it stands in the file, its two length bytes first.
struct tSection {
  std::string Data;
  int32_t Marker = 0;
  int32_t Size = 0;
};

inline constexpr int MaxSections = 21;

// The buffer being walked; positions in it are 1-based.
extern std::string ExifBuffer;
extern bool BigEndianData;
// Indexed 1 to MaxSections; element 0 is never used.
extern std::array<tSection, MaxSections + 1> Sections;
extern int32_t SectionsRead;
extern int32_t ExifSectionIndex;
extern int32_t CommentSectionIndex;
extern int32_t PhotoshopSectionIndex;
extern int32_t App0SectionIndex;
extern int32_t MakerNotePos;
extern bool ReadingTiff;
extern double FocalPlaneXRes;
extern double FocalPlaneUnit;
extern int32_t SensorWidthPixels;
// Whether the reading met an XMP packet or an IPTC-IIM record yet: the first one decides.
extern bool XmpPacketFound;
extern bool IptcRecordFound;

inline constexpr std::string_view ExifHeader{"Exif\0", 5};
// The header with the byte writers put after it, as it stands in front of the TIFF data.
inline constexpr std::string_view PaddedExifHeader{"Exif\0\0", 6};
static_assert(PaddedExifHeader.starts_with(ExifHeader));
inline constexpr std::string_view ValueSeparator = ", ";
inline constexpr std::string_view ListSeparator = ",";
inline constexpr std::string_view NameValueSeparator = " = ";

// The user's decimal separator for "%0.1f" texts; the program sets it from the system locale.
extern std::string DecimalSeparator;

}  // namespace ExifReader
