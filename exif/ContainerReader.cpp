#include "ContainerReader.h"

#include <exception>
#include <utility>

#include "AccessStream.h"
#include "Errors.h"
#include "ExifBlock.h"
#include "ExifReader.h"
#include "ImageInfo.h"
#include "IsoMedia.h"
#include "JpegReader.h"
#include "JxlReader.h"
#include "PngReader.h"
#include "RafReader.h"
#include "RawTiffReader.h"
#include "ReaderState.h"
#include "WebpReader.h"

namespace ExifReader {
namespace {

struct TExtensionGroup {
  std::string_view Extension;
  TContainerGroup Group;
};

// clang-format off
constexpr TExtensionGroup ExtensionGroups[] = {
    // HEIF family
    {".heic", TContainerGroup::Heif},    {".heif", TContainerGroup::Heif},
    {".hif",  TContainerGroup::Heif},    {".avif", TContainerGroup::Heif},
    // TIFF-based raw
    {".dng",  TContainerGroup::TiffRaw}, {".nef",  TContainerGroup::TiffRaw},
    {".nrw",  TContainerGroup::TiffRaw}, {".cr2",  TContainerGroup::TiffRaw},
    {".arw",  TContainerGroup::TiffRaw}, {".sr2",  TContainerGroup::TiffRaw},
    {".srf",  TContainerGroup::TiffRaw}, {".pef",  TContainerGroup::TiffRaw},
    {".orf",  TContainerGroup::TiffRaw}, {".rw2",  TContainerGroup::TiffRaw},
    {".srw",  TContainerGroup::TiffRaw}, {".erf",  TContainerGroup::TiffRaw},
    {".3fr",  TContainerGroup::TiffRaw}, {".mef",  TContainerGroup::TiffRaw},
    {".mos",  TContainerGroup::TiffRaw}, {".iiq",  TContainerGroup::TiffRaw},
    // Canon CR3, Fujifilm RAF, PNG, WebP, JPEG XL
    {".cr3",  TContainerGroup::Cr3},     {".raf",  TContainerGroup::Raf},
    {".png",  TContainerGroup::Png},     {".webp", TContainerGroup::Webp},
    {".jxl",  TContainerGroup::Jxl},
    // Clips
    {".mov",  TContainerGroup::Clip},    {".mp4",  TContainerGroup::Clip},
    {".m4v",  TContainerGroup::Clip},    {".3gp",  TContainerGroup::Clip},
    {".3g2",  TContainerGroup::Clip},
};
// clang-format on

// Enough to tell every format by its first bytes.
constexpr std::size_t StartBytes = 16;

bool IsJpegStart(std::string_view Start) {
  return Start.starts_with("\xFF\xD8");
}

// A JPEG from Offset on, read as a JPEG file is.
void ReadEmbeddedJpeg(TFileAccess& File, uint64_t Offset, uint64_t Length) {
  TAccessStream stream(File, Offset, Length);
  ReadJpegStream(stream);
}

// Runs the reader the content asks for. Answers whether a clip date was found; Exif data found
// on the way is walked and counted in ExifBlocks.
bool ReadByContent(TFileAccess& File, TContainerGroup Group) {
  const std::string start = File.ReadUpTo(0, StartBytes);
  // Older clips may start without `ftyp`; pictures of the family never do.
  const bool isoMedia =
      Group == TContainerGroup::Clip ? IsClipStart(start, File.Size()) : IsIsoMedia(start);
  if (IsJpegStart(start)) {
    ReadEmbeddedJpeg(File, 0, File.Size());
  } else if (IsTiffHeader(start)) {
    if (const std::optional<TRawExif> raw = ReadRawExif(File)) {
      BeginExifBlock();
      WalkExifBlock(raw->Block, raw->DirStart, raw->DataLength);
    }
  } else if (IsRafHeader(start)) {
    const TFileRange jpeg = FindRafJpeg(File);
    ReadEmbeddedJpeg(File, jpeg.Offset, jpeg.Length);
  } else if (IsPngSignature(start)) {
    if (const std::optional<std::string> exif = FindPngExif(File))
      WalkFoundExif(*exif);
  } else if (IsWebpHeader(start)) {
    if (const std::optional<std::string> exif = FindWebpExif(File))
      WalkFoundExif(*exif);
  } else if (IsJxlStart(start)) {
    if (const std::optional<std::string> exif = FindJxlExif(File))
      WalkFoundExif(*exif);
  } else if (isoMedia) {
    switch (Group) {
      case TContainerGroup::Heif:
        if (const std::optional<std::string> exif = FindHeifExif(File))
          WalkFoundExif(*exif);
        break;
      case TContainerGroup::Cr3:
        if (const std::optional<TCr3Tiffs> tiffs = FindCr3Tiffs(File)) {
          // The first directory, then the Exif directory, one listing.
          bool walked = false;
          for (const std::string* tiff : {&tiffs->Cmt1, &tiffs->Cmt2}) {
            if (tiff->empty())
              continue;
            WalkFoundExif(*tiff, walked);
            walked = true;
          }
        }
        break;
      case TContainerGroup::Clip:
        if (const std::optional<std::string> date = FindClipDate(File)) {
          ImageInfo.DateTimeText = *date;
          return true;
        }
        break;
      default:
        break;
    }
  }
  return false;
}

}  // namespace

std::optional<TContainerGroup> ContainerGroupOf(std::string_view LowerExtension) {
  for (const TExtensionGroup& row : ExtensionGroups)
    if (row.Extension == LowerExtension)
      return row.Group;
  return std::nullopt;
}

bool ReadContainer(TFileAccess& File, TContainerGroup Group) {
  // Exif data found here is walked with a JPEG's offset base.
  ReadingTiff = false;
  ExifBlocks = {};
  bool clipDate = false;
  try {
    clipDate = ReadByContent(File, Group);
  } catch (const Platform::KalvoError&) {
    ImageInfo.ErrorText = "Illegal Exif construction";
    return false;
  }

  if (ExifBlocks.Walked > 0) {
    ImageInfo.ErrorText = "<none>";
    ReadMakerNote();
  } else if (clipDate) {
    ImageInfo.ErrorText = "<none>";
  } else if (ExifBlocks.Refused > 0) {
    ImageInfo.ErrorText = "Illegal Exif construction";
  } else {
    ImageInfo.ErrorText = "Not an EXIF file";
  }
  // A picture without a date is named by its file time, never stops the run.
  return !ImageInfo.DateTimeText.empty();
}

bool ReadContainerFile(const std::string& FileName, TContainerGroup Group) {
  // Whatever else goes wrong (the file cannot be opened, memory runs out) ends the reading too.
  try {
    TFileReader file(FileName);
    return ReadContainer(file, Group);
  } catch (const std::exception&) {
    ImageInfo.ErrorText = "Illegal Exif construction";
    return false;
  }
}

}  // namespace ExifReader
