// A WebP file's RIFF chunks and its EXIF chunk.
#include "ContainerSteps.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, std::size_t Size) {
  KalvoFuzz::ReadContainerBytes(ExifReader::TContainerGroup::Webp, Data, Size);
  return 0;
}
