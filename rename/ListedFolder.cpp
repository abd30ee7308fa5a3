// SPDX-License-Identifier: GPL-3.0-or-later
#include "ListedFolder.h"

#include <QLocale>
#include <utility>

#include "FolderRows.h"
#include "FolderSearch.h"
#include "RenameRun.h"

namespace Rename {

TListedFolder::TListedFolder(std::string Folder, std::vector<std::string> Names,
                             std::vector<std::string> OtherEntries)
    : folder_(std::move(Folder)),
      slashed_(FolderWithSlash(folder_)),
      names_(std::move(Names)),
      others_(std::move(OtherEntries)),
      sidecars_(names_) {
  entries_.reserve(names_.size() + others_.size());
  for (const std::string& name : names_) entries_.emplace(name, TEntryOf::File);
  for (const std::string& name : others_) entries_.emplace(name, TEntryOf::Other);
}

std::optional<std::string> TListedFolder::TakeoutJsonPathOf(std::size_t Index) const {
  if (const std::optional<std::size_t> json = sidecars_.TakeoutJsonOf(Index))
    return PathOf(*json);
  return std::nullopt;
}

TEntryOf TListedFolder::EntryOf(std::string_view Name) const {
  const auto found = entries_.find(Name);
  return found == entries_.end() ? TEntryOf::None : found->second;
}

std::optional<TListedFolder> ListedFolderOf(const std::string& Folder) {
  std::vector<TListRow> rows;
  std::vector<std::string> others;
  const auto addEntry = [&rows, &others](const Platform::TFolderEntry& Entry) {
    if (Entry.Kind == Platform::TEntryKind::File)
      rows.push_back(ListRowOf(Entry));
    else
      others.emplace_back(Entry.Name);
  };
  if (!Platform::SearchFolder(Folder, addEntry, ListingDepth))
    return std::nullopt;
  std::vector<std::string> names;
  names.reserve(rows.size());
  for (const std::size_t i : NameOrder(rows, QLocale()))
    names.push_back(rows[i].RawName.toStdString());
  return TListedFolder(Folder, std::move(names), std::move(others));
}

}  // namespace Rename
