// SPDX-License-Identifier: GPL-3.0-or-later
#include "ListView.h"

#include <QHeaderView>
#include <QItemSelection>
#include <algorithm>

namespace KalvoMainU {
namespace {

constexpr int ColumnWidths[TFolderListModel::ColumnCount] = {200, 80, 120, 230, 100};

}  // namespace

TListView::TListView(QWidget* Parent) : QTreeView(Parent), FItems(new TFolderListModel(this)) {
  setModel(FItems);
  setRootIsDecorated(false);
  setItemsExpandable(false);
  setUniformRowHeights(true);
  setAllColumnsShowFocus(true);
  setSelectionMode(QAbstractItemView::ExtendedSelection);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  // A path below the folder keeps its file's name in sight, its folders cut short.
  setTextElideMode(Qt::ElideMiddle);
  setSortingEnabled(false);
  setDragEnabled(false);
  QHeaderView* head = header();
  head->setSectionsClickable(false);
  head->setSectionsMovable(false);
  head->setStretchLastSection(false);
  ScaleColumns(TFormScale());
}

void TListView::ScaleColumns(const TFormScale& Scale) {
  for (int column = 0; column < TFolderListModel::ColumnCount; ++column)
    header()->resizeSection(column, Scale.X(ColumnWidths[column]));
}

int TListView::PreviewColumnsWidth() {
  return ColumnWidths[TFolderListModel::ColNewName] + ColumnWidths[TFolderListModel::ColDateFrom];
}

std::vector<int> TListView::SelectedRows() const {
  // From the selection's ranges: selectedRows() asks about every cell of every row, which at
  // 20,000 rows cost more than the window's own part of a run. Ranges may share rows.
  std::vector<int> rows;
  for (const QItemSelectionRange& range : selectionModel()->selection())
    for (int row = range.top(); row <= range.bottom(); ++row) rows.push_back(row);
  std::sort(rows.begin(), rows.end());
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
  return rows;
}

}  // namespace KalvoMainU
