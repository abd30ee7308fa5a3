// SPDX-License-Identifier: GPL-3.0-or-later
#include "JxlReader.h"

#include "Brotli.h"
#include "ByteReader.h"
#include "Errors.h"
#include "IsoBoxes.h"
#include "XmpPacket.h"

namespace ExifReader {
namespace {

// A box of 12 bytes of type "JXL " whose body is 0D 0A 87 0A.
constexpr std::string_view Signature("\0\0\0\x0CJXL \x0D\x0A\x87\x0A", 12);
constexpr std::string_view Codestream("\xFF\x0A", 2);

// The Exif box's data: four bytes giving the offset of the TIFF header, counted from their end;
// what lies between is not Exif data.
std::string TiffOfExifBox(std::string_view Body) {
  TByteReader reader(Body, true);
  reader.Skip(reader.U32());
  return std::string(Body.substr(reader.Position()));
}

// The type of the box a `brob` box stands for, which comes first, uncompressed; empty for others.
std::string InnerType(Platform::TByteSource& File, const TBox& Box) {
  if (Box.Type != BoxType("brob") || Box.BodySize() < 4)
    return {};
  return File.ReadExactly(Box.Body, 4);
}

// The XMP packet of an `xml ` box, or of a `brob` box holding one; one that is broken or too large
// is no date.
void TakeXmpBox(Platform::TByteSource& File, const TBox& Box, bool Compressed) {
  if (Box.BodySize() > XmpPacketLimit) {
    RefuseXmpPacket();
    return;
  }
  const std::string body = ReadBody(File, Box, XmpPacketLimit);
  if (!Compressed) {
    TakeXmpPacket(body);
    return;
  }
  const std::optional<std::string> packet =
      DecompressBrotli(std::string_view(body).substr(4), XmpPacketLimit);
  if (packet)
    TakeXmpPacket(*packet);
  else
    RefuseXmpPacket();
}

}  // namespace

bool IsJxlStart(std::string_view Start) {
  return Start.starts_with(Signature) || Start.starts_with(Codestream);
}

std::optional<std::string> FindJxlExif(Platform::TByteSource& File) {
  if (!File.ReadUpTo(0, Signature.size()).starts_with(Signature))
    return std::nullopt;
  TBoxList boxes(File, 0, File.Size());
  std::optional<std::string> exif;
  for (;;) {
    std::optional<TBox> box;
    if (!exif) {
      box = boxes.Next();
    } else {
      // Past the Exif data only an XMP packet ahead of the codestream is looked for, and boxes
      // that lie cost the picture nothing.
      if (!WantsXmpPacket())
        break;
      try {
        box = boxes.Next();
      } catch (const Platform::KalvoError&) {
        break;
      }
      if (box && (box->Type == BoxType("jxlc") || box->Type == BoxType("jxlp")))
        break;
    }
    if (!box)
      break;
    const std::string inner = InnerType(File, *box);
    if (box->Type == BoxType("xml ") || inner == "xml ") {
      if (WantsXmpPacket())
        TakeXmpBox(File, *box, !inner.empty());
    } else if (!exif && box->Type == BoxType("Exif")) {
      exif = TiffOfExifBox(ReadBody(File, *box, JxlExifLimit));
    } else if (!exif && inner == "Exif") {
      const std::string body = ReadBody(File, *box, JxlExifLimit);
      const std::optional<std::string> data =
          DecompressBrotli(std::string_view(body).substr(4), JxlExifLimit);
      if (!data)
        throw Platform::RangeError();
      exif = TiffOfExifBox(*data);
    }
  }
  return exif;
}

}  // namespace ExifReader
