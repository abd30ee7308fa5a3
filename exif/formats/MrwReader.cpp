// SPDX-License-Identifier: GPL-3.0-or-later
#include "MrwReader.h"

#include "ByteReader.h"
#include "Errors.h"

namespace ExifReader {
namespace {

constexpr std::string_view FileMark("\0MRM", 4);
constexpr std::string_view TiffBlock("\0TTW", 4);
// A name and a big-endian length, in front of the file's blocks and of each block.
constexpr uint64_t BlockHeader = 8;

// The length after a block's name.
uint64_t BlockLength(std::string_view Header) {
  TByteReader fields(Header, true);
  fields.Skip(4);
  return fields.U32();
}

}  // namespace

bool IsMrwStart(std::string_view Start) {
  return Start.starts_with(FileMark);
}

std::optional<std::string> FindMrwExif(Platform::TByteSource& File) {
  const std::string header = File.ReadUpTo(0, BlockHeader);
  if (!IsMrwStart(header))
    return std::nullopt;
  if (header.size() < BlockHeader)
    throw Platform::RangeError();
  // The blocks end where the image data starts.
  const uint64_t length = BlockLength(header);
  if (length > File.Size() - BlockHeader)
    throw Platform::RangeError();
  const uint64_t end = BlockHeader + length;

  uint64_t at = BlockHeader;
  for (std::size_t blocks = 0; end - at >= BlockHeader && blocks < MrwBlockLimit; ++blocks) {
    const std::string block = File.ReadExactly(at, BlockHeader);
    const uint64_t size = BlockLength(block);
    const uint64_t data = at + BlockHeader;
    if (size > end - data)
      throw Platform::RangeError();
    if (std::string_view(block).substr(0, 4) == TiffBlock) {
      if (size > MrwTiffLimit)
        throw Platform::RangeError();
      return File.ReadExactly(data, static_cast<std::size_t>(size));
    }
    at = data + size;
  }
  return std::nullopt;
}

}  // namespace ExifReader
