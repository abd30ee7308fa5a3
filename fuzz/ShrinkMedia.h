// SPDX-License-Identifier: GPL-3.0-or-later
// Real pictures and clips of the ISO base media family cut down to fuzz seeds: the fuzzers cut
// inputs at 70,000 bytes, and the boxes the finders read often come after megabytes of media data.
#pragma once

#include <string>
#include <string_view>

namespace KalvoFuzz {

// File with every `mdat` box shrunk: the item extents that `iloc` places in it keep their first
// bytes (an Exif item is kept whole), everything else of it goes, and `iloc` is rewritten to the
// new places. Boxes other than `mdat` keep their bytes. A file whose boxes do not walk is cut to
// its first MaxSeed bytes instead.
std::string ShrinkMediaData(std::string_view File);

inline constexpr std::size_t MaxSeed = 70000;

}  // namespace KalvoFuzz
