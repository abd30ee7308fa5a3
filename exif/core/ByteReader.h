// SPDX-License-Identifier: GPL-3.0-or-later
// Numbers and bytes from a body in memory (a box, a chunk, a header, a directory), in the byte
// order its format fixes or its mark says. Every read is checked with arithmetic that cannot wrap;
// one that would pass the end raises Platform::RangeError.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "ByteOrder.h"
#include "Errors.h"

namespace ExifReader {

class TByteReader {
 public:
  TByteReader(std::string_view Body, bool BigEndian) : body_(Body), bigEndian_(BigEndian) {}
  // The reader keeps a view: a temporary body would be gone before the first read.
  TByteReader(std::string&&, bool) = delete;

  uint8_t U8() { return static_cast<uint8_t>(Number(1)); }
  uint16_t U16() { return static_cast<uint16_t>(Number(2)); }
  uint32_t U32() { return static_cast<uint32_t>(Number(4)); }
  uint64_t U64() { return Number(8); }
  // Size bytes (0 to 8) as one number.
  uint64_t Number(int Size) {
    return ComposeNumber(Bytes(static_cast<std::size_t>(Size)), bigEndian_);
  }

  std::string_view Bytes(std::size_t Count) {
    if (Count > body_.size() - position_)
      throw Platform::RangeError();
    const std::string_view out = body_.substr(position_, Count);
    position_ += Count;
    return out;
  }
  void Skip(std::size_t Count) { Bytes(Count); }
  // To Position bytes from the start; at most to the end.
  void Seek(std::size_t Position) {
    if (Position > body_.size())
      throw Platform::RangeError();
    position_ = Position;
  }

  std::size_t Position() const { return position_; }
  std::size_t Left() const { return body_.size() - position_; }

 private:
  std::string_view body_;
  bool bigEndian_;
  std::size_t position_ = 0;
};

}  // namespace ExifReader
