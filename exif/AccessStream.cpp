#include "AccessStream.h"

#include <algorithm>
#include <cstring>

namespace ExifReader {

TAccessStream::TAccessStream(TFileAccess& File, uint64_t Offset, uint64_t Length)
    : file_(File),
      position_(std::min(Offset, File.Size())),
      end_(position_ + std::min(Length, File.Size() - position_)) {}

std::size_t TAccessStream::ReadDirect(char* Dest, std::size_t Count) {
  const auto n = static_cast<std::size_t>(std::min<uint64_t>(Count, end_ - position_));
  std::size_t done = 0;
  while (done < n) {
    const std::size_t part = file_.ReadAt(position_ + done, Dest + done, n - done);
    if (part == 0)
      break;
    done += part;
  }
  position_ += done;
  return done;
}

std::size_t TAccessStream::Read(char* Dest, std::size_t Count) {
  std::size_t done = 0;
  while (done < Count) {
    if (bufferStart_ == bufferEnd_) {
      if (Count - done >= BufferSize)
        return done + ReadDirect(Dest + done, Count - done);
      if (!buffer_)
        buffer_ = std::make_unique<char[]>(BufferSize);
      bufferStart_ = 0;
      bufferEnd_ = ReadDirect(buffer_.get(), BufferSize);
      if (bufferEnd_ == 0)
        break;
    }
    const std::size_t part = std::min(Count - done, bufferEnd_ - bufferStart_);
    std::memcpy(Dest + done, buffer_.get() + bufferStart_, part);
    bufferStart_ += part;
    done += part;
  }
  return done;
}

std::optional<uint8_t> TAccessStream::ReadByte() {
  if (bufferStart_ < bufferEnd_)
    return static_cast<uint8_t>(buffer_[bufferStart_++]);
  return TByteStream::ReadByte();
}

}  // namespace ExifReader
