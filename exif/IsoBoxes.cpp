/*
 * Walks the nested boxes of ISO media files, reading headers only until a body is asked for.
 * TBoxList steps through one level within a fixed range, and the find functions are built on its
 * Next; ReadBody then fetches a whole body. A box that overruns its list raises a RangeError,
 * while a box not found is an empty result.
 */
#include "IsoBoxes.h"

#include "ByteOrder.h"
#include "Errors.h"
#include "IsoMedia.h"

namespace ExifReader {
namespace {

constexpr uint64_t HeaderSize = 8;
constexpr uint64_t LargeHeaderSize = 16;

// Every number of a box is big-endian.
uint64_t BigEndian(std::string_view Bytes) {
  return ComposeNumber(Bytes, true);
}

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
  const uint64_t size = BigEndian(Start.substr(0, 4));
  // Size 0 means that the box runs to the end of the file; size 1 puts the real size in the 8
  // bytes after the type.
  if (size == 0)
    return true;
  if (size == 1) {
    if (Start.size() < LargeHeaderSize)
      return false;
    const uint64_t large = BigEndian(Start.substr(8, 8));
    return large >= LargeHeaderSize && large <= FileSize;
  }
  return size >= HeaderSize && size <= FileSize;
}

TBoxList::TBoxList(TFileAccess& File, uint64_t Begin, uint64_t End)
    : file_(File), at_(Begin), end_(End < File.Size() ? End : File.Size()) {}

TBoxList::TBoxList(TFileAccess& File, const TBox& Parent, uint64_t Skip)
    : TBoxList(File, Skip < Parent.BodySize() ? Parent.Body + Skip : Parent.End, Parent.End) {}

std::optional<TBox> TBoxList::Next() {
  // Padding shorter than a header may end a list.
  if (at_ >= end_ || end_ - at_ < HeaderSize)
    return std::nullopt;
  if (++count_ > MaxBoxes)
    throw Platform::RangeError();
  // Reads 16 bytes at once where the list has them, so a 64-bit size needs no second read.
  const std::string header = file_.ReadExactly(
      at_, static_cast<std::size_t>(end_ - at_ < LargeHeaderSize ? HeaderSize : LargeHeaderSize));
  TBox box;
  box.Type = static_cast<uint32_t>(BigEndian(std::string_view(header).substr(4, 4)));
  box.Start = at_;
  const uint64_t size = BigEndian(std::string_view(header).substr(0, 4));
  uint64_t length;
  if (size == 1) {
    if (header.size() < LargeHeaderSize)
      throw Platform::RangeError();
    length = BigEndian(std::string_view(header).substr(8, 8));
    box.Body = at_ + LargeHeaderSize;
    if (length < LargeHeaderSize)
      throw Platform::RangeError();
  } else {
    box.Body = at_ + HeaderSize;
    length = size == 0 ? end_ - at_ : size;
    if (length < HeaderSize)
      throw Platform::RangeError();
  }
  // Comparing with what is left avoids a sum that could wrap. As length is at least 8, at_ moves
  // forward with each box.
  if (length > end_ - at_)
    throw Platform::RangeError();
  box.End = at_ + length;
  at_ = box.End;
  return box;
}

std::optional<TBox> TBoxList::Find(uint32_t Type) {
  // Goes on after the last box returned, so a second call finds the next box of that type, not the
  // first again.
  while (std::optional<TBox> box = Next())
    if (box->Type == Type)
      return box;
  return std::nullopt;
}

std::optional<TBox> FindChild(TFileAccess& File, const TBox& Parent, uint32_t Type, uint64_t Skip) {
  return TBoxList(File, Parent, Skip).Find(Type);
}

TBoxPair FindChildren(TFileAccess& File, const TBox& Parent, uint32_t First, uint32_t Second,
                      uint64_t Skip) {
  TBoxPair found;
  TBoxList children(File, Parent, Skip);
  // Stops once both are found, so a malformed box after them raises nothing. Of two different
  // types, the first box of each is kept.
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

std::string ReadBody(TFileAccess& File, const TBox& Box, std::size_t Cap) {
  if (Box.BodySize() > Cap)
    throw Platform::RangeError();
  return File.ReadExactly(Box.Body, static_cast<std::size_t>(Box.BodySize()));
}

uint64_t MetaChildrenSkip(TFileAccess& File, const TBox& Meta) {
  if (Meta.BodySize() < HeaderSize)
    return 4;
  // Some meta boxes have 4 bytes of version and flags before their children. Where "hdlr" stands
  // at bytes 4 to 7, a child's header starts at byte 0 and nothing is skipped.
  return File.ReadExactly(Meta.Body, HeaderSize).substr(4) == "hdlr" ? 0 : 4;
}

uint64_t TBodyReader::Number(int Size) {
  return BigEndian(Bytes(static_cast<std::size_t>(Size)));
}

std::string_view TBodyReader::Bytes(std::size_t Count) {
  // position_ never passes the end of the body, so the subtraction cannot wrap.
  if (Count > body_.size() - position_)
    throw Platform::RangeError();
  const std::string_view out = body_.substr(position_, Count);
  position_ += Count;
  return out;
}

}  // namespace ExifReader
