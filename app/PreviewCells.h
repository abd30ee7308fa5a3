// SPDX-License-Identifier: GPL-3.0-or-later
// What the list's preview columns and the line by Start show: the rename core's plan of the
// current selection and mode, from the readings the preview has made so far.
#pragma once

#include <QString>
#include <QStringList>
#include <cstddef>
#include <functional>
#include <vector>

#include "FolderListModel.h"
#include "FolderSearch.h"
#include "RenameRun.h"

namespace KalvoMainU {

struct TPreviewView {
  std::vector<TFolderListModel::TPreviewCell> Cells;  // one per name
  QString Summary;                                    // the line by Start
};

// The preview's cell of a step: its new name, or why it keeps its name in words.
TFolderListModel::TPreviewCell PreviewCellOf(const Rename::TStep& Step);

// What a row's tooltip tells of its reading: when it was taken and with which camera.
QStringList ReadingLines(const Rename::TReadResult& Result);

// The "Datum aus" text of a source; Unshifted marks a date inside that the calendar lacks, which
// the shift leaves as it stands.
QString DateFromText(Rename::TDateSource Source, bool Unshifted = false);
// Text marked so: "Aufnahme (nicht verschoben)".
QString UnshiftedText(const QString& Text);

// The plan of the Selected files of Folder in Mode as far as ReadingOf has readings (null where a
// file is not read yet). A selected row shows its step; a row that is not selected what it would
// get selected alone.
TPreviewView PreviewOf(const Rename::TListedFolder& Folder, const std::vector<bool>& Selected,
                       const Rename::TMode& Mode,
                       const std::function<const Rename::TReadResult*(std::size_t)>& ReadingOf);

// The line by Start while a listing goes on: how many folders it has read and how many files it
// has found.
QString ListingProgressText(std::size_t Folders, std::size_t Files);

// The line by Start after a run: how many files it renamed and how many kept their names, and
// that Rückgängig takes them back; Stopped where an error stopped it.
QString RunDoneText(std::size_t Renamed, std::size_t Kept, bool Stopped);
// After an undo: how many files came back and how many were passed over; Stopped where the storage
// stopped it, MoreRuns where an earlier run can still be taken back.
QString UndoDoneText(std::size_t TakenBack, std::size_t PassedOver, bool Stopped, bool MoreRuns);

}  // namespace KalvoMainU
