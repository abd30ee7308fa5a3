// SPDX-License-Identifier: GPL-3.0-or-later
// Renaming a file in place without ever replacing another file.
#pragma once

#include <string>

namespace Platform {

// False when the rename is refused, in particular when a file of the new name exists; the names'
// bytes are used as they are. Never throws.
bool RenameFile(const std::string& OldName, const std::string& NewName) noexcept;

namespace Detail {

// The system calls the rename falls back through; tests replace some of them to reach each
// fallback on a file system that never needs it. Each returns 0 or -1 with errno set.
struct TRenameCalls {
  int (*RenameNoReplace)(const char* OldName, const char* NewName);
  int (*Link)(const char* OldName, const char* NewName);
  int (*Unlink)(const char* Name);
  int (*Rename)(const char* OldName, const char* NewName);
  int (*LinkStatus)(const char* Name);  // lstat(), keeping only the result
};

TRenameCalls SystemRenameCalls();
bool RenameFileWith(const TRenameCalls& Calls, const std::string& OldName,
                    const std::string& NewName) noexcept;

}  // namespace Detail
}  // namespace Platform
