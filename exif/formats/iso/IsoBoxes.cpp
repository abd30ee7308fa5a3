// SPDX-License-Identifier: GPL-3.0-or-later
#include "IsoBoxes.h"

#include "ByteReader.h"
#include "Errors.h"

namespace ExifReader {
namespace {

constexpr uint64_t HeaderSize = 8;
constexpr uint64_t LargeHeaderSize = 16;

}  // namespace

bool IsIsoMedia(std::string_view Start) {
  return Start.size() >= HeaderSize && Start.substr(4, 4) == "ftyp";
}

bool IsClipStart(std::string_view Start, uint64_t FileSize) {
  if (IsIsoMedia(Start))
    return true;
  if (Start.size() < HeaderSize)
    return false;
  const std::string_view type = Start.substr(4, 4);
  // Four letters this common: only with a size that fits the file is it taken for a box.
  if (type != "moov" && type != "mdat" && type != "wide" && type != "free" && type != "skip" &&
      type != "pnot")
    return false;
  TByteReader fields(Start, true);
  const uint64_t size = fields.U32();
  if (size == 0)
    return true;
  if (size == 1) {
    if (Start.size() < LargeHeaderSize)
      return false;
    fields.Skip(4);
    const uint64_t large = fields.U64();
    return large >= LargeHeaderSize && large <= FileSize;
  }
  return size >= HeaderSize && size <= FileSize;
}

TBoxList::TBoxList(Platform::TByteSource& File, uint64_t Begin, uint64_t End)
    : file_(File), at_(Begin), end_(End < File.Size() ? End : File.Size()) {}

TBoxList::TBoxList(Platform::TByteSource& File, const TBox& Parent, uint64_t Skip)
    : TBoxList(File, Skip < Parent.BodySize() ? Parent.Body + Skip : Parent.End, Parent.End) {}

std::optional<TBox> TBoxList::Next() {
  // Padding shorter than a header may end a list.
  if (at_ >= end_ || end_ - at_ < HeaderSize)
    return std::nullopt;
  if (++count_ > MaxBoxes)
    throw Platform::RangeError();
  const std::string header = file_.ReadExactly(
      at_, static_cast<std::size_t>(end_ - at_ < LargeHeaderSize ? HeaderSize : LargeHeaderSize));
  // Every number of a box is big-endian.
  TByteReader fields(header, true);
  const uint64_t size = fields.U32();
  TBox box;
  box.Type = fields.U32();
  box.Start = at_;
  uint64_t length;
  if (size == 1) {
    length = fields.U64();
    box.Body = at_ + LargeHeaderSize;
    if (length < LargeHeaderSize)
      throw Platform::RangeError();
  } else {
    box.Body = at_ + HeaderSize;
    length = size == 0 ? end_ - at_ : size;
    if (length < HeaderSize)
      throw Platform::RangeError();
  }
  if (length > end_ - at_)
    throw Platform::RangeError();
  box.End = at_ + length;
  at_ = box.End;
  return box;
}

std::optional<TBox> TBoxList::Find(uint32_t Type) {
  while (std::optional<TBox> box = Next())
    if (box->Type == Type)
      return box;
  return std::nullopt;
}

std::optional<TBox> FindChild(Platform::TByteSource& File, const TBox& Parent, uint32_t Type,
                              uint64_t Skip) {
  return TBoxList(File, Parent, Skip).Find(Type);
}

TBoxPair FindChildren(Platform::TByteSource& File, const TBox& Parent, uint32_t First,
                      uint32_t Second, uint64_t Skip) {
  TBoxPair found;
  TBoxList children(File, Parent, Skip);
  while (!(found.First && found.Second)) {
    const std::optional<TBox> box = children.Next();
    if (!box)
      break;
    if (box->Type == First && !found.First)
      found.First = box;
    else if (box->Type == Second && !found.Second)
      found.Second = box;
  }
  return found;
}

std::string ReadBody(Platform::TByteSource& File, const TBox& Box, std::size_t Cap) {
  if (Box.BodySize() > Cap)
    throw Platform::RangeError();
  return File.ReadExactly(Box.Body, static_cast<std::size_t>(Box.BodySize()));
}

uint64_t MetaChildrenSkip(Platform::TByteSource& File, const TBox& Meta) {
  if (Meta.BodySize() < HeaderSize)
    return 4;
  return File.ReadExactly(Meta.Body, HeaderSize).substr(4) == "hdlr" ? 0 : 4;
}

}  // namespace ExifReader
