// SPDX-License-Identifier: GPL-3.0-or-later
#include "MakerDecoders.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string_view>

#include "IntegerConversion.h"
#include "ReaderState.h"
#include "TagTables.h"
#include "TextFunctions.h"
#include "ValueRendering.h"

namespace MakerNotes {

namespace {

using ExifReader::ListSeparator;
using ExifReader::NameValueSeparator;

// Turns the rendered text of a maker-note value into readable text. The two exposure decoders
// share one path: SplitElements cuts the text into pieces, and DecodeElementLines appends a line
// for each row of a constant table that picks a piece by position. Custom functions need their own
// loop, because there each piece carries its function number inside its value. Lens data is parsed
// as four rationals and replaces the text instead of extending it. Nothing is kept between calls,
// and the element positions are checked at compile time.
constexpr std::string_view LineBreak = "\r\n";

// One line of a Canon decoder: an element named through its list, or shown raw without one.
struct TElementLine {
  std::string_view Label;
  // Counted from 0, so element 1 is what ListItem calls item 2.
  int32_t Element;
  std::string_view ValueNames;
};

// Elements 0 to 32 of a text are split once: the same pieces as ListItem and ElementName give,
// without rescanning the text for every line.
constexpr std::size_t ElementsUsed = 33;

// DecodeElementLines indexes the split pieces without a range check, so this makes a row with a
// bad position fail the build. The highest position in use is 32, which is why 33 pieces are kept;
// a row for element 33 needs ElementsUsed raised first.
template <std::size_t N>
constexpr bool ElementsFit(const TElementLine (&Lines)[N]) {
  return std::ranges::all_of(Lines, [](const TElementLine& Line) {
    return Line.Element >= 0 && static_cast<std::size_t>(Line.Element) < ElementsUsed;
  });
}

// clang-format off
constexpr TElementLine ExposureInfo1Lines[] = {
    {"Macro mode",        1, "1:Macro,2:Normal"},
    {"Self Timer",        2, ""},
    {"Compression Rate",  3, "0:SuperFine,1:Fine,2:Normal,3:Basic,5:SuperFine"},
    {"Flash Mode",        4, "0:Not fired,1:Auto,2:On,3:Red-eye,4:Slow sync,5:Auto+red-eye,6:On+red eye,16:External flash"},
    {"Drive Mode",        5, "0:Single,1:Continuous"},
    {"Focus Mode",        7, "0:One-Shot,1:AI Servo,2:AI Focus,3:MF,4:Single,5:Continuous,6:MF"},
    {"Image Size",       10, "0:Large,1:Medium,2:Small,4:5MPixel,5:2 MPixel,6:1.5 MPixel"},
    {"Easy Shoot",       11, "0:Full Auto,1:Manual,2:Landscape,3:Fast Shutter,4:Slow Shutter,5:Night,6:B&W,7:Sepia,8:Portrait,9:Sports,10:Macro/Close-Up,11:Pan Focus"},
    {"Contrast",         13, "65535:Low,0:Normal,1:High"},
    {"Saturation",       14, "65535:Low,0:Normal,1:High"},
    {"Sharpness",        15, "65535:Low,0:Normal,1:High"},
    {"CCD ISO",          16, "0:Not used,15:auto,16:50,17:100,18:200,19:400"},
    {"Metering Mode",    17, "3:Evaluative,4:Partial,5:Center-weighted"},
    {"AF Point",         19, "12288:None (MF),12289:Auto-selected,12290:Right,12291:Center,12292:Left"},
    {"Exposure Mode",    20, "0:Easy shooting,1:Program,2:Tv-priority,3:Av-priority,4:Manual,5:A-DEP"},
    {"Long focal",       23, ""},
    {"Short focal",      24, ""},
    {"Focal Units",      25, ""},
    {"Flash Details",    28, ""},
    {"Focus Mode",       32, "0:Single,1:Continuous"},
};
static_assert(std::size(ExposureInfo1Lines) == 20);
static_assert(ElementsFit(ExposureInfo1Lines));

// Keys are compared with unsigned 16-bit values, so negative settings appear as their two's
// complement: 65504 is 65536 - 32 and stands for -1 EV, just as 32 stands for 1 EV.
constexpr TElementLine ExposureInfo2Lines[] = {
    {"White balance",     7, "0:Auto,1:Sunny,2:Cloudy,3:Tungsten,4:Flourescent,5:Flash,6:Custom"},
    {"Sequence Number",   8, ""},
    {"OpticalZoom Step", 10, ""},
    {"AF point",         13, ""},
    {"Flash bias",       15, "65472:-2 EV,65484:-1.67 EV,65488:-1.50 EV,65492:-1.33 EV,65504:-1 EV,65516:-0.67 EV,65520:-0.50 EV,65524:-0.33 EV,0:0 EV,12:0.33 EV,16:0.50 EV,20:0.67 EV,32:1 EV,44:1.33 EV,48:1.50 EV,52:1.67 EV,64:2 EV"},
    {"Distance",         18, ""},
};
static_assert(std::size(ExposureInfo2Lines) == 6);
static_assert(ElementsFit(ExposureInfo2Lines));

// Custom functions 1 to 13, by function number; the "AEB Sequence" list is kept as the camera
// software shipped it, commas inside its names and all.
struct TCustomFunction {
  std::string_view Label;
  std::string_view ValueNames;
};

// A row's position is its meaning: function n is row n - 1. Inserting or reordering rows would put
// wrong labels on all the functions that move.
constexpr TCustomFunction CustomFunctions[] = {
    {"Noise Reduction",        "0: Off,1: On"},
    {"Shutter AE Lock Button", "0:AF/AE lock,1:AE lock/AF,2:AF/AF lock,3:AE+release/AE+AF"},
    {"Mirror Lockup",          "0:Disable,1:Enable"},
    {"Exposure Level",         "0:1/2 stop,1:1/3 stop"},
    {"AF Assist",              "0:On (auto),1:Off"},
    {"AV Shutter Speed",       "0:Automatic,1: 1/200 (fixed)"},
    {"AEB Sequence",           "0:0, -, + / Enabled1: 0, -, + / Disabled,2: -, 0, + / Enabled,3: -, 0, + / Disabled"},
    {"Shutter Sync",           "0:1st-curtain sync,1: 2nd-curtain sync"},
    {"Lens AF Button",         "0:AF stop,1:Operate AF,2:Lock AE and start timer"},
    {"Fill Flash Reduction",   "0:Enable,1:Disable"},
    {"Menu Return",            "0:Top,1:Previous (volatile),2:Previous"},
    {"Set Button",             "0:Not assigned,1:Change quality,2:Change ISO speed,3:Select parameters"},
    {"Sensor Cleaning",        "0:Disable,1:Enable"},
};
static_assert(std::size(CustomFunctions) == 13);
// clang-format on

std::array<std::string_view, ElementsUsed> SplitElements(std::string_view Text) {
  // Starts with empty views, so a text with only three pieces leaves elements 3 to 32 empty. The
  // views point into the caller's text, which must outlive the array.
  std::array<std::string_view, ElementsUsed> elements{};
  for (std::string_view& element : elements) {
    const auto at = Text.find(ListSeparator);
    // Without a further separator the position is npos, and substr then takes the whole remainder
    // as the last piece.
    element = Text.substr(0, at);
    if (at == std::string_view::npos)
      break;
    Text.remove_prefix(at + ListSeparator.size());
  }
  return elements;
}

template <std::size_t N>
std::string DecodeElementLines(const std::string& Text, const TElementLine (&Lines)[N]) {
  const auto elements = SplitElements(Text);
  std::string result = Text;
  // Every row gives a line, even when its element is missing from the text. With "2" as element 1,
  // the "Macro mode" row looks up 2 in its list, where it stands for Normal.
  for (const TElementLine& line : Lines) {
    const std::string_view element = elements[static_cast<std::size_t>(line.Element)];
    result += LineBreak;
    result += line.Label;
    result += NameValueSeparator;
    if (line.ValueNames.empty())
      result += element;
    else
      result += ExifReader::DecodeValueName(line.ValueNames, element);
  }
  return result;
}

}  // namespace

std::string DecodeLensInfo(const std::string& Text) {
  double numbers[4];
  std::string_view rest = Text;
  // Three rounds each cut one number off the front; what is left after them is the fourth. The
  // pieces 180/10, 700/10, 35/10 and 45/10 thus become the two focal lengths and the two
  // apertures.
  for (int i = 0; i < 3; ++i) {
    const auto at = rest.find(ExifReader::ValueSeparator);
    // Without a separator the number comes from an empty text and the rest stays in place.
    const std::size_t next = at == std::string_view::npos ? 0 : at + 1;
    numbers[i] = ExifReader::RationalTextToFloat(at == std::string_view::npos ? std::string_view()
                                                                              : rest.substr(0, at));
    // The start is at most the length of the text, so substr can't throw. The remainder is cut to
    // 64 characters in each round, which bounds what the last number is parsed from.
    rest = rest.substr(next, 64);
  }
  numbers[3] = ExifReader::RationalTextToFloat(rest);
  using ExifReader::FormatFixed;
  return FormatFixed(numbers[0], 1) + "-" + FormatFixed(numbers[1], 1) + "(mm)  F" +
         FormatFixed(numbers[2], 1) + "-F" + FormatFixed(numbers[3], 1);
}

std::string DecodeExposureInfo1(const std::string& Text) {
  return DecodeElementLines(Text, ExposureInfo1Lines);
}

std::string DecodeExposureInfo2(const std::string& Text) {
  return DecodeElementLines(Text, ExposureInfo2Lines);
}

std::string DecodeCustomFunctions(const std::string& Text) {
  std::string result = Text;
  // One pass over the elements: the same pieces as ListItem 1 to SeparatorCount + 1, without
  // rescanning the text for each of them.
  std::string_view rest = Text;
  // The body runs at least once, and the flag is set before the piece is handled, so the piece
  // after the last separator is decoded too.
  for (bool last = false; !last;) {
    const auto at = rest.find(ListSeparator);
    last = at == std::string_view::npos;
    const std::string_view element = rest.substr(0, at);
    if (!last)
      rest.remove_prefix(at + ListSeparator.size());

    // A piece that is no decimal number is passed over without ending the loop, so later functions
    // are still listed.
    const std::optional<int32_t> value = Platform::DecimalToInt(element);
    if (!value)
      continue;
    // The high part is the function and the low byte its setting: 1025 is 4 * 256 + 1, function 4
    // with setting 1, listed as "Exposure Level" at 1/3 stop.
    const int32_t function = *value / 256;
    const int32_t setting = *value % 256;
    // Values from 0 to 255 give function 0, and negative ones give 0 or less since division
    // truncates toward zero, so the index below stays within the table.
    if (function < 1 || function > static_cast<int32_t>(std::size(CustomFunctions)))
      continue;
    const TCustomFunction& entry = CustomFunctions[function - 1];
    result += LineBreak;
    result += NamedSetting(entry.Label, setting, entry.ValueNames);
  }
  return result;
}

}  // namespace MakerNotes
