// SPDX-License-Identifier: GPL-3.0-or-later
#include "FolderListModel.h"

#include <QColor>
#include <algorithm>
#include <utility>

namespace KalvoMainU {

void TFolderListModel::SetRows(std::vector<Rename::TListRow> Rows) {
  // The views see the old rows up to here and the new ones from here on, nothing in between.
  beginResetModel();
  FRows = std::move(Rows);
  FPreview.assign(FRows.size(), TPreviewCell{});
  FLargestSize = 0;
  for (const Rename::TListRow& row : FRows) FLargestSize = std::max(FLargestSize, row.Size);
  FDateFromTexts.clear();
  FLocale = QLocale();
  FDateFormat = FLocale.dateFormat(QLocale::ShortFormat);
  FTimeFormat = TimeFormatWithoutZone(FLocale);
  endResetModel();
}

void TFolderListModel::SetPreview(std::vector<TPreviewCell> Cells) {
  Q_ASSERT(Cells.size() == FRows.size());
  FPreview = std::move(Cells);
  FDateFromTexts.clear();
  const QString* last = nullptr;
  for (const TPreviewCell& cell : FPreview) {
    // Neighbours mostly share their source.
    if (last != nullptr && cell.DateFrom == *last)
      continue;
    last = &cell.DateFrom;
    if (!FDateFromTexts.contains(cell.DateFrom))
      FDateFromTexts << cell.DateFrom;
  }
  if (!FRows.empty())
    emit dataChanged(index(0, ColNewName), index(RowCount() - 1, ColDateFrom));
}

QString TFolderListModel::ChangedText(const Rename::TListRow& Row) const {
  QString text = FLocale.toString(Row.Date, FDateFormat);
  if (Row.Time.isValid() && Row.Time != QTime(0, 0))
    text += QLatin1Char(' ') + FLocale.toString(Row.Time, FTimeFormat);
  return text;
}

QString TFolderListModel::TimeFormatWithoutZone(const QLocale& Locale) {
  const QString format = Locale.timeFormat(QLocale::LongFormat);
  QString result;
  bool quoted = false;
  for (QChar c : format) {
    if (c == QLatin1Char('\''))
      quoted = !quoted;
    if (quoted || c != QLatin1Char('t'))
      result += c;
  }
  return result.trimmed();
}

int TFolderListModel::rowCount(const QModelIndex& Parent) const {
  return Parent.isValid() ? 0 : RowCount();
}

int TFolderListModel::columnCount(const QModelIndex& Parent) const {
  return Parent.isValid() ? 0 : ColumnCount;
}

QVariant TFolderListModel::data(const QModelIndex& Index, int Role) const {
  if (!Index.isValid() || Index.row() >= RowCount())
    return {};
  const Rename::TListRow& row = FRows[std::size_t(Index.row())];
  if (Role == Qt::DisplayRole) {
    switch (Index.column()) {
      case ColName:
        return row.Name;
      case ColSize:
        return QString::number(row.Size);
      case ColChanged:
        return ChangedText(row);
      case ColNewName:
        return FPreview[std::size_t(Index.row())].NewName;
      case ColDateFrom:
        return FPreview[std::size_t(Index.row())].DateFrom;
    }
  }
  if (Role == Qt::ForegroundRole && Index.column() == ColNewName) {
    using TKind = TPreviewCell::TKind;
    switch (FPreview[std::size_t(Index.row())].Kind) {
      case TKind::Stops:
        return QColor(Qt::darkRed);
      case TKind::Kept:
      case TKind::NotSelected:
      case TKind::Pending:
        return QColor(Qt::darkGray);
      case TKind::Renamed:
        break;
    }
  }
  if (Role == Qt::ToolTipRole)
    return ToolTip(Index.row());
  if (Role == Qt::TextAlignmentRole && Index.column() == ColSize)
    return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
  return {};
}

QString TFolderListModel::ToolTip(int Index) const {
  const TPreviewCell& cell = FPreview[std::size_t(Index)];
  QStringList lines{FRows[std::size_t(Index)].Name};
  if (!cell.NewName.isEmpty())
    lines << tr("Neuer Name: %1").arg(cell.NewName);
  if (!cell.Why.isEmpty())
    lines << cell.Why;
  if (ReadingLines)
    lines << ReadingLines(Index);
  return lines.join(QLatin1Char('\n'));
}

QVariant TFolderListModel::headerData(int Section, Qt::Orientation Orientation, int Role) const {
  if (Orientation != Qt::Horizontal)
    return {};
  if (Role == Qt::DisplayRole) {
    switch (Section) {
      case ColName:
        return tr("Name");
      case ColSize:
        return tr("Größe");
      case ColChanged:
        return tr("Geändert am");
      case ColNewName:
        return tr("Neuer Name");
      case ColDateFrom:
        return tr("Datum aus");
    }
  }
  if (Role == Qt::TextAlignmentRole)
    return QVariant::fromValue((Section == ColSize ? Qt::AlignRight : Qt::AlignLeft) |
                               Qt::AlignVCenter);
  return {};
}

Qt::ItemFlags TFolderListModel::flags(const QModelIndex& Index) const {
  if (!Index.isValid())
    return Qt::NoItemFlags;
  return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

}  // namespace KalvoMainU
