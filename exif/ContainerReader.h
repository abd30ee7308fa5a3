// The pictures and clips beyond JPEG and TIFF files: HEIF and AVIF pictures, raw files, PNG,
// WebP and JPEG XL pictures, and clips. Their extension chooses this reading; their content
// chooses the reader, so that a ".nef" holding a JPEG is read as a JPEG.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "FileAccess.h"

namespace ExifReader {

// The groups of extensions; only files of the ISO base media family need the group to tell a
// picture from a clip.
enum class TContainerGroup { Heif, TiffRaw, Cr3, Raf, Png, Webp, Jxl, Clip };

// The group of a lower-cased extension (".heic"); nothing for the JPEG and TIFF extensions and
// any other.
std::optional<TContainerGroup> ContainerGroupOf(std::string_view LowerExtension);

// Reads the file into ImageInfo after ReadExifInfo's resets and answers as ReadExifInfo does for
// these extensions: true when a date was found (DateTimeText); otherwise false with ErrorText
// "Not an EXIF file" (no Exif data or clip date found), "Illegal Exif construction" (a reading
// failed) or "<none>" (Exif data read that holds no date). Exif data is walked as a JPEG's Exif
// section is, and the maker-note step follows its walk.
bool ReadContainerFile(const std::string& FileName, TContainerGroup Group);

// The same over any bytes (tests, fuzzing). Only the reader's own errors are caught here: anything
// else that leaves a reading is a fault, which ReadContainerFile still turns into a false answer.
bool ReadContainer(TFileAccess& File, TContainerGroup Group);

}  // namespace ExifReader
