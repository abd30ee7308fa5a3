// SPDX-License-Identifier: GPL-3.0-or-later
// JpegBuilder: JPEG files built in code, section by section.
//
//   std::string jpeg = JpegBuilder()
//                          .section(0xE0, "JFIF...")       // APP0
//                          .exif(tiff.tiff())              // APP1: "Exif\0\0" + TIFF bytes
//                          .section(0xDA, "scan header")   // start of scan ends the read
//                          .bytes();
//
// Each section is written as 0xFF, its marker, a big-endian length counting the two length bytes
// and the body, and the body. `raw` appends bytes as they are (fill bytes, broken lengths).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace TestSupport {

class JpegBuilder {
 public:
  // Starts with the start-of-image mark, unless told not to.
  explicit JpegBuilder(bool startOfImage = true) {
    if (startOfImage)
      out_ = std::string("\xFF\xD8", 2);
  }

  JpegBuilder& section(uint8_t marker, std::string_view body) {
    const std::size_t length = body.size() + 2;
    out_.push_back('\xFF');
    out_.push_back(static_cast<char>(marker));
    out_.push_back(static_cast<char>((length >> 8) & 0xFF));
    out_.push_back(static_cast<char>(length & 0xFF));
    out_ += body;
    return *this;
  }

  // An APP1 section with the Exif header in front of the TIFF bytes.
  JpegBuilder& exif(std::string_view tiff) {
    return section(0xE1, std::string("Exif\0\0", 6) + std::string(tiff));
  }

  JpegBuilder& raw(std::string_view bytes) {
    out_ += bytes;
    return *this;
  }

  const std::string& bytes() const { return out_; }

 private:
  std::string out_;
};

}  // namespace TestSupport
