// SPDX-License-Identifier: GPL-3.0-or-later
#include "CrwReader.h"

#include <algorithm>
#include <cstdint>
#include <ctime>

#include "ByteReader.h"
#include "DateText.h"
#include "DateTime.h"
#include "Errors.h"

namespace ExifReader {
namespace {

constexpr std::string_view HeapMark = "HEAPCCDR";
constexpr std::size_t HeapMarkAt = 6;

// The table's offset ends a heap; the table is a 16-bit count, then the entries.
constexpr uint64_t TableOffsetSize = 4;
constexpr uint64_t CountSize = 2;
// Tag, size and offset (from the heap's start), or tag and eight bytes of data.
constexpr uint64_t EntrySize = 10;

constexpr uint16_t TagId = 0x3FFF;
constexpr uint16_t ImagePropertiesHeap = 0x300A;
constexpr uint16_t CapturedTime = 0x180E;

// Storage bits: data in the entry itself rather than in the heap.
constexpr uint16_t StorageBits = 0xC000;
constexpr uint16_t InEntry = 0x4000;

// The data type bits (tag >> 8 & 0x38) of the two kinds of sub-heap.
bool IsSubHeap(uint16_t Tag) {
  const int type = (Tag >> 8) & 0x38;
  return type == 0x28 || type == 0x30;
}

class THeapSearch {
 public:
  THeapSearch(Platform::TByteSource& File, bool BigEndian) : file_(File), bigEndian_(BigEndian) {}

  // The first four bytes of the captured time in the heap from Begin to End or a heap within;
  // nothing when there is none. ImageProperties: the heap is the image properties heap.
  std::optional<uint32_t> Find(uint64_t Begin, uint64_t End, int Depth, bool ImageProperties) {
    const uint64_t size = End - Begin;
    if (size < TableOffsetSize + CountSize)
      throw Platform::RangeError();
    const uint64_t table = Number(file_.ReadExactly(End - TableOffsetSize, TableOffsetSize));
    const uint64_t room = size - TableOffsetSize - CountSize;
    if (table > room)
      throw Platform::RangeError();
    const uint64_t count = Number(file_.ReadExactly(Begin + table, CountSize));
    if (count > (room - table) / EntrySize || count > CrwEntryLimit - entries_)
      throw Platform::RangeError();
    entries_ += count;
    const std::string entries =
        file_.ReadExactly(Begin + table + CountSize, static_cast<std::size_t>(count * EntrySize));

    for (std::size_t at = 0; at < entries.size(); at += EntrySize) {
      const std::string_view entry = std::string_view(entries).substr(at, EntrySize);
      const auto tag = static_cast<uint16_t>(Number(entry.substr(0, 2)));
      const std::string_view fields = entry.substr(2);
      const bool inEntry = (tag & StorageBits) == InEntry;
      const bool wanted = ImageProperties && (tag & TagId) == CapturedTime;
      if (inEntry) {
        if (wanted)
          return static_cast<uint32_t>(Number(fields.substr(0, 4)));
        continue;
      }
      if (!wanted && !IsSubHeap(tag))
        continue;
      const uint64_t length = Number(fields.substr(0, 4));
      const uint64_t offset = Number(fields.substr(4, 4));
      if (offset > size || length > size - offset)
        throw Platform::RangeError();
      if (wanted) {
        if (length < 4)
          throw Platform::RangeError();
        return static_cast<uint32_t>(Number(file_.ReadExactly(Begin + offset, 4)));
      }
      if (Depth >= CrwHeapDepth)
        throw Platform::RangeError();
      if (const std::optional<uint32_t> time =
              Find(Begin + offset, Begin + offset + length, Depth + 1,
                   (tag & TagId) == ImagePropertiesHeap))
        return time;
    }
    return std::nullopt;
  }

 private:
  uint64_t Number(std::string_view Bytes) const {
    return TByteReader(Bytes, bigEndian_).Number(static_cast<int>(Bytes.size()));
  }

  Platform::TByteSource& file_;
  bool bigEndian_;
  std::size_t entries_ = 0;
};

}  // namespace

bool IsCrwStart(std::string_view Start) {
  return (Start.starts_with("II") || Start.starts_with("MM")) &&
         Start.substr(std::min(Start.size(), HeapMarkAt)).starts_with(HeapMark);
}

std::optional<std::string> FindCrwDate(Platform::TByteSource& File) {
  const std::string header = File.ReadUpTo(0, HeapMarkAt + HeapMark.size());
  if (!IsCrwStart(header))
    return std::nullopt;
  const bool bigEndian = header[0] == 'M';
  // The root heap runs from the end of the header to the end of the file.
  TByteReader fields(header, bigEndian);
  fields.Skip(2);
  const uint64_t headerLength = fields.U32();
  if (headerLength > File.Size())
    throw Platform::RangeError();
  const std::optional<uint32_t> seconds =
      THeapSearch(File, bigEndian).Find(headerLength, File.Size(), 0, false);
  if (!seconds || *seconds == 0)
    return std::nullopt;
  const std::optional<Platform::TDateTimeParts> parts =
      Platform::CalendarParts(static_cast<std::time_t>(*seconds), false);
  if (!parts)
    return std::nullopt;
  return ExifDateText(*parts);
}

}  // namespace ExifReader
