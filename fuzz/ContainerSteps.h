// One reading of a file beyond JPEG and TIFF as ReadExifInfo runs it, from bytes in memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "ContainerReader.h"
#include "FileAccess.h"
#include "ImageInfo.h"
#include "RawTiffReader.h"

namespace KalvoFuzz {

// Only the reader's own errors end a reading quietly: anything else is a fault and reaches
// libFuzzer. A reading beyond its bound on bytes read is one too.
inline void ReadContainerBytes(ExifReader::TContainerGroup Group, const uint8_t* Data,
                               std::size_t Size) {
  using namespace ExifReader;
  ResetImageInfo(ImageInfo);
  ResetSectionIndices(ImageInfo);
  TMemoryAccess access(std::string_view(reinterpret_cast<const char*>(Data), Size));
  ReadContainer(access, Group);
  if (Group == TContainerGroup::TiffRaw && access.BytesRead() > RawReadLimit)
    __builtin_trap();
}

}  // namespace KalvoFuzz
