// SPDX-License-Identifier: GPL-3.0-or-later
// The date text of the EXIF format, which every reader hands its date over in, whatever its
// container wrote: "YYYY:MM:DD hh:mm:ss".
#pragma once

#include <string>
#include <string_view>

#include "DateTime.h"
#include "ImageInfo.h"

namespace ExifReader {

// The parts as an EXIF date text, "YYYY:MM:DD hh:mm:ss".
std::string ExifDateText(const Platform::TDateTimeParts& Parts);

// Whether DateText can name a file: the six numbers at their fixed places of "YYYY:MM:DD
// hh:mm:ss" (the separators not looked at) each convert as the new name's numbers do, text to
// integer within 0 to 65535, and the year, month and day are not 0. A month 13 still can, as it
// always could; a camera whose clock was never set writes blanks or zeros, which cannot.
bool NamesAFile(std::string_view DateText);

// The picture's EXIF date: the first of DateTimeText (DateTimeOriginal, else DateTime), DateTime
// and DateTimeDigitized that can name a file; empty where none can.
std::string_view NamingExifDate(const TImageInfo& Info);

// Whether Zone, the end of an ISO 8601 time, is "Z", "+hh:mm", "+hhmm" (or "-"), with HoursAlone
// also "+hh", or nothing: the readers keep the wall-clock time and only check the zone's form.
bool IsIsoZone(std::string_view Zone, bool HoursAlone);

// Whether Rest, what follows an ISO 8601 time's seconds, is fractions of a second (at least one
// digit after the ".") or none, then an IsIsoZone.
bool IsIsoFractionAndZone(std::string_view Rest, bool HoursAlone);

}  // namespace ExifReader
