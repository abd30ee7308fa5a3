// SPDX-License-Identifier: GPL-3.0-or-later
#include "JxlReader.h"

#include "Brotli.h"
#include "ByteReader.h"
#include "Errors.h"
#include "IsoBoxes.h"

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

}  // namespace

bool IsJxlStart(std::string_view Start) {
  return Start.starts_with(Signature) || Start.starts_with(Codestream);
}

std::optional<std::string> FindJxlExif(Platform::TByteSource& File) {
  if (!File.ReadUpTo(0, Signature.size()).starts_with(Signature))
    return std::nullopt;
  TBoxList boxes(File, 0, File.Size());
  while (const std::optional<TBox> box = boxes.Next()) {
    if (box->Type == BoxType("Exif"))
      return TiffOfExifBox(ReadBody(File, *box, JxlExifLimit));
    // The type of the compressed box comes first, uncompressed; others (XML, JUMBF) are skipped.
    if (box->Type == BoxType("brob") && box->BodySize() >= 4 &&
        File.ReadExactly(box->Body, 4) == "Exif") {
      const std::string body = ReadBody(File, *box, JxlExifLimit);
      const std::optional<std::string> data =
          DecompressBrotli(std::string_view(body).substr(4), JxlExifLimit);
      if (!data)
        throw Platform::RangeError();
      return TiffOfExifBox(*data);
    }
  }
  return std::nullopt;
}

}  // namespace ExifReader
