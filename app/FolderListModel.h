// SPDX-License-Identifier: GPL-3.0-or-later
// The rows of the folder list: one per file, with its raw name bytes, size and last-write time,
// in the listing's order (FolderRows.h), and what the preview shows of each.
#pragma once

#include <QAbstractTableModel>
#include <QCoreApplication>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <vector>

#include "FolderRows.h"

namespace KalvoMainU {

class TFolderListModel : public QAbstractTableModel {
  Q_DECLARE_TR_FUNCTIONS(KalvoMainU::TFolderListModel)

 public:
  using QAbstractTableModel::QAbstractTableModel;

  enum TColumn { ColName, ColSize, ColChanged, ColNewName, ColDateFrom, ColumnCount };

  // What the preview shows of a row: the new name a run would give it, or why it keeps its name
  // or stops the run, and where its date comes from.
  struct TPreviewCell {
    enum class TKind : uint8_t {
      Pending,     // not read yet
      Renamed,     // a run gives it NewName
      Kept,        // a run leaves its name; NewName says why
      Stops,       // a run stops at it; NewName is the message
      NotSelected  // what a run would give it if it were selected
    };
    QString NewName;
    QString DateFrom;
    // Why it keeps its name, where NewName's words do not say it all: who has the new name.
    QString Why;
    TKind Kind = TKind::Pending;
  };

  // Hands the views a listing's rows, in its order, at once: until then they go on showing the
  // rows from before, whole, when the window is painted during a long listing. Every preview cell
  // is pending again.
  void SetRows(std::vector<Rename::TListRow> Rows);
  const Rename::TListRow& Row(int Index) const { return FRows.at(std::size_t(Index)); }
  const std::vector<Rename::TListRow>& Rows() const { return FRows; }
  int RowCount() const { return int(FRows.size()); }

  // The preview of every row, as many as there are rows; the views are told of the change.
  void SetPreview(std::vector<TPreviewCell> Cells);
  const TPreviewCell& Preview(int Index) const { return FPreview.at(std::size_t(Index)); }

  // The row's tooltip: its whole name and new name, which the columns may elide, why it keeps
  // its name, and the lines ReadingLines gives, asked only when the tooltip is shown.
  QString ToolTip(int Index) const;
  std::function<QStringList(int Index)> ReadingLines;

  // What the columns of fixed texts show at their widest: the largest size, the "Datum aus"
  // texts.
  qint64 LargestSize() const { return FLargestSize; }
  const QStringList& DateFromTexts() const { return FDateFromTexts; }

  // The shown "Geändert am" text: short date, a blank and the time; midnight shows the date only.
  QString ChangedText(const Rename::TListRow& Row) const;

  int rowCount(const QModelIndex& Parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& Parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& Index, int Role = Qt::DisplayRole) const override;
  QVariant headerData(int Section, Qt::Orientation Orientation,
                      int Role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& Index) const override;

  // The locale's long time format without its time-zone part ("HH:mm:ss t" gives "HH:mm:ss").
  static QString TimeFormatWithoutZone(const QLocale& Locale);

 private:
  std::vector<Rename::TListRow> FRows;
  std::vector<TPreviewCell> FPreview;
  qint64 FLargestSize = 0;
  QStringList FDateFromTexts;  // each once
  // Taken when a listing's rows are set, so every row of it is shown alike.
  QLocale FLocale;
  QString FDateFormat;
  QString FTimeFormat;
};

}  // namespace KalvoMainU
