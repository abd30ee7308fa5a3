// SPDX-License-Identifier: GPL-3.0-or-later
// AVI clips: the date text that cameras write into the RIFF `IDIT` chunk of the header list, and
// the first frame of the frame list, which holds a date of its own where the frames are DV.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "ByteSource.h"
#include "RiffChunks.h"

namespace ExifReader {

// Chunk headers looked at before the search gives up; the header list comes first and holds a
// few dozen.
inline constexpr std::size_t AviChunkLimit = 10'000;

// An IDIT chunk beyond this size holds none of the date texts read: the longest is 26 bytes.
inline constexpr uint32_t AviDateTextLimit = 64;

// True when Start begins with a RIFF header of form type "AVI ".
bool IsAviStart(std::string_view Start);

// The header list's IDIT date as an EXIF date text. Nothing when the file holds no such chunk or
// its text is no date read; chunks that lie raise Platform::RangeError.
std::optional<std::string> FindAviDate(Platform::TByteSource& File);

// Chunks looked at in the frame list before its first frame: index and padding chunks may lead.
inline constexpr std::size_t AviFrameSearchLimit = 16;

// The first frame of the frame list ("movi", a frame chunk's type starts with its stream's two
// digits), also where it is a "rec " list's first, its size cut to the file's end as a clip cut
// short has it. Nothing when the walk finds none within the chunk limits.
std::optional<TRiffChunk> FindAviFirstFrame(Platform::TByteSource& File);

// The date texts cameras write, "Mon Mar 10 15:04:43 2003" (the C library's, a one-digit day
// padded with a blank), "2009/10/27 12:14:34" and "2009:10:27 12:14:34", each ended by any number
// of line breaks and zero bytes, as an EXIF date text; nothing for other texts and dates outside
// the calendar.
std::optional<std::string> ExifDateOfAviText(std::string_view Text);

}  // namespace ExifReader
