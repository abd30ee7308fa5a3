// SPDX-License-Identifier: GPL-3.0-or-later
// Canon CRW raw files (CIFF): heaps of tagged entries. A heap's last four bytes locate its table;
// an entry's data lies in the heap, in the entry itself, or is a heap of its own. The captured
// time is an entry of the image properties heap.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "ByteSource.h"

namespace ExifReader {

// Heaps nested deeper than this are refused; cameras nest three deep.
inline constexpr int CrwHeapDepth = 8;

// Table entries read per file before the search is refused; cameras write a few hundred.
inline constexpr std::size_t CrwEntryLimit = 10'000;

// True when Start begins with a byte-order mark ("II" or "MM") and has "HEAPCCDR" at offset 6.
bool IsCrwStart(std::string_view Start);

// The captured time (tag 0x180e of the image properties heap 0x300a) as an EXIF date text. The
// camera counts its wall-clock time as seconds since 1970, so it is turned into a date as UTC and
// comes out as the camera showed it; its time-zone fields are not read. Nothing when the file
// holds no such entry or its time is zero; heaps that lie raise Platform::RangeError.
std::optional<std::string> FindCrwDate(Platform::TByteSource& File);

}  // namespace ExifReader
