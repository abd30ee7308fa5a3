// SPDX-License-Identifier: GPL-3.0-or-later
// Raw DV (`.dv`), as tape camcorders record it and capture programs copy it: frames of DIF
// sequences of 150 blocks of 80 bytes, each sequence led by its header, subcode and video
// auxiliary (VAUX) blocks. Those hold packs of five bytes; the recording date (pack 0x62) and
// time (pack 0x63) are the camcorder's clock, in binary-coded decimal.
//
// The reading is bounded: only the six leading blocks of each DIF sequence are looked at, within
// the first DvReadLimit bytes of the data, read in pieces of up to 16 sequences.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "ByteSource.h"

namespace ExifReader {

// About a second of recording (29 frames of PAL, 34 of NTSC): frames at the start of a tape may
// carry no date yet.
inline constexpr uint64_t DvReadLimit = 4 * 1024 * 1024;

// True when Start begins with the header block of a frame's first DIF sequence.
bool IsDvStart(std::string_view Start);

// The date and time of the first frame that holds both packs, from its VAUX or subcode blocks,
// as an EXIF date text; the two-digit year is read as 1969 to 2068. Nothing when no frame within
// the bound holds both, or the data does not start with a frame.
std::optional<std::string> FindDvDate(Platform::TByteSource& File);

// The same for DV data that lies at Offset, Length bytes long, in a file of another layout.
std::optional<std::string> FindDvDateAt(Platform::TByteSource& File, uint64_t Offset,
                                        uint64_t Length);

}  // namespace ExifReader
