// SPDX-License-Identifier: GPL-3.0-or-later
#include "UndoRun.h"

#include <cerrno>
#include <optional>
#include <string>
#include <utility>

#include "Errors.h"
#include "FileFacts.h"
#include "FileRename.h"
#include "ReadAhead.h"

namespace Rename {
namespace {

// A look-up that found nothing because nothing stands under the name. A folder the user may no
// longer search is no answer about the file: that stops the undo, as the disk or share failing.
bool NothingThere(int Error) {
  return Error == ENOENT || Error == ENOTDIR || Error == ELOOP || Error == ENAMETOOLONG;
}

// Why the file under the new name is not the one the run left there; nothing where it is. Where
// the run renamed through a second link, the inode number tells nothing, and a file written since
// cannot be told from one put in its place.
std::optional<TPassReason> Mismatch(const TDoneRename& Done, const Platform::TFileIdentity& Found) {
  const Platform::TFileIdentity& left = Done.Identity;
  if (Found.Device != left.Device || (!Done.Linked && Found.Inode != left.Inode))
    return TPassReason::Replaced;
  if (Found.Size != left.Size || Found.WriteTime != left.WriteTime ||
      Found.WriteTimeNs != left.WriteTimeNs)
    return TPassReason::Changed;
  return std::nullopt;
}

}  // namespace

TUndoOutcome UndoRun(TRunRecord& Record, const std::function<void(std::size_t Index)>& AfterFile) {
  const std::string folder = FolderWithSlash(Record.Folder);
  const std::size_t count = Record.Renames.size();
  // The new names in the order of their turns, the latest rename first. No turn renames a name
  // that a later turn looks up, so what was looked up ahead is what the turn would find.
  std::vector<std::string> paths;
  paths.reserve(count);
  for (std::size_t turn = 0; turn < count; ++turn)
    paths.push_back(folder + Record.Renames[count - 1 - turn].NewName);

  TUndoOutcome outcome;
  Platform::TRenamer renamer;
  {
    // Goes before the record shrinks: what is still in flight is cancelled.
    Platform::TReadAhead ahead(paths, ReadAheadDepth, Platform::TReadAheadKind::Facts);
    for (std::size_t turn = 0; turn < count; ++turn) {
      const std::size_t index = count - 1 - turn;
      const TDoneRename& done = Record.Renames[index];
      const std::string& newPath = paths[turn];
      const std::optional<Platform::TReadAheadFile> lookedUp = ahead.Take(turn);
      const Platform::TFileFacts facts = lookedUp ? lookedUp->Facts : Platform::FindFile(newPath);

      std::optional<TPassReason> reason;
      if (!facts.Found) {
        if (!NothingThere(facts.Error)) {
          outcome.Stop = std::make_exception_ptr(Platform::FileReadError(newPath, facts.Error));
          Record.Renames.resize(index + 1);
          return outcome;
        }
        reason = TPassReason::Gone;
      } else {
        reason = Mismatch(done, facts.Identity);
      }
      if (!reason) {
        const int error = renamer.Rename(newPath, folder + done.OldName);
        if (error == EEXIST) {
          reason = TPassReason::OldNameTaken;
        } else if (error == ENOENT) {
          reason = TPassReason::Gone;
        } else if (error != 0) {
          outcome.Stop = std::make_exception_ptr(Platform::FileRenameError(newPath, error));
          Record.Renames.resize(index + 1);
          return outcome;
        }
      }
      if (reason)
        outcome.PassedOver.push_back({done, *reason});
      else
        outcome.TakenBack.push_back(done);
      AfterFile(index);
    }
  }
  Record.Renames.clear();
  return outcome;
}

}  // namespace Rename
