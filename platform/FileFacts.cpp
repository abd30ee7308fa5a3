// SPDX-License-Identifier: GPL-3.0-or-later
#include "FileFacts.h"

#include <linux/magic.h>
#include <sys/statfs.h>

#include <algorithm>
#include <cerrno>
#include <iterator>

#include "Errors.h"

namespace Platform {
namespace {

// File systems whose requests go to a server.
constexpr unsigned long RemoteFileSystems[] = {
    NFS_SUPER_MAGIC,  SMB2_SUPER_MAGIC, CIFS_SUPER_MAGIC,  SMB_SUPER_MAGIC,
    FUSE_SUPER_MAGIC, V9FS_MAGIC,       CEPH_SUPER_MAGIC,  AFS_SUPER_MAGIC,
    AFS_FS_MAGIC,     CODA_SUPER_MAGIC, OCFS2_SUPER_MAGIC,
};

TFileIdentity IdentityOf(const struct stat& St) {
  return {static_cast<uint64_t>(St.st_dev), static_cast<uint64_t>(St.st_ino),
          static_cast<uint64_t>(St.st_size), static_cast<int64_t>(St.st_mtim.tv_sec),
          static_cast<uint32_t>(St.st_mtim.tv_nsec)};
}

}  // namespace

Detail::TStat Detail::Stat = ::stat;

TFileFacts FileFactsOf(uint32_t Mode, const TFileIdentity& Identity) {
  TFileFacts facts;
  facts.Found = true;
  facts.IsDirectory = S_ISDIR(Mode);
  facts.IsRegularFile = S_ISREG(Mode);
  // A folder's st_size depends on the file system; the search record gives folders no size.
  facts.Size = facts.IsDirectory ? 0 : static_cast<int32_t>(static_cast<uint32_t>(Identity.Size));
  facts.DosDateTime = DosDateTimeFromFileTime(static_cast<std::time_t>(Identity.WriteTime));
  facts.Identity = Identity;
  return facts;
}

TFileFacts FindFile(const std::string& FileName) {
  TFileFacts missing;
  // A name with a zero byte would be cut short by the system call and find another file.
  if (FileName.find('\0') != std::string::npos) {
    missing.Error = ENOENT;
    return missing;
  }
  struct stat st {};
  if (Detail::Stat(FileName.c_str(), &st) != 0) {
    missing.Error = errno;
    return missing;
  }
  return FileFactsOf(st.st_mode, IdentityOf(st));
}

bool MissingOrForbidden(int Error) {
  switch (Error) {
    case ENOENT:
    case ENOTDIR:  // a part of the path is no folder
    case ELOOP:    // links that point at each other
    case ENAMETOOLONG:
    case EACCES:
    case EPERM:
      return true;
    default:
      return false;
  }
}

void RaiseIfUnreadable(const TFileFacts& Facts, const std::string& FileName) {
  if (!Facts.Found && Facts.Error != 0 && !MissingOrForbidden(Facts.Error))
    throw FileReadError(FileName, Facts.Error);
}

bool FileExists(const TFileFacts& Facts) {
  return Facts.Found && Facts.IsRegularFile && Facts.DosDateTime != NoDosDateTime;
}

bool FileExists(const std::string& FileName) {
  return FileExists(FindFile(FileName));
}

int32_t FileAge(const TFileFacts& Facts) {
  return Facts.Found && !Facts.IsDirectory ? Facts.DosDateTime : NoDosDateTime;
}

int32_t FileAge(const std::string& FileName) {
  return FileAge(FindFile(FileName));
}

bool OnRemoteFileSystem(int Fd) {
  struct statfs fs {};
  if (fstatfs(Fd, &fs) != 0)
    return true;
  return std::find(std::begin(RemoteFileSystems), std::end(RemoteFileSystems),
                   static_cast<unsigned long>(fs.f_type)) != std::end(RemoteFileSystems);
}

}  // namespace Platform
