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
  if (n > 0)
    std::memcpy(Dest, data_.data() + position_, n);
  position_ += n;
  return n;
}

namespace {

// The last stream's buffer, kept for the next one on the same thread: one reading per file must
// not cost an allocation of 64 KiB each time.
thread_local std::unique_ptr<char[]> SpareBuffer;
thread_local std::size_t SpareBufferSize = 0;

}  // namespace

TBufferedStream::TBufferedStream(std::size_t BufferSize) : bufferSize_(BufferSize) {
  if (SpareBuffer && SpareBufferSize == BufferSize)
    buffer_ = std::move(SpareBuffer);
  else
    buffer_.reset(new char[BufferSize]);
}

TBufferedStream::~TBufferedStream() {
  SpareBuffer = std::move(buffer_);
  SpareBufferSize = bufferSize_;
}

std::optional<uint8_t> TBufferedStream::ReadByte() {
  if (bufferStart_ < bufferEnd_)
    return static_cast<uint8_t>(buffer_[bufferStart_++]);
  return TByteStream::ReadByte();
}

std::size_t TBufferedStream::Read(char* Dest, std::size_t Count) {
  std::size_t done = 0;
  while (done < Count) {
    if (bufferStart_ == bufferEnd_) {
      if (Count - done >= bufferSize_) {
        const std::size_t n = ReadOnce(Dest + done, Count - done);
        if (n == 0)
          break;
        done += n;
        continue;
      }
      // A refill takes what one read gives: asking again after a short read would, for a file
      // smaller than the buffer, only learn that the end has come.
      bufferStart_ = 0;
      bufferEnd_ = ReadOnce(buffer_.get(), bufferSize_);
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

TFileStream::TFileStream(const std::string& FileName, std::size_t BufferSize)
    : TBufferedStream(BufferSize) {
  // Never block on a FIFO or device: the caller has checked for a regular file, but the name
  // may have been replaced since.
  fd_ = ::open(FileName.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd_ < 0)
    throw Platform::FileOpenError(FileName);
}

TFileStream::~TFileStream() {
  ::close(fd_);
}

std::size_t TFileStream::ReadOnce(char* Dest, std::size_t Count) {
  if (atEnd_)
    return 0;
  ssize_t n;
  do {
    n = ::read(fd_, Dest, Count);
  } while (n < 0 && errno == EINTR);
  if (n <= 0) {
    // A read error ends the data like the end of the file does.
    atEnd_ = true;
    return 0;
  }
  return static_cast<std::size_t>(n);
}

std::optional<uint8_t> TByteStream::ReadByte() {
  char byte;
  if (Read(&byte, 1) != 1)
    return std::nullopt;
  return static_cast<uint8_t>(byte);
}

std::optional<uint8_t> ReadByte(TByteStream& Stream) {
  return Stream.ReadByte();
}

std::string ReadPadded(TByteStream& Stream, std::size_t Count) {
  std::string bytes(Count, '\0');
  Stream.Read(bytes.data(), Count);
  return bytes;
}

}  // namespace ExifReader
