// One reading as ReadExifInfo runs it, from bytes in memory instead of a file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "ByteStream.h"
#include "Errors.h"
#include "ExifReader.h"
#include "ImageInfo.h"
#include "JpegReader.h"
#include "ReaderState.h"
#include "TiffReader.h"

namespace KalvoFuzz {

enum class Format { Jpeg, Tiff };

// Only the run-time errors count as a reading that failed: anything else leaving the reader (an
// out_of_range from the standard library, say) is a fault and must reach libFuzzer.
inline bool ReadPicture(Format Kind, const uint8_t* Data, std::size_t Size) {
  using namespace ExifReader;
  ResetImageInfo(ImageInfo);
  ResetSectionIndices(ImageInfo);
  ReadingTiff = Kind == Format::Tiff;
  TMemoryStream stream(std::string_view(reinterpret_cast<const char*>(Data), Size));
  try {
    ImageInfo.ErrorText = "Not an EXIF file";
    if (!(Kind == Format::Tiff ? ReadTiffStream(stream) : ReadJpegStream(stream)))
      return false;
  } catch (const Platform::KalvoError&) {
    ImageInfo.ErrorText = "Illegal Exif construction";
    return false;
  }
  ImageInfo.ErrorText = "<none>";
  ReadMakerNote();
  return true;
}

}  // namespace KalvoFuzz
