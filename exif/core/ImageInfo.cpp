// SPDX-License-Identifier: GPL-3.0-or-later
#include "ImageInfo.h"

#include "ReaderState.h"

namespace ExifReader {

TImageInfo ImageInfo;

void ResetImageInfo(TImageInfo& Info) {
  Info.FileName.clear();
  Info.FileWriteTime = 0.0;
  Info.FileSize = -1;
  Info.MakeText.clear();
  Info.ModelText.clear();
  Info.DateTimeText.clear();
  Info.DateTimeMainText.clear();
  Info.DateTimeOriginalText.clear();
  Info.DateTimeDigitizedText.clear();
  Info.XmpPacket.clear();
  Info.IptcDateText.clear();
  XmpPacketFound = false;
  IptcRecordFound = false;
  Info.ExifImageHeight = -1;
  Info.ExifImageWidth = -1;
  Info.ExifImageHeightPos = 0;
  Info.ExifImageWidthPos = 0;
  Info.SpareNumber1 = -1;
  Info.SpareNumber2 = -1;
  Info.FlashValue = -1;
  Info.FocalLength = -1.0;
  Info.ExposureTime = -1.0;
  Info.FNumber = -1.0;
  Info.SubjectDistance = -1.0;
  Info.SensorWidth = -1.0;
  Info.ErrorText = "<none>";
  Info.MakerNoteData.clear();
  Info.UserCommentText.clear();
  Info.UserCommentPos = 0;
  Info.UserCommentLength = 0;
  Info.DateTimePos = 0;
  Info.DateTimeOriginalPos = 0;
  Info.DateTimeDigitizedPos = 0;
  Info.NextDirOffset = 0;
  Info.NextDirSpan = 0;
  Info.TagDumpText.clear();
  Info.MakerTagDumpText.clear();
  Info.MakerNoteDecoded = false;
  Info.MakerName.clear();
}

void ResetSectionIndices(TImageInfo& /*Info*/) {
  ExifSectionIndex = -1;
  CommentSectionIndex = -1;
  PhotoshopSectionIndex = -1;
  App0SectionIndex = -1;
}

}  // namespace ExifReader
