// SPDX-License-Identifier: GPL-3.0-or-later
// The JSON files that a Google Takeout export writes beside each photo and clip: they hold the
// moment it was taken, while the file's own time is that of the download. Paired by the files'
// names, never by the JSON's title.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Rename {

// How exactly a JSON's name carries the name of the file it belongs to, the most exactly first:
// where names of several kinds ask for one JSON, the more exact one wins it.
enum class TTakeoutForm : uint8_t {
  // NAME.supplemental-metadata.json, in older exports NAME.json.
  WholeName,
  // A second file of a name, IMG_1234(1).JPG: IMG_1234.JPG.supplemental-metadata(1).json,
  // IMG_1234.JPG(1).json.
  CopyNumber,
  // A title without an extension: 27_06_12 - 2.json for 27_06_12 - 2.jpg.
  WithoutExtension,
};

// One JSON that a picture's name asks for.
struct TTakeoutAsk {
  std::string Json;
  // The name of the file the JSON belongs to: the picture's own, or that of its original, its
  // still or its first copy, which need not be in the folder.
  std::string Whose;
  TTakeoutForm Form;
  // The JSON carries the picture's own name and follows it; a JSON of another file only lends
  // its date.
  bool Follows;
};

// The first of the JSONs whose date the picture PictureName may take, in the order of the
// pairing rules, that Holds (the folder holds it); nothing where Holds answers none. The part of a
// JSON's name before its copy number and ".json" is cut to 46 UTF-16 units, as Takeout cuts it,
// never inside a character.
std::optional<TTakeoutAsk> FirstTakeoutAsk(std::string_view PictureName,
                                           const std::function<bool(std::string_view Json)>& Holds);

// Whether Name ends in ".json", in any letter case.
bool IsJsonName(std::string_view Name);

// photoTakenTime.timestamp of a Takeout JSON (seconds since 1970 in UTC, written as a number or
// as a text of digits); nothing for a text that is no JSON object or holds no such time.
std::optional<int64_t> TakeoutTakenTime(std::string_view Json);

// The taken time of the JSON file at Path; nothing where it is missing, forbidden, larger than a
// JSON of Takeout's ever is, or no Takeout JSON. Raises Platform::FileReadError where the disk or
// share fails on it.
std::optional<int64_t> ReadTakeoutTime(const std::string& Path);

}  // namespace Rename
