#include "ByteOrder.h"

#include <cstddef>

#include "Errors.h"
#include "ReaderState.h"

namespace ExifReader {

namespace {

// Whether `Size` bytes from the 1-based `Position` lie in ExifBuffer. Written so that no sum can
// wrap.
bool Fits(int32_t Position, std::size_t Size) {
  const std::size_t length = ExifBuffer.size();
  return Position >= 1 && Size <= length && static_cast<std::size_t>(Position) - 1 <= length - Size;
}

// The one place where a 1-based position becomes an index.
std::size_t CheckedIndex(int32_t Position, std::size_t Size) {
  if (!Fits(Position, Size))
    throw Platform::RangeError();
  return static_cast<std::size_t>(Position) - 1;
}

// Count bytes from P as one number in the current byte order.
uint32_t Compose(const unsigned char* P, std::size_t Count) {
  uint32_t value = 0;
  if (BigEndianData) {
    for (std::size_t k = 0; k < Count; ++k) value = value << 8 | P[k];
  } else {
    for (std::size_t k = Count; k > 0; --k) value = value << 8 | P[k - 1];
  }
  return value;
}

const unsigned char* BufferAt(std::size_t Index) {
  return reinterpret_cast<const unsigned char*>(ExifBuffer.data()) + Index;
}

}  // namespace

uint16_t ReadWordAt(int32_t Position) {
  return static_cast<uint16_t>(Compose(BufferAt(CheckedIndex(Position, 2)), 2));
}

uint32_t ReadLongAt(int32_t Position) {
  return Compose(BufferAt(CheckedIndex(Position, 4)), 4);
}

bool WordFitsAt(int32_t Position) {
  return Fits(Position, 2);
}

int32_t ReadSignedLongAt(int32_t Position) {
  return static_cast<int32_t>(ReadLongAt(Position));
}

int32_t BytesToInt(std::string_view Bytes) {
  // Only the last four bytes read can still show after the wrap to 32 bits.
  const auto* bytes = reinterpret_cast<const unsigned char*>(Bytes.data());
  const std::size_t n = Bytes.size();
  const std::size_t kept = n < 4 ? n : 4;
  return static_cast<int32_t>(Compose(BigEndianData ? bytes + n - kept : bytes, kept));
}

}  // namespace ExifReader
