// SPDX-License-Identifier: GPL-3.0-or-later
// What one listing of a folder tells, built once with it: the names of its files in the list's
// order, its other entries (folders, links to them), and the sidecar pairs and Takeout partners
// among the names. A listing of the folders below names their entries by their paths below the
// folder ("2019/Urlaub/IMG_0001.JPG"), so that a name is judged by the entries of its own folder.
// The run's planner, the window's preview and the command line take it by reference, so that they
// judge a file by the same facts.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "FolderRows.h"
#include "Sidecars.h"

namespace Rename {

// What of a folder bears a name.
enum class TEntryOf : uint8_t {
  None,   // nothing
  File,   // one of the listed files
  Other,  // a folder or a link to one, which the list does not show
};

class TListedFolder {
 public:
  // Names are the files in the list's order, OtherEntries the folder's remaining names.
  TListedFolder(std::string Folder, std::vector<std::string> Names,
                std::vector<std::string> OtherEntries = {});
  // The name index holds views into the names: a move keeps them, a copy would not.
  TListedFolder(TListedFolder&&) = default;
  TListedFolder(const TListedFolder&) = delete;
  TListedFolder& operator=(const TListedFolder&) = delete;

  const std::string& Folder() const { return folder_; }
  const std::vector<std::string>& Names() const { return names_; }
  std::size_t Size() const { return names_.size(); }
  std::string PathOf(std::size_t Index) const { return slashed_ + names_[Index]; }

  const TSidecars& Sidecars() const { return sidecars_; }
  // Whether a run reads Names[Index] where it is selected: a sidecar's name follows its picture's
  // and is never read.
  bool IsRead(std::size_t Index) const { return !sidecars_.IsSidecar(Index); }
  // The path of the Takeout JSON that holds the moment of Names[Index], for ReadFileAt.
  std::optional<std::string> TakeoutJsonPathOf(std::size_t Index) const;

  TEntryOf EntryOf(std::string_view Name) const;

 private:
  std::string folder_;
  std::string slashed_;  // with one "/" at its end
  std::vector<std::string> names_;
  std::vector<std::string> others_;
  TSidecars sidecars_;
  std::unordered_map<std::string_view, TEntryOf> entries_;
};

// The facts of the rows a listing of Folder found, in their order (FolderRows.h).
TListedFolder ListedFolderOf(const std::string& Folder, const std::vector<TListRow>& Rows,
                             std::vector<std::string> OtherEntries);

// Folder listed as the window lists it, with the default locale's order, WithSubfolders also
// the folders below it; nothing when it cannot be read.
std::optional<TListedFolder> ListedFolderOf(const std::string& Folder, bool WithSubfolders = false);

}  // namespace Rename
