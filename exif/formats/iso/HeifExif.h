// SPDX-License-Identifier: GPL-3.0-or-later
// HEIF and AVIF pictures: the Exif item, which the `meta` box names in `iinf` and locates in
// `iloc`, and the XMP item (of type `mime`, content type "application/rdf+xml"); only those two
// boxes and the items themselves are read.
#pragma once

#include <optional>
#include <string>

#include "ByteSource.h"

namespace ExifReader {

// The data of the item of type "Exif", from its TIFF header on; nothing when the file holds no
// such item. Boxes that lie raise Platform::RangeError. The XMP item goes to TakeXmpPacket; one
// that lies, or entries that lie after the Exif item's, are no error.
std::optional<std::string> FindHeifExif(Platform::TByteSource& File);

}  // namespace ExifReader
