// SPDX-License-Identifier: GPL-3.0-or-later
#include "FolderRows.h"

#include <QCollator>
#include <QCollatorSortKey>
#include <QFile>
#include <algorithm>
#include <iterator>
#include <numeric>
#include <utility>

#include "DateTime.h"
#include "ReadAhead.h"
#include "TextPieces.h"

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

namespace {

// The indices 0 to Count - 1 in the order of the names NameOf gives, by the locale's
// case-sensitive collation, and of the bytes RawOf gives where the collation sees no difference.
template <class TNameOf, class TRawOf>
std::vector<std::size_t> CollatedOrder(std::size_t Count, TNameOf NameOf, TRawOf RawOf,
                                       const QLocale& Locale) {
  QCollator collator(Locale);
  collator.setCaseSensitivity(Qt::CaseSensitive);
  std::vector<QCollatorSortKey> keys;
  keys.reserve(Count);
  for (std::size_t i = 0; i < Count; ++i) keys.push_back(collator.sortKey(NameOf(i)));
  std::vector<std::size_t> order(Count);
  std::iota(order.begin(), order.end(), std::size_t{0});
  // Names the collation cannot tell apart (undecodable bytes) still get one fixed order.
  std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    const int c = keys[a].compare(keys[b]);
    return c != 0 ? c < 0 : RawOf(a) < RawOf(b);
  });
  return order;
}

struct TKeptFolder {
  std::string_view Name;
  bool Prefix;  // the name begins so
};

// The folders a listing of the folders below never goes into, in any ASCII letter case.
// clang-format off
constexpr TKeptFolder KeptFolders[] = {
    // name                       prefix
    {".",                         true},   // hidden: QNAP's .@__thumb, the desktop's .Trash-1000
    {"@eaDir",                    false},  // Synology's thumbnails and index
    {"#recycle",                  false},  // Synology's recycle bin
    {"#snapshot",                 false},  // Synology's read-only snapshots
    {"@Recycle",                  false},  // QNAP's recycle bin
    {"@Recently-Snapshot",        false},  // QNAP's read-only snapshots
    {"$RECYCLE.BIN",              false},  // Windows' recycle bin on a disk
    {"System Volume Information", false},  // Windows' restore points and search index
    {"lost+found",                false},  // what the file system check recovered
};
// clang-format on

}  // namespace

std::vector<std::size_t> NameOrder(const std::vector<TListRow>& Rows, const QLocale& Locale) {
  return CollatedOrder(
      Rows.size(), [&Rows](std::size_t i) { return Rows[i].Name; },
      [&Rows](std::size_t i) -> const QByteArray& { return Rows[i].RawName; }, Locale);
}

std::string_view FolderPartOf(std::string_view Name) {
  const std::size_t slash = Name.rfind('/');
  return slash == std::string_view::npos ? std::string_view() : Name.substr(0, slash + 1);
}

std::string_view FileNameOf(std::string_view Name) {
  return Name.substr(FolderPartOf(Name).size());
}

bool IsWalkedInto(std::string_view Name) {
  const std::string name = Platform::AsciiLowerCase(Name);
  return std::none_of(std::begin(KeptFolders), std::end(KeptFolders),
                      [&name](const TKeptFolder& K) {
                        const std::string kept = Platform::AsciiLowerCase(K.Name);
                        return K.Prefix ? name.starts_with(kept) : name == kept;
                      });
}

std::optional<TFolderListing> ListFolderRows(
    const std::string& Folder, bool WithSubfolders, const QLocale& Locale,
    const std::function<void(std::size_t Folders, std::size_t Entries)>& Progress) {
  Platform::TFolderTree tree;
  if (WithSubfolders)
    tree.GoInto = IsWalkedInto;
  std::size_t folders = 0;
  std::size_t entries = 0;
  const auto tell = [&] {
    if (Progress)
      Progress(folders, entries);
  };
  tree.Read = [&](std::size_t Folders, std::size_t Entries) {
    folders = Folders;
    entries = Entries;
    tell();
  };
  // Each folder's rows, and its other entries with the folder they are entries of.
  std::vector<std::vector<TListRow>> rows;
  std::vector<std::pair<std::size_t, std::string>> others;
  const auto addEntry = [&](const Platform::TFolderEntry& Entry) {
    if (Entry.Kind == Platform::TEntryKind::File) {
      if (rows.size() <= Entry.Folder)
        rows.resize(Entry.Folder + 1);
      rows[Entry.Folder].push_back(ListRowOf(Entry));
    } else {
      others.emplace_back(Entry.Folder, Entry.Name);
    }
    tell();
  };
  if (!Platform::SearchFolder(Folder, addEntry, ListingDepth, &tree))
    return std::nullopt;
  rows.resize(tree.Folders.size());

  // Each folder's folders in the order of their names.
  std::vector<std::vector<std::size_t>> below(tree.Folders.size());
  for (std::size_t f = 1; f < tree.Folders.size(); ++f) below[tree.Folders[f].Parent].push_back(f);
  for (std::vector<std::size_t>& sub : below) {
    const std::vector<std::size_t> order = CollatedOrder(
        sub.size(),
        [&](std::size_t i) {
          return QFile::decodeName(QByteArray::fromStdString(tree.Folders[sub[i]].Name));
        },
        [&](std::size_t i) -> const std::string& { return tree.Folders[sub[i]].Name; }, Locale);
    std::vector<std::size_t> sorted;
    sorted.reserve(sub.size());
    for (const std::size_t i : order) sorted.push_back(sub[i]);
    sub = std::move(sorted);
  }

  TFolderListing listing;
  std::size_t files = 0;
  for (const std::vector<TListRow>& r : rows) files += r.size();
  listing.Rows.reserve(files);
  // A folder's files, then each of its folders whole, before the next.
  std::vector<std::size_t> toList{0};
  while (!toList.empty()) {
    const std::size_t f = toList.back();
    toList.pop_back();
    std::vector<TListRow>& folderRows = rows[f];
    const QByteArray path = QByteArray::fromStdString(tree.Folders[f].Path);
    const QString shownPath = QFile::decodeName(path);
    for (const std::size_t i : NameOrder(folderRows, Locale)) {
      TListRow& row = folderRows[i];
      if (!path.isEmpty()) {
        row.RawName.prepend(path);
        row.Name.prepend(shownPath);
      }
      listing.Rows.push_back(std::move(row));
    }
    folderRows = {};
    toList.insert(toList.end(), below[f].rbegin(), below[f].rend());
  }
  listing.OtherEntries.reserve(others.size());
  for (auto& [folder, name] : others)
    listing.OtherEntries.push_back(tree.Folders[folder].Path + name);
  listing.Unread = std::move(tree.Unread);
  return listing;
}

}  // namespace Rename
