// SPDX-License-Identifier: GPL-3.0-or-later
#include "ClipDate.h"

#include <ctime>

#include "ByteReader.h"
#include "DateText.h"
#include "DateTime.h"
#include "Errors.h"
#include "IsoBoxes.h"
#include "XmpPacket.h"

namespace ExifReader {
namespace {

constexpr std::string_view CreationDateKey = "com.apple.quicktime.creationdate";
// Phones write a few short keys; an ISO date text is some thirty bytes. Metadata beyond these
// holds no date we read, and the movie header still gives one.
constexpr std::size_t MaxKeys = 64 << 10;
constexpr std::size_t MaxDateValue = 4 << 10;

// The extended type of the `uuid` box that holds an XMP packet.
constexpr std::string_view XmpUuid(
    "\xBE\x7A\xCF\xCB\x97\xA9\x42\xE8\x9C\x71\x99\x94\x91\xE3\xAF\xAC", 16);

constexpr int64_t SecondsFrom1904To1970 = 2'082'844'800;
// 9999-12-31 23:59:59 UTC, counted from 1970: later times have no EXIF date text.
constexpr int64_t LastSecond = 253'402'300'799;

// "2019-07-24T11:25:40+0300" and its kin, with fractions of a second allowed. The date and
// wall-clock time are kept as written, in the zone where the clip was taken.
std::optional<std::string> ExifDateOfIsoText(std::string_view Text) {
  if (Text.size() < 19 || Text[4] != '-' || Text[7] != '-' || Text[10] != 'T' || Text[13] != ':' ||
      Text[16] != ':')
    return std::nullopt;
  const int year = Platform::DigitsAt(Text, 0, 4), month = Platform::DigitsAt(Text, 5, 2);
  const int day = Platform::DigitsAt(Text, 8, 2), hour = Platform::DigitsAt(Text, 11, 2);
  const int minute = Platform::DigitsAt(Text, 14, 2), second = Platform::DigitsAt(Text, 17, 2);
  const Platform::TDateTimeParts parts{year, month, day, hour, minute, second};
  if (!Platform::IsCalendarTime(parts))
    return std::nullopt;
  if (!IsIsoFractionAndZone(Text.substr(19), false))
    return std::nullopt;
  return ExifDateText(parts);
}

// The 1-based index of the creation date among the keys; nothing when it is not listed.
std::optional<uint32_t> CreationDateIndex(Platform::TByteSource& File, const TBox& Keys) {
  if (Keys.BodySize() > MaxKeys)
    return std::nullopt;
  const std::string body = ReadBody(File, Keys, MaxKeys);
  TByteReader keys(body, true);
  keys.Skip(4);  // version and flags
  const uint32_t count = keys.U32();
  for (uint32_t index = 1; index <= count && keys.Left() > 0; ++index) {
    const uint32_t size = keys.U32();
    // The size counts itself and the four-letter namespace.
    if (size < 8)
      throw Platform::RangeError();
    keys.Skip(4);
    if (keys.Bytes(size - 8) == CreationDateKey)
      return index;
  }
  return std::nullopt;
}

// The text of the `ilst` entry for key Index: its first `data` box after the value type and
// locale; nothing when there is none or it is too long for a date.
std::optional<std::string> EntryText(Platform::TByteSource& File, const TBox& Ilst,
                                     uint32_t Index) {
  TBoxList entries(File, Ilst);
  const std::optional<TBox> entry = entries.Find(Index);
  if (!entry)
    return std::nullopt;
  const std::optional<TBox> data = FindChild(File, *entry, BoxType("data"));
  if (!data || data->BodySize() > MaxDateValue)
    return std::nullopt;
  const std::string body = ReadBody(File, *data, MaxDateValue);
  TByteReader value(body, true);
  value.Skip(8);
  std::string_view text = value.Bytes(value.Left());
  // Some writers keep a C string's terminating zero.
  while (!text.empty() && text.back() == '\0') text.remove_suffix(1);
  return std::string(text);
}

std::optional<std::string> KeysDate(Platform::TByteSource& File, const TBox& Meta) {
  const auto [keys, ilst] =
      FindChildren(File, Meta, BoxType("keys"), BoxType("ilst"), MetaChildrenSkip(File, Meta));
  if (!keys || !ilst)
    return std::nullopt;
  const std::optional<uint32_t> index = CreationDateIndex(File, *keys);
  if (!index)
    return std::nullopt;
  const std::optional<std::string> text = EntryText(File, *ilst, *index);
  if (!text)
    return std::nullopt;
  return ExifDateOfIsoText(*text);
}

// The creation time of the movie header in local time; nothing for zero ("not set") and for
// versions other than 0 (32-bit times) and 1 (64-bit).
std::optional<std::string> MovieHeaderDate(Platform::TByteSource& File, const TBox& Mvhd) {
  const std::string start =
      File.ReadExactly(Mvhd.Body, Mvhd.BodySize() < 12 ? Mvhd.BodySize() : 12);
  TByteReader header(start, true);
  const uint8_t version = header.U8();
  header.Skip(3);
  if (version > 1)
    return std::nullopt;
  const uint64_t since1904 = version == 1 ? header.U64() : header.U32();
  if (since1904 == 0 || since1904 > uint64_t(LastSecond + SecondsFrom1904To1970))
    return std::nullopt;
  const std::time_t time = static_cast<std::time_t>(int64_t(since1904) - SecondsFrom1904To1970);
  const std::optional<Platform::TDateTimeParts> local = Platform::CalendarParts(time, true);
  if (!local)
    return std::nullopt;
  return ExifDateText(*local);
}

// The packet of a top-level `uuid` box of the XMP type; other `uuid` boxes are passed over.
void TakeXmpBox(Platform::TByteSource& File, const TBox& Box) {
  if (Box.Type != BoxType("uuid") || Box.BodySize() < XmpUuid.size() ||
      File.ReadExactly(Box.Body, XmpUuid.size()) != XmpUuid)
    return;
  const uint64_t size = Box.BodySize() - XmpUuid.size();
  if (size > XmpPacketLimit)
    RefuseXmpPacket();
  else
    TakeXmpPacket(File.ReadExactly(Box.Body + XmpUuid.size(), static_cast<std::size_t>(size)));
}

// QuickTime's place for the packet: the body of `XMP_` in the movie's user data. One that lies is
// no date.
void TakeUserDataXmp(Platform::TByteSource& File, const TBox& Udta) {
  try {
    const std::optional<TBox> xmp = FindChild(File, Udta, BoxType("XMP_"));
    if (!xmp)
      return;
    if (xmp->BodySize() > XmpPacketLimit)
      RefuseXmpPacket();
    else
      TakeXmpPacket(ReadBody(File, *xmp, XmpPacketLimit));
  } catch (const Platform::KalvoError&) {
    RefuseXmpPacket();
  }
}

struct TMovieBoxes {
  std::optional<TBox> Mvhd, Meta;
};

// The movie header and metadata among the movie box's children, and the user data's packet on
// the way. Once the first two are found, the walk goes on only for the user data, and boxes that
// lie there cost the clip nothing.
TMovieBoxes MovieBoxes(Platform::TByteSource& File, const TBox& Moov) {
  TBoxList children(File, Moov);
  TMovieBoxes found;
  bool userData = false;
  while (!found.Mvhd || !found.Meta || (!userData && WantsXmpPacket())) {
    std::optional<TBox> box;
    if (!found.Mvhd || !found.Meta) {
      box = children.Next();
    } else {
      try {
        box = children.Next();
      } catch (const Platform::KalvoError&) {
        break;
      }
    }
    if (!box)
      break;
    if (box->Type == BoxType("mvhd") && !found.Mvhd) {
      found.Mvhd = box;
    } else if (box->Type == BoxType("meta") && !found.Meta) {
      found.Meta = box;
    } else if (box->Type == BoxType("udta") && !userData) {
      userData = true;
      if (WantsXmpPacket())
        TakeUserDataXmp(File, *box);
    }
  }
  return found;
}

}  // namespace

std::optional<std::string> FindClipDate(Platform::TByteSource& File) {
  TBoxList top(File, 0, File.Size());
  std::optional<TBox> moov;
  while (!moov) {
    const std::optional<TBox> box = top.Next();
    if (!box)
      break;
    if (box->Type == BoxType("moov"))
      moov = box;
    else if (WantsXmpPacket())
      TakeXmpBox(File, *box);
  }
  const TMovieBoxes movie = moov ? MovieBoxes(File, *moov) : TMovieBoxes();
  // The XMP box may follow the movie box too; boxes that lie there cost the clip nothing.
  try {
    while (WantsXmpPacket())
      if (const std::optional<TBox> box = top.Next())
        TakeXmpBox(File, *box);
      else
        break;
  } catch (const Platform::KalvoError&) {
  }
  if (!moov)
    return std::nullopt;
  const auto& [mvhd, meta] = movie;
  if (meta) {
    // Metadata that lies is as good as none: the movie header still dates the clip.
    try {
      if (std::optional<std::string> date = KeysDate(File, *meta))
        return date;
    } catch (const Platform::RangeError&) {
    }
  }
  if (mvhd)
    return MovieHeaderDate(File, *mvhd);
  return std::nullopt;
}

}  // namespace ExifReader
