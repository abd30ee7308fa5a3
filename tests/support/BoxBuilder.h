// SPDX-License-Identifier: GPL-3.0-or-later
// BoxBuilder: files of the ISO base media family built in code, box by box, sizes worked out.
//
//   std::string file = Box("ftyp", "heic"s + Be32(0) + "mif1heic").bytes() +
//                      Box::Full("meta", 0, 0)
//                          .add(Box("hdlr", ...))
//                          .add(Box::Full("iinf", 0, 0).raw(Be16(1)).add(Infe(2, 7, "Exif")))
//                          .bytes();
//
// A box is its 32-bit big-endian size, its four-letter type and its body (for a full box, one
// byte of version and three of flags first). `sizeField` stores a size that lies, `toEnd` size 0
// (the box runs to the end of what encloses it), `large` size 1 with the 64-bit size after the
// type. Helpers below build the bodies the finders read: `infe`, `iloc`, `keys`, `ilst` entries
// and `mvhd`.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "TiffBuilder.h"

namespace TestSupport {

inline std::string Be16(uint16_t v) {
  return ByteWriter(ByteOrder::Motorola).u16(v);
}
inline std::string Be32(uint32_t v) {
  return ByteWriter(ByteOrder::Motorola).u32(v);
}
inline std::string Be64(uint64_t v) {
  return ByteWriter(ByteOrder::Motorola).u64(v);
}
// A field of `size` bytes (0, 4 or 8 in `iloc`).
inline std::string BeN(uint64_t v, int size) {
  return ByteWriter(ByteOrder::Motorola).number(v, size);
}

class Box {
 public:
  explicit Box(std::string_view type, std::string body = {})
      : type_(type), body_(std::move(body)) {}
  // A box whose type is a number (the entries of `ilst` are typed by their key's index).
  explicit Box(uint32_t type, std::string body = {}) : type_(Be32(type)), body_(std::move(body)) {}

  static Box Full(std::string_view type, uint8_t version, uint32_t flags = 0) {
    return Box(type, std::string(1, static_cast<char>(version)) + BeN(flags, 3));
  }

  Box& add(const Box& child) {
    body_ += child.bytes();
    return *this;
  }
  Box& raw(std::string_view bytes) {
    body_ += bytes;
    return *this;
  }

  // The size field holds `size` whatever the body is.
  Box& sizeField(uint32_t size) {
    mode_ = Mode::Literal;
    literal_ = size;
    return *this;
  }
  // Size 0: to the end of the file or the enclosing box.
  Box& toEnd() {
    mode_ = Mode::ToEnd;
    return *this;
  }
  // Size 1 and the 64-bit size after the type: the true one, or `size` when given.
  Box& large() {
    mode_ = Mode::Large;
    return *this;
  }
  Box& large(uint64_t size) {
    mode_ = Mode::LargeLiteral;
    literal_ = size;
    return *this;
  }

  std::string bytes() const {
    switch (mode_) {
      case Mode::Literal:
        return Be32(static_cast<uint32_t>(literal_)) + type_ + body_;
      case Mode::ToEnd:
        return Be32(0) + type_ + body_;
      case Mode::Large:
        return Be32(1) + type_ + Be64(16 + body_.size()) + body_;
      case Mode::LargeLiteral:
        return Be32(1) + type_ + Be64(literal_) + body_;
      case Mode::Sized:
        break;
    }
    return Be32(static_cast<uint32_t>(8 + body_.size())) + type_ + body_;
  }

