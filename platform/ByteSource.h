// SPDX-License-Identifier: GPL-3.0-or-later
// The reader's one source of bytes: random access to a file or to bytes in memory. Pictures hold
// their Exif data wherever their sections, boxes, chunks or directories say, and a raw file or a
// clip is tens of megabytes to gigabytes of which only a few small pieces are ever read.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace Platform {

class TByteSource {
 public:
  virtual ~TByteSource() = default;

  // The size in bytes, 64-bit: files beyond 2 and 4 GiB are read like others.
  virtual uint64_t Size() = 0;

  // Copies up to Count bytes from Offset to Dest; fewer only where the data ends. A read that
  // fails raises FileReadError.
  virtual std::size_t ReadAt(uint64_t Offset, char* Dest, std::size_t Count) = 0;

  // Exactly Count bytes from Offset; a range error where the data ends first.
  std::string ReadExactly(uint64_t Offset, std::size_t Count);

  // Up to Count bytes from Offset, fewer where the data ends.
  std::string ReadUpTo(uint64_t Offset, std::size_t Count);
};

// Bytes in memory; the source does not own them.
class TMemorySource final : public TByteSource {
 public:
  explicit TMemorySource(std::string_view Data) : data_(Data) {}
  uint64_t Size() override { return data_.size(); }
  std::size_t ReadAt(uint64_t Offset, char* Dest, std::size_t Count) override;

 private:
  std::string_view data_;
};

// A file opened read-only, each read one pread() at its offset. Its size is asked for only when
// a reader needs it: a JPEG is read from its start until its sections end.
class TFileSource final : public TByteSource {
 public:
  // Raises FileOpenError when the file is missing or may not be read, FileReadError when the
  // disk or share failed to open it.
  explicit TFileSource(const std::string& FileName);
  // Takes over Fd, a file of that name opened and read ahead of its turn (ReadAhead.h): its
  // first bytes come from Head, anything beyond them from the same open file.
  TFileSource(int Fd, std::string FileName, std::string Head, uint64_t Size);
  ~TFileSource() override;
  TFileSource(const TFileSource&) = delete;
  TFileSource& operator=(const TFileSource&) = delete;

  // Raises FileReadError when the size cannot be told.
  uint64_t Size() override;
  std::size_t ReadAt(uint64_t Offset, char* Dest, std::size_t Count) override;

 private:
  std::string fileName_;
  int fd_ = -1;
  std::string head_;
  uint64_t size_ = 0;
  bool sized_ = false;
};

namespace Detail {

// The read of a file source; tests replace it to fail as a disk or share going away does.
using TPRead = ssize_t (*)(int Fd, void* Dest, std::size_t Count, off_t Offset);
extern TPRead PRead;
// The open of a file source, replaced likewise.
using TOpen = int (*)(const char* Name, int Flags, ...);
extern TOpen Open;

}  // namespace Detail

}  // namespace Platform
