// SPDX-License-Identifier: GPL-3.0-or-later
#include "ListView.h"

#include <QDateTime>
#include <QEvent>
#include <QHeaderView>
#include <QItemSelection>
#include <QStyle>
#include <algorithm>

#include "PreviewCells.h"

namespace KalvoMainU {
namespace {

constexpr int ColumnWidths[TFolderListModel::ColumnCount] = {200, 80, 120, 230, 100};

// The "Datum aus" texts the column always has room for; a rarer one widens it where it shows.
QStringList CommonDateFromTexts() {
  return {DateFromText(Rename::TDateSource::Inside), DateFromText(Rename::TDateSource::Name),
          DateFromText(Rename::TDateSource::FileTime), DateFromText(Rename::TDateSource::Sidecar)};
}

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
  head->setSectionResizeMode(QHeaderView::Fixed);
  head->setSectionResizeMode(TFolderListModel::ColName, QHeaderView::Interactive);
  head->setSectionResizeMode(TFolderListModel::ColNewName, QHeaderView::Interactive);
  setTextElideMode(Qt::ElideMiddle);
  // A listing brings its sizes, the preview its sources.
  connect(FItems, &QAbstractItemModel::modelReset, this, [this] { FitColumns(); });
  connect(FItems, &QAbstractItemModel::dataChanged, this, [this] { FitColumns(); });
  FitColumns();
}

int TListView::ColumnWidthFor(int Column, const QStringList& Texts) const {
  // A cell's text keeps a focus frame's margin and one pixel on each side, and half a character
  // more so that it never touches the next.
  const int margin = 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1) +
                     fontMetrics().averageCharWidth() / 2;
  const QString caption = FItems->headerData(Column, Qt::Horizontal).toString();
  int width = header()->fontMetrics().horizontalAdvance(caption) +
              2 * style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header()) + 2;
  for (const QString& text : Texts)
    width = std::max(width, fontMetrics().horizontalAdvance(text) + margin);
  return width;
}

void TListView::FitColumns() {
  const Rename::TListRow latest{{}, {}, 0, QDate(2000, 12, 28), QTime(23, 58, 58)};
  // Room for seven digits at least, as the sizes of pictures have.
  const int size =
      ColumnWidthFor(TFolderListModel::ColSize,
                     {QString(std::max<qsizetype>(7, QString::number(FItems->LargestSize()).size()),
                              QLatin1Char('8'))});
  const int changed = ColumnWidthFor(TFolderListModel::ColChanged, {FItems->ChangedText(latest)});
  const int dateFrom = ColumnWidthFor(TFolderListModel::ColDateFrom,
                                      CommonDateFromTexts() + FItems->DateFromTexts());
  const int least = 6 * fontMetrics().averageCharWidth();
  const int names = std::max(2 * least, viewport()->width() - size - changed - dateFrom);
  const int name = std::max(least, names * ColumnWidths[TFolderListModel::ColName] /
                                       (ColumnWidths[TFolderListModel::ColName] +
                                        ColumnWidths[TFolderListModel::ColNewName]));
  QHeaderView* head = header();
  head->resizeSection(TFolderListModel::ColName, name);
  head->resizeSection(TFolderListModel::ColSize, size);
  head->resizeSection(TFolderListModel::ColChanged, changed);
  head->resizeSection(TFolderListModel::ColNewName, names - name);
  head->resizeSection(TFolderListModel::ColDateFrom, dateFrom);
}

void TListView::resizeEvent(QResizeEvent* Event) {
  QTreeView::resizeEvent(Event);
  FitColumns();
}

void TListView::changeEvent(QEvent* Event) {
  QTreeView::changeEvent(Event);
  if (Event->type() == QEvent::FontChange || Event->type() == QEvent::StyleChange)
    FitColumns();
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
