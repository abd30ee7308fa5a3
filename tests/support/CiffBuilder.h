// SPDX-License-Identifier: GPL-3.0-or-later
// Canon CRW files (CIFF heaps) built in code, so a test shows what their bytes mean:
//
//   CiffHeap properties(ByteOrder::Intel);
//   properties.entry(0x180E, CapturedTime(properties.order(), seconds))  // data in the heap
//       .inEntry(0x5817, "\x01\0\0\0"s);                                 // data in the entry
//   CiffHeap root(ByteOrder::Intel);
//   root.entry(0x2005, "raw data").heap(0x300A, properties);
//   std::string crw = CrwFile(root);
//
// A heap is its entries' data one after the other, then its table (a 16-bit count, then per entry
// a 16-bit tag, a 32-bit size and a 32-bit offset from the heap's start, or the tag and eight
// bytes of data), then the table's offset from the heap's start in its last four bytes; numbers
// in the file's byte order. A sub-heap is the data of an entry whose tag marks a heap. For broken
// inputs, `field` adds an entry whose size and offset say what is given and `tableOffset` sets the
// last four bytes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "TiffBuilder.h"

namespace TestSupport {

class CiffHeap {
 public:
  explicit CiffHeap(ByteOrder order = ByteOrder::Intel) : writer_(order) {}

  ByteOrder order() const { return writer_.order(); }

  // An entry whose data lies in the heap.
  CiffHeap& entry(uint16_t tag, std::string_view data) {
    field(tag, static_cast<uint32_t>(data.size()), static_cast<uint32_t>(data_.size()));
    data_ += data;
    return *this;
  }

  // An entry holding its data (up to eight bytes, padded with zeros) in its size and offset.
  CiffHeap& inEntry(uint16_t tag, std::string_view data) {
    std::string eight(data.substr(0, 8));
    eight.resize(8, '\0');
    table_ += writer_.u16(tag) + eight;
    ++count_;
    return *this;
  }

  // A sub-heap as the data of an entry.
  CiffHeap& heap(uint16_t tag, const CiffHeap& sub) { return entry(tag, sub.bytes()); }

  // An entry whose size and offset fields say what is given, whatever the heap holds.
  CiffHeap& field(uint16_t tag, uint32_t size, uint32_t offset) {
    table_ += writer_.u16(tag) + writer_.u32(size) + writer_.u32(offset);
    ++count_;
    return *this;
  }

  // The last four bytes as given instead of the table's offset.
  CiffHeap& tableOffset(uint32_t offset) {
    tableOffset_ = offset;
    return *this;
  }

  std::string bytes() const {
    return data_ + writer_.u16(count_) + table_ +
           writer_.u32(tableOffset_.value_or(static_cast<uint32_t>(data_.size())));
  }

 private:
  ByteWriter writer_;
  std::string data_;
  std::string table_;
  uint16_t count_ = 0;
  std::optional<uint32_t> tableOffset_;
};

// The data of a captured time entry: seconds since 1970 in the camera's wall-clock time, then the
// time zone's offset and its flags, which the reader ignores.
inline std::string CapturedTime(ByteOrder order, uint32_t seconds, uint32_t zoneOffset = 3600) {
  const ByteWriter w(order);
  return w.u32(seconds) + w.u32(zoneOffset) + w.u32(0x80000000);
}

// A CRW file: byte-order mark, header length 26, "HEAPCCDR", version 1.2, eight reserved bytes,
// then the root heap, which runs to the end of the file.
inline std::string CrwFile(const CiffHeap& root) {
  const ByteWriter w(root.order());
  const std::string mark = root.order() == ByteOrder::Intel ? "II" : "MM";
  return mark + w.u32(26) + "HEAPCCDR" + w.u16(2) + w.u16(1) + std::string(8, '\0') + root.bytes();
}

}  // namespace TestSupport
