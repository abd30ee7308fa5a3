// SPDX-License-Identifier: GPL-3.0-or-later
// Reading a JPEG file's sections up to the image data and walking its Exif section.
#pragma once

#include <string_view>

#include "ByteSource.h"
#include "SourceStream.h"

namespace ExifReader {

// True when Start (a file's first bytes) begins with the JPEG start-of-image mark.
bool IsJpegStart(std::string_view Start);

// True when the file holds an Exif, comment or Photoshop section among those read.
bool LoadJpegFile(Platform::TByteSource& File);
// The same for a JPEG that starts at the stream's place (one inside another container).
bool ReadJpegStream(TSourceStream& Stream);
// Checks the Exif header of Sections[ExifSectionIndex] and walks it; reports through ErrorText.
void HandleExifSection();

// The fuller reading of a JPEG file: the first section with the Exif header after the first two
// sections that the last scan met (the scan passes it over, up to the image data), walked as one
// among the first two is. Errors of the walk pass to the caller.
void WalkLaterExifSection(Platform::TByteSource& File);

}  // namespace ExifReader
