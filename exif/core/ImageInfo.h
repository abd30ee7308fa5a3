// SPDX-License-Identifier: GPL-3.0-or-later
// Everything one reading of a picture finds. Texts are Windows-1252 byte strings.
#pragma once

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
  ShortString<20> DateTimeText;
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

// The one record of the program; it lives as long as the program and each reading overwrites it.
extern TImageInfo ImageInfo;

void ResetImageInfo(TImageInfo& Info);
// Takes the record for symmetry with ResetImageInfo; it changes only the section indices.
void ResetSectionIndices(TImageInfo& Info);

}  // namespace ExifReader
