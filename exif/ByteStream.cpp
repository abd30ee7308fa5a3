#include "ByteStream.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "Errors.h"

namespace ExifReader {
std::size_t TMemoryStream::Read(char* Dest, std::size_t Count) {
  const std::size_t n = std::min(Count, data_.size() - position_);
  if (n > 0) std::memcpy(Dest, data_.data() + position_, n);
  position_ += n;
  return n;
}

TFileStream::TFileStream(const std::string& FileName, std::size_t BufferSize)
    : buffer_(new char[BufferSize]), bufferSize_(BufferSize) {
  // Never block on a FIFO or device: the caller has checked for a regular file, but the name
  // may have been replaced since.
  fd_ = ::open(FileName.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd_ < 0) throw Platform::FileOpenError(FileName);
}

TFileStream::~TFileStream() {
  if (fd_ >= 0) ::close(fd_);
}

std::size_t TFileStream::ReadFromFile(char* Dest, std::size_t Count) {
  std::size_t total = 0;
  while (total < Count && !atEnd_) {
    const ssize_t n = ::read(fd_, Dest + total, Count - total);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // A read error ends the data like the end of the file does.
      atEnd_ = true;
      break;
    }
    total += static_cast<std::size_t>(n);
  }
  return total;
}

std::size_t TFileStream::Read(char* Dest, std::size_t Count) {
  std::size_t done = std::min(Count, bufferEnd_ - bufferStart_);
  std::memcpy(Dest, buffer_.get() + bufferStart_, done);
  bufferStart_ += done;
  if (done == Count) return done;
  if (Count - done >= bufferSize_) return done + ReadFromFile(Dest + done, Count - done);
  bufferStart_ = 0;
  bufferEnd_ = ReadFromFile(buffer_.get(), bufferSize_);
  const std::size_t more = std::min(Count - done, bufferEnd_);
  std::memcpy(Dest + done, buffer_.get(), more);
  bufferStart_ = more;
  return done + more;
}

std::optional<uint8_t> ReadByte(TByteStream& Stream) {
  char byte;
  if (Stream.Read(&byte, 1) != 1) return std::nullopt;
  return static_cast<uint8_t>(byte);
}

std::string ReadPadded(TByteStream& Stream, std::size_t Count) {
  std::string bytes(Count, '\0');
  Stream.Read(bytes.data(), Count);
  return bytes;
}

}  // namespace ExifReader
