// SPDX-License-Identifier: GPL-3.0-or-later
// The image file directory walker over any buffer. The first byte picks the byte order, the table
// and where the walk starts; the rest is the buffer, laid out as a JPEG Exif section (its length
// bytes, "Exif\0\0", the TIFF header, the directory at position 17) or as the stretch a TIFF
// file's reader walks (the directory at position 1, offsets counted from position -7).
#include "DirectoryWalker.h"
#include "Errors.h"
#include "ImageInfo.h"
#include "ReaderState.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, std::size_t Size) {
  using namespace ExifReader;
  if (Size < 1)
    return 0;
  const uint8_t choice = Data[0];
  const bool tiffLayout = (choice & 4) != 0;
  ResetImageInfo(ImageInfo);
  BigEndianData = (choice & 1) != 0;
  ExifBuffer.assign(reinterpret_cast<const char*>(Data) + 1, Size - 1);
  const int32_t length = static_cast<int32_t>(ExifBuffer.size());
  try {
    WalkDirectory(tiffLayout ? 1 : 17, tiffLayout ? -7 : 9, tiffLayout ? length : length - 6,
                  (choice & 2) != 0 ? GpsTableKind : MainTableKind);
  } catch (const Platform::KalvoError&) {
  }
  return 0;
}
