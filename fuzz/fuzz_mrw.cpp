// SPDX-License-Identifier: GPL-3.0-or-later
// A Minolta MRW file's blocks and the TIFF block's Exif data.
#include "ReadingSteps.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, std::size_t Size) {
  KalvoFuzz::ReadBytesAs(".mrw", Data, Size);
  return 0;
}
