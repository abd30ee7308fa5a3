// SPDX-License-Identifier: GPL-3.0-or-later
#include "TiffReader.h"

#include <utility>

#include "DirectoryWalker.h"
#include "ExifBlock.h"
#include "ImageInfo.h"
#include "IptcRecord.h"
#include "RawTiffReader.h"
#include "ReaderState.h"
#include "SourceStream.h"
#include "XmpPacket.h"

namespace ExifReader {
namespace {

// The stretch of the file that is walked: offsets 8 to 2049, TIFF offset X at position X - 7.
constexpr std::size_t TiffHeaderRest = 6;
constexpr int32_t TiffBufferSize = 2042;
constexpr int32_t TiffDirStart = 1;
constexpr int32_t TiffOffsetBase = -7;

// An XMP packet or IPTC-IIM record beyond the walked stretch, read from the file where it is not
// too large; one that the file cuts short is taken as far as it goes.
void TakeOutside(Platform::TByteSource& File, const std::optional<TValueSpan>& Span,
                 std::size_t Limit, bool (*Wants)(), void (*Take)(std::string_view),
                 void (*Refuse)()) {
  if (!Span || Span->Offset < 0 || !Wants())
    return;
  if (static_cast<std::size_t>(Span->Count) > Limit) {
    Refuse();
    return;
  }
  Take(File.ReadUpTo(static_cast<uint64_t>(Span->Offset), static_cast<std::size_t>(Span->Count)));
}

}  // namespace

bool LoadTiffFile(Platform::TByteSource& File) {
  ReadingTiff = true;
  // The whole stretch arrives in one read; the rest of the file is never read.
  TSourceStream stream(File, 0, TSourceStream::ToTheEnd, 2 + TiffHeaderRest + TiffBufferSize);
  ExifSectionIndex = -1;
  CommentSectionIndex = -1;
  PhotoshopSectionIndex = -1;

  const std::optional<uint8_t> first = stream.ReadByte();
  const std::optional<uint8_t> second = first ? stream.ReadByte() : std::nullopt;
  if (!second || *first != *second || (*first != 'I' && *first != 'M'))
    return false;

  ReadPadded(stream, TiffHeaderRest);
  // A file shorter than the stretch leaves zero bytes after its end.
  Sections[1].Data = ReadPadded(stream, TiffBufferSize);
  SectionsRead = 1;
  ExifSectionIndex = 1;
  ImageInfo.TagDumpText.clear();
  ExifBuffer = Sections[1].Data;
  BigEndianData = *first == 'M';
  WalkDirectory(TiffDirStart, TiffOffsetBase, TiffBufferSize, MainTableKind);
  TakeOutside(File, XmpOutsideData, XmpPacketLimit, WantsXmpPacket, TakeXmpPacket, RefuseXmpPacket);
  TakeOutside(File, IptcOutsideData, IptcRecordLimit, WantsIptcRecord, TakeIptcRecord,
              RefuseIptcRecord);

  StoreSensorWidth();
  return true;
}

void ReadTiffDirectories(Platform::TByteSource& File) {
  // What the walk from offset 8 found there (image data, where the directory lies after it) is
  // no part of this reading.
  TImageInfo fresh;
  ResetImageInfo(fresh);
  fresh.FileName = std::move(ImageInfo.FileName);
  fresh.FileWriteTime = ImageInfo.FileWriteTime;
  fresh.FileSize = ImageInfo.FileSize;
  ImageInfo = std::move(fresh);
  WalkRawExif(File);
}

}  // namespace ExifReader
