// SPDX-License-Identifier: GPL-3.0-or-later
#include "PngReader.h"

#include <charconv>
#include <cstdint>

#include "ByteReader.h"
#include "Errors.h"
#include "ExifBlock.h"
#include "Inflate.h"
#include "IptcRecord.h"
#include "PsdReader.h"
#include "XmpPacket.h"

namespace ExifReader {
namespace {

constexpr std::string_view Signature("\x89PNG\r\n\x1A\n", 8);
constexpr std::string_view RawProfileKeyword = "Raw profile type exif";
constexpr std::string_view XmpKeyword = "XML:com.adobe.xmp";
constexpr std::string_view XmpProfileKeyword = "Raw profile type xmp";
constexpr std::string_view IptcProfileKeyword = "Raw profile type iptc";

// Length and type in front of a chunk's body, its checksum after it.
constexpr uint64_t ChunkHeader = 8;
constexpr uint64_t ChunkChecksum = 4;
// A keyword has 1 to 79 characters and its terminating zero.
constexpr std::size_t KeywordBytes = 80;
// A chunk's length is limited to 31 bits.
constexpr uint32_t MaxChunkLength = 0x7FFFFFFF;

std::string Body(Platform::TByteSource& File, uint64_t Offset, uint32_t Length) {
  if (Length > PngBodyLimit)
    throw Platform::RangeError();
  return File.ReadExactly(Offset, Length);
}

// Splits off the text up to the next zero byte; nothing when there is none.
std::optional<std::string_view> TakeToZero(std::string_view& Rest) {
  const std::size_t zero = Rest.find('\0');
  if (zero == std::string_view::npos)
    return std::nullopt;
  const std::string_view part = Rest.substr(0, zero);
  Rest.remove_prefix(zero + 1);
  return part;
}

// The text of a tEXt, zTXt or iTXt body after its keyword, inflated where compressed (to at most
// Limit bytes).
std::string TextOf(std::string_view Type, std::string_view Body, std::size_t Limit = PngBodyLimit) {
  std::string_view rest = Body;
  if (!TakeToZero(rest))
    throw Platform::RangeError();
  bool compressed = Type == "zTXt";
  if (Type == "iTXt") {
    if (rest.size() < 2)
      throw Platform::RangeError();
    compressed = rest[0] != 0;
    rest.remove_prefix(2);
    // Language tag and translated keyword.
    if (!TakeToZero(rest) || !TakeToZero(rest))
      throw Platform::RangeError();
  } else if (compressed) {
    if (rest.empty())
      throw Platform::RangeError();
    rest.remove_prefix(1);  // compression method
  }
  if (!compressed)
    return std::string(rest);
  std::optional<std::string> text = InflateZlib(rest, Limit);
  if (!text)
    throw Platform::RangeError();
  return std::move(*text);
}

bool IsTextChunk(std::string_view Type) {
  return Type == "tEXt" || Type == "zTXt" || Type == "iTXt";
}

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// The value of the hexadecimal digit at Digit, or -1.
int HexDigit(const char* Digit) {
  int value = -1;
  std::from_chars(Digit, Digit + 1, value, 16);
  return value;
}

struct TChunk {
  std::string Type;
  uint64_t Body = 0;
  uint32_t Length = 0;
};

// The chunk whose header starts at At; one that passes the end of the file raises.
TChunk ReadChunk(Platform::TByteSource& File, uint64_t At, uint64_t FileSize) {
  const std::string header = File.ReadExactly(At, ChunkHeader);
  const uint32_t length = TByteReader(header, /*BigEndian=*/true).U32();
  if (length > MaxChunkLength || ChunkHeader + length + ChunkChecksum > FileSize - At)
    throw Platform::RangeError();
  return TChunk{header.substr(4), At + ChunkHeader, length};
}

// The XMP packet of an iTXt chunk, compressed or not; one that is broken or too large is no date.
void TakeXmpChunk(Platform::TByteSource& File, const TChunk& Chunk) {
  if (Chunk.Length > XmpPacketLimit) {
    RefuseXmpPacket();
    return;
  }
  const std::string body = File.ReadExactly(Chunk.Body, Chunk.Length);
  try {
    TakeXmpPacket(TextOf(Chunk.Type, body, XmpPacketLimit));
  } catch (const Platform::KalvoError&) {
    RefuseXmpPacket();
  }
}

// The IPTC-IIM data of a raw profile: Photoshop's image resources holding the record (with or
// without the header that a JPEG's APP13 section puts in front of them), or the bare record.
void TakeIptcProfile(std::string_view Bytes) {
  if (Bytes.starts_with(PhotoshopHeader))
    Bytes.remove_prefix(PhotoshopHeader.size());
  if (Bytes.starts_with("8BIM"))
    TakeIptcResource(Bytes);
  else
    TakeIptcRecord(Bytes);
}

// The XMP packet or IPTC-IIM data of a raw profile text; one that is broken or larger than Limit
// is no date.
void TakeRawProfile(Platform::TByteSource& File, const TChunk& Chunk, std::size_t Limit,
                    void (*Take)(std::string_view), void (*Refuse)()) {
  try {
    const std::optional<std::string> bytes =
        DecodeRawProfile(TextOf(Chunk.Type, Body(File, Chunk.Body, Chunk.Length)));
    if (bytes && bytes->size() <= Limit) {
      Take(*bytes);
      return;
    }
  } catch (const Platform::KalvoError&) {
  }
  Refuse();
}

}  // namespace

bool IsPngSignature(std::string_view Start) {
  return Start.starts_with(Signature);
}

std::optional<std::string> DecodeRawProfile(std::string_view Text) {
  std::size_t at = 0;
  const auto skipBlanks = [&] {
    while (at < Text.size() && IsBlank(Text[at])) ++at;
  };
  skipBlanks();
  while (at < Text.size() && !IsBlank(Text[at])) ++at;  // the profile's name
  skipBlanks();
  std::size_t length = 0;
  const auto [digitsEnd, error] =
      std::from_chars(Text.data() + at, Text.data() + Text.size(), length);
  if (error != std::errc() || length > PngBodyLimit)
    return std::nullopt;
  at = static_cast<std::size_t>(digitsEnd - Text.data());

  std::string bytes;
  bytes.reserve(length);
  int high = -1;
  for (; at < Text.size() && bytes.size() < length; ++at) {
    if (IsBlank(Text[at]))
      continue;
    const int digit = HexDigit(Text.data() + at);
    if (digit < 0)
      return std::nullopt;
    if (high < 0) {
      high = digit;
    } else {
      bytes.push_back(static_cast<char>(high << 4 | digit));
      high = -1;
    }
  }
  if (bytes.size() < length)
    return std::nullopt;
  return bytes;
}

std::optional<std::string> FindPngExif(Platform::TByteSource& File) {
  const uint64_t size = File.Size();
  if (!IsPngSignature(File.ReadUpTo(0, Signature.size())))
    return std::nullopt;

  // The raw profile's chunk, kept until the end: an eXIf chunk after it wins.
  std::string profileType;
  std::string profileBody;
  std::optional<std::string> exif;
  uint64_t at = Signature.size();
  for (std::size_t chunks = 0; at < size && chunks < PngChunkLimit; ++chunks) {
    TChunk chunk;
    if (!exif) {
      chunk = ReadChunk(File, at, size);
    } else {
      // Past the Exif data only an XMP packet ahead of the image data is looked for, and chunks
      // that lie cost the picture nothing.
      try {
        chunk = ReadChunk(File, at, size);
      } catch (const Platform::KalvoError&) {
        break;
      }
      if (chunk.Type == "IDAT" || (!WantsXmpPacket() && !WantsIptcRecord()))
        break;
    }
    if (chunk.Type == "IEND")
      break;
    if (chunk.Type == "eXIf" && !exif) {
      exif = std::string(WithoutExifHeader(Body(File, chunk.Body, chunk.Length)));
    } else if (IsTextChunk(chunk.Type) &&
               (profileType.empty() || WantsXmpPacket() || WantsIptcRecord())) {
      const std::string start =
          File.ReadUpTo(chunk.Body, std::min<uint64_t>(chunk.Length, KeywordBytes));
      std::string_view rest = start;
      const std::optional<std::string_view> keyword = TakeToZero(rest);
      if (keyword == RawProfileKeyword && profileType.empty() && !exif) {
        profileType = chunk.Type;
        profileBody = Body(File, chunk.Body, chunk.Length);
      } else if (keyword == XmpKeyword && chunk.Type == "iTXt" && WantsXmpPacket()) {
        TakeXmpChunk(File, chunk);
      } else if (keyword == XmpProfileKeyword && WantsXmpPacket()) {
        TakeRawProfile(File, chunk, XmpPacketLimit, TakeXmpPacket, RefuseXmpPacket);
      } else if (keyword == IptcProfileKeyword && WantsIptcRecord()) {
        TakeRawProfile(File, chunk, IptcRecordLimit, TakeIptcProfile, RefuseIptcRecord);
      }
    }
    at = chunk.Body + chunk.Length + ChunkChecksum;
  }
  if (exif)
    return exif;
  if (profileType.empty())
    return std::nullopt;
  std::optional<std::string> decoded = DecodeRawProfile(TextOf(profileType, profileBody));
  if (!decoded)
    throw Platform::RangeError();
  return std::string(WithoutExifHeader(*decoded));
}

}  // namespace ExifReader
