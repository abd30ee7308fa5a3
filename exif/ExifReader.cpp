#include "ExifReader.h"

#include <exception>
#include <optional>
#include <string_view>

#include "ContainerReader.h"
#include "DateTime.h"
#include "JpegReader.h"
#include "MakerNotes.h"
#include "ReaderState.h"
#include "TiffReader.h"

namespace ExifReader {
namespace {

enum class FileFormat { None, Jpeg, Tiff };

std::string LowerExtension(const std::string& FileName) {
  std::string ext = ExtractFileExt(FileName);
  for (char& c : ext)
    if (c >= 'A' && c <= 'Z')
      c = static_cast<char>(c - 'A' + 'a');
  return ext;
}

FileFormat FormatOf(const std::string& ext) {
  if (ext == ".jpg" || ext == ".jpeg" || ext == ".jpe")
    return FileFormat::Jpeg;
  if (ext == ".tif" || ext == ".tiff")
    return FileFormat::Tiff;
  return FileFormat::None;
}

}  // namespace

std::string ExtractFileExt(const std::string& FileName) {
  const std::size_t dot = FileName.rfind('.');
  if (dot == std::string::npos)
    return {};
  const std::size_t slash = FileName.rfind('/');
  if (slash != std::string::npos && slash > dot)
    return {};
  return FileName.substr(dot);
}

Platform::TFileFacts ReadFileFacts(TImageInfo& Info, const std::string& FileName) {
  const Platform::TFileFacts facts = Platform::FindFile(FileName);
  if (facts.Found) {
    Info.FileName = FileName;
    // A time outside the packed range leaves the reset value.
    if (facts.DosDateTime != Platform::NoDosDateTime)
      Info.FileWriteTime = Platform::DosDateTimeToDateTime(facts.DosDateTime);
    Info.FileSize = facts.Size;
  }
  return facts;
}

bool ReadExifInfo(const std::string& FileName) {
  ResetImageInfo(ImageInfo);
  ResetSectionIndices(ImageInfo);
  if (!Platform::FileExists(ReadFileFacts(ImageInfo, FileName)))
    return false;

  const std::string ext = LowerExtension(FileName);
  // Pictures and clips beyond JPEG and TIFF files: their content chooses the reader, and a file
  // without a date answers false, to be named by its file time.
  if (const std::optional<TContainerGroup> group = ContainerGroupOf(ext))
    return ReadContainerFile(FileName, *group);

  try {
    ImageInfo.ErrorText = "Not an EXIF file";
    bool read = false;
    switch (FormatOf(ext)) {
      case FileFormat::Jpeg:
        read = LoadJpegFile(FileName);
        break;
      case FileFormat::Tiff:
        read = LoadTiffFile(FileName);
        break;
      case FileFormat::None:
        break;
    }
    if (!read)
      return false;
  } catch (const std::exception&) {
    ImageInfo.ErrorText = "Illegal Exif construction";
    return false;
  }

  ImageInfo.ErrorText = "<none>";
  ReadMakerNote();
  return true;
}

void ReadMakerNote() {
  // On purpose not the plain rule, under which an error in the maker note fails the whole
  // reading, so that the picture is named by its file time: a maker note the dispatch cannot
  // list must not cost the picture the date its directories gave. The reading stands; only the
  // maker-note result is dropped.
  try {
    ImageInfo.MakerNoteDecoded =
        MakerNotes::DecodeMakerNote(ImageInfo) == MakerNotes::TMakerNoteOutcome::Listed;
    ImageInfo.MakerName = MakerNotes::RecognisedMake;
  } catch (const std::exception&) {
    ImageInfo.MakerNoteDecoded = false;
    ImageInfo.MakerName.clear();
  }
}

}  // namespace ExifReader
