// The readers' source of bytes: a file read through a buffer, or bytes in memory (tests, fuzzing).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace ExifReader {

class TByteStream {
 public:
  virtual ~TByteStream() = default;
  // Copies up to Count bytes to Dest and advances; fewer only at the end of the data.
  virtual std::size_t Read(char* Dest, std::size_t Count) = 0;
  // One byte and advance; nothing at the end of the data.
  virtual std::optional<uint8_t> ReadByte();
};

// Bytes in memory; the stream does not own them.
class TMemoryStream final : public TByteStream {
 public:
  explicit TMemoryStream(std::string_view Data) : data_(Data) {}
  std::size_t Read(char* Dest, std::size_t Count) override;

 private:
  std::string_view data_;
  std::size_t position_ = 0;
};

// Bytes read through a buffer from a source that a subclass reads. Small reads come from the
// buffer; a large one goes straight to its destination, so a section body costs one read of the
// source, never one per byte.
class TBufferedStream : public TByteStream {
 public:
  ~TBufferedStream() override;
  TBufferedStream(const TBufferedStream&) = delete;
  TBufferedStream& operator=(const TBufferedStream&) = delete;

  std::size_t Read(char* Dest, std::size_t Count) override;
  std::optional<uint8_t> ReadByte() override;

 protected:
  explicit TBufferedStream(std::size_t BufferSize);

  // One read of the source into Dest; 0 once the data has ended.
  virtual std::size_t ReadOnce(char* Dest, std::size_t Count) = 0;

 private:
  std::unique_ptr<char[]> buffer_;
  std::size_t bufferSize_;
  std::size_t bufferStart_ = 0;
  std::size_t bufferEnd_ = 0;
};

// A file opened read-only.
class TFileStream final : public TBufferedStream {
 public:
  // Large enough that the sections before a JPEG's image data usually arrive in one read.
  static constexpr std::size_t DefaultBufferSize = 64 * 1024;

  // Raises Platform::FileOpenError when the file cannot be opened.
  explicit TFileStream(const std::string& FileName, std::size_t BufferSize = DefaultBufferSize);
  ~TFileStream() override;

 private:
  // One read() (repeated only when a signal interrupts it).
  std::size_t ReadOnce(char* Dest, std::size_t Count) override;

  int fd_ = -1;
  bool atEnd_ = false;
};

// One byte from the stream's current place; nothing at the end of the data.
std::optional<uint8_t> ReadByte(TByteStream& Stream);

// Count bytes from the stream; where the data ends first, the rest are zero bytes.
std::string ReadPadded(TByteStream& Stream, std::size_t Count);

}  // namespace ExifReader
