// SPDX-License-Identifier: GPL-3.0-or-later
// An AVCHD clip's transport stream packets, PES headers, H.264 units and SEI messages.
#include "ReadingSteps.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, std::size_t Size) {
  KalvoFuzz::ReadBytesAs(".mts", Data, Size);
  return 0;
}
