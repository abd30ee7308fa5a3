// Reading bytes at given offsets of a file or of bytes in memory, for the containers whose Exif
// data or date lies wherever their boxes, chunks or directories say: a raw file or a clip is
// tens of megabytes to gigabytes, and only a few small pieces of it are ever read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace ExifReader {

class TFileAccess {
 public:
  virtual ~TFileAccess() = default;

  // The size in bytes, 64-bit: files beyond 2 and 4 GiB are read like others.
  virtual uint64_t Size() const = 0;

  // Copies up to Count bytes from Offset to Dest; fewer only where the data ends.
  virtual std::size_t ReadAt(uint64_t Offset, char* Dest, std::size_t Count) = 0;

  // Exactly Count bytes from Offset; a range error where the data ends first.
  std::string ReadExactly(uint64_t Offset, std::size_t Count);

  // Up to Count bytes from Offset, fewer where the data ends.
  std::string ReadUpTo(uint64_t Offset, std::size_t Count);

  // What was read so far: the bound on bytes read per file is checked against these.
  uint64_t BytesRead() const { return bytesRead_; }
  uint64_t Reads() const { return reads_; }

 protected:
  void Count(std::size_t Bytes) {
    bytesRead_ += Bytes;
    ++reads_;
  }

 private:
  uint64_t bytesRead_ = 0;
  uint64_t reads_ = 0;
};

// Bytes in memory (tests, fuzzing); the access does not own them.
class TMemoryAccess final : public TFileAccess {
 public:
  explicit TMemoryAccess(std::string_view Data) : data_(Data) {}
  uint64_t Size() const override { return data_.size(); }
  std::size_t ReadAt(uint64_t Offset, char* Dest, std::size_t Count) override;

 private:
  std::string_view data_;
};

// A file opened read-only; every read is one pread() at its offset.
class TFileReader final : public TFileAccess {
 public:
  // Raises Platform::FileOpenError when the file cannot be opened or its size not be told.
  explicit TFileReader(const std::string& FileName);
  ~TFileReader() override;
  TFileReader(const TFileReader&) = delete;
  TFileReader& operator=(const TFileReader&) = delete;

  uint64_t Size() const override { return size_; }
  std::size_t ReadAt(uint64_t Offset, char* Dest, std::size_t Count) override;

 private:
  std::string fileName_;
  int fd_ = -1;
  uint64_t size_ = 0;
};

}  // namespace ExifReader
