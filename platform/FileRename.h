// SPDX-License-Identifier: GPL-3.0-or-later
// Renaming a file in place without ever replacing another file.
#pragma once

#include <string>

namespace Platform {

namespace Detail {

// The system calls a rename falls back through. Each returns 0 or -1 with errno set.
struct TRenameCalls {
  int (*RenameNoReplace)(const char* OldName, const char* NewName);
  int (*Link)(const char* OldName, const char* NewName);
  int (*Unlink)(const char* Name);
  int (*Rename)(const char* OldName, const char* NewName);
  int (*LinkStatus)(const char* Name);  // lstat(), keeping only the result
};

TRenameCalls SystemRenameCalls();

// The calls every renamer starts with; tests replace some of them to reach each fallback on a
// file system that never needs it, or to refuse as a read-only or lost file system does.
extern TRenameCalls RenameCalls;

}  // namespace Detail

// Renames the files of one folder. A file system that refuses the no-replace rename (NFS, sshfs)
// refuses it for every file, so after the first refusal each rename goes straight to the
// fallback: on a share that saves a round trip per file.
class TRenamer {
 public:
  TRenamer() : calls_(Detail::RenameCalls) {}
  explicit TRenamer(const Detail::TRenameCalls& Calls) : calls_(Calls) {}

  // 0 when the file was renamed, else the system's reason it was not (errno): EEXIST where an
  // entry of the new name exists, which is never replaced; ENOENT where the old name is gone. The
  // names' bytes are used as they are. Never throws.
  int Rename(const std::string& OldName, const std::string& NewName) noexcept;

  // Whether the last rename made the new name a second link and removed the old one. A FUSE file
  // system that numbers its files itself (sshfs) gives the new link another inode number.
  bool Linked() const { return linked_; }

 private:
  Detail::TRenameCalls calls_;
  bool noReplaceRefused_ = false;
  bool linked_ = false;
};

}  // namespace Platform
