// An AVI clip's RIFF chunks and the date text of its IDIT chunk.
#include "ContainerSteps.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, std::size_t Size) {
  KalvoFuzz::ReadContainerBytes(ExifReader::TContainerGroup::Avi, Data, Size);
  return 0;
}
