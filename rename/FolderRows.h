// SPDX-License-Identifier: GPL-3.0-or-later
// The rows of the folder list and their order. Qt Core only, so that tools and benchmarks list a
// folder as the window does without the window.
#pragma once

#include <QByteArray>
#include <QDate>
#include <QLocale>
#include <QString>
#include <QTime>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "FolderSearch.h"

namespace Rename {

// How many entries a listing looks up at once on a share. Tests set 0, as where io_uring is not
// to be had.
extern unsigned ListingDepth;

struct TListRow {
  QByteArray RawName;  // as the kernel gave it; the rename uses these bytes
  QString Name;        // RawName decoded for display
  qint64 Size = 0;
  QDate Date;  // local last-write time
  QTime Time;
};

// The row of one entry: its time packed to MS-DOS precision where it fits, the real local time
// otherwise.
TListRow ListRowOf(const Platform::TFolderEntry& Entry);

// The indices of Rows in the list's order: Name by the locale's case-sensitive collation, and
// RawName where the collation sees no difference.
std::vector<std::size_t> NameOrder(const std::vector<TListRow>& Rows, const QLocale& Locale);

}  // namespace Rename
