// SPDX-License-Identifier: GPL-3.0-or-later
#include "SourceStream.h"

#include <algorithm>
#include <cstring>

#include "Errors.h"

namespace ExifReader {
namespace {

// The last stream's buffer, kept for the next one on the same thread: one reading per file must
// not cost an allocation of 64 KiB each time.
thread_local std::unique_ptr<char[]> SpareBuffer;
thread_local std::size_t SpareBufferSize = 0;

}  // namespace

TSourceStream::TSourceStream(Platform::TByteSource& Source, uint64_t Offset, uint64_t Length,
                             std::size_t BufferSize)
    : source_(Source),
      position_(Offset),
      end_(Length > ToTheEnd - Offset ? ToTheEnd : Offset + Length),
      bufferSize_(BufferSize) {
  if (SpareBuffer && SpareBufferSize == BufferSize)
    buffer_ = std::move(SpareBuffer);
  else
    buffer_.reset(new char[BufferSize]);
}

TSourceStream::~TSourceStream() {
  SpareBuffer = std::move(buffer_);
  SpareBufferSize = bufferSize_;
}

std::size_t TSourceStream::ReadOnce(char* Dest, std::size_t Count) {
  const auto n = static_cast<std::size_t>(std::min<uint64_t>(Count, end_ - position_));
  if (atEnd_ || n == 0)
    return 0;
  // A read the system refuses raises its error: unlike the end of the file, it says nothing of
  // what the file holds.
  const std::size_t read = source_.ReadAt(position_, Dest, n);
  if (read == 0)
    atEnd_ = true;
  position_ += read;
  return read;
}

std::optional<uint8_t> TSourceStream::ReadByte() {
  if (bufferStart_ == bufferEnd_) {
    char byte;
    if (Read(&byte, 1) != 1)
      return std::nullopt;
    return static_cast<uint8_t>(byte);
  }
  return static_cast<uint8_t>(buffer_[bufferStart_++]);
}

std::size_t TSourceStream::Read(char* Dest, std::size_t Count) {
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

std::string ReadPadded(TSourceStream& Stream, std::size_t Count) {
  std::string bytes(Count, '\0');
  Stream.Read(bytes.data(), Count);
  return bytes;
}

}  // namespace ExifReader
