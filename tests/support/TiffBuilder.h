// SPDX-License-Identifier: GPL-3.0-or-later
// TiffBuilder: TIFF data built in code, so a test shows what its bytes mean.
//
//   TiffBuilder tiff(ByteOrder::Motorola);
//   auto& ifd0 = tiff.addDirectory();
//   auto& exif = tiff.addDirectory();
//   ifd0.ascii(0x010F, "Canon").subDirectory(0x8769, exif);
//   exif.rationals(0x829A, {{1, 60}});
//   std::string bytes = tiff.tiff();  // "MM\0*", offset 8, then the directories
//   std::string scan = tiff.tiffAfter(pixels);  // the directories after the image data
//
// Directories are laid out in the order they were added, each followed by its values of more than
// four bytes (kept at even offsets); offsets, sub-directory and next-directory links are worked
// out. Numbers are written in the builder's byte order. `makerNote(header, base)` lays the same
// directories out after `header` with every stored offset counted from `base` (the offset the
// first byte of the result has in the data the reader resolves offsets against). For broken
// inputs, `offsetValue` stores a literal offset, and `patch`/`truncate` change the finished bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <initializer_list>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace TestSupport {

enum class ByteOrder { Intel, Motorola };  // "II" (least significant byte first), "MM"

// Test names and failure messages show the mark.
inline void PrintTo(ByteOrder Order, std::ostream* os) {
  *os << (Order == ByteOrder::Intel ? "II" : "MM");
}

enum TiffFormat : uint16_t {
  TiffByte = 1,
  TiffAscii = 2,
  TiffShort = 3,
  TiffLong = 4,
  TiffRational = 5,
  TiffSByte = 6,
  TiffUndefined = 7,
  TiffSShort = 8,
  TiffSLong = 9,
  TiffSRational = 10,
  TiffFloat = 11,
  TiffDouble = 12,
};

// Numbers as bytes in one byte order.
class ByteWriter {
 public:
  explicit ByteWriter(ByteOrder order) : order_(order) {}

  std::string u16(uint16_t v) const { return number(v, 2); }
  std::string u32(uint32_t v) const { return number(v, 4); }
  std::string u64(uint64_t v) const { return number(v, 8); }

  std::string number(uint64_t v, int size) const {
    std::string out(static_cast<std::size_t>(size), '\0');
    for (int i = 0; i < size; ++i) {
      const int shift = order_ == ByteOrder::Intel ? 8 * i : 8 * (size - 1 - i);
      out[static_cast<std::size_t>(i)] = static_cast<char>((v >> shift) & 0xFF);
    }
    return out;
  }

  ByteOrder order() const { return order_; }

 private:
  ByteOrder order_;
};

class TiffBuilder {
 public:
  class Directory;

  explicit TiffBuilder(ByteOrder order = ByteOrder::Intel) : writer_(order) {}
  // Directories point back at their builder.
  TiffBuilder(const TiffBuilder&) = delete;
  TiffBuilder& operator=(const TiffBuilder&) = delete;

  // Directories keep their place (a deque), so references stay valid as more are added.
  Directory& addDirectory() {
    directories_.emplace_back(*this, static_cast<int>(directories_.size()));
    return directories_.back();
  }
  Directory& directory(int index) { return directories_.at(static_cast<std::size_t>(index)); }

  const ByteWriter& writer() const { return writer_; }

  // Changes applied to the finished bytes, in the order given (offsets from the result's start).
  TiffBuilder& patch(std::size_t offset, std::string_view bytes) {
    edits_.push_back({offset, std::string(bytes), false});
    return *this;
  }
  TiffBuilder& truncate(std::size_t size) {
    edits_.push_back({size, {}, true});
    return *this;
  }

  // The TIFF bytes: header, offset 8 of the first directory, then the directories.
  std::string tiff() const { return tiffAfter({}); }

  // The same with `imageData` between the header and the directories, as writers that put the
  // image first lay a file out: the header's offset then points past the image data.
  std::string tiffAfter(std::string_view imageData) const {
    std::string header =
        writer_.order() == ByteOrder::Intel ? std::string("II*\0", 4) : std::string("MM\0*", 4);
    header += writer_.u32(static_cast<uint32_t>(8 + imageData.size()));
    return finish(layout(header + std::string(imageData), 0));
  }

