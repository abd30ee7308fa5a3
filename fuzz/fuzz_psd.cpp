// SPDX-License-Identifier: GPL-3.0-or-later
// A Photoshop file's sections, its image resources and the Exif resource.
#include "ReadingSteps.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, std::size_t Size) {
  KalvoFuzz::ReadBytesAs(".psd", Data, Size);
  return 0;
}
