// SPDX-License-Identifier: GPL-3.0-or-later
#include "MakerNotes.h"

#include <cstdint>
#include <string_view>

#include "Checked.h"
#include "DirectoryWalker.h"
#include "MakerTables.h"
#include "ReaderState.h"
#include "TagTables.h"
#include "TextPieces.h"

namespace MakerNotes {

std::string RecognisedMake;

namespace {

// Where a maker's walk takes stored value offsets from: the maker note's position in the
// Exif data plus a shift, or a fixed reference when the maker counts from its own note.
enum class TOffsetFrom { MakerNotePos, Constant };

struct TMakerLayout {
  // The first five letters of the make, upper-cased.
  std::string_view Key;
  // Bytes the note must begin with (exact case); empty for any note.
  std::string_view NoteBegins;
  const ExifReader::TTagTableView* Table;
  // Bytes in front of the directory, passed over unread.
  int32_t HeaderSize;
  TOffsetFrom OffsetFrom;
  int32_t OffsetShift;
  // Walk little-endian whatever the main header says.
  bool LittleEndian;
};

// Compared in order, the first match decides.
// clang-format off
constexpr TMakerLayout MakerLayouts[] = {
    // Key     Begins   Table           Header  Offsets from               Shift  Little-endian
    {"NIKON", "Nikon", &NikonTable1,    8,     TOffsetFrom::MakerNotePos,  0,    false},
    {"NIKON", "",      &NikonTable2,    0,     TOffsetFrom::MakerNotePos, -8,    false},
    {"OLYMP", "",      &OlympusTable,   8,     TOffsetFrom::MakerNotePos,  0,    false},
    {"CASIO", "",      &CasioTable,     0,     TOffsetFrom::MakerNotePos, -8,    false},
    {"FUJIF", "",      &FujifilmTable, 12,     TOffsetFrom::Constant,     13,    true},
    {"CANON", "",      &CanonTable,     0,     TOffsetFrom::MakerNotePos, -8,    false},
    {"SEIKO", "",      &SeikoTable,     8,     TOffsetFrom::MakerNotePos,  0,    false},
    {"SANYO", "",      &SanyoTable,     8,     TOffsetFrom::MakerNotePos,  0,    false},
    {"MINOL", "",      &MinoltaTable,   0,     TOffsetFrom::MakerNotePos, -8,    false},
};
// clang-format on

std::string MakerKey(std::string_view MakeText) {
  return Platform::AsciiUpperCase(MakeText.substr(0, 5));
}

// Puts the byte order back however the walk ends. A Fujifilm note is little-endian whatever the
// file's order, and a walk of it that fails would leave that order behind; restoring it keeps the
// reader's state that of the file it read, so that nothing after the note reads the file's own data
// in the note's order.
class TByteOrderGuard {
 public:
  TByteOrderGuard() : saved_(ExifReader::BigEndianData) {}
  ~TByteOrderGuard() { ExifReader::BigEndianData = saved_; }
  TByteOrderGuard(const TByteOrderGuard&) = delete;
  TByteOrderGuard& operator=(const TByteOrderGuard&) = delete;

 private:
  bool saved_;
};

}  // namespace

TMakerNoteOutcome DecodeMakerNote(ExifReader::TImageInfo& Info) {
  const std::string key = MakerKey(Info.MakeText);
  RecognisedMake.clear();
  // A TIFF file's reader maps TIFF offset 0 to position -7, the JPEG reader to position 9.
  if (ExifReader::ReadingTiff)
    ExifReader::MakerNotePos = Platform::CheckedAdd(ExifReader::MakerNotePos, 16);

  const std::string& data = Info.MakerNoteData;
  for (const TMakerLayout& layout : MakerLayouts) {
    if (key != layout.Key || !data.starts_with(layout.NoteBegins))
      continue;

    const int32_t offsetRef =
        layout.OffsetFrom == TOffsetFrom::Constant
            ? layout.OffsetShift
            : Platform::CheckedAdd(ExifReader::MakerNotePos, layout.OffsetShift);
    {
      TByteOrderGuard guard;
      if (layout.LittleEndian)
        ExifReader::BigEndianData = false;
      if (!ExifReader::WalkMakerDirectory(data, *layout.Table, layout.HeaderSize, offsetRef))
        return TMakerNoteOutcome::NoDirectory;
    }
    RecognisedMake = Info.MakeText.str();
    return TMakerNoteOutcome::Listed;
  }
  return TMakerNoteOutcome::NotRecognised;
}

}  // namespace MakerNotes
