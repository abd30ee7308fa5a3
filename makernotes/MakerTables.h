// SPDX-License-Identifier: GPL-3.0-or-later
// The makers' tag tables: one per maker-note layout, rows in their fixed order.
#pragma once

#include "TagTables.h"

namespace MakerNotes {

extern const ExifReader::TTagTableView NikonTable1;    // 11 rows, notes that begin with "Nikon"
extern const ExifReader::TTagTableView NikonTable2;    // 19 rows, every other Nikon note
extern const ExifReader::TTagTableView OlympusTable;   // 11 rows
extern const ExifReader::TTagTableView CasioTable;     // 26 rows
extern const ExifReader::TTagTableView FujifilmTable;  // 18 rows
extern const ExifReader::TTagTableView CanonTable;     // 14 rows
extern const ExifReader::TTagTableView SeikoTable;     // 12 rows
extern const ExifReader::TTagTableView SanyoTable;     // 6 rows
extern const ExifReader::TTagTableView MinoltaTable;   // 2 rows

}  // namespace MakerNotes
