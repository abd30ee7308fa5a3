// SPDX-License-Identifier: GPL-3.0-or-later
// Chunked picture files built in code, so a test shows what their bytes mean:
//
//   std::string png = PngBuilder()
//                         .chunk("IHDR", std::string(13, '\0'))
//                         .chunk("IDAT", "image data")
//                         .chunk("eXIf", tiff.tiff())       // Exif data after the image data
//                         .chunk("IEND", "")
//                         .bytes();
//   std::string webp = WebpBuilder().chunk("VP8 ", "frame").chunk("EXIF", tiff.tiff()).bytes();
//   std::string raf = RafFile(JpegBuilder().exif(tiff.tiff()).bytes());
//   std::string avi = RiffChunks()
//                         .list("hdrl", RiffChunks().chunk("avih", header).chunk("IDIT", date))
//                         .list("movi", RiffChunks().chunk("00dc", "frame"))
//                         .riff("AVI ");
//   std::string psd = PsdFile(PsdResource(0x0404, iptc) + PsdResource(0x0422, tiff.tiff()));
//   std::string mrw = MrwFile(MrwBlock("\0PRD"s, settings) + MrwBlock("\0TTW"s, tiff.tiff()));
//
// A PNG chunk is its big-endian length, its type, its body and a CRC-32 of type and body. A RIFF
// chunk is its type, its little-endian size and its body, padded to an even length; the RIFF
// header's size is worked out unless set; a LIST chunk is the list's type and its chunks. A
// Photoshop image resource is "8BIM", its id, its name (a count byte and the characters, padded
// to an even length), its size and its data (padded to an even length), all big-endian; an MRW
// block is its name, its big-endian length and its data. Raw profile texts are the Exif bytes as
// hexadecimal lines; ZlibCompressed packs text as compressed text chunks hold it.
#pragma once

#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace TestSupport {

inline std::string BigEndian32(uint32_t v) {
  return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
          static_cast<char>(v)};
}

inline std::string BigEndian16(uint16_t v) {
  return {static_cast<char>(v >> 8), static_cast<char>(v)};
}

inline std::string LittleEndian32(uint32_t v) {
  return {static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16),
          static_cast<char>(v >> 24)};
}

// Text as zlib compresses it at Level (0: stored blocks only; 1: fixed codes for short texts;
// 9: dynamic codes).
inline std::string ZlibCompressed(std::string_view text, int level = 9) {
  uLongf size = compressBound(static_cast<uLong>(text.size()));
  std::string out(size, '\0');
  if (compress2(reinterpret_cast<Bytef*>(out.data()), &size,
                reinterpret_cast<const Bytef*>(text.data()), static_cast<uLong>(text.size()),
                level) != Z_OK)
    throw std::runtime_error("compress2 failed");
  out.resize(size);
  return out;
}

// Bytes as a raw profile text: a line break, the profile's name, its length in bytes, then the
// bytes in hexadecimal, 36 to a line.
inline std::string RawProfileText(std::string_view bytes, std::string_view name = "exif") {
  char length[16];
  std::snprintf(length, sizeof length, "%8zu", bytes.size());
  std::string text = "\n" + std::string(name) + "\n" + length;
  static constexpr char Digits[] = "0123456789abcdef";
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (i % 36 == 0)
      text += '\n';
    const auto b = static_cast<uint8_t>(bytes[i]);
    text += Digits[b >> 4];
    text += Digits[b & 15];
  }
  return text + "\n";
}

class PngBuilder {
 public:
  // Starts with the PNG signature, unless told not to.
  explicit PngBuilder(bool signature = true) {
    if (signature)
      out_ = std::string("\x89PNG\r\n\x1A\n", 8);
  }

  PngBuilder& chunk(std::string_view type, std::string_view body) {
    return chunk(type, body, static_cast<uint32_t>(body.size()));
  }

