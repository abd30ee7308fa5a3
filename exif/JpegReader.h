// Reading a JPEG file's sections up to the image data and walking its Exif section.
#pragma once

#include <string>

#include "ByteStream.h"

namespace ExifReader {

// True when the file holds an Exif, comment or Photoshop section among those read.
bool LoadJpegFile(const std::string& FileName);
bool ReadJpegStream(TByteStream& Stream);
// Checks the Exif header of Sections[ExifSectionIndex] and walks it; reports through ErrorText.
void HandleExifSection();

}  // namespace ExifReader
