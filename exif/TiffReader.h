// Reading the start of a TIFF file and walking its first directory.
#pragma once

#include <string>

#include "ByteStream.h"

namespace ExifReader {

// True when the file starts with a TIFF byte-order mark.
bool LoadTiffFile(const std::string& FileName);
bool ReadTiffStream(TByteStream& Stream);

}  // namespace ExifReader
