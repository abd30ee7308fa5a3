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

uint8_t ByteAt(std::size_t Index) {
  return static_cast<uint8_t>(ExifBuffer[Index]);
}

}  // namespace

uint16_t ReadWordAt(int32_t Position) {
  const std::size_t i = CheckedIndex(Position, 2);
  const uint8_t first = ByteAt(i);
  const uint8_t second = ByteAt(i + 1);
  return BigEndianData ? static_cast<uint16_t>(first << 8 | second)
                       : static_cast<uint16_t>(second << 8 | first);
}

uint32_t ReadLongAt(int32_t Position) {
  const std::size_t i = CheckedIndex(Position, 4);
  uint32_t value = 0;
  for (std::size_t k = 0; k < 4; ++k) {
    const uint8_t b = ByteAt(BigEndianData ? i + k : i + 3 - k);
    value = value << 8 | b;
  }
  return value;
}

bool WordFitsAt(int32_t Position) {
  return Fits(Position, 2);
}

int32_t ReadSignedLongAt(int32_t Position) {
  return static_cast<int32_t>(ReadLongAt(Position));
}

int32_t BytesToInt(std::string_view Bytes) {
  uint32_t value = 0;
  const std::size_t n = Bytes.size();
  for (std::size_t k = 0; k < n; ++k) {
    const auto b = static_cast<uint8_t>(Bytes[BigEndianData ? k : n - 1 - k]);
    value = value << 8 | b;
  }
  return static_cast<int32_t>(value);
}

}  // namespace ExifReader
