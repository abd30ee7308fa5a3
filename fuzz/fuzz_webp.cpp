// SPDX-License-Identifier: GPL-3.0-or-later
// A WebP file's RIFF chunks and its EXIF chunk.
#include "ReadingSteps.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, std::size_t Size) {
  KalvoFuzz::ReadBytesAs(".webp", Data, Size);
  return 0;
}
