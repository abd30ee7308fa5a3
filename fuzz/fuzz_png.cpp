// SPDX-License-Identifier: GPL-3.0-or-later
// A PNG file's chunks, its eXIf chunk and raw profile texts (compressed ones inflated).
#include "ReadingSteps.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, std::size_t Size) {
  KalvoFuzz::ReadBytesAs(".png", Data, Size);
  return 0;
}
