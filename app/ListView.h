// SPDX-License-Identifier: GPL-3.0-or-later
// The folder list in report form: name, size and change time, and the preview's new name and
// where its date comes from; several rows selectable at once.
#pragma once

#include <QByteArray>
#include <QStringList>
#include <QTreeView>
#include <vector>

#include "FolderListModel.h"

namespace KalvoMainU {

class TListView : public QTreeView {
 public:
  explicit TListView(QWidget* Parent = nullptr);

  TFolderListModel& Items() { return *FItems; }
  const TFolderListModel& Items() const { return *FItems; }

  // Indexes of the selected rows, top to bottom.
  std::vector<int> SelectedRows() const;
  QByteArray RawName(int Row) const { return FItems->Row(Row).RawName; }

  // The design width of the preview's columns, which the window opens wider by.
  static int PreviewColumnsWidth();

  // The columns share the list's width: size, change time and date source as wide as their
  // texts can get, the two names the rest, in the design's proportion and elided in the middle
  // (the row's tooltip holds them whole). Only where even that does not fit does the list
  // scroll sideways.
  void FitColumns();

 protected:
  void resizeEvent(QResizeEvent* Event) override;
  void changeEvent(QEvent* Event) override;

 private:
  // The width that shows Texts whole in a cell of this font, and the column's header.
  int ColumnWidthFor(int Column, const QStringList& Texts) const;

  TFolderListModel* FItems;
};

}  // namespace KalvoMainU
