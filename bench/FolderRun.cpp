// SPDX-License-Identifier: GPL-3.0-or-later
#include "FolderRun.h"

#include <unordered_set>
#include <vector>

#include "FolderRows.h"
#include "RenameRun.h"

namespace KalvoBench {

std::optional<std::vector<std::string>> FilesInListOrder(const std::string& Folder) {
  return Rename::FileNamesInListOrder(Folder);
}

std::optional<int> RenameFolder(const std::string& Folder, bool Dry) {
  const auto names = FilesInListOrder(Folder);
  if (!names)
    return std::nullopt;
  const Rename::TSelection selection{Folder, *names, std::vector<bool>(names->size(), true)};
  if (Dry) {
    int planned = 0;
    for (const Rename::TStep& step :
         Rename::PlanRun(selection, Rename::TRebuildNames{},
                         std::unordered_set<std::string>(names->begin(), names->end())))
      planned += step.Outcome == Rename::TOutcome::Rename ? 1 : 0;
    return planned;
  }
  const Rename::TRunRecord record =
      Rename::RenameRun(selection, Rename::TRebuildNames{}, [](std::size_t) {});
  if (record.Stop)
    std::rethrow_exception(record.Stop);
  return static_cast<int>(record.Renames.size());
}

}  // namespace KalvoBench
