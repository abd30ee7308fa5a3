// SPDX-License-Identifier: GPL-3.0-or-later
// The JSON files that a Google Takeout export writes beside each photo and clip: they hold the
// moment it was taken, while the file's own time is that of the download. Paired by the files'
// names, never by the JSON's title.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Rename {

// The names Takeout gives the JSON of the picture PictureName, the newer form first:
// NAME.supplemental-metadata.json, then NAME.json; the part before ".json" cut to its first 46
// characters. A second picture of a name, IMG_1234(1).JPG, has its "(1)" before ".json":
// IMG_1234.JPG.supplemental-metadata(1).json, IMG_1234.JPG(1).json.
std::vector<std::string> TakeoutJsonNames(std::string_view PictureName);

// The original of an edited copy, which has no JSON of its own: IMG_1234 for IMG_1234-edited.JPG
// or IMG_1234-bearbeitet.JPG, as the export's language writes it; nothing for any other name.
std::optional<std::string> EditedCopyOriginal(std::string_view PictureName);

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
