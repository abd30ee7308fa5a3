// SPDX-License-Identifier: GPL-3.0-or-later
#include "WebpReader.h"

#include "Errors.h"
#include "ExifBlock.h"
#include "RiffChunks.h"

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
  while (const std::optional<TRiffChunk> chunk = chunks.Next()) {
    if (chunk->Type != "EXIF")
      continue;
    if (chunk->Size > WebpExifLimit)
      throw Platform::RangeError();
    return std::string(WithoutExifHeader(File.ReadExactly(chunk->Data, chunk->Size)));
  }
  return std::nullopt;
}

}  // namespace ExifReader
