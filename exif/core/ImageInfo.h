// SPDX-License-Identifier: GPL-3.0-or-later
// Everything one reading of a picture finds. Texts are Windows-1252 byte strings.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "ShortString.h"

namespace ExifReader {

// A new record has every number 0, every text empty; ResetImageInfo gives the per-reading defaults.
class TImageInfo {
 public:
  std::string FileName;
  double FileWriteTime = 0.0;  // days since 1899-12-30, local time
  int32_t FileSize = 0;
  ShortString<32> MakeText;
  ShortString<40> ModelText;
  // DateTime (0x0132), overwritten by DateTimeOriginal (0x9003) where both are present.
  ShortString<20> DateTimeText;
  // Each EXIF date apart, trimmed as DateTimeText is, so that an unusable one can fall back on
  // the next.
  ShortString<20> DateTimeMainText;       // DateTime, 0x0132
  ShortString<20> DateTimeOriginalText;   // DateTimeOriginal, 0x9003
  ShortString<20> DateTimeDigitizedText;  // DateTimeDigitized, 0x9004
  // The reading's first XMP packet as found, empty where there is none: parsing it costs more
  // than reading the rest of a picture, so its dates are parsed only where a file needs them
  // (XmpDateTexts, XmpPacket.h).
  std::string XmpPacket;
  // The date of the reading's first IPTC-IIM record: "YYYY:MM:DD hh:mm:ss" in the wall-clock time
  // written (a zone left out), or "YYYY:MM:DD" for a day without a time; empty where absent or no
  // calendar date.
  std::string IptcDateText;
  int32_t ExifImageHeight = 0;
  int32_t ExifImageWidth = 0;
  int32_t ExifImageHeightPos = 0;
  int32_t ExifImageWidthPos = 0;
  int32_t SpareNumber1 = 0;
  int32_t SpareNumber2 = 0;
  int32_t FlashValue = 0;
  double FocalLength = 0.0;
  double ExposureTime = 0.0;
  double FNumber = 0.0;
  double SubjectDistance = 0.0;
  double SensorWidth = 0.0;
  std::string ErrorText;
  std::string MakerNoteData;
  std::string UserCommentText;
  int32_t UserCommentPos = 0;
  int32_t UserCommentLength = 0;
  int32_t DateTimePos = 0;
  int32_t DateTimeOriginalPos = 0;
  int32_t DateTimeDigitizedPos = 0;
  int32_t NextDirOffset = 0;
  int32_t NextDirSpan = 0;
  std::string TagDumpText;
  std::string MakerTagDumpText;
  bool MakerNoteDecoded = false;
  std::string MakerName;
};

// The dates of an XMP packet, in this order (XmpDateTexts).
inline constexpr std::size_t XmpDateTimeOriginal = 0;  // exif:DateTimeOriginal
inline constexpr std::size_t XmpDateCreated = 1;       // photoshop:DateCreated
inline constexpr std::size_t XmpCreateDate = 2;        // xmp:CreateDate

// The one record of the program; it lives as long as the program and each reading overwrites it.
extern TImageInfo ImageInfo;

// Also lets the next XMP packet and IPTC-IIM record found be the reading's first.
void ResetImageInfo(TImageInfo& Info);
// Takes the record for symmetry with ResetImageInfo; it changes only the section indices.
void ResetSectionIndices(TImageInfo& Info);

}  // namespace ExifReader
