// A stretch of a file or of bytes in memory read as a stream, for a JPEG that lies inside another
// container (a raw file's preview, a file whose extension says otherwise): the JPEG reader then
// reads it exactly as it reads a JPEG file.
#pragma once

#include <cstddef>
#include <cstdint>

#include "ByteStream.h"
#include "FileAccess.h"

namespace ExifReader {

class TAccessStream final : public TBufferedStream {
 public:
  // The bytes from Offset on, at most Length of them; the data ends where the file does.
  TAccessStream(TFileAccess& File, uint64_t Offset, uint64_t Length);

 private:
  std::size_t ReadOnce(char* Dest, std::size_t Count) override;

  TFileAccess& file_;
  uint64_t position_;  // of the next byte to read
  uint64_t end_;
};

}  // namespace ExifReader
