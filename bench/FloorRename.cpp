// SPDX-License-Identifier: GPL-3.0-or-later
// kalvo-floor-rename [--read] DIR: the least a renaming run must do per file of DIR: stat and a
// rename to a new name that never replaces, falling back as the run does where the file system
// refuses the no-replace rename (link + unlink on sshfs and NFS); with --read, also open, read
// the first 64 KiB and close first, as a run that names files by their content must.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "FileRename.h"

int main(int argc, char** argv) {
  const bool read = argc == 3 && std::strcmp(argv[1], "--read") == 0;
  if (argc != 2 && !read) {
    std::fputs("usage: kalvo-floor-rename [--read] DIR\n", stderr);
    return 2;
  }
  const char* folder = argv[argc - 1];
  DIR* dir = ::opendir(folder);
  if (dir == nullptr)
    return 1;
  const int dirFd = ::dirfd(dir);
  std::vector<std::string> names;
  while (const dirent* entry = ::readdir(dir))
    if (entry->d_type != DT_DIR)
      names.emplace_back(entry->d_name);

  static char buffer[64 * 1024];
  const std::string prefix = std::string(folder) + '/';
  // One per folder, as a run has: after the first refusal of the no-replace rename, each file
  // goes straight to the fallback.
  Platform::TRenamer renamer;
  int renamed = 0;
  for (const std::string& name : names) {
    struct stat st {};
    if (::fstatat(dirFd, name.c_str(), &st, 0) != 0)
      continue;
    if (read) {
      const int fd = ::openat(dirFd, name.c_str(), O_RDONLY | O_CLOEXEC);
      if (fd < 0)
        continue;
      if (::read(fd, buffer, sizeof buffer) < 0)
        buffer[0] = 0;
      ::close(fd);
    }
    if (renamer.Rename(prefix + name, prefix + "renamed " + name) == 0)
      ++renamed;
  }
  ::closedir(dir);
  std::printf("%d\n", renamed);
  return 0;
}
