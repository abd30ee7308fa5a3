// SPDX-License-Identifier: GPL-3.0-or-later
// The rows of the folder list and their order, and the listing that makes them: of one folder, or
// of a folder and the folders below it. Qt Core only, so that tools and benchmarks list a folder
// as the window does without the window.
#pragma once

#include <QByteArray>
#include <QDate>
#include <QLocale>
#include <QString>
#include <QTime>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "FolderSearch.h"

namespace Rename {

// How many entries a listing looks up at once on a share. Tests set 0, as where io_uring is not
// to be had.
extern unsigned ListingDepth;

struct TListRow {
  // As the kernel gave it, below the folder listed ("2019/Urlaub/IMG_0001.JPG" in a folder below
  // it); the rename uses these bytes.
  QByteArray RawName;
  QString Name;  // RawName decoded for display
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

// A name of the list split at its last "/": the folder below the one listed that the file lies
// in, with its "/" (empty for the listed folder's own files), and the file's own name.
std::string_view FolderPartOf(std::string_view Name);
std::string_view FileNameOf(std::string_view Name);

// Whether a listing of the folders below goes into the folder Name: not into a hidden one, nor
// into those that NAS systems, file managers and the desktop keep for themselves beside pictures
// (a NAS finds its thumbnails by the picture's name, so their files must never be renamed).
bool IsWalkedInto(std::string_view Name);

// What a listing found: the files as the list shows them, in its order, and the rest.
struct TFolderListing {
  std::vector<TListRow> Rows;
  // The folders and the links to folders, as paths below the folder listed.
  std::vector<std::string> OtherEntries;
  // The folders below that could not be read, with the system's reason.
  std::vector<Platform::TFolderTree::TUnread> Unread;
};

// Lists the files of Folder and, WithSubfolders, those of the folders below it that
// IsWalkedInto admits, and so on below. The list's order: a folder's files by their names
// (NameOrder), then its folders in the order of their names, each with its files before its
// own folders'. The files of the folders below are named by their paths below Folder; a folder's
// name is never part of the sort of its files. Progress is told of the folders read and the
// entries found so far, after each folder and each entry. Nothing where Folder cannot be read.
std::optional<TFolderListing> ListFolderRows(
    const std::string& Folder, bool WithSubfolders, const QLocale& Locale,
    const std::function<void(std::size_t Folders, std::size_t Entries)>& Progress = nullptr);

}  // namespace Rename
