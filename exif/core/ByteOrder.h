// SPDX-License-Identifier: GPL-3.0-or-later
// Reading numbers out of ExifBuffer in the byte order of BigEndianData. Positions are 1-based;
// every byte read is checked and a position outside the buffer raises Platform::RangeError.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace ExifReader {

// Bytes (at most eight) as one unsigned number in the byte order given. The numbers of the Exif
// data go through here in the order of its mark; those of containers (boxes, chunks, a raw
// file's header) in the order their format fixes.
inline uint64_t ComposeNumber(std::string_view Bytes, bool BigEndian) {
  uint64_t value = 0;
  const std::size_t n = Bytes.size();
  // One test of the order per number, not one per byte.
  if (BigEndian) {
    for (std::size_t k = 0; k < n; ++k) value = value << 8 | static_cast<uint8_t>(Bytes[k]);
  } else {
    for (std::size_t k = n; k > 0; --k) value = value << 8 | static_cast<uint8_t>(Bytes[k - 1]);
  }
  return value;
}

uint16_t ReadWordAt(int32_t Position);
uint32_t ReadLongAt(int32_t Position);
int32_t ReadSignedLongAt(int32_t Position);

// Whether ReadWordAt(Position) would find its two bytes in ExifBuffer.
bool WordFitsAt(int32_t Position);

// The bytes as one number in the current byte order, wrapping to 32 bits; never raises.
int32_t BytesToInt(std::string_view Bytes);

}  // namespace ExifReader
