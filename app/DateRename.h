// SPDX-License-Identifier: GPL-3.0-or-later
// Renaming one picture after the moment it was taken, apart from the window so that tests, tools
// and benchmarks run it without one.
#pragma once

#include <string>

namespace KalvoMainU {

// The name Folder/OldName gets: the EXIF date (with YearText, when not empty, in place of the
// year) or else the file's last-write time, a blank and the end of the old name. Reads the file
// but renames nothing; raises the run's conversion, range and date-encoding errors.
std::string NewNameByDate(const std::string& Folder, const std::string& OldName,
                          const std::string& YearText);

// Renames Folder/OldName to its NewNameByDate. Raises what that raises; answers whether the
// rename was done (a file of the new name is never replaced).
bool RenameFileByDate(const std::string& Folder, const std::string& OldName,
                      const std::string& YearText);

}  // namespace KalvoMainU
