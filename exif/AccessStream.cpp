#include "AccessStream.h"

#include <algorithm>

namespace ExifReader {

// As the file stream's buffer: the sections before a JPEG's image data usually come in one read.
TAccessStream::TAccessStream(TFileAccess& File, uint64_t Offset, uint64_t Length)
    : TBufferedStream(TFileStream::DefaultBufferSize),
      file_(File),
      position_(std::min(Offset, File.Size())),
      end_(position_ + std::min(Length, File.Size() - position_)) {}

std::size_t TAccessStream::ReadOnce(char* Dest, std::size_t Count) {
  const auto n = static_cast<std::size_t>(std::min<uint64_t>(Count, end_ - position_));
  const std::size_t read = n == 0 ? 0 : file_.ReadAt(position_, Dest, n);
  position_ += read;
  return read;
}

}  // namespace ExifReader