  // A chunk whose length field says `length`, whatever its body holds.
  PngBuilder& chunk(std::string_view type, std::string_view body, uint32_t length) {
    out_ += BigEndian32(length);
    const std::string typed = std::string(type) + std::string(body);
    out_ += typed;
    out_ += BigEndian32(static_cast<uint32_t>(
        crc32(0, reinterpret_cast<const Bytef*>(typed.data()), static_cast<uInt>(typed.size()))));
    return *this;
  }

  // tEXt: keyword, a zero byte, the text.
  PngBuilder& text(std::string_view keyword, std::string_view text) {
    return chunk("tEXt", std::string(keyword) + '\0' + std::string(text));
  }

  // zTXt: keyword, a zero byte, compression method 0, the compressed text.
  PngBuilder& compressedText(std::string_view keyword, std::string_view text) {
    return chunk("zTXt", std::string(keyword) + std::string("\0\0", 2) + ZlibCompressed(text));
  }

  // iTXt: keyword, a zero byte, the compression flag and method, an empty language tag and
  // translated keyword (each ended by a zero byte), the text.
  PngBuilder& internationalText(std::string_view keyword, std::string_view text, bool compress) {
    std::string body = std::string(keyword) + '\0';
    body += compress ? std::string("\1\0", 2) : std::string("\0\0", 2);
    body += std::string("\0\0", 2);
    body += compress ? ZlibCompressed(text) : std::string(text);
    return chunk("iTXt", body);
  }

  PngBuilder& raw(std::string_view bytes) {
    out_ += bytes;
    return *this;
  }

  const std::string& bytes() const { return out_; }

 private:
  std::string out_;
};

// A PNG file of an empty header, a little image data and an eXIf chunk holding `exif`.
inline std::string PngWithExif(std::string_view exif) {
  return PngBuilder()
      .chunk("IHDR", std::string(13, '\0'))
      .chunk("IDAT", "image data")
      .chunk("eXIf", exif)
      .chunk("IEND", "")
      .bytes();
}

// RIFF chunks of any form (AVI clips, WebP files): chunks and lists of chunks.
class RiffChunks {
 public:
  RiffChunks& chunk(std::string_view type, std::string_view body) {
    return chunk(type, body, static_cast<uint32_t>(body.size()));
  }

  // A chunk whose size field says `size`, whatever its body holds.
  RiffChunks& chunk(std::string_view type, std::string_view body, uint32_t size) {
    chunks_ += std::string(type) + LittleEndian32(size) + std::string(body);
    if (body.size() % 2 != 0)
      chunks_.push_back('\0');
    return *this;
  }

  RiffChunks& list(std::string_view listType, const RiffChunks& chunks) {
    return chunk("LIST", std::string(listType) + chunks.bytes());
  }

  const std::string& bytes() const { return chunks_; }

  // A RIFF file of form `form` holding the chunks; its size field worked out unless given.
  std::string riff(std::string_view form, std::optional<uint32_t> size = std::nullopt) const {
    return "RIFF" + LittleEndian32(size.value_or(static_cast<uint32_t>(4 + chunks_.size()))) +
           std::string(form) + chunks_;
  }

 private:
  std::string chunks_;
};

// A WebP file: RIFF chunks of form "WEBP".
class WebpBuilder {
 public:
  WebpBuilder& chunk(std::string_view type, std::string_view body) {
    chunks_.chunk(type, body);
    return *this;
  }

  // A chunk whose size field says `size`, whatever its body holds.
  WebpBuilder& chunk(std::string_view type, std::string_view body, uint32_t size) {
    chunks_.chunk(type, body, size);
    return *this;
  }

  // The RIFF header's size field as given instead of worked out.
  WebpBuilder& riffSize(uint32_t size) {
    riffSize_ = size;
    return *this;
  }

  std::string bytes() const { return chunks_.riff("WEBP", riffSize_); }

 private:
  RiffChunks chunks_;
  std::optional<uint32_t> riffSize_;
};

