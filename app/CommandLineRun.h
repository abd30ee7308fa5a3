// SPDX-License-Identifier: GPL-3.0-or-later
// The run without a window, for scripts and for shares on a machine without a desktop: the files
// given are the selection, their folder's listing gives the order and the sidecars; or every file
// of a folder and of the folders below it.
#pragma once

#include "Startup.h"

namespace KalvoMainU {

// Plans (Plan) or runs (Rename) over Line's files and prints one line per file on standard
// output; a run's stopping message goes to standard error, and so does each folder below that
// could not be read. Answers the exit status: 0, 1 where the run stopped (or, planned, would
// stop), 2 for files that are not one folder's files, or a folder of which nothing was read.
int RunOnFiles(const TCommandLine& Line);

}  // namespace KalvoMainU
