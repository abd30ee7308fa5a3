// SPDX-License-Identifier: GPL-3.0-or-later
#include "Cr3Tiffs.h"

#include "ByteReader.h"
#include "Errors.h"
#include "IsoBoxes.h"

namespace ExifReader {
namespace {

// 85c0b687-820f-11e0-8111-f4ce462b6a48
constexpr std::string_view CanonUuid(
    "\x85\xC0\xB6\x87\x82\x0F\x11\xE0\x81\x11\xF4\xCE\x46\x2B\x6A\x48", 16);
constexpr uint64_t UuidSize = 16;

// Like an Exif item: a directory structure, never image data.
constexpr std::size_t MaxTiff = 4 << 20;

}  // namespace

std::optional<TCr3Tiffs> FindCr3Tiffs(Platform::TByteSource& File) {
  const std::optional<TBox> moov = TBoxList(File, 0, File.Size()).Find(BoxType("moov"));
  if (!moov)
    return std::nullopt;
  TBoxList children(File, *moov);
  while (std::optional<TBox> uuid = children.Find(BoxType("uuid"))) {
    if (uuid->BodySize() < UuidSize || File.ReadExactly(uuid->Body, UuidSize) != CanonUuid)
      continue;
    const auto [cmt1, cmt2] = FindChildren(File, *uuid, BoxType("CMT1"), BoxType("CMT2"), UuidSize);
    if (!cmt1 && !cmt2)
      return std::nullopt;
    TCr3Tiffs tiffs;
    if (cmt1)
      tiffs.Cmt1 = ReadBody(File, *cmt1, MaxTiff);
    if (cmt2)
      tiffs.Cmt2 = ReadBody(File, *cmt2, MaxTiff);
    return tiffs;
  }
  return std::nullopt;
}

}  // namespace ExifReader
