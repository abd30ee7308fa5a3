/*
 * Reads pieces of a file or of bytes in memory at given offsets. ReadExactly and ReadUpTo hold the
 * bounds checks and the loop once for both sources, on top of the Size and ReadAt that each source
 * supplies, and each ReadAt tallies what it delivered through Count.
 */
#include "FileAccess.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "Errors.h"

namespace ExifReader {

std::string TFileAccess::ReadExactly(uint64_t Offset, std::size_t Count) {
  const uint64_t size = Size();
  // Subtracting after the test of Offset cannot wrap, while Offset + Count could.
  if (Offset > size || Count > size - Offset)
    throw Platform::RangeError();
  std::string out = ReadUpTo(Offset, Count);
  // The file may have shrunk since its size was taken.
  if (out.size() != Count)
    throw Platform::RangeError();
  return out;
}

std::string TFileAccess::ReadUpTo(uint64_t Offset, std::size_t Count) {
  const uint64_t size = Size();
  if (Offset >= size)
    return {};
  std::string out(static_cast<std::size_t>(std::min<uint64_t>(Count, size - Offset)), '\0');
  std::size_t done = 0;
  while (done < out.size()) {
    // One ReadAt may return less than asked, so the loop goes on until the piece is full or 0
    // bytes come back.
    const std::size_t n = ReadAt(Offset + done, out.data() + done, out.size() - done);
    if (n == 0)
      break;
    done += n;
  }
  out.resize(done);
  return out;
}

std::size_t TMemoryAccess::ReadAt(uint64_t Offset, char* Dest, std::size_t Count) {
  if (Offset >= data_.size())
    return 0;
  const std::size_t n = static_cast<std::size_t>(std::min<uint64_t>(Count, data_.size() - Offset));
  std::memcpy(Dest, data_.data() + Offset, n);
  // The parameter Count hides the method, hence this->.
  this->Count(n);
  return n;
}

TFileReader::TFileReader(const std::string& FileName) : fileName_(FileName) {
  // Never block on a FIFO or device: the caller has checked for a regular file, but the name
  // may have been replaced since.
  fd_ = ::open(FileName.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd_ < 0)
    throw Platform::FileOpenError(FileName);
  struct stat st {};
  // The destructor does not run when the constructor throws, so the descriptor is closed here.
  if (::fstat(fd_, &st) != 0 || st.st_size < 0) {
    ::close(fd_);
    throw Platform::FileOpenError(FileName);
  }
  size_ = static_cast<uint64_t>(st.st_size);
}

TFileReader::~TFileReader() {
  ::close(fd_);
}

std::size_t TFileReader::ReadAt(uint64_t Offset, char* Dest, std::size_t Count) {
  if (Offset >= size_ || Count == 0)
    return 0;
  ssize_t n;
  do {
    // A signal may interrupt the call before it reads anything; that is retried, not reported.
    n = ::pread(fd_, Dest, Count, static_cast<off_t>(Offset));
  } while (n < 0 && errno == EINTR);
  if (n < 0)
    throw Platform::FileOpenError(fileName_);
  this->Count(static_cast<std::size_t>(n));
  return static_cast<std::size_t>(n);
}

}  // namespace ExifReader
