// SPDX-License-Identifier: GPL-3.0-or-later
// A stretch of a byte source read from its start on, as the JPEG and TIFF readers read a file:
// small reads come from a buffer, a large one goes straight to its destination, so a section body
// costs one read of the source, never one per byte.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>

#include "ByteSource.h"

namespace ExifReader {

class TSourceStream {
 public:
  // Large enough that the sections before a JPEG's image data usually arrive in one read.
  static constexpr std::size_t DefaultBufferSize = 64 * 1024;
  static constexpr uint64_t ToTheEnd = std::numeric_limits<uint64_t>::max();

  // The bytes from Offset on, at most Length of them; the data ends where the source does.
  explicit TSourceStream(Platform::TByteSource& Source, uint64_t Offset = 0,
                         uint64_t Length = ToTheEnd, std::size_t BufferSize = DefaultBufferSize);
  ~TSourceStream();
  TSourceStream(const TSourceStream&) = delete;
  TSourceStream& operator=(const TSourceStream&) = delete;

  // Copies up to Count bytes to Dest and advances; fewer only at the end of the data.
  std::size_t Read(char* Dest, std::size_t Count);
  // One byte and advance; nothing at the end of the data.
  std::optional<uint8_t> ReadByte();

 private:
  // One read of the source into Dest; 0 once the data has ended.
  std::size_t ReadOnce(char* Dest, std::size_t Count);

  Platform::TByteSource& source_;
  uint64_t position_;  // of the next byte to read from the source
  uint64_t end_;
  bool atEnd_ = false;
  std::unique_ptr<char[]> buffer_;
  std::size_t bufferSize_;
  std::size_t bufferStart_ = 0;
  std::size_t bufferEnd_ = 0;
};

// Count bytes from the stream; where the data ends first, the rest are zero bytes.
std::string ReadPadded(TSourceStream& Stream, std::size_t Count);

}  // namespace ExifReader
