// SPDX-License-Identifier: GPL-3.0-or-later
// One reading as ReadExifInfo does it once it has opened a file, from bytes in memory, as the
// format of an extension.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "CountingSource.h"
#include "DvReader.h"
#include "ExifReader.h"
#include "Formats.h"
#include "ImageInfo.h"
#include "RawTiffReader.h"

namespace KalvoFuzz {

// Only the reader's own errors end a reading quietly: anything else leaving it (an out_of_range
// from the standard library, say) is a fault and must reach libFuzzer. So is a reading beyond its
// bound on bytes read.
inline void ReadBytesAs(std::string_view Extension, const uint8_t* Data, std::size_t Size) {
  using namespace ExifReader;
  ResetImageInfo(ImageInfo);
  ResetSectionIndices(ImageInfo);
  const TFormat& format = *FormatOfExtension(Extension);
  TestSupport::TCountingMemory source(std::string_view(reinterpret_cast<const char*>(Data), Size));
  ReadPicture(source, format);
  // A raw reader's bound holds beside the first bytes that chose it.
  if (format.Name == "TIFF raw" && source.BytesRead() > RawReadLimit + ContentStartBytes)
    __builtin_trap();
  if (format.Name == "DV" && source.BytesRead() > DvReadLimit + ContentStartBytes)
    __builtin_trap();
}

}  // namespace KalvoFuzz
