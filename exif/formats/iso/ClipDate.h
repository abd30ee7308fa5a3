// SPDX-License-Identifier: GPL-3.0-or-later
// The moment a clip was taken: phones write it with its zone into the `keys`/`ilst` metadata of
// `moov` > `meta`; every clip has the movie header's creation time, in UTC.
#pragma once

#include <optional>
#include <string>

#include "ByteSource.h"

namespace ExifReader {

// The moment as an EXIF date text ("YYYY:MM:DD hh:mm:ss"): the wall-clock part of the QuickTime
// creation date of the keys metadata, else the movie header's creation time in local time;
// nothing when neither gives a date. The first XMP packet goes to TakeXmpPacket: of a top-level
// XMP `uuid` box, before or after the movie box, or of QuickTime's `XMP_` box in the movie's user
// data (`udta`); boxes that lie after the movie box, or after the movie header and metadata within
// it, are no error. The camera goes to ImageInfo.MakeText and ModelText: the make and model keys
// of that metadata, else the ©mak and ©mod texts of the user data where the walk of the movie
// box meets it.
std::optional<std::string> FindClipDate(Platform::TByteSource& File);

}  // namespace ExifReader
