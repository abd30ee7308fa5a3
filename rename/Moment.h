// SPDX-License-Identifier: GPL-3.0-or-later
// Where a file's moment comes from: the date inside it, else the first date in its name, else its
// last-write time; and the modes that change the date inside before it names the file.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "NewNameRule.h"
#include "ReadAhead.h"

namespace Rename {

// "Dateinamen neu aufbauen": every file by its own moment.
struct TRebuildNames {};
// "Nur Jahr ändern auf": the typed text, converted as typed, in place of the year of a date
// inside the file; an empty text leaves the year as it is.
struct TReplaceYear {
  std::string YearText;
};
// "Zeit verschieben um": a date inside the file moved by a camera's wrong clock.
struct TShiftTime {
  int64_t Seconds = 0;
};
// The shift the typed Text gives, read once where it is typed: ShiftTextError where it is none,
// so that nothing is read or renamed with it.
TShiftTime ShiftMode(std::string_view Text);

using TMode = std::variant<TRebuildNames, TReplaceYear, TShiftTime>;

enum class TDateSource : uint8_t {
  Inside,    // a picture's EXIF date, a clip's recording date
  Xmp,       // the XMP packet's date, where no EXIF date can name the picture
  Iptc,      // the IPTC-IIM record's date, likewise
  Takeout,   // the taken time of a Google Takeout JSON beside it (Takeout.h)
  Name,      // the date written in the file's name
  FileTime,  // the last-write time
  Sidecar,   // a sidecar's new name follows its picture's
  Unknown,   // the reading failed before the file had a date
};

struct TMoment {
  TNameNumbers Numbers;
  TDateSource Source = TDateSource::FileTime;
  // A date inside that the calendar does not have, named as it stands rather than shifted.
  bool Unshifted = false;
};

// What one reading of a file found, before a mode makes it a moment: a view keeps it, so that a
// change of mode names the file again without reading it again.
struct TReading {
  // A date inside the file that can name it, its numbers read at their fixed places of the date
  // text, and where it came from (Inside, Xmp or Iptc).
  bool DateInside = false;
  TNameNumbers DateNumbers;
  TDateSource DateSource = TDateSource::Inside;
  // Without a date inside: the taken time of its Takeout JSON, seconds since 1970 in UTC.
  std::optional<int64_t> TakeoutTime;
  Platform::TFileFacts Facts;
  // The camera the file names (CameraText, UTF-8); empty where it names none.
  std::string Camera;
};

// The camera as a person reads it, in UTF-8, from the reader's make and model (Windows-1252):
// "Make Model", each up to its first zero byte and without blanks around it; the make left out
// where the model begins with it or with its first word ("Canon" "Canon EOS 5D" is "Canon EOS
// 5D", "NIKON CORPORATION" "NIKON D70" is "NIKON D70"); empty where both are.
std::string CameraText(std::string_view Make, std::string_view Model);

// Reads the file at Path now, or takes what was read ahead of its turn where Ahead holds it; and,
// where it holds no date and TakeoutJson names its JSON, that JSON. The date inside is the EXIF
// date (DateTimeOriginal, else DateTime, else DateTimeDigitized, or a clip's), the first that
// can name a file: one that is empty, blank, not numbers or has a zero year, month or day cannot.
// Else the first XMP or IPTC date that holds a time of day, else the first that holds a day.
// The camera is the record's make and model, a picture's or a clip's.
// Raises Platform::FileReadError where the disk or share fails on the file or its JSON.
TReading ReadFileAt(const std::string& Path, std::optional<Platform::TReadAheadFile> Ahead,
                    const std::optional<std::string>& TakeoutJson = std::nullopt);

// The moment of a file named OldName in its folder, as Reading found it. Raises the run's
// conversion, range and date-encoding errors.
TMoment MomentOf(const TReading& Reading, std::string_view OldName, const TMode& Mode);

}  // namespace Rename
