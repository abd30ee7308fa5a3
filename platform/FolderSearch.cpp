// SPDX-License-Identifier: GPL-3.0-or-later
#include "FolderSearch.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "ReadAhead.h"

namespace Platform {
namespace {

struct TCloseDir {
  void operator()(DIR* Dir) const { closedir(Dir); }
};
using TDirHandle = std::unique_ptr<DIR, TCloseDir>;

TDirHandle OpenFolder(const std::string& Path) {
  // A name with a zero byte would be cut short by the system call and open another folder.
  if (Path.find('\0') != std::string::npos)
    return nullptr;
  const int fd = open(Path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0)
    return nullptr;
  DIR* dir = fdopendir(fd);
  if (dir == nullptr)
    close(fd);
  return TDirHandle(dir);
}

// Whether Entry is a folder itself, not a link to one. Most file systems tell it in the entry;
// for the others one look-up at the name, never following a link.
bool IsFolder(DIR* Dir, const dirent& Entry) {
  if (Entry.d_type != DT_UNKNOWN)
    return Entry.d_type == DT_DIR;
  struct stat st {};
  return fstatat(dirfd(Dir), Entry.d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

bool SearchFolder(const std::string& Folder,
                  const std::function<void(const TFolderEntry& Entry)>& AddEntry, unsigned Depth) {
  const TDirHandle search = OpenFolder(Folder);
  if (!search)
    return false;
  std::vector<std::string> names;
  std::vector<std::string> folders;
  while (const dirent* entry = readdir(search.get())) {
    const char* name = entry->d_name;
    if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0)
      continue;
    (IsFolder(search.get(), *entry) ? folders : names).emplace_back(name);
  }
  for (const std::string& folder : folders) AddEntry({folder.c_str(), 0, 0, TEntryKind::Folder});
  // On a share each look-up waits for a round trip; with many in flight they overlap. On a local
  // disk, warm or cold, they are quicker one after the other than handed to io_uring.
  const std::string folder = Folder.empty() || Folder.back() == '/' ? Folder : Folder + '/';
  std::vector<std::string> paths;
  paths.reserve(names.size());
  for (const std::string& name : names) paths.push_back(folder + name);
  const int folderFd = dirfd(search.get());
  TReadAhead ahead(std::move(paths), OnRemoteFileSystem(folderFd) ? Depth : 0,
                   TReadAheadKind::Facts);

  for (std::size_t i = 0; i < names.size(); ++i) {
    const char* name = names[i].c_str();
    if (const std::optional<TReadAheadFile> facts = ahead.Take(i)) {
      AddEntry({name, static_cast<int64_t>(facts->Facts.Identity.Size),
                static_cast<std::time_t>(facts->Facts.Identity.WriteTime),
                facts->Facts.IsDirectory ? TEntryKind::FolderLink : TEntryKind::File});
      continue;
    }
    struct stat st {};
    // An entry removed since the folder was read is passed over.
    if (fstatat(folderFd, name, &st, 0) != 0 &&
        fstatat(folderFd, name, &st, AT_SYMLINK_NOFOLLOW) != 0)
      continue;
    AddEntry({name, static_cast<int64_t>(st.st_size), st.st_mtim.tv_sec,
              S_ISDIR(st.st_mode) ? TEntryKind::FolderLink : TEntryKind::File});
  }
  return true;
}

}  // namespace Platform
