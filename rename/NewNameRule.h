// SPDX-License-Identifier: GPL-3.0-or-later
// The new name of a renamed file: the moment it was taken, a blank and the end of its old name.
// Names are the kernel's bytes (normally UTF-8); date texts are the reader's byte strings.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "NameDate.h"

namespace Rename {

struct TNameNumbers {
  uint16_t Year = 0, Month = 0, Day = 0, Hour = 0, Minute = 0, Second = 0;
};

// The last twelve characters of OldName (all of it when shorter), upper-cased. A character is a
// UTF-8 sequence or a single byte that belongs to none; such bytes pass unchanged. Where OldName
// begins as a name this rule made ("yyyy-mm-dd-hh-mm-ss " with any digits), the twelve are taken
// from what follows that beginning (once), so a second run keeps the end the first one made;
// where that is twelve characters or more, it is the same as from the whole name.
std::string NewNameSuffix(std::string_view OldName);

// The six numbers at their fixed places in DateText ("yyyy:mm:dd hh:mm:ss", separators not looked
// at); a YearText that is not empty takes the place of the year. Converted in order, each raising
// Platform::ConversionError for its text and then Platform::RangeError outside 0 to 65535.
TNameNumbers NameNumbersFromDateText(const std::string& DateText, const std::string& YearText);

// One of those numbers: Text converted, raising Platform::ConversionError, then
// Platform::RangeError outside 0 to 65535.
uint16_t NameNumberOf(std::string_view Text);

// The numbers of a packed file time; Platform::DateEncodingError when it is no valid date
// (NoDosDateTime included).
TNameNumbers NameNumbersFromFileTime(int32_t DosDateTime);

// The numbers of a date read from the file's name. A date without a time takes the time of day of
// the packed file time where that falls on the same day (a file received that day and not copied
// since), else 00:00:00; DosDateTime may be NoDosDateTime.
TNameNumbers NameNumbersFromNameDate(const TNameDate& Date, int32_t DosDateTime);

// "%.4d-%.2d-%.2d-%.2d-%.2d-%.2d %s".
std::string FormatNewName(const TNameNumbers& Numbers, const std::string& Suffix);

}  // namespace Rename
