// SPDX-License-Identifier: GPL-3.0-or-later
#include "HeifExif.h"

#include <vector>

#include "ByteReader.h"
#include "Errors.h"
#include "IsoBoxes.h"
#include "XmpPacket.h"

namespace ExifReader {
namespace {

// Item tables of tens of thousands of tiles fit; a lying size does not allocate past this.
constexpr std::size_t MaxItemTable = 1 << 20;
// Far beyond the 64 KiB a JPEG's Exif block can hold.
constexpr std::size_t MaxExifItem = 4 << 20;

constexpr uint64_t FullBoxSkip = 4;

constexpr std::string_view XmpContentType = "application/rdf+xml";

struct TItemIds {
  std::optional<uint32_t> Exif;
  std::optional<uint32_t> Xmp;  // a `mime` item of the XMP content type, not content-encoded
};

// The text up to the next zero byte, which is passed; all that is left where there is none.
std::string_view TakeString(TByteReader& Reader) {
  const std::string_view rest = Reader.Bytes(Reader.Left());
  const std::size_t zero = rest.find('\0');
  Reader.Seek(Reader.Position() - rest.size() +
              (zero == std::string_view::npos ? rest.size() : zero + 1));
  return rest.substr(0, zero);
}

// Notes the next entry of List among Ids; false once there is none.
bool NoteItem(TBoxList& List, Platform::TByteSource& Entries, TItemIds& Ids) {
  const std::optional<TBox> infe = List.Next();
  if (!infe)
    return false;
  if (infe->Type != BoxType("infe"))
    return true;
  const std::string entryBody = ReadBody(Entries, *infe, MaxItemTable);
  TByteReader entry(entryBody, true);
  const uint8_t entryVersion = entry.U8();
  entry.Skip(3);
  if (entryVersion != 2 && entryVersion != 3)
    return true;
  const uint32_t id = entryVersion == 2 ? entry.U16() : entry.U32();
  entry.Skip(2);  // protection index
  const std::string_view type = entry.Bytes(4);
  if (type == "Exif" && !Ids.Exif) {
    Ids.Exif = id;
  } else if (type == "mime" && !Ids.Xmp) {
    TakeString(entry);  // the item's name
    if (TakeString(entry) == XmpContentType && TakeString(entry).empty())
      Ids.Xmp = id;
  }
  return true;
}

// The ids of the first item of type "Exif" and of the first XMP item. Only `infe` versions 2 and 3
// carry an item type.
TItemIds ItemIds(Platform::TByteSource& File, const TBox& Iinf) {
  const std::string body = ReadBody(File, Iinf, MaxItemTable);
  TByteReader table(body, true);
  const uint8_t version = table.U8();
  table.Skip(3);
  const uint32_t count = version == 0 ? table.U16() : table.U32();
  Platform::TMemorySource entries(std::string_view(body).substr(table.Position()));
  TBoxList list(entries, 0, entries.Size());
  TItemIds ids;
  // A count beyond the entries present ends with them.
  for (uint32_t i = 0; i < count && (!ids.Exif || !ids.Xmp); ++i) {
    if (!ids.Exif) {
      if (!NoteItem(list, entries, ids))
        break;
      continue;
    }
    // Past the Exif item, entries that lie cost the picture nothing.
    try {
      if (!NoteItem(list, entries, ids))
        break;
    } catch (const Platform::KalvoError&) {
      break;
    }
  }
  return ids;
}

struct TExtent {
  uint64_t Offset;
  uint64_t Length;  // 0: to the end of the file
};

// Field sizes of `iloc` are 0, 4 or 8 bytes.
int FieldSize(unsigned Nibble) {
  if (Nibble != 0 && Nibble != 4 && Nibble != 8)
    throw Platform::RangeError();
  return static_cast<int>(Nibble);
}

// The extents of item Id in the file; nothing when `iloc` (its body given) does not list it, or
// lists it with its data elsewhere (in `idat`, another item or another file).
std::optional<std::vector<TExtent>> ItemExtents(std::string_view Iloc, uint32_t Id) {
  TByteReader table(Iloc, true);
  const uint8_t version = table.U8();
  table.Skip(3);
  if (version > 2)
    return std::nullopt;
  const uint8_t sizes = table.U8();
  const uint8_t moreSizes = table.U8();
  const int offsetSize = FieldSize(sizes >> 4);
  const int lengthSize = FieldSize(sizes & 15);
  const int baseOffsetSize = FieldSize(moreSizes >> 4);
  const int indexSize = version == 0 ? 0 : FieldSize(moreSizes & 15);
  const uint32_t count = version < 2 ? table.U16() : table.U32();
  for (uint32_t i = 0; i < count; ++i) {
    const uint32_t id = version < 2 ? table.U16() : table.U32();
    const unsigned method = version == 0 ? 0 : table.U16() & 15;
    const uint16_t dataReference = table.U16();
    const uint64_t base = table.Number(baseOffsetSize);
    const uint16_t extentCount = table.U16();
    // Extents that take no bytes of the table would cost work without end and all say the same.
    if (indexSize + offsetSize + lengthSize == 0 && extentCount > 1)
      throw Platform::RangeError();
    std::vector<TExtent> extents;
    for (uint16_t e = 0; e < extentCount; ++e) {
      table.Number(indexSize);
      const uint64_t offset = table.Number(offsetSize);
      const uint64_t length = table.Number(lengthSize);
      if (offset > UINT64_MAX - base)
        throw Platform::RangeError();
      if (id == Id)
        extents.push_back({base + offset, length});
    }
    if (id != Id)
      continue;
    if (method != 0 || dataReference != 0)
      return std::nullopt;
    return extents;
  }
  return std::nullopt;
}

// The item's data; one larger than Limit raises before anything of it is read.
std::string ReadExtents(Platform::TByteSource& File, const std::vector<TExtent>& Extents,
                        uint64_t Limit) {
  uint64_t total = 0;
  std::vector<TExtent> sized = Extents;
  for (TExtent& e : sized) {
    if (e.Length == 0)
      e.Length = e.Offset < File.Size() ? File.Size() - e.Offset : 0;
    if (e.Length > Limit - total)
      throw Platform::RangeError();
    total += e.Length;
  }
  std::string data;
  data.reserve(static_cast<std::size_t>(total));
  for (const TExtent& e : sized)
    data += File.ReadExactly(e.Offset, static_cast<std::size_t>(e.Length));
  return data;
}

// The XMP item's packet, Iloc being the body of `iloc` where it was read already; an item that
// lies, lies elsewhere or is too large is no date.
void TakeXmpItem(Platform::TByteSource& File, const std::optional<std::string>& Iloc,
                 const TBox& IlocBox, uint32_t Id) {
  try {
    const std::string read = Iloc ? std::string() : ReadBody(File, IlocBox, MaxItemTable);
    const std::optional<std::vector<TExtent>> extents =
        ItemExtents(Iloc ? std::string_view(*Iloc) : std::string_view(read), Id);
    if (extents)
      TakeXmpPacket(ReadExtents(File, *extents, XmpPacketLimit));
    else
      RefuseXmpPacket();
  } catch (const Platform::KalvoError&) {
    RefuseXmpPacket();
  }
}

}  // namespace

std::optional<std::string> FindHeifExif(Platform::TByteSource& File) {
  const std::optional<TBox> meta = TBoxList(File, 0, File.Size()).Find(BoxType("meta"));
  if (!meta)
    return std::nullopt;
  const auto [iinf, iloc] =
      FindChildren(File, *meta, BoxType("iinf"), BoxType("iloc"), FullBoxSkip);
  if (!iinf || !iloc)
    return std::nullopt;
  const TItemIds ids = ItemIds(File, *iinf);
  std::optional<std::string> locations;
  if (ids.Exif)
    locations = ReadBody(File, *iloc, MaxItemTable);
  if (ids.Xmp && WantsXmpPacket())
    TakeXmpItem(File, locations, *iloc, *ids.Xmp);
  if (!ids.Exif)
    return std::nullopt;
  const std::optional<std::vector<TExtent>> extents = ItemExtents(*locations, *ids.Exif);
  if (!extents)
    return std::nullopt;

  // The item starts with the offset from its fifth byte to the TIFF header.
  const std::string item = ReadExtents(File, *extents, MaxExifItem);
  TByteReader reader(item, true);
  reader.Skip(reader.U32());
  return item.substr(reader.Position());
}

}  // namespace ExifReader
