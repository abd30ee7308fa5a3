// SPDX-License-Identifier: GPL-3.0-or-later
#include "FileRename.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace Platform {
namespace Detail {
namespace {

int SystemRenameNoReplace(const char* oldName, const char* newName) {
  return ::renameat2(AT_FDCWD, oldName, AT_FDCWD, newName, RENAME_NOREPLACE);
}

int SystemLinkStatus(const char* name) {
  struct stat st {};
  return ::lstat(name, &st);
}

// The file system does not know RENAME_NOREPLACE (older kernels, some network file systems).
bool FlagRefused(int error) {
  return error == EINVAL || error == ENOSYS || error == ENOTSUP || error == EOPNOTSUPP;
}

// The file system has no hard links, or refuses one for this file (a folder, a link count at
// its limit, protected hard links).
bool LinkRefused(int error) {
  return error == EPERM || error == ENOTSUP || error == EOPNOTSUPP || error == ENOSYS ||
         error == EMLINK;
}

}  // namespace

TRenameCalls SystemRenameCalls() {
  return {SystemRenameNoReplace, ::link, ::unlink, ::rename, SystemLinkStatus};
}

bool RenameFileWith(const TRenameCalls& Calls, const std::string& OldName,
                    const std::string& NewName) noexcept {
  // A zero byte would end the name early and rename some other file.
  if (OldName.empty() || NewName.empty() || OldName.find('\0') != std::string::npos ||
      NewName.find('\0') != std::string::npos)
    return false;
  const char* oldName = OldName.c_str();
  const char* newName = NewName.c_str();

  if (Calls.RenameNoReplace(oldName, newName) == 0)
    return true;
  if (!FlagRefused(errno))
    return false;

  // link() fails with EEXIST instead of replacing, so the new name is taken atomically.
  if (Calls.Link(oldName, newName) == 0) {
    if (Calls.Unlink(oldName) == 0)
      return true;
    // Keep the file under its old name only, as a refused rename would.
    Calls.Unlink(newName);
    return false;
  }
  if (!LinkRefused(errno))
    return false;

  // Last resort: not atomic, but never replaces a file that exists when the rename starts.
  if (Calls.LinkStatus(newName) == 0 || errno != ENOENT)
    return false;
  return Calls.Rename(oldName, newName) == 0;
}

}  // namespace Detail

bool RenameFile(const std::string& OldName, const std::string& NewName) noexcept {
  return Detail::RenameFileWith(Detail::SystemRenameCalls(), OldName, NewName);
}

}  // namespace Platform
