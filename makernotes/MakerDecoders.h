// SPDX-License-Identifier: GPL-3.0-or-later
// Decoders of the maker tables: each turns the rendered value text of one entry into the text
// listed in its place. None raises, whatever the text.
#pragma once

#include <string>

namespace MakerNotes {

// Nikon lens data, four rationals: "18.0-70.0(mm)  F3.5-F4.5".
std::string DecodeLensInfo(const std::string& Text);
// Canon camera settings: the text, then one line per setting.
std::string DecodeExposureInfo1(const std::string& Text);
// Canon shot information: the text, then one line per value.
std::string DecodeExposureInfo2(const std::string& Text);
// Canon custom functions: the text, then one line per function that is set.
std::string DecodeCustomFunctions(const std::string& Text);

}  // namespace MakerNotes
