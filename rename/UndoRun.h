// SPDX-License-Identifier: GPL-3.0-or-later
// Taking a run back: each file it renamed gets its old name again, last first, but only where it
// is still what the run left. A file that is not is passed over, never touched.
#pragma once

#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <vector>

#include "RenameRun.h"

namespace Rename {

// Why a file is passed over.
enum class TPassReason : uint8_t {
  Gone,          // nothing under the new name: renamed, moved or removed since
  Replaced,      // another file under the new name
  Changed,       // the same file, but its size or last write differ from the run's
  OldNameTaken,  // a file of the old name exists
};

struct TPassedOver {
  TDoneRename Rename;
  TPassReason Reason = TPassReason::Gone;
};

struct TUndoOutcome {
  std::vector<TDoneRename> TakenBack;  // in the order taken back
  std::vector<TPassedOver> PassedOver;
  // The refusal of the disk or share that stopped the undo at a file (a look-up or a rename that
  // failed for another cause than a missing file or a taken name); that file and those before it
  // in the run are left as they are.
  std::exception_ptr Stop;
};

// Takes back Record's renames, the latest first, each through the run's never-replacing rename
// and only where the file under its new name has Identity. The look-ups of the next files are in
// flight meanwhile, as a run's are. Record keeps what is still to be taken back: nothing, or the
// file the undo stopped at and those before it, so that a second call goes on there. AfterFile is
// told each file's place in Record at its turn.
TUndoOutcome UndoRun(TRunRecord& Record, const std::function<void(std::size_t Index)>& AfterFile);

}  // namespace Rename
