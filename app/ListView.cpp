#include "ListView.h"

#include <QHeaderView>
#include <algorithm>

namespace KalvoMainU {
namespace {

constexpr int ColumnWidths[TFolderListModel::ColumnCount] = {200, 80, 120};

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

std::vector<int> TListView::SelectedRows() const {
  std::vector<int> rows;
  for (const QModelIndex& index : selectionModel()->selectedRows()) rows.push_back(index.row());
  std::sort(rows.begin(), rows.end());
  return rows;
}

}  // namespace KalvoMainU
