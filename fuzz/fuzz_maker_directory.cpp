// SPDX-License-Identifier: GPL-3.0-or-later
// The maker-note directory reader with each maker's table over any note. The first byte picks the
// table and the byte order, the next two the offset reference (a maker note's place in its Exif
// data, or the constant some makers count from); the rest is the note.
#include <array>

#include "DirectoryWalker.h"
#include "Errors.h"
#include "ImageInfo.h"
#include "MakerTables.h"
#include "ReaderState.h"

namespace {

struct TableChoice {
  const ExifReader::TTagTableView* Table;
  int32_t HeaderSize;  // as the maker dispatch passes it for this table
};

const std::array<TableChoice, 9> Tables = {{
    {&MakerNotes::NikonTable1, 8},
    {&MakerNotes::NikonTable2, 0},
    {&MakerNotes::OlympusTable, 8},
    {&MakerNotes::CasioTable, 0},
    {&MakerNotes::FujifilmTable, 12},
    {&MakerNotes::CanonTable, 0},
    {&MakerNotes::SeikoTable, 8},
    {&MakerNotes::SanyoTable, 8},
    {&MakerNotes::MinoltaTable, 0},
}};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, std::size_t Size) {
  using namespace ExifReader;
  if (Size < 3)
    return 0;
  const TableChoice& choice = Tables[(Data[0] >> 1) % Tables.size()];
  BigEndianData = (Data[0] & 1) != 0;
  const auto offsetRef = static_cast<int16_t>(Data[1] << 8 | Data[2]);
  const std::string note(reinterpret_cast<const char*>(Data) + 3, Size - 3);
  ResetImageInfo(ImageInfo);
  try {
    // A note without room for its entry count lists nothing.
    if (!WalkMakerDirectory(note, *choice.Table, choice.HeaderSize, offsetRef) &&
        !ImageInfo.MakerTagDumpText.empty())
      std::abort();
  } catch (const Platform::KalvoError&) {
  }
  return 0;
}
