// SPDX-License-Identifier: GPL-3.0-or-later
// A TIFF file's first directories and the maker-note step, from any bytes.
#include "ReadingSteps.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, std::size_t Size) {
  KalvoFuzz::ReadBytesAs(".tif", Data, Size);
  return 0;
}
