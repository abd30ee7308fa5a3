// SPDX-License-Identifier: GPL-3.0-or-later
// The date text of the EXIF format, which every reader hands its date over in, whatever its
// container wrote: "YYYY:MM:DD hh:mm:ss".
#pragma once

#include <string>

#include "DateTime.h"

namespace ExifReader {

// The parts as an EXIF date text, "YYYY:MM:DD hh:mm:ss".
std::string ExifDateText(const Platform::TDateTimeParts& Parts);

}  // namespace ExifReader
