// SPDX-License-Identifier: GPL-3.0-or-later
#include "FolderSearch.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "FileFacts.h"
#include "ReadAhead.h"

namespace Platform {
namespace {

struct TCloseDir {
  void operator()(DIR* Dir) const { closedir(Dir); }
};
using TDirHandle = std::unique_ptr<DIR, TCloseDir>;

int OpenFolderFd(const char* Path, int Flags) {
  return open(Path, Flags);
}

// Folder opened for its entries, or nothing with Error set.
TDirHandle OpenFolder(const std::string& Path, int Flags, int& Error) {
  // A name with a zero byte would be cut short by the system call and open another folder.
  if (Path.find('\0') != std::string::npos) {
    Error = ENOENT;
    return nullptr;
  }
  const int fd = Detail::OpenFolder(Path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | Flags);
  if (fd < 0) {
    Error = errno;
    return nullptr;
  }
  DIR* dir = fdopendir(fd);
  if (dir == nullptr) {
    Error = errno;
    close(fd);
  }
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

// A folder gone since its parent was read, or replaced by a link, is no folder of the tree.
bool Gone(int Error) {
  return Error == ENOENT || Error == ENOTDIR || Error == ELOOP;
}

// Looks Name up at At (a folder's descriptor, or AT_FDCWD for a path) as a listing shows it:
// what a link points to, a dangling link itself. False where it is gone since the folder was
// read.
bool LookUp(int At, const char* Name, struct stat& St) {
  return fstatat(At, Name, &St, 0) == 0 || fstatat(At, Name, &St, AT_SYMLINK_NOFOLLOW) == 0;
}

TFolderEntry EntryOf(const char* Name, const struct stat& St, std::size_t Folder) {
  return {Name, static_cast<int64_t>(St.st_size), St.st_mtim.tv_sec,
          S_ISDIR(St.st_mode) ? TEntryKind::FolderLink : TEntryKind::File, Folder};
}

// The entries of a folder on a remote file system, looked up once every folder is read.
struct TPending {
  std::size_t Folder;
  std::vector<std::string> Names;
};

// On a share each look-up waits for a round trip; with many in flight they overlap. A share
// serves the first look-ups in one folder one after the other, those of different folders at
// once: so the names go round the folders, the first of each, then the second of each.
void LookUpPending(const std::string& Top, const TFolderTree& Tree,
                   const std::vector<TPending>& Pending, unsigned Depth,
                   const std::function<void(const TFolderEntry& Entry)>& AddEntry) {
  struct TRef {
    std::size_t Round;
    std::size_t Pending;
  };
  std::vector<TRef> order;
  for (std::size_t p = 0; p < Pending.size(); ++p)
    for (std::size_t i = 0; i < Pending[p].Names.size(); ++i) order.push_back({i, p});
  std::stable_sort(order.begin(), order.end(),
                   [](const TRef& a, const TRef& b) { return a.Round < b.Round; });
  const auto pathOf = [&](const TRef& R) {
    return Top + Tree.Folders[Pending[R.Pending].Folder].Path + Pending[R.Pending].Names[R.Round];
  };
  std::vector<std::string> paths;
  paths.reserve(order.size());
  for (const TRef& r : order) paths.push_back(pathOf(r));
  TReadAhead ahead(std::move(paths), Depth, TReadAheadKind::Facts);
  for (std::size_t k = 0; k < order.size(); ++k) {
    const TPending& pending = Pending[order[k].Pending];
    const char* name = pending.Names[order[k].Round].c_str();
    if (const std::optional<TReadAheadFile> facts = ahead.Take(k)) {
      AddEntry({name, static_cast<int64_t>(facts->Facts.Identity.Size),
                static_cast<std::time_t>(facts->Facts.Identity.WriteTime),
                facts->Facts.IsDirectory ? TEntryKind::FolderLink : TEntryKind::File,
                pending.Folder});
      continue;
    }
    struct stat st {};
    if (LookUp(AT_FDCWD, pathOf(order[k]).c_str(), st))
      AddEntry(EntryOf(name, st, pending.Folder));
  }
}

}  // namespace

int (*Detail::OpenFolder)(const char* Path, int Flags) = OpenFolderFd;
bool (*Detail::LookUpInFlight)(int Fd) = OnRemoteFileSystem;

bool SearchFolder(const std::string& Folder,
                  const std::function<void(const TFolderEntry& Entry)>& AddEntry, unsigned Depth,
                  TFolderTree* Tree) {
  TFolderTree none;
  TFolderTree& tree = Tree != nullptr ? *Tree : none;
  tree.Folders.clear();
  tree.Unread.clear();
  const std::string top = Folder.empty() || Folder.back() == '/' ? Folder : Folder + '/';
  // The folders met and not yet read; each is numbered when it has been opened.
  std::vector<TFolderTree::TFolder> met{{0, "", ""}};
  std::set<std::pair<dev_t, ino_t>> read;
  std::vector<TPending> pending;
  std::size_t entries = 0;
  // The file system of the last folder read, and whether its entries are looked up in flight.
  bool deviceKnown = false;
  dev_t lastDevice = 0;
  bool lastRemote = false;

  for (std::size_t m = 0; m < met.size(); ++m) {
    const bool isTop = m == 0;
    int error = 0;
    // The folder chosen may be reached through a link; the search never follows one below it.
    const std::string below = isTop ? "" : met[m].Path.substr(0, met[m].Path.size() - 1);
    const TDirHandle dir = OpenFolder(isTop ? Folder : top + below, isTop ? 0 : O_NOFOLLOW, error);
    if (!dir) {
      if (isTop)
        return false;
      if (!Gone(error))
        tree.Unread.push_back({below, error});
      continue;
    }
    const int fd = dirfd(dir.get());
    struct stat st {};
    if (tree.GoInto && fstat(fd, &st) == 0) {
      if (!read.emplace(st.st_dev, st.st_ino).second)
        continue;
      // Asked once per file system.
      if (!deviceKnown || lastDevice != st.st_dev) {
        deviceKnown = true;
        lastDevice = st.st_dev;
        lastRemote = Detail::LookUpInFlight(fd);
      }
    } else {
      deviceKnown = false;
      lastRemote = Detail::LookUpInFlight(fd);
    }
    const std::size_t index = tree.Folders.size();
    tree.Folders.push_back(std::move(met[m]));

    std::vector<std::string> names;
    std::vector<std::string> folders;
    errno = 0;
    while (const dirent* entry = readdir(dir.get())) {
      const char* name = entry->d_name;
      if (std::strcmp(name, ".") != 0 && std::strcmp(name, "..") != 0)
        (IsFolder(dir.get(), *entry) ? folders : names).emplace_back(name);
      errno = 0;
    }
    if (errno != 0 && !isTop)
      tree.Unread.push_back({below, errno});
    entries += names.size();
    if (tree.Read)
      tree.Read(tree.Folders.size(), entries);
    for (const std::string& folder : folders) {
      AddEntry({folder.c_str(), 0, 0, TEntryKind::Folder, index});
      if (tree.GoInto && tree.GoInto(folder))
        met.push_back({index, folder, tree.Folders[index].Path + folder + '/'});
    }
    // On a local disk, warm or cold, the look-ups are quicker one after the other than handed to
    // io_uring.
    if (lastRemote) {
      pending.push_back({index, std::move(names)});
    } else {
      for (const std::string& name : names) {
        struct stat st {};
        // An entry removed since the folder was read is passed over.
        if (LookUp(fd, name.c_str(), st))
          AddEntry(EntryOf(name.c_str(), st, index));
      }
    }
  }
  LookUpPending(top, tree, pending, Depth, AddEntry);
  return true;
}

}  // namespace Platform
