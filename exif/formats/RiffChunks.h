// SPDX-License-Identifier: GPL-3.0-or-later
// Walking the chunks of a RIFF file (AVI, WebP): the file starts with "RIFF", the little-endian
// size of what follows and a four-letter form type; then come chunks, each a four-letter type, a
// little-endian 32-bit size and the data, padded to an even size. Only headers are read while
// walking; a chunk's data is read when asked.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "ByteSource.h"

namespace ExifReader {

// "RIFF", the size of what follows it, the form type: where the first chunk starts.
inline constexpr uint64_t RiffHeaderSize = 12;

// True when Start begins with a RIFF header of form type Form (four letters).
bool IsRiffStart(std::string_view Start, std::string_view Form);

// Where the chunks after the RIFF header Header end: where its size says, or where the file does
// when it is cut short.
uint64_t RiffEnd(std::string_view Header, uint64_t FileSize);

struct TRiffChunk {
  std::string Type;
  uint64_t Data = 0;  // the first byte after the header
  uint32_t Size = 0;  // of the data, the padding byte left out
};

// The chunks that follow one another from Begin to End: the top level of a file or the chunks of
// a list. Work is bounded by Left, the chunk headers still to be looked at, which the lists of one
// search share: each header takes one, and the walk ends once none is left.
class TRiffChunks {
 public:
  TRiffChunks(Platform::TByteSource& File, uint64_t Begin, uint64_t End, std::size_t& Left)
      : file_(File), at_(Begin), end_(End), left_(Left) {}

  // The next chunk; nothing once fewer bytes than a header remain or no header is left to look
  // at. A size reaching beyond End raises Platform::RangeError.
  std::optional<TRiffChunk> Next();

 private:
  Platform::TByteSource& file_;
  uint64_t at_;
  uint64_t end_;
  std::size_t& left_;
};

}  // namespace ExifReader
