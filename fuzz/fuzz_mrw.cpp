// A Minolta MRW file's blocks and the TIFF block's Exif data.
#include "ContainerSteps.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, std::size_t Size) {
  KalvoFuzz::ReadContainerBytes(ExifReader::TContainerGroup::Mrw, Data, Size);
  return 0;
}
