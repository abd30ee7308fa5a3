// SPDX-License-Identifier: GPL-3.0-or-later
#include "ShrinkMedia.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

#include "BoxBuilder.h"
#include "ByteReader.h"
#include "Errors.h"
#include "IsoBoxes.h"

namespace KalvoFuzz {
namespace {

using namespace ExifReader;
using TestSupport::Be32;
using TestSupport::Be64;

// Bytes kept of an item's extent: enough for a codec's first headers.
constexpr uint64_t KeptExtentBytes = 64;
constexpr uint64_t KeptExifBytes = 65536;
// What is left of media data that no item points into.
constexpr uint64_t KeptMediaBytes = 16;

// A field of `iloc` at its place in the file.
struct TField {
  uint64_t At = 0;
  int Size = 0;
};

struct TExtent {
  uint64_t Start = 0;  // in the file
  uint64_t Length = 0;
  TField Offset, LengthField, Base;
  uint64_t NewStart = 0, NewLength = 0;
};

void Put(std::string& Out, const TField& Field, uint64_t Value) {
  for (int i = 0; i < Field.Size; ++i)
    Out[Field.At + i] = static_cast<char>(Value >> (8 * (Field.Size - 1 - i)));
}

// The extents of every item stored in the file itself (construction method 0), with the places
// of their fields.
std::vector<TExtent> FileExtents(Platform::TByteSource& File, const TBox& Iloc) {
  const std::string body = ReadBody(File, Iloc, 1 << 20);
  TByteReader table(body, true);
  const auto field = [&](int Size, uint64_t& Value) {
    const TField f{Iloc.Body + table.Position(), Size};
    Value = table.Number(Size);
    return f;
  };
  const uint8_t version = table.U8();
  table.Skip(3);
  const uint8_t sizes = table.U8(), moreSizes = table.U8();
  const int offsetSize = sizes >> 4, lengthSize = sizes & 15, baseSize = moreSizes >> 4;
  const int indexSize = version == 0 ? 0 : moreSizes & 15;
  const uint32_t count = version < 2 ? table.U16() : table.U32();
  std::vector<TExtent> extents;
  for (uint32_t i = 0; i < count; ++i) {
    table.Number(version < 2 ? 2 : 4);
    const unsigned method = version == 0 ? 0 : table.U16() & 15;
    table.U16();
    uint64_t baseValue, offset;
    const TField base = field(baseSize, baseValue);
    const uint16_t extentCount = table.U16();
    for (uint16_t e = 0; e < extentCount; ++e) {
      table.Number(indexSize);
      TExtent extent;
      extent.Base = base;
      extent.Offset = field(offsetSize, offset);
      extent.LengthField = field(lengthSize, extent.Length);
      extent.Start = baseValue + offset;
      if (method == 0)
        extents.push_back(extent);
    }
  }
  return extents;
}

std::optional<TBox> FindIloc(Platform::TByteSource& File, const std::vector<TBox>& Top) {
  for (const TBox& box : Top)
    if (box.Type == BoxType("meta"))
      return FindChild(File, box, BoxType("iloc"), 4);
  return std::nullopt;
}

std::string Shrink(std::string_view Data) {
  Platform::TMemorySource file(Data);
  std::vector<TBox> top;
  TBoxList list(file, 0, file.Size());
  while (std::optional<TBox> box = list.Next()) top.push_back(*box);
  const std::optional<TBox> iloc = FindIloc(file, top);
  std::vector<TExtent> extents = iloc ? FileExtents(file, *iloc) : std::vector<TExtent>{};

  std::string out;
  std::vector<uint64_t> newStarts;
  for (const TBox& box : top) {
    newStarts.push_back(out.size());
    if (box.Type != BoxType("mdat")) {
      out += Data.substr(box.Start, box.End - box.Start);
      continue;
    }
    const bool large = box.Body - box.Start == 16;
    const uint64_t bodyStart = out.size() + (large ? 16 : 8);
    std::string body;
    for (TExtent& e : extents) {
      if (e.Start < box.Body || e.Start >= box.End)
        continue;
      const std::string_view bytes = Data.substr(e.Start, std::min(e.Length, box.End - e.Start));
      const bool exif = bytes.size() >= 10 && bytes.substr(4, 6) == std::string_view("Exif\0\0", 6);
      e.NewLength = std::min<uint64_t>(bytes.size(), exif ? KeptExifBytes : KeptExtentBytes);
      e.NewStart = bodyStart + body.size();
      body += bytes.substr(0, e.NewLength);
    }
    if (body.empty())
      body = Data.substr(box.Body, std::min(box.BodySize(), KeptMediaBytes));
    const std::string type(Data.substr(box.Start + 4, 4));
    if (large)
      out += Be32(1) + type + Be64(16 + body.size());
    else
      out += Be32(static_cast<uint32_t>(8 + body.size())) + type;
    out += body;
  }
  if (!iloc)
    return out;

  // `iloc` moved with the box that holds it; its fields keep their sizes. Extents now count from
  // the file's start: base offsets become 0, or hold the start where there is no offset field.
  std::size_t holder = 0;
  while (!(top[holder].Start <= iloc->Start && iloc->End <= top[holder].End)) ++holder;
  const auto moved = [&](TField Field) {
    Field.At = Field.At - top[holder].Start + newStarts[holder];
    return Field;
  };
  for (const TExtent& e : extents) {
    if (e.NewLength == 0)
      continue;
    Put(out, moved(e.Base), e.Offset.Size > 0 ? 0 : e.NewStart);
    Put(out, moved(e.Offset), e.NewStart);
    Put(out, moved(e.LengthField), e.NewLength);
  }
  return out;
}

}  // namespace

std::string ShrinkMediaData(std::string_view File) {
  try {
    const std::string shrunk = Shrink(File);
    if (shrunk.size() <= MaxSeed)
      return shrunk;
  } catch (const Platform::RangeError&) {
  }
  return std::string(File.substr(0, MaxSeed));
}

}  // namespace KalvoFuzz
