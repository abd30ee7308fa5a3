// SPDX-License-Identifier: GPL-3.0-or-later
#include "ByteOrder.h"

#include <cstddef>

#include "Errors.h"
#include "ReaderState.h"
#include "TextPieces.h"

namespace ExifReader {

namespace {

// The Size bytes of ExifBuffer from the 1-based Position when all of them lie in it; nothing
// otherwise.
std::string_view WholeBytesAt(int32_t Position, int64_t Size) {
  if (Position < 1)
    return {};
  const std::string_view bytes = Platform::Copy(ExifBuffer, Position, Size);
  return static_cast<int64_t>(bytes.size()) == Size ? bytes : std::string_view();
}

// The bytes a reader takes: all of them, or a range error.
const char* CheckedBytesAt(int32_t Position, int64_t Size) {
  const std::string_view bytes = WholeBytesAt(Position, Size);
  if (bytes.empty())
    throw Platform::RangeError();
  return bytes.data();
}

// Count (at most four) bytes from P as one number in the current byte order.
uint32_t Compose(const char* P, std::size_t Count) {
  return static_cast<uint32_t>(ComposeNumber({P, Count}, BigEndianData));
}

}  // namespace

uint16_t ReadWordAt(int32_t Position) {
  return static_cast<uint16_t>(Compose(CheckedBytesAt(Position, 2), 2));
}

uint32_t ReadLongAt(int32_t Position) {
  return Compose(CheckedBytesAt(Position, 4), 4);
}

bool WordFitsAt(int32_t Position) {
  return !WholeBytesAt(Position, 2).empty();
}

int32_t ReadSignedLongAt(int32_t Position) {
  return static_cast<int32_t>(ReadLongAt(Position));
}

int32_t BytesToInt(std::string_view Bytes) {
  // Only the last four bytes read can still show after the wrap to 32 bits.
  const std::size_t n = Bytes.size();
  const std::size_t kept = n < 4 ? n : 4;
  return static_cast<int32_t>(
      Compose(BigEndianData ? Bytes.data() + n - kept : Bytes.data(), kept));
}

}  // namespace ExifReader
