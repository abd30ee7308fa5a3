// SPDX-License-Identifier: GPL-3.0-or-later
// A JPEG XL file's boxes, its Exif box and its Exif data compressed with Brotli.
#include "ReadingSteps.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, std::size_t Size) {
  KalvoFuzz::ReadBytesAs(".jxl", Data, Size);
  return 0;
}
