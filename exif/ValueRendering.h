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

std::string RenderValueText(std::string_view Raw, int32_t Format, std::string_view ValueNames);
// RenderValueText appended to Out, so that a dump line is built in place.
void AppendValueText(std::string& Out, std::string_view Raw, int32_t Format,
                     std::string_view ValueNames);
double ValueToNumber(std::string_view Raw, int32_t Format);
std::string PrintableText(std::string_view Text);
// Makes what follows position From of Text its PrintableText, in place.
void MakePrintable(std::string& Text, std::size_t From);
double RationalTextToFloat(std::string_view Text);
std::string DecodeGpsTime(const std::string& Text);
std::string DecodeGpsPosition(const std::string& Text);

// Value with Decimals places as printf "%0.<Decimals>f" gives it in the C locale (halves to even
// on the exact binary value), with the "." replaced by DecimalSeparator.
std::string FormatFixed(double Value, int Decimals);

}  // namespace ExifReader
