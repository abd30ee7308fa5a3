// A Fujifilm RAF file's header and its JPEG preview.
#include "ContainerSteps.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, std::size_t Size) {
  KalvoFuzz::ReadContainerBytes(ExifReader::TContainerGroup::Raf, Data, Size);
  return 0;
}
