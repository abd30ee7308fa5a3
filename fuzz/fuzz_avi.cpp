// SPDX-License-Identifier: GPL-3.0-or-later
// An AVI clip's RIFF chunks and the date text of its IDIT chunk.
#include "ReadingSteps.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, std::size_t Size) {
  KalvoFuzz::ReadBytesAs(".avi", Data, Size);
  return 0;
}
