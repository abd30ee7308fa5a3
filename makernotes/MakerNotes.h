// SPDX-License-Identifier: GPL-3.0-or-later
// Recognising the camera maker and listing its maker note.
#pragma once

#include <string>

#include "ImageInfo.h"

namespace MakerNotes {

// The make text of the last recognised maker; empty when the last reading recognised none.
extern std::string RecognisedMake;

enum class TMakerNoteOutcome { NotRecognised, Listed, NoDirectory };

// Lists Info.MakerNoteData by the maker's table when Info.MakeText names a known maker. A
// recognised note too short to hold its directory's entry count is answered with NoDirectory,
// where reading the count would raise a range error (see WalkMakerDirectory); RecognisedMake then
// stays empty, as after that error. Every other error of the listing raises.
[[nodiscard]] TMakerNoteOutcome DecodeMakerNote(ExifReader::TImageInfo& Info);

}  // namespace MakerNotes
