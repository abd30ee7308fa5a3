// SPDX-License-Identifier: GPL-3.0-or-later
#include "FolderRun.h"

#include <vector>

#include "RenameRun.h"

namespace KalvoBench {

std::optional<int> RenameFolder(const std::string& Folder, bool Dry) {
  const std::optional<Rename::TListedFolder> listed = Rename::ListedFolderOf(Folder);
  if (!listed)
    return std::nullopt;
  const std::vector<bool> all(listed->Size(), true);
  if (Dry) {
    int planned = 0;
    for (const Rename::TStep& step : Rename::PlanRun(*listed, all, Rename::TRebuildNames{}))
      planned += step.Outcome == Rename::TOutcome::Rename ? 1 : 0;
    return planned;
  }
  const Rename::TRunRecord record =
      Rename::RenameRun(*listed, all, Rename::TRebuildNames{}, [](std::size_t) {});
  if (record.Stop)
    std::rethrow_exception(record.Stop);
  return static_cast<int>(record.Renames.size());
}

}  // namespace KalvoBench
