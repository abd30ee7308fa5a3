// SPDX-License-Identifier: GPL-3.0-or-later
#include "Moment.h"

#include <utility>

#include "ByteSource.h"
#include "Errors.h"
#include "ExifReader.h"
#include "FileFacts.h"
#include "NameDate.h"
#include "TimeShift.h"

namespace Rename {
namespace {

const std::string& YearTextOf(const TMode& Mode) {
  static const std::string None;
  if (const auto* year = std::get_if<TReplaceYear>(&Mode))
    return year->YearText;
  return None;
}

// A file whose reading found no date: the first date in its name, else its last-write time. A
// file gone since the listing keeps the date-encoding error; one whose time lies outside the
// packed range still takes its name's date.
TMoment MomentWithoutDateInside(const std::string& OldName, const Platform::TFileFacts& Facts) {
  if (Facts.Found && !Facts.IsDirectory)
    if (const auto nameDate = NameDateOf(OldName))
      return {NameNumbersFromNameDate(*nameDate, Platform::FileAge(Facts)), TDateSource::Name};
  return {NameNumbersFromFileTime(Platform::FileAge(Facts)), TDateSource::FileTime};
}

}  // namespace

TReading ReadFileAt(const std::string& Path, std::optional<Platform::TReadAheadFile> Ahead) {
  TReading reading;
  if (Ahead) {
    if (Ahead->Error != 0)
      throw Platform::FileReadError(Path, Ahead->Error);
    reading.Facts = Ahead->Facts;
    Platform::TFileSource file(std::exchange(Ahead->Fd, -1), Path, std::move(Ahead->Head),
                               Ahead->Size);
    reading.DateInside = ExifReader::ReadExifInfo(Path, reading.Facts, file);
  } else {
    // One look-up serves both the reader and the file time.
    reading.Facts = Platform::FindFile(Path);
    reading.DateInside = ExifReader::ReadExifInfo(Path, reading.Facts);
  }
  if (reading.DateInside)
    reading.DateText = ExifReader::ImageInfo.DateTimeText.str();
  else
    Platform::RaiseIfUnreadable(reading.Facts, Path);
  return reading;
}

TShiftTime ShiftMode(std::string Text) {
  TShiftTime shift{std::move(Text), std::nullopt};
  shift.Seconds = ParseShift(shift.Text);
  return shift;
}

TMoment MomentOf(const TReading& Reading, const std::string& OldName, const TMode& Mode) {
  if (!Reading.DateInside)
    return MomentWithoutDateInside(OldName, Reading.Facts);
  TMoment moment{NameNumbersFromDateText(Reading.DateText, YearTextOf(Mode)), TDateSource::Inside};
  // It was the camera's clock that was wrong: a name's date and a file time keep theirs.
  if (const auto* shift = std::get_if<TShiftTime>(&Mode)) {
    if (!shift->Seconds)
      throw ShiftTextError(shift->Text);
    if (const auto shifted = ShiftedBy(moment.Numbers, *shift->Seconds))
      moment.Numbers = *shifted;
    else
      moment.Unshifted = true;
  }
  return moment;
}

}  // namespace Rename
