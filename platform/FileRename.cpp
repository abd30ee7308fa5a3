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

}  // namespace

TRenameCalls SystemRenameCalls() {
  return {SystemRenameNoReplace, ::link, ::unlink, ::rename, SystemLinkStatus};
}

TRenameCalls RenameCalls = SystemRenameCalls();

}  // namespace Detail

namespace {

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

int TRenamer::Rename(const std::string& OldName, const std::string& NewName) noexcept {
  // A zero byte would end the name early and rename some other file.
  if (OldName.empty() || NewName.empty() || OldName.find('\0') != std::string::npos ||
      NewName.find('\0') != std::string::npos)
    return ENOENT;
  const char* oldName = OldName.c_str();
  const char* newName = NewName.c_str();
  linked_ = false;

  if (!noReplaceRefused_) {
    if (calls_.RenameNoReplace(oldName, newName) == 0)
      return 0;
    if (!FlagRefused(errno))
      return errno;
    noReplaceRefused_ = true;
  }

  // link() fails with EEXIST instead of replacing, so the new name is taken atomically.
  if (calls_.Link(oldName, newName) == 0) {
    if (calls_.Unlink(oldName) == 0) {
      linked_ = true;
      return 0;
    }
    const int error = errno;
    // Keep the file under its old name only, as a refused rename would.
    calls_.Unlink(newName);
    return error;
  }
  if (!LinkRefused(errno))
    return errno;

  // Last resort: not atomic, but never replaces a file that exists when the rename starts.
  if (calls_.LinkStatus(newName) == 0)
    return EEXIST;
  if (errno != ENOENT)
    return errno;
  return calls_.Rename(oldName, newName) == 0 ? 0 : errno;
}

}  // namespace Platform
