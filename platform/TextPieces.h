// Pieces of a text as the run-time library counts them: positions from 1, a piece cut at the
// text's end. The one place where a 1-based position becomes an index.
#pragma once

#include <cstdint>
#include <string_view>

namespace Platform {

// Up to Count characters of Text from position Index. An Index below 1 counts as 1; a piece that
// reaches past the end is cut there, one that starts past it (or a Count of 0 or less) is empty.
// Never raises.
std::string_view Copy(std::string_view Text, int64_t Index, int64_t Count);

// The position of the first Needle in Text, counted from 1; 0 when there is none.
int64_t Pos(std::string_view Needle, std::string_view Text);

// Text without the characters of codes 0 to 32 at either end.
std::string_view Trim(std::string_view Text);

}  // namespace Platform
