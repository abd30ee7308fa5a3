// SPDX-License-Identifier: GPL-3.0-or-later
// The line kalvo-exifdump prints for one file, shared with the corpus test that checks it.
#pragma once

#include <string>
#include <string_view>

namespace ExifDump {

// Plain ASCII: every byte outside 0x20 to 0x7E, and the backslash, as \xhh.
std::string Escaped(std::string_view text);

// The file argument and what the last reading left in ImageInfo, tab-separated, no line end.
std::string Row(std::string_view file, bool answer);

}  // namespace ExifDump
