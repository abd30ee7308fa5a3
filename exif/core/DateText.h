// SPDX-License-Identifier: GPL-3.0-or-later
// The date text of the EXIF format, which every reader hands its date over in, whatever its
// container wrote: "YYYY:MM:DD hh:mm:ss".
#pragma once

#include <string>
#include <string_view>

#include "DateTime.h"

namespace ExifReader {

// The parts as an EXIF date text, "YYYY:MM:DD hh:mm:ss".
std::string ExifDateText(const Platform::TDateTimeParts& Parts);

// Whether Zone, the end of an ISO 8601 time, is "Z", "+hh:mm", "+hhmm" (or "-"), with HoursAlone
// also "+hh", or nothing: the readers keep the wall-clock time and only check the zone's form.
bool IsIsoZone(std::string_view Zone, bool HoursAlone);

// Whether Rest, what follows an ISO 8601 time's seconds, is fractions of a second (at least one
// digit after the ".") or none, then an IsIsoZone.
bool IsIsoFractionAndZone(std::string_view Rest, bool HoursAlone);

}  // namespace ExifReader
