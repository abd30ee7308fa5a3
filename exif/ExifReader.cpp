// SPDX-License-Identifier: GPL-3.0-or-later
#include "ExifReader.h"

#include <exception>
#include <optional>
#include <string_view>
#include <utility>

#include "DateText.h"
#include "DateTime.h"
#include "Errors.h"
#include "ExifBlock.h"
#include "MakerNotes.h"
#include "ReaderState.h"
#include "TextPieces.h"

namespace ExifReader {
namespace {

// What a reading found, and the reader's state that the maker-note step takes from it.
class TReadingSnapshot {
 public:
  TReadingSnapshot()
      : info_(ImageInfo),
        buffer_(ExifBuffer),
        bigEndian_(BigEndianData),
        makerNotePos_(MakerNotePos),
        readingTiff_(ReadingTiff),
        focalPlaneXRes_(FocalPlaneXRes),
        focalPlaneUnit_(FocalPlaneUnit),
        sensorWidthPixels_(SensorWidthPixels),
        xmpFound_(XmpPacketFound),
        iptcFound_(IptcRecordFound) {}

  void Restore() {
    ImageInfo = std::move(info_);
    ExifBuffer = std::move(buffer_);
    BigEndianData = bigEndian_;
    MakerNotePos = makerNotePos_;
    ReadingTiff = readingTiff_;
    FocalPlaneXRes = focalPlaneXRes_;
    FocalPlaneUnit = focalPlaneUnit_;
    SensorWidthPixels = sensorWidthPixels_;
    XmpPacketFound = xmpFound_;
    IptcRecordFound = iptcFound_;
  }

 private:
  TImageInfo info_;
  std::string buffer_;
  bool bigEndian_;
  int32_t makerNotePos_;
  bool readingTiff_;
  double focalPlaneXRes_;
  double focalPlaneUnit_;
  int32_t sensorWidthPixels_;
  bool xmpFound_;
  bool iptcFound_;
};

// The format's fuller reading, where its reader found no date that can name the file: true where
// it finds one. An entry its walk refuses ends the walk but keeps the dates read before it. A
// reading that finds none is put back as the reader left it, dumps and all.
bool ReadFuller(Platform::TByteSource& File, const TFormat& Format) {
  if (Format.ReadFuller == nullptr)
    return false;
  TReadingSnapshot read;
  // The Exif data found here is laid out as a JPEG's Exif section holds it, for the maker notes
  // too.
  ReadingTiff = false;
  try {
    Format.ReadFuller(File);
  } catch (const Platform::KalvoError&) {
  }
  if (!NamingExifDate(ImageInfo).empty())
    return true;
  read.Restore();
  return false;
}

// ReaderAnswer: the JPEG and TIFF readers answer for themselves, unless their fuller reading finds
// the date they did not.
bool ReadByReader(Platform::TByteSource& File, const TFormat& Format) {
  bool answer = false;
  try {
    ImageInfo.ErrorText = "Not an EXIF file";
    answer = Format.Read(File);
  } catch (const Platform::KalvoError&) {
    ImageInfo.ErrorText = "Illegal Exif construction";
  }
  if ((!answer || NamingExifDate(ImageInfo).empty()) && ReadFuller(File, Format))
    answer = true;
  if (!answer)
    return false;
  ImageInfo.ErrorText = "<none>";
  ReadMakerNote();
  return true;
}

// DateFound: the content chooses the reader, and the answer is whether a date was found.
bool ReadForDate(Platform::TByteSource& File, const TFormat& Format) {
  // Exif data found here is walked with a JPEG's offset base.
  ReadingTiff = false;
  ExifBlocks = {};
  bool dateFound = false;
  try {
    const TFormat* reader =
        ReaderOfContent(Format, File.ReadUpTo(0, ContentStartBytes), File.Size());
    dateFound = reader != nullptr && reader->Read(File);
  } catch (const Platform::KalvoError&) {
    ImageInfo.ErrorText = "Illegal Exif construction";
    return false;
  }

  if (ExifBlocks.Walked > 0) {
    ImageInfo.ErrorText = "<none>";
    ReadMakerNote();
  } else if (dateFound) {
    ImageInfo.ErrorText = "<none>";
  } else if (ExifBlocks.Refused > 0) {
    ImageInfo.ErrorText = "Illegal Exif construction";
  } else {
    ImageInfo.ErrorText = "Not an EXIF file";
  }
  return !ImageInfo.DateTimeText.empty();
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

namespace {

void NoteFileFacts(TImageInfo& Info, const std::string& FileName,
                   const Platform::TFileFacts& Facts) {
  if (Facts.Found) {
    Info.FileName = FileName;
    // A time outside the packed range leaves the reset value.
    if (Facts.DosDateTime != Platform::NoDosDateTime)
      Info.FileWriteTime = Platform::DosDateTimeToDateTime(Facts.DosDateTime);
    Info.FileSize = Facts.Size;
  }
}

// The one reading of a named file; Opened, where given, is the file already looked up and open.
bool ReadNamedFile(const std::string& FileName, const Platform::TFileFacts* Facts,
                   Platform::TByteSource* Opened) {
  ResetImageInfo(ImageInfo);
  ResetSectionIndices(ImageInfo);
  const Platform::TFileFacts facts = Facts != nullptr ? *Facts : Platform::FindFile(FileName);
  Platform::RaiseIfUnreadable(facts, FileName);
  NoteFileFacts(ImageInfo, FileName, facts);
  if (!Platform::FileExists(facts))
    return false;

  const TFormat* format = FormatOfExtension(Platform::AsciiLowerCase(ExtractFileExt(FileName)));
  if (format == nullptr) {
    // The content of a file of any other extension is never read.
    ImageInfo.ErrorText = "Not an EXIF file";
    return false;
  }
  // Whatever else goes wrong (the file is missing or forbidden, memory runs out) ends the reading
  // too; a failure of the disk or share stops the caller.
  try {
    if (Opened != nullptr)
      return ReadPicture(*Opened, *format);
    Platform::TFileSource file(FileName);
    return ReadPicture(file, *format);
  } catch (const Platform::FileReadError&) {
    throw;
  } catch (const std::exception&) {
    ImageInfo.ErrorText = "Illegal Exif construction";
    return false;
  }
}

}  // namespace

bool ReadExifInfo(const std::string& FileName) {
  return ReadNamedFile(FileName, nullptr, nullptr);
}

bool ReadExifInfo(const std::string& FileName, const Platform::TFileFacts& Facts) {
  return ReadNamedFile(FileName, &Facts, nullptr);
}

bool ReadExifInfo(const std::string& FileName, const Platform::TFileFacts& Facts,
                  Platform::TByteSource& File) {
  return ReadNamedFile(FileName, &Facts, &File);
}

bool ReadPicture(Platform::TByteSource& File, const TFormat& Format) {
  return Format.Answer == TAnswerRule::ReaderAnswer ? ReadByReader(File, Format)
                                                    : ReadForDate(File, Format);
}

void SetDecimalSeparator(const std::string& Separator) {
  DecimalSeparator = Separator;
}

void ReadMakerNote() {
  // An error in the maker-note step does not fail the whole reading, which would name the
  // picture by its file time: a maker note the dispatch cannot list must not cost the picture the
  // date its directories gave. The reading stands; only the maker-note result is dropped.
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
