// SPDX-License-Identifier: GPL-3.0-or-later
#include "Formats.h"

#include <array>
#include <optional>
#include <string>

#include "AvchdReader.h"
#include "AviReader.h"
#include "ClipDate.h"
#include "Cr3Tiffs.h"
#include "CrwReader.h"
#include "DvReader.h"
#include "ExifBlock.h"
#include "HeifExif.h"
#include "ImageInfo.h"
#include "IsoBoxes.h"
#include "JpegReader.h"
#include "JxlReader.h"
#include "MrwReader.h"
#include "PngReader.h"
#include "PsdReader.h"
#include "RafReader.h"
#include "RawTiffReader.h"
#include "SourceStream.h"
#include "TiffReader.h"
#include "WebpReader.h"

namespace ExifReader {
namespace {

// Exif data that a finder hands back, walked as a JPEG's Exif section holding it would be.
template <auto Find>
bool WalkFound(Platform::TByteSource& File) {
  if (const auto exif = Find(File))
    WalkFoundExif(*exif);
  // False even after a walk: the result speaks only of dates outside Exif data, and ReadForDate
  // learns of walks from ExifBlocks.
  return false;
}

// Streams the whole file through the JPEG reader; what it finds is told by ImageInfo and
// ExifBlocks, not by the return value.
bool ReadJpegInside(Platform::TByteSource& File) {
  TSourceStream stream(File);
  ReadJpegStream(stream);
  return false;
}

bool ReadRawTiff(Platform::TByteSource& File) {
  WalkRawExif(File);
  return false;
}

bool ReadRaf(Platform::TByteSource& File) {
  // A RAF holds a JPEG at the range found here; the stream is given just that range, so the JPEG
  // reader starts at its first byte.
  const TFileRange jpeg = FindRafJpeg(File);
  TSourceStream stream(File, jpeg.Offset, jpeg.Length);
  ReadJpegStream(stream);
  return false;
}

bool ReadCr3(Platform::TByteSource& File) {
  if (const std::optional<TCr3Tiffs> tiffs = FindCr3Tiffs(File)) {
    // The first directory, then the Exif directory, one listing.
    bool walked = false;
    for (const std::string* tiff : {&tiffs->Cmt1, &tiffs->Cmt2}) {
      if (tiff->empty())
        continue;
      // walked is false for the first block that is not empty and true for the next, so with an
      // empty Cmt1 the Cmt2 block starts the listing.
      WalkFoundExif(*tiff, walked);
      walked = true;
    }
  }
  return false;
}

// A date that a finder hands back from outside Exif data.
template <auto Find>
bool TakeDate(Platform::TByteSource& File) {
  const std::optional<std::string> date = Find(File);
  // Without a date DateTimeText keeps what it held, and the false answer tells ReadForDate that
  // this reader found none.
  if (date)
    ImageInfo.DateTimeText = *date;
  return date.has_value();
}

// An AVI clip's IDIT date, else, where its frames are DV, the recording date of its first frame:
// a few chunk headers and the frame's first blocks more.
bool ReadAvi(Platform::TByteSource& File) {
  if (TakeDate<FindAviDate>(File))
    return true;
  const std::optional<TRiffChunk> frame = FindAviFirstFrame(File);
  if (!frame)
    return false;
  const std::optional<std::string> date = FindDvDateAt(File, frame->Data, frame->Size);
  if (date)
    ImageInfo.DateTimeText = *date;
  return date.has_value();
}

// A content test that needs the first bytes alone.
template <bool (*Test)(std::string_view)>
bool Starts(std::string_view Start, uint64_t) {
  // Fits a test of the bytes alone to the IsStart signature; the file size is ignored.
  return Test(Start);
}

using enum TAnswerRule;

// Rows in the order content tests are tried in.
// clang-format off
constexpr std::array Formats = {
    // Chosen by their extension alone
    TFormat{"JPEG",      ".jpg .jpeg .jpe",        nullptr,                  false, LoadJpegFile,            ReaderAnswer, WalkLaterExifSection},
    TFormat{"TIFF",      ".tif .tiff",             nullptr,                  false, LoadTiffFile,            ReaderAnswer, ReadTiffDirectories},
    // Chosen by their extension, then by their content
    TFormat{"JPEG data", ".thm .mpo .insp",        Starts<IsJpegStart>,      true,  ReadJpegInside,          DateFound,    nullptr},
    TFormat{"TIFF raw",  ".dng .gpr .nef .nrw .cr2 .arw .arq .sr2 .srf .pef .orf .rw2 .rwl .raw "
                         ".srw .erf .3fr .fff .mef .mos .iiq .dcr .kdc .k25",
                         Starts<IsTiffHeader>,     true,  ReadRawTiff,             DateFound,    nullptr},
    TFormat{"RAF",       ".raf",                   Starts<IsRafHeader>,      true,  ReadRaf,                 DateFound,    nullptr},
    TFormat{"PNG",       ".png",                   Starts<IsPngSignature>,   true,  WalkFound<FindPngExif>,  DateFound,    nullptr},
    TFormat{"WebP",      ".webp",                  Starts<IsWebpHeader>,     true,  WalkFound<FindWebpExif>, DateFound,    nullptr},
    TFormat{"JPEG XL",   ".jxl",                   Starts<IsJxlStart>,       true,  WalkFound<FindJxlExif>,  DateFound,    nullptr},
    TFormat{"Photoshop", ".psd .psb",              Starts<IsPsdStart>,       true,  WalkFound<FindPsdExif>,  DateFound,    nullptr},
    TFormat{"MRW",       ".mrw",                   Starts<IsMrwStart>,       true,  WalkFound<FindMrwExif>,  DateFound,    nullptr},
    TFormat{"CRW",       ".crw",                   Starts<IsCrwStart>,       true,  TakeDate<FindCrwDate>,   DateFound,    nullptr},
    TFormat{"AVI",       ".avi",                   Starts<IsAviStart>,       true,  ReadAvi,                 DateFound,    nullptr},
    TFormat{"DV",        ".dv .dif",               Starts<IsDvStart>,        true,  TakeDate<FindDvDate>,    DateFound,    nullptr},
    // The sync byte alone is too weak a test to choose a reader for another format's extension.
    TFormat{"AVCHD",     ".mts .m2ts .m2t .ts",    Starts<IsTransportStreamStart>, false, TakeDate<FindAvchdDate>, DateFound,    nullptr},
    TFormat{"HEIF",      ".heic .heif .hif .avif", Starts<IsIsoMedia>,       false, WalkFound<FindHeifExif>, DateFound,    nullptr},
    TFormat{"CR3",       ".cr3",                   Starts<IsIsoMedia>,       false, ReadCr3,                 DateFound,    nullptr},
    TFormat{"Clip",      ".mov .mp4 .m4v .3gp .3g2 .insv .lrv .lrf .360",
                         IsClipStart,              false, TakeDate<FindClipDate>,  DateFound,    nullptr},
};
// clang-format on

bool ListsExtension(std::string_view Extensions, std::string_view Extension) {
  // Compares whole entries, so ".tif" does not match ".tiff". In ".jpg .jpeg .jpe", ".jpe" is
  // compared with ".jpg" and ".jpeg" before it matches the last entry.
  while (!Extensions.empty()) {
    const std::size_t blank = Extensions.find(' ');
    if (Extensions.substr(0, blank) == Extension)
      return true;
    // After the last entry there is no blank: find gives npos, the comparison took the rest of the
    // text, and removing it all ends the loop.
    Extensions.remove_prefix(blank == std::string_view::npos ? Extensions.size() : blank + 1);
  }
  return false;
}

}  // namespace

const TFormat* FormatOfExtension(std::string_view LowerExtension) {
  if (LowerExtension.empty())
    return nullptr;
  // The result points into the constant table, so it stays valid and nobody frees it.
  for (const TFormat& format : Formats)
    if (ListsExtension(format.Extensions, LowerExtension))
      return &format;
  return nullptr;
}

const TFormat* ReaderOfContent(const TFormat& Format, std::string_view Start, uint64_t FileSize) {
  // The extension's own reader comes first: this is the only way to the ISO media rows, whose
  // ByContentAlone is false. A format without a test takes any content.
  if (Format.IsStart == nullptr || Format.IsStart(Start, FileSize))
    return &Format;
  // IsStart is called without a null check, so a row with ByContentAlone true must have a test. A
  // ".nef" holding a JPEG fails IsTiffHeader and gets the "JPEG data" row.
  for (const TFormat& format : Formats)
    if (format.ByContentAlone && format.IsStart(Start, FileSize))
      return &format;
  return nullptr;
}

}  // namespace ExifReader
