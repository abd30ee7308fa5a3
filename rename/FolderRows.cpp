// SPDX-License-Identifier: GPL-3.0-or-later
#include "FolderRows.h"

#include <QCollator>
#include <QCollatorSortKey>
#include <QFile>
#include <algorithm>
#include <numeric>

#include "DateTime.h"
#include "ReadAhead.h"

namespace Rename {

unsigned ListingDepth = Platform::TReadAhead::DefaultDepth;

TListRow ListRowOf(const Platform::TFolderEntry& Entry) {
  TListRow row;
  row.RawName = QByteArray(Entry.Name);
  row.Name = QFile::decodeName(row.RawName);
  row.Size = Entry.Size;
  const int32_t packed = Platform::DosDateTimeFromFileTime(Entry.WriteTime);
  if (packed != Platform::NoDosDateTime) {
    const Platform::TDateTimeParts p =
        Platform::DecodeDateTime(Platform::DosDateTimeToDateTime(packed));
    row.Date = QDate(p.Year, p.Month, p.Day);
    row.Time = QTime(p.Hour, p.Minute, p.Second);
    return row;
  }
  std::tm local{};
  if (localtime_r(&Entry.WriteTime, &local) == nullptr)
    return row;
  row.Date = QDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
  row.Time = QTime(local.tm_hour, local.tm_min, std::min(local.tm_sec, 59));
  return row;
}

std::vector<std::size_t> NameOrder(const std::vector<TListRow>& Rows, const QLocale& Locale) {
  QCollator collator(Locale);
  collator.setCaseSensitivity(Qt::CaseSensitive);
  std::vector<QCollatorSortKey> keys;
  keys.reserve(Rows.size());
  for (const TListRow& row : Rows) keys.push_back(collator.sortKey(row.Name));
  std::vector<std::size_t> order(Rows.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  // Names the collation cannot tell apart (undecodable bytes) still get one fixed order.
  std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    const int c = keys[a].compare(keys[b]);
    return c != 0 ? c < 0 : Rows[a].RawName < Rows[b].RawName;
  });
  return order;
}

}  // namespace Rename
