// SPDX-License-Identifier: GPL-3.0-or-later
#include "Moment.h"

#include <array>
#include <utility>

#include "ByteSource.h"
#include "Errors.h"
#include "ExifReader.h"
#include "FileFacts.h"
#include "NameDate.h"
#include "Takeout.h"
#include "TimeShift.h"
#include "XmpPacket.h"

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
TMoment MomentWithoutDateInside(std::string_view OldName, const Platform::TFileFacts& Facts) {
  if (Facts.Found && !Facts.IsDirectory)
    if (const auto nameDate = NameDateOf(OldName))
      return {NameNumbersFromNameDate(*nameDate, Platform::FileAge(Facts)), TDateSource::Name};
  return {NameNumbersFromFileTime(Platform::FileAge(Facts)), TDateSource::FileTime};
}

// The numbers of a date text that names a file: its six numbers convert at their places and its
// day is one (no zero year, month or day). A month 13 still does, as it always did.
std::optional<TNameNumbers> NumbersNamingAFile(const std::string& DateText) {
  try {
    const TNameNumbers n = NameNumbersFromDateText(DateText, "");
    if (n.Year != 0 && n.Month != 0 && n.Day != 0)
      return n;
  } catch (const Platform::KalvoError&) {
  }
  return std::nullopt;
}

// The first XMP date (in their order), then IPTC's, that holds a time of day; else the first that
// holds a day, at midnight.
void TakeEmbeddedDate(TReading& Reading) {
  const std::array<std::string, 3> xmp = ExifReader::XmpDateTexts(ExifReader::ImageInfo);
  const std::pair<const std::string*, TDateSource> candidates[] = {
      {&xmp[ExifReader::XmpDateTimeOriginal], TDateSource::Xmp},
      {&xmp[ExifReader::XmpDateCreated], TDateSource::Xmp},
      {&xmp[ExifReader::XmpCreateDate], TDateSource::Xmp},
      {&ExifReader::ImageInfo.IptcDateText, TDateSource::Iptc},
  };
  for (const bool withTime : {true, false})
    for (const auto& [text, source] : candidates) {
      if ((text->size() > 10) != withTime)
        continue;
      if (const auto numbers =
              NumbersNamingAFile(withTime ? *text : text->substr(0, 10) + " 00:00:00")) {
        Reading.DateInside = true;
        Reading.DateNumbers = *numbers;
        Reading.DateSource = source;
        return;
      }
    }
}

// The date inside, as ReadFileAt says; ReadAsPicture is the reader's answer.
void TakeDateInside(TReading& Reading, bool ReadAsPicture) {
  const ExifReader::TImageInfo& info = ExifReader::ImageInfo;
  if (ReadAsPicture)
    for (const std::string& text :
         {info.DateTimeText.str(), info.DateTimeMainText.str(), info.DateTimeDigitizedText.str()})
      if (const auto numbers = NumbersNamingAFile(text)) {
        Reading.DateInside = true;
        Reading.DateNumbers = *numbers;
        return;
      }
  // Parsing an XMP packet costs more than reading the rest of a picture: only here.
  if (!info.XmpPacket.empty() || !info.IptcDateText.empty())
    TakeEmbeddedDate(Reading);
}

}  // namespace

TReading ReadFileAt(const std::string& Path, std::optional<Platform::TReadAheadFile> Ahead,
                    const std::optional<std::string>& TakeoutJson) {
  TReading reading;
  bool readAsPicture = false;
  if (Ahead) {
    if (Ahead->Error != 0)
      throw Platform::FileReadError(Path, Ahead->Error);
    reading.Facts = Ahead->Facts;
    Platform::TFileSource file(std::exchange(Ahead->Fd, -1), Path, std::move(Ahead->Head),
                               Ahead->Facts.Identity.Size);
    readAsPicture = ExifReader::ReadExifInfo(Path, reading.Facts, file);
  } else {
    // One look-up serves both the reader and the file time.
    reading.Facts = Platform::FindFile(Path);
    readAsPicture = ExifReader::ReadExifInfo(Path, reading.Facts);
  }
  if (!readAsPicture)
    Platform::RaiseIfUnreadable(reading.Facts, Path);
  TakeDateInside(reading, readAsPicture);
  // One more open and read, only for a picture without a date inside that has such a partner.
  if (!reading.DateInside && TakeoutJson && Platform::FileExists(reading.Facts))
    reading.TakeoutTime = ReadTakeoutTime(*TakeoutJson);
  return reading;
}

TShiftTime ShiftMode(std::string_view Text) {
  if (const std::optional<int64_t> seconds = ParseShift(Text))
    return {*seconds};
  throw ShiftTextError(std::string(Text));
}

TMoment MomentOf(const TReading& Reading, std::string_view OldName, const TMode& Mode) {
  if (!Reading.DateInside) {
    // Named in the computer's local time zone for that date.
    if (Reading.TakeoutTime)
      if (const auto parts =
              Platform::CalendarParts(static_cast<std::time_t>(*Reading.TakeoutTime), true))
        return {{static_cast<uint16_t>(parts->Year), static_cast<uint16_t>(parts->Month),
                 static_cast<uint16_t>(parts->Day), static_cast<uint16_t>(parts->Hour),
                 static_cast<uint16_t>(parts->Minute), static_cast<uint16_t>(parts->Second)},
                TDateSource::Takeout};
    return MomentWithoutDateInside(OldName, Reading.Facts);
  }
  // The typed year and the shift change any date inside, not one beside the file.
  TMoment moment{Reading.DateNumbers, Reading.DateSource};
  if (const std::string& year = YearTextOf(Mode); !year.empty())
    moment.Numbers.Year = NameNumberOf(year);
  // It was the camera's clock that was wrong: a name's date and a file time keep theirs.
  if (const auto* shift = std::get_if<TShiftTime>(&Mode)) {
    if (const auto shifted = ShiftedBy(moment.Numbers, shift->Seconds))
      moment.Numbers = *shifted;
    else
      moment.Unshifted = true;
  }
  return moment;
}

}  // namespace Rename
