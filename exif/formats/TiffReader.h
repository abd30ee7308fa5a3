// SPDX-License-Identifier: GPL-3.0-or-later
// Reading the start of a TIFF file and walking its first directory.
#pragma once

#include "ByteSource.h"

namespace ExifReader {

// True when the file starts with a TIFF byte-order mark.
bool LoadTiffFile(Platform::TByteSource& File);

}  // namespace ExifReader
