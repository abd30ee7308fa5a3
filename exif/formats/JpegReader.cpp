// SPDX-License-Identifier: GPL-3.0-or-later
#include "JpegReader.h"

#include <algorithm>

#include "Errors.h"
#include "ExifBlock.h"
#include "ImageInfo.h"
#include "IptcRecord.h"
#include "PsdReader.h"
#include "ReaderState.h"
#include "XmpPacket.h"

namespace ExifReader {
namespace {

constexpr uint8_t MarkerFill = 0xFF;
constexpr uint8_t MarkerStartOfImage = 0xD8;
constexpr uint8_t MarkerEndOfImage = 0xD9;
constexpr uint8_t MarkerStartOfScan = 0xDA;
constexpr uint8_t MarkerApp0 = 0xE0;
constexpr uint8_t MarkerApp1 = 0xE1;
constexpr uint8_t MarkerApp13 = 0xED;
constexpr uint8_t MarkerComment = 0xFE;

// Sections stored before the scan gives up; the array's last slot stays unused.
constexpr int32_t SectionLimit = 20;

enum class SectionRead { Stored, NoBody, EndOfData };

// The first Exif section after the first two sections that the last scan met, which the scan
// passes over, kept for the fuller reading where LaterExifFound says there was one.
tSection LaterExifSection;
bool LaterExifFound = false;

bool HasExifHeader(const tSection& Section) {
  return Section.Data.compare(2, ExifHeader.size(), ExifHeader) == 0;
}

// The resets, the header check and the walk of an Exif section.
void WalkExifSection(const tSection& Section) {
  BeginExifBlock();
  if (!HasExifHeader(Section)) {
    ImageInfo.ErrorText = "Incorrect Exif header";
    return;
  }
  WalkExifBlock(Section.Data, ExifBlockDirStart, Section.Size - 6);
}

// A section's bytes after its length.
std::string_view BodyOf(const tSection& Section) {
  return std::string_view(Section.Data).substr(2);
}

void TakeXmpSection(const tSection& Section) {
  const std::string_view body = BodyOf(Section);
  if (body.starts_with(XmpJpegHeader))
    TakeXmpPacket(body.substr(XmpJpegHeader.size()));
}

// The IPTC-IIM record among APP13's image resources.
void TakeIptcSection(const tSection& Section) {
  const std::string_view body = BodyOf(Section);
  if (WantsIptcRecord() && body.starts_with(PhotoshopHeader))
    TakeIptcResource(body.substr(PhotoshopHeader.size()));
}

// Reads the section at the stream's place into Sections[SectionsRead + 1].
SectionRead ReadSection(TSourceStream& Stream) {
  std::optional<uint8_t> marker;
  do {
    marker = Stream.ReadByte();
  } while (marker && *marker == MarkerFill);
  if (!marker)
    return SectionRead::EndOfData;

  ++SectionsRead;
  tSection& section = Sections[SectionsRead];
  const std::optional<uint8_t> high = Stream.ReadByte();
  const std::optional<uint8_t> low = high ? Stream.ReadByte() : std::nullopt;
  if (!low)
    return SectionRead::EndOfData;

  const int32_t length = *high * 256 + *low;
  // The length counts its own two bytes; a smaller one cannot hold them.
  if (length < 2)
    throw Platform::RangeError();
  section.Marker = *marker;
  section.Size = length;
  // The slot keeps its storage from file to file; the body is read over it, so only what the
  // file does not deliver needs zeroing.
  section.Data.resize(static_cast<std::size_t>(length));
  section.Data[0] = static_cast<char>(*high);
  section.Data[1] = static_cast<char>(*low);
  if (length == 2)
    return SectionRead::NoBody;
  const std::size_t read =
      Stream.Read(section.Data.data() + 2, static_cast<std::size_t>(length - 2));
  // A body cut short by the end of the file keeps zero bytes after what was read.
  std::fill(section.Data.begin() + 2 + static_cast<std::ptrdiff_t>(read), section.Data.end(), '\0');
  return SectionRead::Stored;
}

}  // namespace

bool IsJpegStart(std::string_view Start) {
  return Start.starts_with("\xFF\xD8");
}

bool LoadJpegFile(Platform::TByteSource& File) {
  ReadingTiff = false;
  TSourceStream stream(File);
  return ReadJpegStream(stream);
}

bool ReadJpegStream(TSourceStream& Stream) {
  ExifSectionIndex = -1;
  CommentSectionIndex = -1;
  PhotoshopSectionIndex = -1;
  App0SectionIndex = -1;
  LaterExifFound = false;

  const std::optional<uint8_t> first = Stream.ReadByte();
  const std::optional<uint8_t> second = first ? Stream.ReadByte() : std::nullopt;
  if (first != MarkerFill || second != MarkerStartOfImage)
    return false;

  SectionsRead = 0;
  while (SectionsRead < SectionLimit) {
    const SectionRead read = ReadSection(Stream);
    if (read == SectionRead::NoBody)
      return true;
    if (read == SectionRead::EndOfData)
      break;

    const int32_t marker = Sections[SectionsRead].Marker;
    if (marker == MarkerEndOfImage || marker == MarkerStartOfScan)
      break;
    switch (marker) {
      case MarkerApp0:
        App0SectionIndex = SectionsRead;
        break;
      case MarkerApp1:
        TakeXmpSection(Sections[SectionsRead]);
        if (SectionsRead <= 2) {
          ExifSectionIndex = SectionsRead;
          HandleExifSection();
        } else {
          // Only an APP1 among the first two sections is taken; a later one gives up its slot.
          if (!LaterExifFound && HasExifHeader(Sections[SectionsRead])) {
            LaterExifSection = Sections[SectionsRead];
            LaterExifFound = true;
          }
          --SectionsRead;
        }
        break;
      case MarkerApp13:
        PhotoshopSectionIndex = SectionsRead;
        TakeIptcSection(Sections[SectionsRead]);
        break;
      case MarkerComment:
        CommentSectionIndex = SectionsRead;
        break;
      default:
        break;
    }
  }
  return ExifSectionIndex >= 0 || CommentSectionIndex >= 0 || PhotoshopSectionIndex >= 0;
}

void HandleExifSection() {
  WalkExifSection(Sections[ExifSectionIndex]);
}

void WalkLaterExifSection(Platform::TByteSource& /*File*/) {
  if (LaterExifFound)
    WalkExifSection(LaterExifSection);
}

}  // namespace ExifReader
