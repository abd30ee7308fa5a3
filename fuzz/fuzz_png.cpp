// A PNG file's chunks, its eXIf chunk and raw profile texts (compressed ones inflated).
#include "ContainerSteps.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, std::size_t Size) {
  KalvoFuzz::ReadContainerBytes(ExifReader::TContainerGroup::Png, Data, Size);
  return 0;
}
