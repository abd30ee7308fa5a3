// SPDX-License-Identifier: GPL-3.0-or-later
// Turning an entry's value bytes into its display text or a number.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace ExifReader {

// Bytes of one component, indexed by TIFF field type 0 to 12.
inline constexpr std::array<int32_t, 13> FormatByteSizes = {0, 1, 1, 2, 4, 8, 1, 1, 2, 4, 8, 4, 8};
// FormatByteSizes[Format], raising Platform::RangeError for a format outside the table.
int32_t FormatByteSize(int32_t Format);

// The characters of a value's text that a dump line shows where no decoder applies.
inline constexpr std::size_t PrintableLength = 50;

// Appends the text of the value Raw to Out, so that a dump line is built in place: each
// component by Format, named through ValueNames when that is not empty, joined by
// ValueSeparator. Stops after the component with which the appended text reaches Shown
// characters, since a caller that shows no more need not render more.
void RenderValueText(std::string& Out, std::string_view Raw, int32_t Format,
                     std::string_view ValueNames, std::size_t Shown = std::string::npos);
double ValueToNumber(std::string_view Raw, int32_t Format);
// Makes Text from position From printable, in place: its first PrintableLength characters, each
// below 32 shown as ".".
void PrintableText(std::string& Text, std::size_t From = 0);
double RationalTextToFloat(std::string_view Text);
std::string DecodeGpsTime(const std::string& Text);
std::string DecodeGpsPosition(const std::string& Text);

// Value with Decimals places as printf "%0.<Decimals>f" gives it in the C locale (halves to even
// on the exact binary value), with the "." replaced by DecimalSeparator.
std::string FormatFixed(double Value, int Decimals);

}  // namespace ExifReader
