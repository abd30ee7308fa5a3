// Reading numbers out of ExifBuffer in the byte order of BigEndianData. Positions are 1-based;
// every byte read is checked and a position outside the buffer raises Platform::RangeError.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace ExifReader {

uint16_t ReadWordAt(int32_t Position);
uint32_t ReadLongAt(int32_t Position);
int32_t ReadSignedLongAt(int32_t Position);

// Whether ReadWordAt(Position) would find its two bytes in ExifBuffer.
bool WordFitsAt(int32_t Position);

// The bytes as one number in the current byte order, wrapping to 32 bits; never raises.
int32_t BytesToInt(std::string_view Bytes);

}  // namespace ExifReader
