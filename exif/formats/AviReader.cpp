// SPDX-License-Identifier: GPL-3.0-or-later
#include "AviReader.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "DateText.h"
#include "DateTime.h"
#include "RiffChunks.h"

namespace ExifReader {
namespace {

// A LIST chunk's data starts with the list's type.
constexpr uint64_t ListType = 4;

constexpr std::array<std::string_view, 7> WeekDays = {"Sun", "Mon", "Tue", "Wed",
                                                      "Thu", "Fri", "Sat"};
constexpr std::array<std::string_view, 12> Months = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                     "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// 1 to 12 for a month's three letters, else 0.
int MonthOf(std::string_view Name) {
  const auto found = std::find(Months.begin(), Months.end(), Name);
  return found == Months.end() ? 0 : static_cast<int>(found - Months.begin()) + 1;
}

bool IsFrameType(std::string_view Type) {
  return Type.size() == 4 && std::isdigit(static_cast<unsigned char>(Type[0])) &&
         std::isdigit(static_cast<unsigned char>(Type[1]));
}

// The chunk header at At: its type and the size of its data; nothing where the file ends first.
std::optional<TRiffChunk> ChunkAt(Platform::TByteSource& File, uint64_t At) {
  const std::string header = File.ReadUpTo(At, 12);
  if (header.size() < 8)
    return std::nullopt;
  TRiffChunk chunk{header.substr(0, 4), At + 8, 0};
  for (int i = 3; i >= 0; --i) chunk.Size = chunk.Size << 8 | static_cast<uint8_t>(header[4 + i]);
  if (chunk.Type == "LIST" && header.size() == 12)
    chunk.Type += header.substr(8, 4);
  return chunk;
}

bool IsTime(std::string_view Text) {
  return Text.size() == 8 && Text[2] == ':' && Text[5] == ':';
}

}  // namespace

bool IsAviStart(std::string_view Start) {
  return IsRiffStart(Start, "AVI ");
}

std::optional<std::string> ExifDateOfAviText(std::string_view Text) {
  const std::size_t end = Text.find_last_not_of(std::string_view("\n\0", 2));
  Text = Text.substr(0, end == std::string_view::npos ? 0 : end + 1);

  int year = 0, month = 0, day = 0;
  std::string_view time;
  if (Text.size() == 24 && Text[3] == ' ' && Text[7] == ' ' && Text[10] == ' ' && Text[19] == ' ' &&
      std::find(WeekDays.begin(), WeekDays.end(), Text.substr(0, 3)) != WeekDays.end()) {
    // "Mon Mar  3 15:04:43 2003"
    month = MonthOf(Text.substr(4, 3));
    day = Text[8] == ' ' ? Platform::DigitsAt(Text, 9, 1) : Platform::DigitsAt(Text, 8, 2);
    time = Text.substr(11, 8);
    year = Platform::DigitsAt(Text, 20, 4);
  } else if (Text.size() == 19 && Text[10] == ' ' &&
             ((Text[4] == '/' && Text[7] == '/') || (Text[4] == ':' && Text[7] == ':'))) {
    // "2009/10/27 12:14:34", "2009:10:27 12:14:34"
    year = Platform::DigitsAt(Text, 0, 4);
    month = Platform::DigitsAt(Text, 5, 2);
    day = Platform::DigitsAt(Text, 8, 2);
    time = Text.substr(11, 8);
  } else {
    return std::nullopt;
  }
  if (!IsTime(time))
    return std::nullopt;
  const int hour = Platform::DigitsAt(time, 0, 2), minute = Platform::DigitsAt(time, 3, 2),
            second = Platform::DigitsAt(time, 6, 2);
  const Platform::TDateTimeParts parts{year, month, day, hour, minute, second};
  if (!Platform::IsCalendarTime(parts))
    return std::nullopt;
  return ExifDateText(parts);
}

std::optional<std::string> FindAviDate(Platform::TByteSource& File) {
  const std::string header = File.ReadUpTo(0, RiffHeaderSize);
  if (!IsAviStart(header))
    return std::nullopt;
  // A cut clip keeps the RIFF size of the whole recording: its chunks end where the file does. So
  // do those of a recording that never ended (the camera lost power), whose RIFF size was never
  // written and is too small to hold even the form type.
  const uint64_t end = RiffEnd(header, File.Size());
  std::size_t left = AviChunkLimit;
  TRiffChunks top(File, RiffHeaderSize, end < RiffHeaderSize ? File.Size() : end, left);
  while (const std::optional<TRiffChunk> chunk = top.Next()) {
    if (chunk->Type != "LIST" || chunk->Size < ListType ||
        File.ReadExactly(chunk->Data, ListType) != "hdrl")
      continue;
    TRiffChunks headers(File, chunk->Data + ListType, chunk->Data + chunk->Size, left);
    while (const std::optional<TRiffChunk> inner = headers.Next())
      if (inner->Type == "IDIT")
        return inner->Size > AviDateTextLimit
                   ? std::nullopt
                   : ExifDateOfAviText(File.ReadExactly(inner->Data, inner->Size));
    return std::nullopt;
  }
  return std::nullopt;
}

std::optional<TRiffChunk> FindAviFirstFrame(Platform::TByteSource& File) {
  if (!IsAviStart(File.ReadUpTo(0, RiffHeaderSize)))
    return std::nullopt;
  // The top level walked by hand: a clip cut short keeps the frame list's size of the whole
  // recording, which a walk held to the file's end refuses.
  uint64_t at = RiffHeaderSize;
  std::size_t left = AviChunkLimit;
  std::optional<TRiffChunk> chunk;
  while ((chunk = ChunkAt(File, at)) && chunk->Type != "LISTmovi") {
    if (--left == 0)
      return std::nullopt;
    at = chunk->Data + chunk->Size + (chunk->Size & 1);
  }
  if (!chunk)
    return std::nullopt;
  at = chunk->Data + ListType;
  for (std::size_t i = 0; i < AviFrameSearchLimit && (chunk = ChunkAt(File, at)); ++i) {
    if (chunk->Type == "LISTrec ") {
      at = chunk->Data + ListType;
      continue;
    }
    if (IsFrameType(chunk->Type)) {
      chunk->Size = static_cast<uint32_t>(
          std::min<uint64_t>(chunk->Size, File.Size() - std::min(File.Size(), chunk->Data)));
      return chunk;
    }
    at = chunk->Data + chunk->Size + (chunk->Size & 1);
  }
  return std::nullopt;
}

}  // namespace ExifReader
