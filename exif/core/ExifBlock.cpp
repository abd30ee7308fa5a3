// SPDX-License-Identifier: GPL-3.0-or-later
#include "ExifBlock.h"

#include <limits>

#include "ByteReader.h"
#include "DirectoryWalker.h"
#include "Errors.h"
#include "ImageInfo.h"
#include "ReaderState.h"

namespace ExifReader {

TExifBlockTally ExifBlocks;

void BeginExifBlock() {
  ImageInfo.FlashValue = 0;
  FocalPlaneXRes = 0.0;
  FocalPlaneUnit = 0.0;
  SensorWidthPixels = 0;
  ImageInfo.ErrorText = "<none>";
}

void WalkExifBlock(std::string_view Block, int32_t DirStart, int32_t DataLength, bool KeepDump) {
  const std::string_view mark = Block.size() >= 10 ? Block.substr(8, 2) : std::string_view();
  if (mark == "II") {
    BigEndianData = false;
  } else if (mark == "MM") {
    BigEndianData = true;
  } else {
    ImageInfo.ErrorText = "Invalid Exif alignment marker";
    ++ExifBlocks.Refused;
    return;
  }

  ++ExifBlocks.Walked;
  if (!KeepDump)
    ImageInfo.TagDumpText.clear();
  ExifBuffer.assign(Block);
  WalkDirectory(DirStart, ExifBlockOffsetBase, DataLength, MainTableKind);
  StoreSensorWidth();
}

void StoreSensorWidth() {
  if (FocalPlaneXRes != 0.0)
    ImageInfo.SensorWidth = SensorWidthPixels * FocalPlaneUnit / FocalPlaneXRes;
}

std::string ExifBlockOf(std::string_view Tiff) {
  std::string block(ExifBlockPrefix, '\0');
  block.replace(2, PaddedExifHeader.size(), PaddedExifHeader);
  block += Tiff;
  return block;
}

std::string_view WithoutExifHeader(std::string_view Data) {
  return Data.starts_with(PaddedExifHeader) ? Data.substr(PaddedExifHeader.size()) : Data;
}

void WalkFoundExif(std::string_view Tiff, bool KeepDump) {
  // A JPEG section's length counts its two length bytes and the Exif header: the walk's data
  // length is the TIFF data's plus two, here as there.
  constexpr std::size_t MaxTiff =
      static_cast<std::size_t>(std::numeric_limits<int32_t>::max() - ExifBlockOffsetBase - 2);
  if (Tiff.size() > MaxTiff)
    throw Platform::RangeError();
  // A block walked on from another keeps what that one reset and stored.
  if (!KeepDump)
    BeginExifBlock();
  WalkExifBlock(ExifBlockOf(Tiff), ExifBlockOffsetBase + FirstDirectoryOffset(Tiff),
                static_cast<int32_t>(Tiff.size()) + 2, KeepDump);
}

int32_t FirstDirectoryOffset(std::string_view Tiff) {
  const std::string_view mark = Tiff.substr(0, 2);
  // Data without a byte-order mark is refused by the walk; data too short for the header ends it.
  if ((mark != "II" && mark != "MM") || Tiff.size() < 8)
    return 8;
  TByteReader header(Tiff, mark == "MM");
  header.Skip(4);
  const uint32_t offset = header.U32();
  // As for a raw file: the directory's count must lie within the data.
  if (offset > Tiff.size() - 2)
    throw Platform::RangeError();
  return static_cast<int32_t>(offset);
}

}  // namespace ExifReader