  // The directories after `header`, with offsets counted from `base` (see the top).
  std::string makerNote(std::string_view header, uint32_t base) const {
    return finish(layout(std::string(header), base));
  }

  // Where the tiff() layout puts directory `index`, as a TIFF offset.
  uint32_t directoryOffset(int index) const {
    Layout l = place(8, 0);
    return l.DirectoryOffsets.at(static_cast<std::size_t>(index));
  }

  // Where the tiff() layout puts the out-of-line value of the first entry with `tag` in directory
  // `index`, as a TIFF offset.
  uint32_t valueOffset(int index, uint16_t tag) const {
    Layout l = place(8, 0);
    const auto& entries = directories_.at(static_cast<std::size_t>(index)).entries_;
    for (std::size_t i = 0; i < entries.size(); ++i) {
      if (entries[i].Tag == tag)
        return l.ValueOffsets.at(static_cast<std::size_t>(index)).at(i);
    }
    throw std::logic_error("TiffBuilder: no such entry");
  }

  class Directory {
   public:
    Directory(TiffBuilder& owner, int index) : owner_(owner), index_(index) {}

    int index() const { return index_; }

    // Any entry: value bytes as given, already in the builder's byte order.
    Directory& entry(uint16_t tag, uint16_t format, uint32_t count, std::string bytes) {
      entries_.push_back({tag, format, count, std::move(bytes), {}, -1, false, 0});
      return *this;
    }
    // Text with its terminating zero; the count includes the zero.
    Directory& ascii(uint16_t tag, std::string_view text) {
      std::string bytes(text);
      bytes.push_back('\0');
      const auto count = static_cast<uint32_t>(bytes.size());
      return entry(tag, TiffAscii, count, std::move(bytes));
    }
    Directory& undefined(uint16_t tag, std::string_view bytes) {
      return entry(tag, TiffUndefined, static_cast<uint32_t>(bytes.size()), std::string(bytes));
    }
    Directory& bytes(uint16_t tag, std::initializer_list<uint8_t> values) {
      std::string out;
      for (uint8_t v : values) out.push_back(static_cast<char>(v));
      return entry(tag, TiffByte, static_cast<uint32_t>(values.size()), std::move(out));
    }
    Directory& shorts(uint16_t tag, std::initializer_list<uint16_t> values) {
      std::string out;
      for (uint16_t v : values) out += owner_.writer_.u16(v);
      return entry(tag, TiffShort, static_cast<uint32_t>(values.size()), std::move(out));
    }
    Directory& longs(uint16_t tag, std::initializer_list<uint32_t> values) {
      std::string out;
      for (uint32_t v : values) out += owner_.writer_.u32(v);
      return entry(tag, TiffLong, static_cast<uint32_t>(values.size()), std::move(out));
    }
    Directory& rationals(uint16_t tag,
                         std::initializer_list<std::pair<uint32_t, uint32_t>> values) {
      std::string out;
      for (auto [n, d] : values) out += owner_.writer_.u32(n) + owner_.writer_.u32(d);
      return entry(tag, TiffRational, static_cast<uint32_t>(values.size()), std::move(out));
    }
    Directory& srationals(uint16_t tag, std::initializer_list<std::pair<int32_t, int32_t>> values) {
      std::string out;
      for (auto [n, d] : values) {
        out += owner_.writer_.u32(static_cast<uint32_t>(n));
        out += owner_.writer_.u32(static_cast<uint32_t>(d));
      }
      return entry(tag, TiffSRational, static_cast<uint32_t>(values.size()), std::move(out));
    }
    // A LONG entry holding the offset of `child`.
    Directory& subDirectory(uint16_t tag, const Directory& child) {
      entries_.push_back({tag, TiffLong, 1, {}, {}, child.index(), false, 0});
      return *this;
    }
    // An entry whose value field holds `offset` as it stands, wherever that points.
    Directory& offsetValue(uint16_t tag, uint16_t format, uint32_t count, uint32_t offset) {
      entries_.push_back({tag, format, count, {}, {}, -1, true, offset});
      return *this;
    }
    // An UNDEFINED value made from its own offset (a maker note whose offsets count from the TIFF
    // header). `make` must give the same length for every offset.
    Directory& placed(uint16_t tag, std::function<std::string(uint32_t ownOffset)> make) {
      const auto count = static_cast<uint32_t>(make(0).size());
      entries_.push_back({tag, TiffUndefined, count, {}, std::move(make), -1, false, 0});
      return *this;
    }
    Directory& next(const Directory& following) {
      nextIndex_ = following.index();
      return *this;
    }
    Directory& nextOffset(uint32_t offset) {
      nextIndex_ = -1;
      nextOffset_ = offset;
      return *this;
    }

