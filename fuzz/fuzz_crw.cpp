// SPDX-License-Identifier: GPL-3.0-or-later
// A Canon CRW file's heaps, their tables and the captured time.
#include "ReadingSteps.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, std::size_t Size) {
  KalvoFuzz::ReadBytesAs(".crw", Data, Size);
  return 0;
}
