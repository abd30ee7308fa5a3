// A Canon CRW file's heaps, their tables and the captured time.
#include "ContainerSteps.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, std::size_t Size) {
  KalvoFuzz::ReadContainerBytes(ExifReader::TContainerGroup::Crw, Data, Size);
  return 0;
}
