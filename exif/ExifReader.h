// The reader's entry: read one picture file into ImageInfo.
#pragma once

#include <string>

#include "ImageInfo.h"

namespace ExifReader {

// True when the file was read as a picture; ImageInfo and ErrorText tell what was found.
bool ReadExifInfo(const std::string& FileName);
// Fills FileName, FileWriteTime and FileSize of Info when the name is found.
void ReadFileFacts(TImageInfo& Info, const std::string& FileName);

}  // namespace ExifReader
