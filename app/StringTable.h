// SPDX-License-Identifier: GPL-3.0-or-later
// Texts of the program's string table.
#pragma once

namespace KalvoMainU {

// Entry 65303: the application's title, the window's caption and the caption of message boxes.
inline constexpr char VersionText[] = "Kalvo V 0.3";

}  // namespace KalvoMainU
