// SPDX-License-Identifier: GPL-3.0-or-later
#include "NewNameRule.h"

#include <QChar>
#include <cstddef>
#include <cstdio>
#include <string_view>
#include <vector>

#include "DateTime.h"
#include "Errors.h"
#include "IntegerConversion.h"
#include "TextPieces.h"

namespace Rename {
namespace {

constexpr std::size_t SuffixLength = 12;

// The beginning of every name this rule makes with a four-digit year: "9" stands for any digit.
constexpr std::string_view MadeBeginning = "9999-99-99-99-99-99 ";

// By shape alone: the rule writes whatever six numbers it is given (a month 13 among them), so
// checking the calendar here would let such a name grow on every run.
bool BeginsAsAMadeName(std::string_view Name) {
  if (Name.size() < MadeBeginning.size())
    return false;
  for (std::size_t i = 0; i < MadeBeginning.size(); ++i) {
    const bool digit = Name[i] >= '0' && Name[i] <= '9';
    if (MadeBeginning[i] == '9' ? !digit : Name[i] != MadeBeginning[i])
      return false;
  }
  return true;
}

void AppendUtf8(std::string& Out, char32_t c) {
  if (c < 0x80) {
    Out += char(c);
  } else if (c < 0x800) {
    Out += char(0xC0 | (c >> 6));
    Out += char(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    Out += char(0xE0 | (c >> 12));
    Out += char(0x80 | ((c >> 6) & 0x3F));
    Out += char(0x80 | (c & 0x3F));
  } else {
    Out += char(0xF0 | (c >> 18));
    Out += char(0x80 | ((c >> 12) & 0x3F));
    Out += char(0x80 | ((c >> 6) & 0x3F));
    Out += char(0x80 | (c & 0x3F));
  }
}

}  // namespace

uint16_t NameNumberOf(std::string_view Text) {
  const int32_t value = Platform::StrToInt(Text);
  if (value < 0 || value > 65535)
    throw Platform::RangeError();
  return static_cast<uint16_t>(value);
}

std::string NewNameSuffix(std::string_view OldName) {
  // A name a first run made keeps its end: the date's numbers never become part of it. The
  // beginning is ASCII, so what follows it starts at a character.
  const std::string_view end =
      BeginsAsAMadeName(OldName) ? OldName.substr(MadeBeginning.size()) : OldName;
  struct Character {
    std::size_t Pos, Length;
    char32_t CodePoint;  // only for well-formed sequences
    bool Valid;
  };
  std::vector<Character> characters;
  for (std::size_t pos = 0; pos < end.size();) {
    char32_t c = 0;
    const std::size_t length = Platform::DecodeUtf8(end, pos, c);
    characters.push_back({pos, length == 0 ? 1 : length, c, length != 0});
    pos += characters.back().Length;
  }
  const std::size_t first = characters.size() > SuffixLength ? characters.size() - SuffixLength : 0;
  std::string suffix;
  for (std::size_t i = first; i < characters.size(); ++i) {
    const Character& c = characters[i];
    if (c.Valid)
      AppendUtf8(suffix, QChar::toUpper(c.CodePoint));
    else
      suffix += end[c.Pos];
  }
  return suffix;
}

TNameNumbers NameNumbersFromDateText(const std::string& DateText, const std::string& YearText) {
  TNameNumbers n;
  n.Year = NameNumberOf(YearText.empty() ? Platform::Copy(DateText, 1, 4) : YearText);
  n.Month = NameNumberOf(Platform::Copy(DateText, 6, 2));
  n.Day = NameNumberOf(Platform::Copy(DateText, 9, 2));
  n.Hour = NameNumberOf(Platform::Copy(DateText, 12, 2));
  n.Minute = NameNumberOf(Platform::Copy(DateText, 15, 2));
  n.Second = NameNumberOf(Platform::Copy(DateText, 18, 2));
  return n;
}

TNameNumbers NameNumbersFromFileTime(int32_t DosDateTime) {
  const Platform::TDateTimeParts p =
      Platform::DecodeDateTime(Platform::DosDateTimeToDateTime(DosDateTime));
  // A packed time holds years 1980 to 2107 only, so every part fits.
  return {static_cast<uint16_t>(p.Year),   static_cast<uint16_t>(p.Month),
          static_cast<uint16_t>(p.Day),    static_cast<uint16_t>(p.Hour),
          static_cast<uint16_t>(p.Minute), static_cast<uint16_t>(p.Second)};
}

TNameNumbers NameNumbersFromNameDate(const TNameDate& Date, int32_t DosDateTime) {
  // A name's date lies in 1900 to 2099 and its time in the day, so every part fits.
  TNameNumbers n{static_cast<uint16_t>(Date.Year), static_cast<uint16_t>(Date.Month),
                 static_cast<uint16_t>(Date.Day)};
  if (Date.Time) {
    n.Hour = static_cast<uint16_t>(Date.Time->Hour);
    n.Minute = static_cast<uint16_t>(Date.Time->Minute);
    n.Second = static_cast<uint16_t>(Date.Time->Second);
  } else if (DosDateTime != Platform::NoDosDateTime) {
    try {
      const TNameNumbers file = NameNumbersFromFileTime(DosDateTime);
      if (file.Year == n.Year && file.Month == n.Month && file.Day == n.Day) {
        n.Hour = file.Hour;
        n.Minute = file.Minute;
        n.Second = file.Second;
      }
    } catch (const Platform::DateEncodingError&) {
      // A packed value that is no date has no day to share.
    }
  }
  return n;
}

std::string FormatNewName(const TNameNumbers& n, const std::string& Suffix) {
  char numbers[64];
  std::snprintf(numbers, sizeof numbers, "%.4d-%.2d-%.2d-%.2d-%.2d-%.2d", int(n.Year), int(n.Month),
                int(n.Day), int(n.Hour), int(n.Minute), int(n.Second));
  return std::string(numbers) + ' ' + Suffix;
}

}  // namespace Rename
