// SPDX-License-Identifier: GPL-3.0-or-later
// Renaming one picture after the moment it was taken, apart from the window so that tests, tools
// and benchmarks run it without one.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace KalvoMainU {

// The name Folder/OldName gets: the EXIF date (with YearText, when not empty, in place of the
// year), else the first date in OldName, else the file's last-write time; a blank and the end of
// the old name. Reads the file but renames nothing; raises the run's conversion, range and date-encoding errors, and
// FileReadError where the disk or share fails on the file.
std::string NewNameByDate(const std::string& Folder, const std::string& OldName,
                          const std::string& YearText);

// Renames Folder/OldName to its NewNameByDate, as a run of that one file does. Raises what the
// run raises; answers whether the rename was done (a file of the new name is never replaced).
bool RenameFileByDate(const std::string& Folder, const std::string& OldName,
                      const std::string& YearText);

// How many files a run keeps read ahead of its turn. Tests set 0, so that every file is read at
// its turn alone, as where io_uring is not to be had.
extern unsigned ReadAheadDepth;

enum class TRunMode { Rename, NameOnly };

// The rename run over the files of Folder that Selected marks among Names (the folder's files in
// the list's order; Selected as many), one after the other in their order, each renamed to its
// NewNameByDate (with NameOnly, only named); AfterFile is told the index in Names of each
// selected file at its turn. A selected sidecar (Sidecars.h) is not read: it is renamed after
// its picture right after the picture, wherever it stands in the list, and keeps its name where
// the picture is not renamed in this run; with NameOnly it is not named. Every file is read at
// its turn or ahead of it with the same outcome: an error stops the run at the file where it
// arises, with nothing after it renamed. A rename refused because a file of the new name exists,
// or because the old name is gone, is passed over; any other refusal stops the run with
// FileRenameError. Answers how many files were renamed (named).
int RenameRun(const std::string& Folder, const std::vector<std::string>& Names,
              const std::vector<bool>& Selected, const std::string& YearText, TRunMode Mode,
              const std::function<void(std::size_t Index)>& AfterFile);

}  // namespace KalvoMainU
