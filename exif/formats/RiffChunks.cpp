// SPDX-License-Identifier: GPL-3.0-or-later
#include "RiffChunks.h"

#include <algorithm>

#include "ByteReader.h"
#include "Errors.h"

namespace ExifReader {
namespace {

// Four-letter type and size in front of a chunk's data. The RIFF header starts as a chunk does:
// its size counts from the form type on.
constexpr uint64_t ChunkHeaderSize = 8;

}  // namespace

bool IsRiffStart(std::string_view Start, std::string_view Form) {
  return Start.size() >= RiffHeaderSize && Start.starts_with("RIFF") && Start.substr(8, 4) == Form;
}

uint64_t RiffEnd(std::string_view Header, uint64_t FileSize) {
  TByteReader fields(Header, false);
  fields.Skip(4);
  return std::min(FileSize, ChunkHeaderSize + fields.U32());
}

std::optional<TRiffChunk> TRiffChunks::Next() {
  if (at_ > end_ || end_ - at_ < ChunkHeaderSize || left_ == 0)
    return std::nullopt;
  --left_;
  const std::string header = file_.ReadExactly(at_, ChunkHeaderSize);
  TByteReader fields(header, false);
  TRiffChunk chunk{std::string(fields.Bytes(4)), at_ + ChunkHeaderSize, fields.U32()};
  if (chunk.Size > end_ - chunk.Data)
    throw Platform::RangeError();
  // Chunks keep even offsets; the padding byte of the last one may be missing.
  at_ = std::min(end_, chunk.Data + chunk.Size + (chunk.Size & 1));
  return chunk;
}

}  // namespace ExifReader
