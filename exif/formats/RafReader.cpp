// SPDX-License-Identifier: GPL-3.0-or-later
#include "RafReader.h"

#include <algorithm>
#include <string>

#include "ByteReader.h"
#include "Errors.h"

namespace ExifReader {
namespace {

// Recognises a RAF file by its leading text and turns two header fields into a byte range within
// the file.
constexpr std::string_view RafMark = "FUJIFILMCCD-RAW";
constexpr uint64_t JpegOffsetAt = 84;

}  // namespace

bool IsRafHeader(std::string_view Start) {
  return Start.starts_with(RafMark);
}

TFileRange FindRafJpeg(Platform::TByteSource& File) {
  const std::string place = File.ReadExactly(JpegOffsetAt, 8);
  // The header's numbers are big-endian.
  TByteReader fields(place, true);
  const uint64_t offset = fields.U32();
  const uint64_t length = fields.U32();
  if (offset >= File.Size())
    throw Platform::RangeError();
  // The check above keeps the subtraction from wrapping: in a 1000-byte file, offset 900 and
  // length 500 give length 100.
  return {offset, std::min<uint64_t>(length, File.Size() - offset)};
}

}  // namespace ExifReader
