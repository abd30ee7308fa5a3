// SPDX-License-Identifier: GPL-3.0-or-later
// A byte source that counts the reads done through it, so that a test or a benchmark can bound
// what a reader costs: how many reads and how many bytes.
#pragma once

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>

#include "ByteSource.h"
#include "Errors.h"

namespace TestSupport {

template <typename TInner>
class TCounting final : public Platform::TByteSource {
 public:
  template <typename... TArgs>
  explicit TCounting(TArgs&&... Args) : inner_(std::forward<TArgs>(Args)...) {}

  uint64_t Size() override { return inner_.Size(); }
  std::size_t ReadAt(uint64_t Offset, char* Dest, std::size_t Count) override {
    const std::size_t n = inner_.ReadAt(Offset, Dest, Count);
    bytesRead_ += n;
    ++reads_;
    return n;
  }

  uint64_t BytesRead() const { return bytesRead_; }
  uint64_t Reads() const { return reads_; }

 private:
  TInner inner_;
  uint64_t bytesRead_ = 0;
  uint64_t reads_ = 0;
};

using TCountingMemory = TCounting<Platform::TMemorySource>;
using TCountingFile = TCounting<Platform::TFileSource>;

// A source whose reads fail as a disk or share that has gone away fails them: the first
// FailFrom bytes still come, anything from there raises the read error.
class TFailingSource final : public Platform::TByteSource {
 public:
  TFailingSource(std::string_view Data, uint64_t FailFrom) : data_(Data), failFrom_(FailFrom) {}
  uint64_t Size() override { return data_.Size(); }
  std::size_t ReadAt(uint64_t Offset, char* Dest, std::size_t Count) override {
    if (Count > 0 && (Offset >= failFrom_ || Count > failFrom_ - Offset))
      throw Platform::FileReadError("bild.jpg", EIO);
    return data_.ReadAt(Offset, Dest, Count);
  }

 private:
  Platform::TMemorySource data_;
  uint64_t failFrom_;
};

}  // namespace TestSupport
