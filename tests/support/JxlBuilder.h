// SPDX-License-Identifier: GPL-3.0-or-later
// JPEG XL files built in code, on the box builder:
//
//   std::string jxl = JxlContainer(Box("jxlc", "codestream").bytes() + JxlExifBox(tiff).bytes());
//   std::string packed = JxlContainer(JxlBrobExif(tiff).bytes());
//
// A container is the 12-byte signature box, a file type box, then the boxes given. The `Exif`
// box's body is four big-endian bytes giving the offset of the TIFF header from their end, then
// the data; a `brob` box holds a box type and the body of that box compressed with Brotli
// (compressed here by the system's encoder, which only the tests and seeds link).
#pragma once

#include <brotli/encode.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "BoxBuilder.h"

namespace TestSupport {

inline const std::string JxlSignature("\0\0\0\x0CJXL \x0D\x0A\x87\x0A", 12);
// The start of a bare codestream, which has no boxes.
inline const std::string JxlCodestream("\xFF\x0A\xFA\x10\x00\x4B\x08\x10", 8);

inline std::string JxlContainer(std::string_view boxes) {
  return JxlSignature + Ftyp("jxl ") + std::string(boxes);
}

// Bytes as the Brotli encoder packs them at `quality` (0 to 11). Test programs build their cases
// when they start, once per test; the slowest qualities would cost each test a good part of a
// second, so the default is a middle one.
inline std::string BrotliCompressed(std::string_view data, int quality = 5) {
  std::size_t size = BrotliEncoderMaxCompressedSize(data.size());
  std::string out(size, '\0');
  if (!BrotliEncoderCompress(quality, BROTLI_DEFAULT_WINDOW, BROTLI_MODE_GENERIC, data.size(),
                             reinterpret_cast<const uint8_t*>(data.data()), &size,
                             reinterpret_cast<uint8_t*>(out.data())))
    throw std::runtime_error("BrotliEncoderCompress failed");
  out.resize(size);
  return out;
}

// The body of an `Exif` box: `prefix` (skipped through the offset) in front of the TIFF data.
inline std::string JxlExifBody(std::string_view tiff, std::string_view prefix = {}) {
  return Be32(static_cast<uint32_t>(prefix.size())) + std::string(prefix) + std::string(tiff);
}

inline Box JxlExifBox(std::string_view tiff, std::string_view prefix = {}) {
  return Box("Exif", JxlExifBody(tiff, prefix));
}

// A `brob` box standing for a box of type `type` with `body`.
inline Box JxlBrob(std::string_view type, std::string_view body) {
  return Box("brob", std::string(type) + BrotliCompressed(body));
}

inline Box JxlBrobExif(std::string_view tiff, std::string_view prefix = {}) {
  return JxlBrob("Exif", JxlExifBody(tiff, prefix));
}

}  // namespace TestSupport
