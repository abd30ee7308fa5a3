// A JPEG XL file's boxes, its Exif box and its Exif data compressed with Brotli.
#include "ContainerSteps.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, std::size_t Size) {
  KalvoFuzz::ReadContainerBytes(ExifReader::TContainerGroup::Jxl, Data, Size);
  return 0;
}
