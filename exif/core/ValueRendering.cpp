// SPDX-License-Identifier: GPL-3.0-or-later
#include "ValueRendering.h"

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <optional>

#include "ByteOrder.h"
#include "Errors.h"
#include "IntegerConversion.h"
#include "ReaderState.h"
#include "TagTables.h"
#include "TextPieces.h"

namespace ExifReader {

namespace {

using Platform::Copy;
using Platform::Pos;

// What the components of each TIFF field type 0 to 12 are.
enum class TComponentKind { NoNumber, Integer, Rational, Float, Double };
constexpr std::array<TComponentKind, 13> ComponentKinds = {
    TComponentKind::NoNumber,  // 0 none
    TComponentKind::Integer,   // 1 BYTE
    TComponentKind::NoNumber,  // 2 ASCII
    TComponentKind::Integer,   // 3 SHORT
    TComponentKind::Integer,   // 4 LONG
    TComponentKind::Rational,  // 5 RATIONAL
    TComponentKind::Integer,   // 6 SBYTE
    TComponentKind::NoNumber,  // 7 UNDEFINED
    TComponentKind::Integer,   // 8 SSHORT
    TComponentKind::Integer,   // 9 SLONG
    TComponentKind::Rational,  // 10 SRATIONAL
    TComponentKind::Float,     // 11 FLOAT
    TComponentKind::Double,    // 12 DOUBLE
};

TComponentKind ComponentKind(int32_t Format) {
  if (Format < 0 || Format >= static_cast<int32_t>(ComponentKinds.size()))
    return TComponentKind::NoNumber;
  return ComponentKinds[static_cast<std::size_t>(Format)];
}

// Room for "numerator/denominator": two 32-bit numbers with their signs and the slash.
using TNumberText = std::array<char, 24>;

// The decimal text of a 32-bit number, written from Begin on.
std::string_view NumberText(int32_t Value, char* Begin, char* End) {
  return {Begin, static_cast<std::size_t>(std::to_chars(Begin, End, Value).ptr - Begin)};
}

// One component as "%d" (integers) or "%d/%d" (rationals), written into Buffer.
std::string_view ComponentText(std::string_view Component, bool Rational, TNumberText& Buffer) {
  char* const end = Buffer.data() + Buffer.size();
  if (!Rational)
    return NumberText(BytesToInt(Component), Buffer.data(), end);
  const std::string_view numerator =
      NumberText(BytesToInt(Copy(Component, 1, 4)), Buffer.data(), end);
  char* slash = Buffer.data() + numerator.size();
  *slash = '/';
  const std::string_view denominator =
      NumberText(BytesToInt(Copy(Component, 5, 4)), slash + 1, end);
  return {Buffer.data(), numerator.size() + 1 + denominator.size()};
}

std::string Fixed(double Value, int Decimals) {
  // Locale-free and exactly rounded, as printf is in the C locale.
  if (Decimals < 0)
    Decimals = 0;
  std::string buffer(static_cast<std::size_t>(330 + Decimals), '\0');
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), Value,
                                    std::chars_format::fixed, Decimals);
  buffer.resize(static_cast<std::size_t>(result.ptr - buffer.data()));
  return buffer;
}

struct ThreeNumbers {
  double First, Second, Third;
};

ThreeNumbers SplitThree(std::string_view Text) {
  const int64_t p1 = Pos(ValueSeparator, Text);
  const std::string_view first = Copy(Text, 1, p1 - 1);
  const std::string_view rest = Copy(Text, p1 + 1, 64);
  const int64_t p2 = Pos(ValueSeparator, rest);
  const std::string_view second = Copy(rest, 1, p2 - 1);
  const std::string_view third = Copy(rest, p2 + 1, 64);
  return {RationalTextToFloat(first), RationalTextToFloat(second), RationalTextToFloat(third)};
}

}  // namespace

int32_t FormatByteSize(int32_t Format) {
  if (Format < 0 || Format >= static_cast<int32_t>(FormatByteSizes.size())) {
    throw Platform::RangeError();
  }
  return FormatByteSizes[static_cast<std::size_t>(Format)];
}

