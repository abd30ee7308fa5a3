// SPDX-License-Identifier: GPL-3.0-or-later
#include "WebpReader.h"

#include "Errors.h"
#include "ExifBlock.h"
#include "RiffChunks.h"
#include "XmpPacket.h"

namespace ExifReader {

bool IsWebpHeader(std::string_view Start) {
  return IsRiffStart(Start, "WEBP");
}

std::optional<std::string> FindWebpExif(Platform::TByteSource& File) {
  const std::string header = File.ReadUpTo(0, RiffHeaderSize);
  if (!IsWebpHeader(header))
    return std::nullopt;
  std::size_t left = WebpChunkLimit;
  TRiffChunks chunks(File, RiffHeaderSize, RiffEnd(header, File.Size()), left);
  std::optional<std::string> exif;
  // The XMP chunk comes after the EXIF chunk; chunks that lie past the Exif data cost the picture
  // nothing.
  while (!exif || WantsXmpPacket()) {
    std::optional<TRiffChunk> chunk;
    if (!exif) {
      chunk = chunks.Next();
    } else {
      try {
        chunk = chunks.Next();
      } catch (const Platform::KalvoError&) {
        break;
      }
    }
    if (!chunk)
      break;
    if (chunk->Type == "EXIF" && !exif) {
      if (chunk->Size > WebpExifLimit)
        throw Platform::RangeError();
      exif = std::string(WithoutExifHeader(File.ReadExactly(chunk->Data, chunk->Size)));
    } else if (chunk->Type == "XMP " && WantsXmpPacket()) {
      if (chunk->Size > XmpPacketLimit)
        RefuseXmpPacket();
      else
        TakeXmpPacket(File.ReadExactly(chunk->Data, chunk->Size));
    }
  }
  return exif;
}

}  // namespace ExifReader
