// SPDX-License-Identifier: GPL-3.0-or-later
// A Fujifilm RAF file's header and its JPEG preview.
#include "ReadingSteps.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, std::size_t Size) {
  KalvoFuzz::ReadBytesAs(".raf", Data, Size);
  return 0;
}
