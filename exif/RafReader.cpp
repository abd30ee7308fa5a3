/*
 * Recognises a raw file by its leading mark and locates the JPEG inside it from the header's
 * offset and length.
 */
#include "RafReader.h"

#include <algorithm>
#include <string>

#include "ByteOrder.h"
#include "Errors.h"

namespace ExifReader {
namespace {

constexpr std::string_view RafMark = "FUJIFILMCCD-RAW";
constexpr uint64_t JpegOffsetAt = 84;

// The header's numbers are big-endian.
uint64_t BigEndian32(std::string_view Bytes, std::size_t At) {
  return ComposeNumber(Bytes.substr(At, 4), true);
}

}  // namespace

bool IsRafHeader(std::string_view Start) {
  return Start.starts_with(RafMark);
}

TFileRange FindRafJpeg(TFileAccess& File) {
  const std::string place = File.ReadExactly(JpegOffsetAt, 8);
  const uint64_t offset = BigEndian32(place, 0);
  // Also keeps the subtraction below from wrapping.
  if (offset >= File.Size())
    throw Platform::RangeError();
  // A length past the end is cut: offset 900, length 500, file size 1000 gives 100.
  return {offset, std::min<uint64_t>(BigEndian32(place, 4), File.Size() - offset)};
}

}  // namespace ExifReader