 private:
  enum class Mode { Sized, Literal, ToEnd, Large, LargeLiteral };
  std::string type_;
  std::string body_;
  Mode mode_ = Mode::Sized;
  uint64_t literal_ = 0;
};

// A file type box naming `brand` as the major and only compatible brand.
inline std::string Ftyp(std::string_view brand) {
  return Box("ftyp", std::string(brand) + Be32(0) + std::string(brand)).bytes();
}

// An item information entry; versions 2 and 3 carry the item type (3 with a 32-bit id).
inline Box Infe(uint8_t version, uint32_t id, std::string_view type, std::string_view name = "") {
  Box infe = Box::Full("infe", version);
  infe.raw(version == 3 ? Be32(id) : Be16(static_cast<uint16_t>(id))).raw(Be16(0));
  if (version >= 2)
    infe.raw(type);
  return infe.raw(std::string(name) + '\0');
}

// An `iinf` box with its entry count (16 bits in version 0, else 32).
inline Box Iinf(uint8_t version, const std::vector<Box>& entries, int64_t count = -1) {
  const auto n = static_cast<uint32_t>(count < 0 ? entries.size() : count);
  Box iinf = Box::Full("iinf", version);
  iinf.raw(version == 0 ? Be16(static_cast<uint16_t>(n)) : Be32(n));
  for (const Box& e : entries) iinf.add(e);
  return iinf;
}

struct IlocItem {
  uint32_t Id;
  std::vector<std::pair<uint64_t, uint64_t>> Extents;  // offset, length
  uint64_t BaseOffset = 0;
  uint16_t ConstructionMethod = 0;  // 0 file, 1 `idat`, 2 another item
  uint16_t DataReference = 0;       // 0: this file
};

// An `iloc` box: field sizes in bytes (0, 4 or 8); versions 1 and 2 store the construction method
// and, when indexSize is not 0, an index before each extent; version 2 has 32-bit ids and count.
inline Box Iloc(uint8_t version, int offsetSize, int lengthSize, int baseOffsetSize,
                const std::vector<IlocItem>& items, int indexSize = 0) {
  Box iloc = Box::Full("iloc", version);
  iloc.raw(std::string(1, static_cast<char>(offsetSize << 4 | lengthSize)));
  iloc.raw(std::string(1, static_cast<char>(baseOffsetSize << 4 | indexSize)));
  const auto id = [&](uint32_t v) {
    return version < 2 ? Be16(static_cast<uint16_t>(v)) : Be32(v);
  };
  iloc.raw(id(static_cast<uint32_t>(items.size())));
  for (const IlocItem& item : items) {
    iloc.raw(id(item.Id));
    if (version >= 1)
      iloc.raw(Be16(item.ConstructionMethod));
    iloc.raw(Be16(item.DataReference)).raw(BeN(item.BaseOffset, baseOffsetSize));
    iloc.raw(Be16(static_cast<uint16_t>(item.Extents.size())));
    for (auto [offset, length] : item.Extents) {
      if (version >= 1)
        iloc.raw(BeN(0, indexSize));
      iloc.raw(BeN(offset, offsetSize)).raw(BeN(length, lengthSize));
    }
  }
  return iloc;
}

// The bytes of an Exif item: the offset to the TIFF header, "Exif\0\0", the TIFF data.
inline std::string ExifItem(std::string_view tiff) {
  return Be32(6) + std::string("Exif\0\0", 6) + std::string(tiff);
}

// A `keys` box: key names in the "mdta" namespace, numbered from 1 in this order.
inline Box Keys(const std::vector<std::string>& names) {
  Box keys = Box::Full("keys", 0);
  keys.raw(Be32(static_cast<uint32_t>(names.size())));
  for (const std::string& name : names)
    keys.raw(Be32(static_cast<uint32_t>(8 + name.size())) + "mdta" + name);
  return keys;
}

// An `ilst` entry for key `index` holding a UTF-8 text in its `data` box.
inline Box IlstText(uint32_t index, std::string_view text) {
  return Box(index).add(Box("data", Be32(1) + Be32(0) + std::string(text)));
}

// A movie header: version 0 stores 32-bit times, version 1 64-bit ones (seconds since 1904).
inline Box Mvhd(uint8_t version, uint64_t creationTime) {
  Box mvhd = Box::Full("mvhd", version);
  if (version == 1)
    mvhd.raw(Be64(creationTime) + Be64(creationTime) + Be32(600) + Be64(6000));
  else
    mvhd.raw(Be32(static_cast<uint32_t>(creationTime)) + Be32(static_cast<uint32_t>(creationTime)) +
             Be32(600) + Be32(6000));
  return mvhd.raw(std::string(80, '\0'));
}

}  // namespace TestSupport
