#include "TiffReader.h"

#include "DirectoryWalker.h"
#include "ImageInfo.h"
#include "ReaderState.h"

namespace ExifReader {
namespace {

// The stretch of the file that is walked: offsets 8 to 2049, TIFF offset X at position X - 7.
constexpr std::size_t TiffHeaderRest = 6;
constexpr int32_t TiffBufferSize = 2042;
constexpr int32_t TiffDirStart = 1;
constexpr int32_t TiffOffsetBase = -7;

}  // namespace

bool LoadTiffFile(const std::string& FileName) {
  ReadingTiff = true;
  // The whole stretch arrives in one read; the rest of the file is never read.
  TFileStream stream(FileName, 2 + TiffHeaderRest + TiffBufferSize);
  return ReadTiffStream(stream);
}

bool ReadTiffStream(TByteStream& Stream) {
  ExifSectionIndex = -1;
  CommentSectionIndex = -1;
  PhotoshopSectionIndex = -1;

  const std::optional<uint8_t> first = ReadByte(Stream);
  const std::optional<uint8_t> second = first ? ReadByte(Stream) : std::nullopt;
  if (!second || *first != *second || (*first != 'I' && *first != 'M'))
    return false;

  ReadPadded(Stream, TiffHeaderRest);
  // A file shorter than the stretch leaves zero bytes after its end.
  Sections[1].Data = ReadPadded(Stream, TiffBufferSize);
  SectionsRead = 1;
  ExifSectionIndex = 1;
  ImageInfo.TagDumpText.clear();
  ExifBuffer = Sections[1].Data;
  BigEndianData = *first == 'M';
  WalkDirectory(TiffDirStart, TiffOffsetBase, TiffBufferSize, MainTableKind);

  if (FocalPlaneXRes != 0.0)
    ImageInfo.SensorWidth = SensorWidthPixels * FocalPlaneUnit / FocalPlaneXRes;
  return true;
}

}  // namespace ExifReader
