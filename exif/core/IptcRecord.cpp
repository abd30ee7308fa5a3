// SPDX-License-Identifier: GPL-3.0-or-later
#include "IptcRecord.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "DateText.h"
#include "DateTime.h"
#include "ImageInfo.h"
#include "ReaderState.h"

namespace ExifReader {
namespace {

constexpr uint8_t TagMarker = 0x1C;
constexpr uint8_t ApplicationRecord = 2;
constexpr uint8_t DateCreated = 55;
constexpr uint8_t TimeCreated = 60;
// Marker, record, dataset and the two bytes of the length.
constexpr std::size_t DatasetHeader = 5;
// An extended length in more bytes than this would pass any record.
constexpr std::size_t MaxLengthBytes = 4;

uint64_t BigEndianNumber(std::string_view Bytes) {
  uint64_t value = 0;
  for (const char c : Bytes) value = value << 8 | static_cast<uint8_t>(c);
  return value;
}

// HHMMSS, then fractions of a second (a "." and digits) and its zone (+HHMM or -HHMM) where
// written, as the time of day.
std::optional<Platform::TDateTimeParts> TimeOfDay(std::string_view Text,
                                                  Platform::TDateTimeParts Day) {
  if (Text.size() < 6)
    return std::nullopt;
  std::string_view rest = Text.substr(6);
  if (rest.starts_with('.')) {
    const std::size_t digits = rest.find_first_not_of("0123456789", 1);
    if (digits == 1)
      return std::nullopt;
    rest.remove_prefix(std::min(digits, rest.size()));
  }
  if (!rest.empty() && !(rest.size() == 5 && (rest[0] == '+' || rest[0] == '-') &&
                         Platform::DigitsAt(rest, 1, 4) >= 0))
    return std::nullopt;
  Day.Hour = Platform::DigitsAt(Text, 0, 2);
  Day.Minute = Platform::DigitsAt(Text, 2, 2);
  Day.Second = Platform::DigitsAt(Text, 4, 2);
  if (!Platform::IsCalendarTime(Day))
    return std::nullopt;
  return Day;
}

}  // namespace

std::string IptcDate(std::string_view Record) {
  if (Record.size() > IptcRecordLimit)
    return {};
  std::optional<std::string_view> date;
  std::optional<std::string_view> time;
  std::size_t at = 0;
  while (Record.size() - at >= DatasetHeader && static_cast<uint8_t>(Record[at]) == TagMarker) {
    const auto record = static_cast<uint8_t>(Record[at + 1]);
    const auto dataset = static_cast<uint8_t>(Record[at + 2]);
    uint64_t length = BigEndianNumber(Record.substr(at + 3, 2));
    at += DatasetHeader;
    if (length & 0x8000) {
      const std::size_t lengthBytes = length & 0x7FFF;
      if (lengthBytes == 0 || lengthBytes > MaxLengthBytes || lengthBytes > Record.size() - at)
        break;
      length = BigEndianNumber(Record.substr(at, lengthBytes));
      at += lengthBytes;
    }
    if (length > Record.size() - at)
      break;
    const std::string_view value = Record.substr(at, static_cast<std::size_t>(length));
    at += static_cast<std::size_t>(length);
    if (record != ApplicationRecord)
      continue;
    if (dataset == DateCreated && !date)
      date = value;
    else if (dataset == TimeCreated && !time)
      time = value;
  }

  if (!date || date->size() != 8)
    return {};
  const Platform::TDateTimeParts day{Platform::DigitsAt(*date, 0, 4),
                                     Platform::DigitsAt(*date, 4, 2),
                                     Platform::DigitsAt(*date, 6, 2)};
  if (!Platform::IsCalendarDay(day.Year, day.Month, day.Day))
    return {};
  if (time)
    if (const std::optional<Platform::TDateTimeParts> moment = TimeOfDay(*time, day))
      return ExifDateText(*moment);
  return ExifDateText(day).substr(0, 10);
}

bool WantsIptcRecord() {
  return !IptcRecordFound;
}

void TakeIptcRecord(std::string_view Record) {
  if (IptcRecordFound)
    return;
  IptcRecordFound = true;
  ImageInfo.IptcDateText = IptcDate(Record);
}

void RefuseIptcRecord() {
  IptcRecordFound = true;
}

}  // namespace ExifReader
