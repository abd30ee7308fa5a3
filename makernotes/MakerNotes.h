// Recognising the camera maker and listing its maker note.
#pragma once

#include <string>

#include "ImageInfo.h"

namespace MakerNotes {

// The make text of the last recognised maker; empty when the last reading recognised none.
extern std::string RecognisedMake;

// Lists Info.MakerNoteData by the maker's table when Info.MakeText names a known maker.
bool DecodeMakerNote(ExifReader::TImageInfo& Info);

enum class TMakerNoteOutcome { NotRecognised, Listed, NoDirectory };

// DecodeMakerNote, except that a recognised note too short to hold its directory's entry count
// is answered with NoDirectory, leaving the state its range error would have left, instead of
// raised.
TMakerNoteOutcome TryDecodeMakerNote(ExifReader::TImageInfo& Info);

}  // namespace MakerNotes
