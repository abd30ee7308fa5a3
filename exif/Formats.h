// SPDX-License-Identifier: GPL-3.0-or-later
// The one table of the formats the reader knows: for each, its extensions, the test its content
// must pass and its reader. A new format is a reader in formats/ and a row here.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "ByteSource.h"

namespace ExifReader {

// How a format's reading becomes ReadExifInfo's answer.
enum class TAnswerRule {
  // The JPEG and TIFF extensions: the reader's own answer, true without a date too (the run then
  // stops at the file, since it cannot take a date from it).
  ReaderAnswer,
  // Every other format: true only when a date was found, so that a file without one is named by
  // its file time and never stops the run.
  DateFound,
};

struct TFormat {
  std::string_view Name;
  // Lower-cased, each with its dot, separated by blanks.
  std::string_view Extensions;
  // The test a file's first ContentStartBytes bytes (and its size) must pass for this reader;
  // none for the formats chosen by their extension alone.
  bool (*IsStart)(std::string_view Start, uint64_t FileSize);
  // Whether the content test alone chooses this reader for a file of another format's extension
  // (a ".nef" that holds a JPEG). The ISO base media formats share one test and need their
  // extension to tell a picture from a clip.
  bool ByContentAlone;
  // ReaderAnswer: the reader's answer. DateFound: whether the reader found a date outside Exif
  // data (Exif data it finds it walks, and the walks are tallied in ExifBlocks).
  bool (*Read)(Platform::TByteSource& File);
  TAnswerRule Answer;
  // A JPEG or TIFF file whose reading finds no date that can name it is read once more, further
  // than its reader looks: a JPEG's Exif section after its first two sections, a TIFF file's
  // directories where its header puts them. What that finds counts only where it names the file.
  // None for the other formats.
  void (*ReadFuller)(Platform::TByteSource& File);
};

// Enough to tell every format by its first bytes.
inline constexpr std::size_t ContentStartBytes = 16;

// The format whose extensions hold LowerExtension (".heic"); nullptr for any other.
const TFormat* FormatOfExtension(std::string_view LowerExtension);

// The format whose reader reads a file of Format's extension that starts with Start: Format
// itself when its content test passes, else the first that its content alone chooses; nullptr
// when none does.
const TFormat* ReaderOfContent(const TFormat& Format, std::string_view Start, uint64_t FileSize);

}  // namespace ExifReader
