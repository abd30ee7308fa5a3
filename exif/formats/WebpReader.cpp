// SPDX-License-Identifier: GPL-3.0-or-later
#include "WebpReader.h"

#include <algorithm>

#include "ByteReader.h"
#include "Errors.h"
#include "ExifBlock.h"

namespace ExifReader {
namespace {

// "RIFF", the size of what follows it, "WEBP".
constexpr uint64_t RiffHeader = 12;
// Four-letter type and little-endian size in front of a chunk's data.
constexpr uint64_t ChunkHeader = 8;

// RIFF sizes are little-endian, after a four-letter type.
uint32_t SizeAfterType(std::string_view Bytes) {
  TByteReader fields(Bytes, false);
  fields.Skip(4);
  return fields.U32();
}

}  // namespace

bool IsWebpHeader(std::string_view Start) {
  return Start.size() >= RiffHeader && Start.starts_with("RIFF") && Start.substr(8, 4) == "WEBP";
}

std::optional<std::string> FindWebpExif(Platform::TByteSource& File) {
  const std::string header = File.ReadUpTo(0, RiffHeader);
  if (!IsWebpHeader(header))
    return std::nullopt;
  // The chunks end where the RIFF size says, or where the file does when it is cut short.
  const uint64_t end = std::min(File.Size(), uint64_t{8} + SizeAfterType(header));

  uint64_t at = RiffHeader;
  for (std::size_t chunks = 0; at + ChunkHeader <= end && chunks < WebpChunkLimit; ++chunks) {
    const std::string chunk = File.ReadExactly(at, ChunkHeader);
    const uint32_t size = SizeAfterType(chunk);
    const uint64_t data = at + ChunkHeader;
    if (size > end - data)
      throw Platform::RangeError();
    if (std::string_view(chunk).substr(0, 4) == "EXIF") {
      if (size > WebpExifLimit)
        throw Platform::RangeError();
      return std::string(WithoutExifHeader(File.ReadExactly(data, size)));
    }
    // Chunks keep even offsets: an odd size is followed by a padding byte.
    at = data + size + (size & 1);
  }
  return std::nullopt;
}

}  // namespace ExifReader
