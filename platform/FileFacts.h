// SPDX-License-Identifier: GPL-3.0-or-later
// What the file search tells about one name, the existence and age tests built on it, and what
// the file system a file lives on is.
#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <string>

#include "DateTime.h"

namespace Platform {

// What tells one file from another, and whether it was written since: a run keeps it for each
// rename, so that taking the run back touches only the files as it left them.
struct TFileIdentity {
  uint64_t Device = 0;
  uint64_t Inode = 0;
  uint64_t Size = 0;
  int64_t WriteTime = 0;     // last write, seconds since the epoch
  uint32_t WriteTimeNs = 0;  // and nanoseconds
  friend bool operator==(const TFileIdentity&, const TFileIdentity&) = default;
};

// The result of one search for a name; symbolic links are followed, so a link to a folder is a
// folder and a dangling link is not found.
struct TFileFacts {
  bool Found = false;
  bool IsDirectory = false;
  bool IsRegularFile = false;
  int32_t Size = 0;  // the low 32 bits of the size, as the search record has it; 0 for a folder
  int32_t DosDateTime = NoDosDateTime;  // last write, local time, packed
  int Error = 0;                        // why a name was not found: the system's reason, as errno
  TFileIdentity Identity;               // where found
};

// The facts of what stat() told: the mode, and the file's identity with its full size and last
// write.
TFileFacts FileFactsOf(uint32_t Mode, const TFileIdentity& Identity);

// One stat() call; never opens the file, so a FIFO or device cannot block.
TFileFacts FindFile(const std::string& FileName);

// Whether a request about a file was refused because the file is missing or is not the user's to
// read: that is an answer about the file. Any other refusal (an I/O error, a lost connection, a
// stale handle, a timeout) is a failure of the disk or share, which says nothing about the file.
bool MissingOrForbidden(int Error);

// Raises FileReadError where Facts found no file because the disk or share failed.
void RaiseIfUnreadable(const TFileFacts& Facts, const std::string& FileName);

// True for a regular file whose last-write time packs. Callers that already hold the facts pass
// them, so that a reading of many files searches each name once.
bool FileExists(const TFileFacts& Facts);
bool FileExists(const std::string& FileName);

// The packed last-write time; NoDosDateTime when the name is missing, is a folder, or its time
// lies outside 1980 to 2107.
int32_t FileAge(const TFileFacts& Facts);
int32_t FileAge(const std::string& FileName);

// Whether Fd lives on a file system whose requests go to a server (NFS, SMB, FUSE and the
// like), where a request in flight hides a round trip.
bool OnRemoteFileSystem(int Fd);

namespace Detail {

// The search's system call; tests replace it to fail as a disk or share going away does.
using TStat = int (*)(const char* Name, struct stat* Result);
extern TStat Stat;

}  // namespace Detail
}  // namespace Platform
