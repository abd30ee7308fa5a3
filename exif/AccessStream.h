// A stretch of a file or of bytes in memory read as a stream, for a JPEG that lies inside another
// container (a raw file's preview, a file whose extension says otherwise): the JPEG reader then
// reads it exactly as it reads a JPEG file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>

#include "ByteStream.h"
#include "FileAccess.h"

namespace ExifReader {

class TAccessStream final : public TByteStream {
 public:
  // The bytes from Offset on, at most Length of them; the data ends where the file does.
  TAccessStream(TFileAccess& File, uint64_t Offset, uint64_t Length);

  std::size_t Read(char* Dest, std::size_t Count) override;
  std::optional<uint8_t> ReadByte() override;

 private:
  // As the file stream's: the sections before a JPEG's image data usually come in one read.
  static constexpr std::size_t BufferSize = TFileStream::DefaultBufferSize;

  std::size_t ReadDirect(char* Dest, std::size_t Count);

  TFileAccess& file_;
  uint64_t position_;  // in the file, of the first byte not yet in the buffer
  uint64_t end_;
  std::unique_ptr<char[]> buffer_;
  std::size_t bufferStart_ = 0;
  std::size_t bufferEnd_ = 0;
};

}  // namespace ExifReader
