// SPDX-License-Identifier: GPL-3.0-or-later
// A TIFF-based raw file's header, directories and values, walked as a JPEG's Exif data.
#include "ReadingSteps.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, std::size_t Size) {
  KalvoFuzz::ReadBytesAs(".dng", Data, Size);
  return 0;
}
