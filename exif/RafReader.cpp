#include "RafReader.h"

#include <algorithm>
#include <string>

#include "Errors.h"

namespace ExifReader {
namespace {

constexpr std::string_view RafMark = "FUJIFILMCCD-RAW";
constexpr uint64_t JpegOffsetAt = 84;

uint32_t BigEndian32(std::string_view Bytes, std::size_t At) {
  uint32_t value = 0;
  for (std::size_t i = 0; i < 4; ++i) value = value << 8 | static_cast<uint8_t>(Bytes[At + i]);
  return value;
}

}  // namespace

bool IsRafHeader(std::string_view Start) {
  return Start.starts_with(RafMark);
}

TFileRange FindRafJpeg(TFileAccess& File) {
  const std::string place = File.ReadExactly(JpegOffsetAt, 8);
  const uint64_t offset = BigEndian32(place, 0);
  if (offset >= File.Size())
    throw Platform::RangeError();
  return {offset, std::min<uint64_t>(BigEndian32(place, 4), File.Size() - offset)};
}

}  // namespace ExifReader