void RenderValueText(std::string& Out, std::string_view Raw, int32_t Format,
                     std::string_view ValueNames, std::size_t Shown) {
  const int32_t size = FormatByteSize(Format);
  if (size == 0)
    throw Platform::DivisionError();
  const std::size_t step = static_cast<std::size_t>(size);
  const std::size_t count = Raw.size() / step;
  const TComponentKind kind = ComponentKind(Format);

  // Every component renders to at least one character, so Shown components are always enough.
  const std::size_t start = Out.size();
  TNumberText buffer;
  for (std::size_t k = 0; k < count && Out.size() - start < Shown; ++k) {
    if (k > 0)
      Out += ValueSeparator;
    const std::string_view component = Raw.substr(k * step, step);
    std::string_view value;
    switch (kind) {
      case TComponentKind::Integer:
        value = ComponentText(component, false, buffer);
        break;
      case TComponentKind::Rational:
        value = ComponentText(component, true, buffer);
        break;
      case TComponentKind::Float:
      case TComponentKind::Double:
        Out += "-9999.99";
        continue;
      case TComponentKind::NoNumber:
        Out += '?';
        continue;
    }
    if (ValueNames.empty()) {
      Out += value;
    } else {
      Out += DecodeValueName(ValueNames, value);
      Out += " (";
      Out += value;
      Out += ')';
    }
  }
}

double ValueToNumber(std::string_view Raw, int32_t Format) {
  switch (ComponentKind(Format)) {
    case TComponentKind::Integer:
      return BytesToInt(Raw);
    case TComponentKind::Rational: {
      const int32_t numerator = BytesToInt(Copy(Raw, 1, 4));
      const int32_t denominator = BytesToInt(Copy(Raw, 5, 4));
      if (denominator == 0)
        throw Platform::DivisionError();
      return static_cast<double>(numerator) / static_cast<double>(denominator);
    }
    case TComponentKind::Float:
      if (Raw.size() < 4)
        return 0.0;
      return std::bit_cast<float>(static_cast<uint32_t>(BytesToInt(Raw.substr(0, 4))));
    case TComponentKind::Double: {
      if (Raw.size() < 8)
        return 0.0;
      const auto high = static_cast<uint32_t>(BytesToInt(Raw.substr(BigEndianData ? 0 : 4, 4)));
      const auto low = static_cast<uint32_t>(BytesToInt(Raw.substr(BigEndianData ? 4 : 0, 4)));
      return std::bit_cast<double>(uint64_t{high} << 32 | low);
    }
    case TComponentKind::NoNumber:
      return 0.0;
  }
  return 0.0;
}

void PrintableText(std::string& Text, std::size_t From) {
  if (Text.size() - From > PrintableLength)
    Text.resize(From + PrintableLength);
  for (std::size_t i = From; i < Text.size(); ++i) {
    if (static_cast<unsigned char>(Text[i]) < 32)
      Text[i] = '.';
  }
}

double RationalTextToFloat(std::string_view Text) {
  const std::size_t slash = Text.find('/');
  if (slash == std::string_view::npos)
    return 0.0;
  const auto numerator = Platform::DecimalToInt(Text.substr(0, slash));
  const auto denominator = Platform::DecimalToInt(Text.substr(slash + 1));
  if (!numerator || !denominator || *denominator == 0)
    return 0.0;
  return static_cast<double>(*numerator) / static_cast<double>(*denominator);
}

std::string DecodeGpsTime(const std::string& Text) {
  const ThreeNumbers n = SplitThree(Text);
  return Fixed(n.First, 0) + ':' + Fixed(n.Second, 0) + ':' + Fixed(n.Third, 0);
}

std::string DecodeGpsPosition(const std::string& Text) {
  const ThreeNumbers n = SplitThree(Text);
  double minutes = n.Second;
  double seconds = n.Third;
  if (seconds == 0.0) {
    // Minutes written as a decimal fraction carry the seconds.
    seconds = (minutes - std::trunc(minutes)) * 100;
    seconds = seconds * 0.6;
    minutes = std::trunc(minutes);
  }
  return Fixed(n.First, 0) + " Degrees " + Fixed(minutes, 0) + " Minutes " + Fixed(seconds, 0) +
         " Seconds";
}

std::string FormatFixed(double Value, int Decimals) {
  std::string text = Fixed(Value, Decimals);
  const std::size_t dot = text.find('.');
  if (dot != std::string::npos)
    text.replace(dot, 1, DecimalSeparator);
  return text;
}

}  // namespace ExifReader
