// SPDX-License-Identifier: GPL-3.0-or-later
// The reader's entry: read one picture file into ImageInfo.
#pragma once

#include <string>

#include "ByteSource.h"
#include "FileFacts.h"
#include "Formats.h"
#include "ImageInfo.h"

namespace ExifReader {

// True when the file was read as a picture; ImageInfo and ErrorText tell what was found. A file
// missing or not the user's to read is no picture. A look-up, open or read that the disk or share
// failed is no answer about the file: its FileReadError passes through.
bool ReadExifInfo(const std::string& FileName);

// The same reading of FileName already looked up: Facts are what its look-up told.
bool ReadExifInfo(const std::string& FileName, const Platform::TFileFacts& Facts);

// The same reading of FileName already looked up and opened, as a run does ahead of a file's
// turn: Facts are what its look-up told, File is the open file.
bool ReadExifInfo(const std::string& FileName, const Platform::TFileFacts& Facts,
                  Platform::TByteSource& File);

// The reading ReadExifInfo does once it has chosen the format and opened the file, after its
// resets, over any bytes: tests and fuzzing come in here. Only the reader's own errors are
// caught: anything else that leaves a reading is a fault, which ReadExifInfo still turns into a
// false answer.
bool ReadPicture(Platform::TByteSource& File, const TFormat& Format);

// The maker-note step after a successful format reading: fills MakerNoteDecoded, MakerName and
// MakerTagDumpText; an error there leaves MakerNoteDecoded false and MakerName empty.
void ReadMakerNote();

// The decimal separator of the user's regional settings, for the value texts of the listings.
void SetDecimalSeparator(const std::string& Separator);

// The text from the last "." when it comes after the last "/", else empty.
std::string ExtractFileExt(const std::string& FileName);

}  // namespace ExifReader
