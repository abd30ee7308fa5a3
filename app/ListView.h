// SPDX-License-Identifier: GPL-3.0-or-later
// The folder list in report form: name, size and change time, and the preview's new name and
// where its date comes from; several rows selectable at once.
#pragma once

#include <QByteArray>
#include <QTreeView>
#include <vector>

#include "FolderListModel.h"
#include "FormScale.h"

namespace KalvoMainU {

class TListView : public QTreeView {
 public:
  explicit TListView(QWidget* Parent = nullptr);

  TFolderListModel& Items() { return *FItems; }
  const TFolderListModel& Items() const { return *FItems; }

  // Indexes of the selected rows, top to bottom.
  std::vector<int> SelectedRows() const;
  QByteArray RawName(int Row) const { return FItems->Row(Row).RawName; }

  // Sets the columns to their designed widths grown with the running font.
  void ScaleColumns(const TFormScale& Scale);
  // The design width of the preview's columns, which the window opens wider by.
  static int PreviewColumnsWidth();

 private:
  TFolderListModel* FItems;
};

}  // namespace KalvoMainU
