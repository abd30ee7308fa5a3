// A Photoshop file's sections, its image resources and the Exif resource.
#include "ContainerSteps.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, std::size_t Size) {
  KalvoFuzz::ReadContainerBytes(ExifReader::TContainerGroup::Psd, Data, Size);
  return 0;
}
