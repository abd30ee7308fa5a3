// SPDX-License-Identifier: GPL-3.0-or-later
#include "PsdReader.h"

#include <algorithm>

#include "ByteReader.h"
#include "Errors.h"
#include "ExifBlock.h"
#include "IptcRecord.h"
#include "XmpPacket.h"

namespace ExifReader {
namespace {

constexpr uint64_t HeaderSize = 26;
// Sections start with their 32-bit length, in PSB files too.
constexpr uint64_t SectionLength = 4;
// Signature, resource id and the name's count byte.
constexpr uint64_t BlockStart = 7;
// The smallest block: an empty name padded to two bytes, the size, no data.
constexpr uint64_t SmallestBlock = 12;

constexpr std::string_view ResourceSignature = "8BIM";
constexpr uint16_t ExifResource = 0x0422;

// Photoshop's numbers are big-endian.
uint64_t BigEndian(std::string_view Bytes) {
  return TByteReader(Bytes, true).Number(static_cast<int>(Bytes.size()));
}

}  // namespace

void TakeIptcResource(std::string_view Resources) {
  Platform::TMemorySource resources(Resources);
  try {
    TImageResources blocks(resources, 0, resources.Size());
    while (const std::optional<TImageResource> block = blocks.Next()) {
      if (block->Photoshops && block->Id == PsdIptcResource) {
        if (block->Length > IptcRecordLimit)
          RefuseIptcRecord();
        else
          TakeIptcRecord(resources.ReadExactly(block->Data, block->Length));
        return;
      }
    }
  } catch (const Platform::KalvoError&) {
  }
}

bool IsPsdStart(std::string_view Start) {
  if (Start.size() < 6 || !Start.starts_with("8BPS"))
    return false;
  const uint64_t version = BigEndian(Start.substr(4, 2));
  return version == 1 || version == 2;
}

std::optional<TImageResource> TImageResources::Next() {
  if (at_ > end_ || end_ - at_ < SmallestBlock || blocks_ >= PsdResourceLimit)
    return std::nullopt;
  ++blocks_;
  const std::string start = file_.ReadExactly(at_, BlockStart);
  const auto id = static_cast<uint16_t>(BigEndian(std::string_view(start).substr(4, 2)));
  // The name's count byte and characters, padded to an even length.
  const uint64_t name = (1 + static_cast<uint8_t>(start[6]) + 1) & ~uint64_t{1};
  const uint64_t sizeAt = at_ + 6 + name;
  if (6 + name + 4 > end_ - at_)
    throw Platform::RangeError();
  const uint64_t length = BigEndian(file_.ReadExactly(sizeAt, 4));
  const uint64_t data = sizeAt + 4;
  if (length > end_ - data)
    throw Platform::RangeError();
  // The data is padded to an even length; the last block's padding may be missing.
  at_ = std::min(end_, data + length + (length & 1));
  return TImageResource{start.starts_with(ResourceSignature), id, data, length};
}

std::optional<std::string> FindPsdExif(Platform::TByteSource& File) {
  if (!IsPsdStart(File.ReadUpTo(0, HeaderSize)))
    return std::nullopt;
  const uint64_t size = File.Size();
  const uint64_t colourLength = BigEndian(File.ReadExactly(HeaderSize, SectionLength));
  if (colourLength > size - HeaderSize - SectionLength)
    throw Platform::RangeError();
  uint64_t at = HeaderSize + SectionLength + colourLength;
  const uint64_t resourcesLength = BigEndian(File.ReadExactly(at, SectionLength));
  at += SectionLength;
  if (resourcesLength > size - at)
    throw Platform::RangeError();

  TImageResources resources(File, at, at + resourcesLength);
  std::optional<std::string> exif;
  for (;;) {
    std::optional<TImageResource> block;
    if (!exif) {
      block = resources.Next();
    } else {
      // Past the Exif data, blocks that lie cost the picture nothing.
      if (!WantsXmpPacket() && !WantsIptcRecord())
        break;
      try {
        block = resources.Next();
      } catch (const Platform::KalvoError&) {
        break;
      }
    }
    if (!block)
      break;
    if (!block->Photoshops)
      continue;
    if (block->Id == ExifResource && !exif) {
      if (block->Length > PsdExifLimit)
        throw Platform::RangeError();
      exif = std::string(WithoutExifHeader(File.ReadExactly(block->Data, block->Length)));
    } else if (block->Id == PsdXmpResource && WantsXmpPacket()) {
      if (block->Length > XmpPacketLimit)
        RefuseXmpPacket();
      else
        TakeXmpPacket(File.ReadExactly(block->Data, block->Length));
    } else if (block->Id == PsdIptcResource && WantsIptcRecord()) {
      if (block->Length > IptcRecordLimit)
        RefuseIptcRecord();
      else
        TakeIptcRecord(File.ReadExactly(block->Data, block->Length));
    }
  }
  return exif;
}

}  // namespace ExifReader
