// SPDX-License-Identifier: GPL-3.0-or-later
#include "ClipDate.h"

#include <ctime>

#include "ByteReader.h"
#include "DateText.h"
#include "DateTime.h"
#include "Errors.h"
#include "ImageInfo.h"
#include "IsoBoxes.h"
#include "XmpPacket.h"

namespace ExifReader {
namespace {

constexpr std::string_view CreationDateKey = "com.apple.quicktime.creationdate";
constexpr std::string_view MakeKey = "com.apple.quicktime.make";
constexpr std::string_view ModelKey = "com.apple.quicktime.model";
// Phones write a few short keys; an ISO date text is some thirty bytes. Metadata beyond these
// holds no date we read, and the movie header still gives one.
constexpr std::size_t MaxKeys = 64 << 10;
constexpr std::size_t MaxDateValue = 4 << 10;
// A camera's make or model in the user data is a few dozen bytes.
constexpr std::size_t MaxUserDataText = 1 << 10;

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

// The 1-based indexes of the keys read, where listed.
struct TKeyIndexes {
  std::optional<uint32_t> Date, Make, Model;
};

// A key after the date's that lies costs the date nothing: the camera is only shown.
TKeyIndexes KeyIndexesOf(Platform::TByteSource& File, const TBox& Keys) {
  if (Keys.BodySize() > MaxKeys)
    return {};
  const std::string body = ReadBody(File, Keys, MaxKeys);
  TByteReader keys(body, true);
  TKeyIndexes found;
  try {
    keys.Skip(4);  // version and flags
    const uint32_t count = keys.U32();
    for (uint32_t index = 1; index <= count && keys.Left() > 0; ++index) {
      const uint32_t size = keys.U32();
      // The size counts itself and the four-letter namespace.
      if (size < 8)
        throw Platform::RangeError();
      keys.Skip(4);
      const std::string_view name = keys.Bytes(size - 8);
      if (name == CreationDateKey && !found.Date)
        found.Date = index;
      else if (name == MakeKey && !found.Make)
        found.Make = index;
      else if (name == ModelKey && !found.Model)
        found.Model = index;
    }
  } catch (const Platform::RangeError&) {
    if (!found.Date)
      throw;
  }
  return found;
}

// The text of an `ilst` entry: its first `data` box after the value type and locale; nothing
// when there is none or it is too long for a date.
std::optional<std::string> EntryText(Platform::TByteSource& File, const TBox& Entry) {
  const std::optional<TBox> data = FindChild(File, Entry, BoxType("data"));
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

// A clip's UTF-8 text in the record's Windows-1252: Latin-1's letters stay, any other character
// is a '?'.
std::string Windows1252OfUtf8(std::string_view Text) {
  std::string out;
  for (std::size_t i = 0; i < Text.size();) {
    const auto lead = static_cast<uint8_t>(Text[i]);
    const auto follows = [&Text](std::size_t At) {
      return At < Text.size() && (static_cast<uint8_t>(Text[At]) & 0xC0) == 0x80;
    };
    if (lead < 0x80) {
      out += static_cast<char>(lead);
      ++i;
    } else if ((lead & 0xE0) == 0xC0 && follows(i + 1)) {
      const unsigned code = (lead & 0x1Fu) << 6 | (static_cast<uint8_t>(Text[i + 1]) & 0x3Fu);
      out += code >= 0xA0 ? static_cast<char>(code) : '?';
      i += 2;
    } else {
      out += '?';
      const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 1;
      ++i;
      for (std::size_t n = 1; n < length && follows(i); ++n) ++i;
    }
  }
  return out;
}

// The camera a clip names, in the record's encoding.
struct TClipCamera {
  std::string Make, Model;
  bool Named() const { return !Make.empty() || !Model.empty(); }
};

// A camera's text from the `data` box of its entry; one that lies names none.
std::string CameraEntryText(Platform::TByteSource& File, const TBox& Entry) {
  try {
    if (const std::optional<std::string> text = EntryText(File, Entry))
      return Windows1252OfUtf8(*text);
  } catch (const Platform::RangeError&) {
  }
  return {};
}

struct TKeysMetadata {
  std::optional<std::string> Date;  // the creation date's text
  TClipCamera Camera;
};

// The entries of the keys listed, in one walk of `ilst` that ends once each is found. Lies before
// the date's entry cost the date; after it, only the camera.
TKeysMetadata KeysMetadata(Platform::TByteSource& File, const TBox& Meta) {
  TKeysMetadata found;
  const auto [keys, ilst] =
      FindChildren(File, Meta, BoxType("keys"), BoxType("ilst"), MetaChildrenSkip(File, Meta));
  if (!keys || !ilst)
    return found;
  TKeyIndexes wanted = KeyIndexesOf(File, *keys);
  const bool dateListed = wanted.Date.has_value();
  bool dateRead = false;
  try {
    TBoxList entries(File, *ilst);
    while (wanted.Date || wanted.Make || wanted.Model) {
      const std::optional<TBox> entry = entries.Next();
      if (!entry)
        break;
      if (entry->Type == wanted.Date) {
        found.Date = EntryText(File, *entry);
        dateRead = true;
        wanted.Date.reset();
      } else if (entry->Type == wanted.Make) {
        found.Camera.Make = CameraEntryText(File, *entry);
        wanted.Make.reset();
      } else if (entry->Type == wanted.Model) {
        found.Camera.Model = CameraEntryText(File, *entry);
        wanted.Model.reset();
      }
    }
  } catch (const Platform::RangeError&) {
    if (dateListed && !dateRead)
      throw;
  }
  return found;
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

// A user-data text of QuickTime (©mak, ©mod): its first record, a 16-bit length and a language
// code before the text. Below 0x400 the code is a Macintosh language, whose text is in the Mac's
// own encoding: only its ASCII is taken. Otherwise the text is UTF-8. One that lies names nothing.
std::string UserDataText(Platform::TByteSource& File, const TBox& Box) {
  if (Box.BodySize() > MaxUserDataText)
    return {};
  try {
    const std::string body = ReadBody(File, Box, MaxUserDataText);
    TByteReader record(body, true);
    const uint16_t length = record.U16();
    const uint16_t language = record.U16();
    std::string_view text = record.Bytes(length);
    while (!text.empty() && text.back() == '\0') text.remove_suffix(1);
    if (language >= 0x400)
      return Windows1252OfUtf8(text);
    std::string ascii(text);
    for (char& c : ascii)
      if (static_cast<uint8_t>(c) >= 0x80)
        c = '?';
    return ascii;
  } catch (const Platform::RangeError&) {
    return {};
  }
}

// The movie's user data, in one walk: QuickTime's place for the packet, the body of `XMP_`, where
// one is still wanted, and the camera's make and model. Boxes that lie there cost the clip
// nothing; before the packet, they make it one without a date.
TClipCamera ReadUserData(Platform::TByteSource& File, const TBox& Udta) {
  bool xmpDone = !WantsXmpPacket();
  bool makeDone = false, modelDone = false;
  TClipCamera camera;
  try {
    TBoxList children(File, Udta);
    while (!(xmpDone && makeDone && modelDone)) {
      const std::optional<TBox> box = children.Next();
      if (!box)
        break;
      if (box->Type == BoxType("XMP_") && !xmpDone) {
        if (box->BodySize() > XmpPacketLimit)
          RefuseXmpPacket();
        else
          TakeXmpPacket(ReadBody(File, *box, XmpPacketLimit));
        xmpDone = true;
      } else if (box->Type == BoxType("\xA9mak") && !makeDone) {
        camera.Make = UserDataText(File, *box);
        makeDone = true;
      } else if (box->Type == BoxType("\xA9mod") && !modelDone) {
        camera.Model = UserDataText(File, *box);
        modelDone = true;
      }
    }
  } catch (const Platform::KalvoError&) {
    if (!xmpDone)
      RefuseXmpPacket();
  }
  return camera;
}

struct TMovieBoxes {
  std::optional<TBox> Mvhd, Meta;
  TClipCamera UserDataCamera;
};

// The movie header and metadata among the movie box's children, and the user data on the way.
// Once the first two are found, the walk goes on only for the user data's packet, and boxes that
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
      found.UserDataCamera = ReadUserData(File, *box);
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
  const auto& [mvhd, meta, userDataCamera] = movie;
  std::optional<std::string> date;
  TClipCamera camera = userDataCamera;
  if (meta) {
    // Metadata that lies is as good as none: the movie header still dates the clip.
    try {
      const TKeysMetadata keys = KeysMetadata(File, *meta);
      date = keys.Date ? ExifDateOfIsoText(*keys.Date) : std::nullopt;
      if (keys.Camera.Named())
        camera = keys.Camera;
    } catch (const Platform::RangeError&) {
    }
  }
  ImageInfo.MakeText = camera.Make;
  ImageInfo.ModelText = camera.Model;
  if (date)
    return date;
  if (mvhd)
    return MovieHeaderDate(File, *mvhd);
  return std::nullopt;
}

}  // namespace ExifReader