   private:
    friend class TiffBuilder;
    struct Entry {
      uint16_t Tag;
      uint16_t Format;
      uint32_t Count;
      std::string Bytes;
      std::function<std::string(uint32_t)> Make;
      int Child;
      bool LiteralOffset;
      uint32_t Offset;
    };

    std::size_t valueSize(const Entry& e) const {
      if (e.Child >= 0 || e.LiteralOffset)
        return 0;
      if (e.Make)
        return e.Count;
      return e.Bytes.size();
    }

    TiffBuilder& owner_;
    int index_;
    std::vector<Entry> entries_;
    int nextIndex_ = -1;
    uint32_t nextOffset_ = 0;
  };

 private:
  struct Edit {
    std::size_t Offset;
    std::string Bytes;
    bool IsTruncate;
  };
  struct Layout {
    std::vector<uint32_t> DirectoryOffsets;
    std::vector<std::vector<uint32_t>> ValueOffsets;  // 0 for values kept in the entry
  };

  // Offsets of every directory and out-of-line value when the first directory starts at `start`
  // of the output and stored offsets add `base`.
  Layout place(std::size_t start, uint32_t base) const {
    Layout l;
    std::size_t at = start;
    for (const Directory& d : directories_) {
      l.DirectoryOffsets.push_back(static_cast<uint32_t>(base + at));
      at += 2 + 12 * d.entries_.size() + 4;
      std::vector<uint32_t> values;
      for (const auto& e : d.entries_) {
        const std::size_t size = d.valueSize(e);
        if (size > 4) {
          at += at % 2;
          values.push_back(static_cast<uint32_t>(base + at));
          at += size;
        } else {
          values.push_back(0);
        }
      }
      l.ValueOffsets.push_back(std::move(values));
      at += at % 2;
    }
    return l;
  }

  std::string layout(std::string out, uint32_t base) const {
    const Layout l = place(out.size(), base);
    const ByteWriter& w = writer_;
    for (std::size_t di = 0; di < directories_.size(); ++di) {
      const Directory& d = directories_[di];
      std::string values;
      const std::size_t valuesStart = out.size() + 2 + 12 * d.entries_.size() + 4;
      out += w.u16(static_cast<uint16_t>(d.entries_.size()));
      for (std::size_t i = 0; i < d.entries_.size(); ++i) {
        const auto& e = d.entries_[i];
        out += w.u16(e.Tag) + w.u16(e.Format) + w.u32(e.Count);
        if (e.Child >= 0) {
          out += w.u32(l.DirectoryOffsets.at(static_cast<std::size_t>(e.Child)));
        } else if (e.LiteralOffset) {
          out += w.u32(e.Offset);
        } else {
          const uint32_t at = l.ValueOffsets[di][i];
          std::string bytes = e.Make ? e.Make(at) : e.Bytes;
          if (bytes.size() > 4) {
            while (valuesStart + values.size() + base < at) values.push_back('\0');
            values += bytes;
            out += w.u32(at);
          } else {
            bytes.resize(4, '\0');
            out += bytes;
          }
        }
      }
      out += w.u32(d.nextIndex_ >= 0 ? l.DirectoryOffsets.at(static_cast<std::size_t>(d.nextIndex_))
                                     : d.nextOffset_);
      out += values;
      if (out.size() % 2 != 0)
        out.push_back('\0');
    }
    return out;
  }

  std::string finish(std::string out) const {
    for (const Edit& e : edits_) {
      if (e.IsTruncate) {
        out.resize(e.Offset < out.size() ? e.Offset : out.size());
      } else {
        if (out.size() < e.Offset + e.Bytes.size())
          out.resize(e.Offset + e.Bytes.size(), '\0');
        out.replace(e.Offset, e.Bytes.size(), e.Bytes);
      }
    }
    return out;
  }

  ByteWriter writer_;
  std::deque<Directory> directories_;
  std::vector<Edit> edits_;
};

}  // namespace TestSupport