// An AVI clip as compact cameras write it: the header list (main header, a stream list, and an
// IDIT chunk holding `dateText` unless it is null), a little INFO list, then the frames.
inline std::string AviFile(const char* dateText) {
  RiffChunks headers;
  headers.chunk("avih", std::string(56, '\0'))
      .list("strl", RiffChunks().chunk("strh", std::string(56, '\0')).chunk("strf", "MJPG"));
  if (dateText != nullptr)
    headers.chunk("IDIT", dateText);
  return RiffChunks()
      .list("hdrl", headers)
      .list("INFO", RiffChunks().chunk("ISFT", "CanonMVI01"))
      .list("movi", RiffChunks().chunk("00dc", std::string(300, '\xAB')))
      .riff("AVI ");
}

// A Photoshop image resource block.
inline std::string PsdResource(uint16_t id, std::string_view data, std::string_view name = "",
                               std::string_view signature = "8BIM") {
  std::string block = std::string(signature) + BigEndian16(id);
  block += static_cast<char>(name.size());
  block += name;
  if (name.size() % 2 == 0)
    block.push_back('\0');
  block += BigEndian32(static_cast<uint32_t>(data.size())) + std::string(data);
  if (data.size() % 2 != 0)
    block.push_back('\0');
  return block;
}

// A Photoshop file of version 1 (PSD) or 2 (PSB): the 26-byte header of a small RGB picture, the
// colour mode data, the image resources section holding `resources` (its length as given unless
// null), then empty layers and a little image data.
inline std::string PsdFile(std::string_view resources, uint16_t version = 1,
                           std::string_view colourData = "",
                           std::optional<uint32_t> resourcesLength = std::nullopt) {
  std::string psd = "8BPS" + BigEndian16(version) + std::string(6, '\0') + BigEndian16(3) +
                    BigEndian32(8) + BigEndian32(8) + BigEndian16(8) + BigEndian16(3);
  psd += BigEndian32(static_cast<uint32_t>(colourData.size())) + std::string(colourData);
  psd += BigEndian32(resourcesLength.value_or(static_cast<uint32_t>(resources.size())));
  psd += resources;
  // PSB files give the layer and mask section a 64-bit length.
  psd += std::string(version == 2 ? 8 : 4, '\0');
  return psd + BigEndian16(0) + std::string(192, '\xFF');
}

// A Minolta MRW block.
inline std::string MrwBlock(std::string_view name, std::string_view data) {
  return std::string(name) + BigEndian32(static_cast<uint32_t>(data.size())) + std::string(data);
}

// An MRW file: its mark, the length of the blocks (worked out unless given), the blocks, then
// raw image data.
inline std::string MrwFile(std::string_view blocks, std::optional<uint32_t> length = std::nullopt) {
  return std::string("\0MRM", 4) +
         BigEndian32(length.value_or(static_cast<uint32_t>(blocks.size()))) + std::string(blocks) +
         std::string(512, '\x5A');
}

// A Fujifilm RAF file: its mark, camera and directory, the JPEG preview at `jpegOffset` (its
// offset and length big-endian at bytes 84 and 88), then a stretch of raw data.
inline std::string RafFile(std::string_view jpeg, uint32_t jpegOffset = 160,
                           std::optional<uint32_t> statedLength = std::nullopt) {
  std::string raf = "FUJIFILMCCD-RAW 0201FF383501";
  std::string camera = "FinePix Kalvo";
  camera.resize(32, '\0');
  raf += camera;
  raf += "0100";
  raf.resize(84, '\0');
  raf += BigEndian32(jpegOffset);
  raf += BigEndian32(statedLength.value_or(static_cast<uint32_t>(jpeg.size())));
  if (raf.size() < jpegOffset)
    raf.resize(jpegOffset, '\0');
  raf += jpeg;
  return raf + std::string(256, '\x5A');
}

}  // namespace TestSupport
