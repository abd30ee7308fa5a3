// SPDX-License-Identifier: GPL-3.0-or-later
// What the list's preview columns and the line by Start show: the rename core's plan of the
// current selection and mode, from the readings the preview has made so far.
#pragma once

#include <QString>
#include <functional>
#include <vector>

#include "FolderListModel.h"
#include "RenameRun.h"

namespace KalvoMainU {

struct TPreviewView {
  std::vector<TFolderListModel::TPreviewCell> Cells;  // one per name
  QString Summary;                                    // the line by Start
};

// The "Datum aus" text of a source.
QString DateFromText(Rename::TDateSource Source);

// The plan of Selection in Mode as far as ReadingOf has readings (null where a file is not read
// yet). A selected row shows its step; a row that is not selected what it would get alone.
TPreviewView PreviewOf(const Rename::TSelection& Selection, const Rename::TMode& Mode,
                       const std::function<const Rename::TReadResult*(std::size_t)>& ReadingOf);

}  // namespace KalvoMainU
