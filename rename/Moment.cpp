// SPDX-License-Identifier: GPL-3.0-or-later
#include "Moment.h"

#include <QString>
#include <array>
#include <utility>

#include "ByteSource.h"
#include "DateText.h"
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

// The numbers of a date text that can name a file (ExifReader::NamesAFile), which the reader's
// fuller reading asks too.
std::optional<TNameNumbers> NumbersNamingAFile(const std::string& DateText) {
  if (!ExifReader::NamesAFile(DateText))
    return std::nullopt;
  return NameNumbersFromDateText(DateText, "");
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
    if (const std::string_view text = ExifReader::NamingExifDate(info); !text.empty()) {
      Reading.DateInside = true;
      Reading.DateNumbers = NameNumbersFromDateText(std::string(text), "");
      return;
    }
  // Parsing an XMP packet costs more than reading the rest of a picture: only here.
  if (!info.XmpPacket.empty() || !info.IptcDateText.empty())
    TakeEmbeddedDate(Reading);
}

// Windows-1252's characters from 0x80 to 0x9F; elsewhere it is Latin-1. Its five unused bytes
// show as the replacement character.
constexpr std::array<char16_t, 32> Windows1252High = {
    0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD, 0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};

std::string Utf8OfWindows1252(std::string_view Text) {
  QString text;
  text.reserve(static_cast<qsizetype>(Text.size()));
  for (const char c : Text) {
    const auto byte = static_cast<uint8_t>(c);
    text += QChar(byte >= 0x80 && byte < 0xA0 ? Windows1252High[byte - 0x80] : char16_t{byte});
  }
  return text.toStdString();
}

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// A reader's text up to its first zero byte (cameras pad theirs), without blanks around it.
std::string_view CameraPart(std::string_view Text) {
  Text = Text.substr(0, Text.find('\0'));
  while (!Text.empty() && IsBlank(Text.front())) Text.remove_prefix(1);
  while (!Text.empty() && IsBlank(Text.back())) Text.remove_suffix(1);
  return Text;
}

char AsciiLower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Whether Text begins with the whole word Word, in any letter case of ASCII.
bool BeginsWithWord(std::string_view Text, std::string_view Word) {
  if (Word.empty() || Text.size() < Word.size())
    return false;
  for (std::size_t i = 0; i < Word.size(); ++i)
    if (AsciiLower(Text[i]) != AsciiLower(Word[i]))
      return false;
  return Text.size() == Word.size() || IsBlank(Text[Word.size()]);
}

}  // namespace

std::string CameraText(std::string_view Make, std::string_view Model) {
  const std::string_view make = CameraPart(Make), model = CameraPart(Model);
  const std::string_view makeWord = make.substr(0, make.find(' '));
  std::string text;
  if (model.empty())
    text = make;
  else if (make.empty() || BeginsWithWord(model, make) || BeginsWithWord(model, makeWord))
    text = model;
  else
    text = std::string(make) + ' ' + std::string(model);
  return Utf8OfWindows1252(text);
}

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
  reading.Camera = CameraText(ExifReader::ImageInfo.MakeText, ExifReader::ImageInfo.ModelText);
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
