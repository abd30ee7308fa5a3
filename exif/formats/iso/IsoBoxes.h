// SPDX-License-Identifier: GPL-3.0-or-later
// Walking the boxes of the ISO base media family: each box is a 32-bit big-endian size, a
// four-letter type and a body; size 1 puts a 64-bit size after the type, size 0 runs the box to
// the end of what encloses it. Only headers are read while walking; a body is read when asked.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "ByteSource.h"

namespace ExifReader {

// True when Start (the first bytes of a file) begins with a box of type "ftyp".
bool IsIsoMedia(std::string_view Start);

// The same for clips, which older cameras and editors also start without a file type box: true
// as well when the first box is a `moov`, `mdat`, `wide`, `free`, `skip` or `pnot` box whose size
// is sane (a header's length at least, or 0 or 1 by the box rules, and within FileSize). Pictures
// (HEIF, CR3) keep needing `ftyp`.
bool IsClipStart(std::string_view Start, uint64_t FileSize);

// A four-letter type as the big-endian number it is stored as: "moov" is 0x6D6F6F76.
constexpr uint32_t BoxType(const char (&Name)[5]) {
  return uint32_t(uint8_t(Name[0])) << 24 | uint32_t(uint8_t(Name[1])) << 16 |
         uint32_t(uint8_t(Name[2])) << 8 | uint32_t(uint8_t(Name[3]));
}

struct TBox {
  uint32_t Type = 0;
  uint64_t Start = 0;  // the first byte of the header
  uint64_t Body = 0;   // the first byte after the header (and after a 64-bit size)
  uint64_t End = 0;    // one past the last byte
  uint64_t BodySize() const { return End - Body; }
};

// The boxes that follow one another from Begin to End: the top level of a file or the children
// of a box. Work is bounded: after MaxBoxes boxes the list raises instead of reading on.
class TBoxList {
 public:
  static constexpr int MaxBoxes = 1 << 16;

  TBoxList(Platform::TByteSource& File, uint64_t Begin, uint64_t End);
  // The children of Parent, from Skip bytes into its body (the version and flags of a full box).
  TBoxList(Platform::TByteSource& File, const TBox& Parent, uint64_t Skip = 0);

  // The next box; nothing once fewer bytes than a header remain. A size smaller than its header
  // or reaching beyond End raises Platform::RangeError.
  std::optional<TBox> Next();

  // The first of the remaining boxes of type Type; nothing when none is.
  std::optional<TBox> Find(uint32_t Type);

 private:
  Platform::TByteSource& file_;
  uint64_t at_;
  uint64_t end_;
  int count_ = 0;
};

// The first box of type Type among the children of Parent (Skip as for TBoxList).
std::optional<TBox> FindChild(Platform::TByteSource& File, const TBox& Parent, uint32_t Type,
                              uint64_t Skip = 0);

// The first children of Parent of the types First and Second; the walk ends once both are found.
struct TBoxPair {
  std::optional<TBox> First, Second;
};
TBoxPair FindChildren(Platform::TByteSource& File, const TBox& Parent, uint32_t First,
                      uint32_t Second, uint64_t Skip = 0);

// The whole body of Box; a body larger than Cap raises Platform::RangeError before anything of it
// is read, so a lying size never drives an allocation.
std::string ReadBody(Platform::TByteSource& File, const TBox& Box, std::size_t Cap);

// Where the children of a `meta` box start within its body: ISO files make it a full box (four
// bytes of version and flags first), QuickTime files do not (a `hdlr` box comes first).
uint64_t MetaChildrenSkip(Platform::TByteSource& File, const TBox& Meta);

}  // namespace ExifReader
