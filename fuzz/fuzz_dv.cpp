// SPDX-License-Identifier: GPL-3.0-or-later
// A raw DV stream's DIF blocks and the packs of its subcode and VAUX blocks.
#include "ReadingSteps.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, std::size_t Size) {
  KalvoFuzz::ReadBytesAs(".dv", Data, Size);
  return 0;
}
