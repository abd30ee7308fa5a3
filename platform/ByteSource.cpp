// SPDX-License-Identifier: GPL-3.0-or-later
#include "ByteSource.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#include "Errors.h"
#include "FileFacts.h"

namespace Platform {

// Reads bytes at any offset from memory or from an open file. ReadExactly and ReadUpTo rest on
// each source's own Size and ReadAt, so they work for both. A file source first serves what its
// head holds and takes the rest from the descriptor with pread, which neither uses nor moves a
// shared file position. The size is asked for once and kept; the descriptor stays open until the
// destructor closes it.
Detail::TPRead Detail::PRead = ::pread;
Detail::TOpen Detail::Open = ::open;

std::string TByteSource::ReadExactly(uint64_t Offset, std::size_t Count) {
  const uint64_t size = Size();
  // Compared by subtraction because Offset + Count could wrap. With size 10 and Offset 8, a Count
  // of 3 exceeds the 2 bytes left and raises.
  if (Offset > size || Count > size - Offset)
    throw RangeError();
  std::string out = ReadUpTo(Offset, Count);
  // The file may have shrunk since its size was taken.
  if (out.size() != Count)
    throw RangeError();
  return out;
}

std::string TByteSource::ReadUpTo(uint64_t Offset, std::size_t Count) {
  const uint64_t size = Size();
  if (Offset >= size)
    return {};
  // Bounded by the bytes left, so a huge Count does not allocate more than the source holds.
  std::string out(static_cast<std::size_t>(std::min<uint64_t>(Count, size - Offset)), '\0');
  std::size_t done = 0;
  while (done < out.size()) {
    const std::size_t n = ReadAt(Offset + done, out.data() + done, out.size() - done);
    // The data ended before the size said; the resize below drops the unfilled zeros.
    if (n == 0)
      break;
    done += n;
  }
  out.resize(done);
  return out;
}

std::size_t TMemorySource::ReadAt(uint64_t Offset, char* Dest, std::size_t Count) {
  if (Offset >= data_.size())
    return 0;
  const auto n = static_cast<std::size_t>(std::min<uint64_t>(Count, data_.size() - Offset));
  std::memcpy(Dest, data_.data() + Offset, n);
  return n;
}

TFileSource::TFileSource(const std::string& FileName) : fileName_(FileName) {
  // Never block on a FIFO or device: the caller has checked for a regular file, but the name
  // may have been replaced since.
  fd_ = Detail::Open(FileName.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd_ < 0) {
    if (MissingOrForbidden(errno))
      throw FileOpenError(FileName);
    throw FileReadError(FileName, errno);
  }
}

TFileSource::TFileSource(int Fd, std::string FileName, std::string Head, uint64_t Size)
    : fileName_(std::move(FileName)), fd_(Fd), head_(std::move(Head)), size_(Size), sized_(true) {}

TFileSource::~TFileSource() {
  ::close(fd_);
}

uint64_t TFileSource::Size() {
  if (!sized_) {
    struct stat st {};
    if (::fstat(fd_, &st) != 0 || st.st_size < 0)
      throw FileReadError(fileName_, errno);
    size_ = static_cast<uint64_t>(st.st_size);
    sized_ = true;
  }
  return size_;
}

std::size_t TFileSource::ReadAt(uint64_t Offset, char* Dest, std::size_t Count) {
  // off_t is signed: a larger offset would turn negative in the cast below.
  if (Count == 0 || Offset > static_cast<uint64_t>(INT64_MAX))
    return 0;
  std::size_t fromHead = 0;
  if (Offset < head_.size()) {
    // With a 100-byte head, Offset 90 and Count 30, 10 bytes come from here and pread is asked for
    // 20 from offset 100.
    fromHead = std::min<std::size_t>(Count, head_.size() - static_cast<std::size_t>(Offset));
    std::memcpy(Dest, head_.data() + Offset, fromHead);
    if (fromHead == Count)
      return Count;
  }
  const uint64_t offset = Offset + fromHead;
  // Past the end the size told: asking the file again would only learn that it ended.
  if (sized_ && offset >= size_)
    return fromHead;
  ssize_t n;
  do {
    n = Detail::PRead(fd_, Dest + fromHead, Count - fromHead, static_cast<off_t>(offset));
  } while (n < 0 && errno == EINTR);
  if (n < 0)
    throw FileReadError(fileName_, errno);
  return fromHead + static_cast<std::size_t>(n);
}

}  // namespace Platform
