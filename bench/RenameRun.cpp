// SPDX-License-Identifier: GPL-3.0-or-later
#include "RenameRun.h"

#include <QLocale>
#include <vector>

#include "DateRename.h"
#include "FolderRows.h"
#include "FolderSearch.h"

namespace KalvoBench {

// Collects the folder's entries as list rows, puts their names in the list's order, and hands
// these to the run loop with every file selected.
std::optional<std::vector<std::string>> FilesInListOrder(const std::string& Folder) {
  std::vector<KalvoMainU::TListRow> rows;
  const auto addEntry = [&rows](const Platform::TFolderEntry& Entry) {
    rows.push_back(KalvoMainU::ListRowOf(Entry));
  };
  if (!Platform::SearchFolder(Folder, addEntry, KalvoMainU::ListingDepth))
    return std::nullopt;
  std::vector<std::string> names;
  names.reserve(rows.size());
  // NameOrder answers indices into rows, which itself stays in search order: 2, 0, 1 would put the
  // third entry found first.
  for (const std::size_t i : KalvoMainU::NameOrder(rows, QLocale()))
    names.push_back(rows[i].RawName.toStdString());
  return names;
}

std::optional<int> RenameFolder(const std::string& Folder, bool Dry) {
  const auto names = FilesInListOrder(Folder);
  if (!names)
    return std::nullopt;
  // An empty listing still gets here, with no names and no flags; only a failed one returns early.
  return KalvoMainU::RenameRun(Folder, *names, std::vector<bool>(names->size(), true), "",
                               Dry ? KalvoMainU::TRunMode::NameOnly : KalvoMainU::TRunMode::Rename,
                               [](std::size_t) {});
}

}  // namespace KalvoBench
