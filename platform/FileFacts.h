// SPDX-License-Identifier: GPL-3.0-or-later
// What the file search tells about one name, and the existence and age tests built on it.
#pragma once

#include <cstdint>
#include <string>

#include "DateTime.h"

namespace Platform {

// The result of one search for a name; symbolic links are followed, so a link to a folder is a
// folder and a dangling link is not found.
struct TFileFacts {
  bool Found = false;
  bool IsDirectory = false;
  bool IsRegularFile = false;
  int32_t Size = 0;  // the low 32 bits of the size, as the search record has it; 0 for a folder
  int32_t DosDateTime = NoDosDateTime;  // last write, local time, packed
};

// The facts of what stat() told: the mode, the full size and the last write's seconds.
TFileFacts FileFactsOf(uint32_t Mode, uint64_t Size, int64_t WriteTime);

// One stat() call; never opens the file, so a FIFO or device cannot block.
TFileFacts FindFile(const std::string& FileName);

// True for a regular file whose last-write time packs. Callers that already hold the facts pass
// them, so that a reading of many files searches each name once.
bool FileExists(const TFileFacts& Facts);
bool FileExists(const std::string& FileName);

// The packed last-write time; NoDosDateTime when the name is missing, is a folder, or its time
// lies outside 1980 to 2107.
int32_t FileAge(const TFileFacts& Facts);
int32_t FileAge(const std::string& FileName);

}  // namespace Platform
