// SPDX-License-Identifier: GPL-3.0-or-later
// Reading the start of a TIFF file and walking its first directory.
#pragma once

#include "ByteSource.h"

namespace ExifReader {

// True when the file starts with a TIFF byte-order mark.
bool LoadTiffFile(Platform::TByteSource& File);

// The fuller reading of a TIFF file: a reading of its own, its file facts kept, of the directories
// where its header puts them, read as a raw file's are (RawTiffReader.h). Errors of the walk pass
// to the caller.
void ReadTiffDirectories(Platform::TByteSource& File);

}  // namespace ExifReader
