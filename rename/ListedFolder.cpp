// SPDX-License-Identifier: GPL-3.0-or-later
#include "ListedFolder.h"

#include <QLocale>
#include <utility>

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

TListedFolder ListedFolderOf(const std::string& Folder, const std::vector<TListRow>& Rows,
                             std::vector<std::string> OtherEntries) {
  std::vector<std::string> names;
  names.reserve(Rows.size());
  for (const TListRow& row : Rows) names.push_back(row.RawName.toStdString());
  return TListedFolder(Folder, std::move(names), std::move(OtherEntries));
}

std::optional<TListedFolder> ListedFolderOf(const std::string& Folder, bool WithSubfolders) {
  std::optional<TFolderListing> listing = ListFolderRows(Folder, WithSubfolders, QLocale());
  if (!listing)
    return std::nullopt;
  return ListedFolderOf(Folder, listing->Rows, std::move(listing->OtherEntries));
}

}  // namespace Rename
