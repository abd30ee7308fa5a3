// SPDX-License-Identifier: GPL-3.0-or-later
// kalvo-renamebench DIR [--dry]: renames every file of DIR in the list's name order, each by its
// date with an empty year text, through the window's rename unit, and prints how many it renamed.
// With --dry it reads every file's date and builds its new name, renaming nothing, and prints
// how many names it built (none for sidecars, which take their picture's).
#include <cstdio>
#include <cstring>
#include <exception>

#include "FolderRun.h"

int main(int argc, char** argv) {
  const bool dry = argc == 3 && std::strcmp(argv[2], "--dry") == 0;
  if (argc != 2 && !dry) {
    std::fputs("usage: kalvo-renamebench DIR [--dry]\n", stderr);
    return 2;
  }
  try {
    const std::optional<int> done = KalvoBench::RenameFolder(argv[1], dry);
    if (!done) {
      std::fprintf(stderr, "kalvo-renamebench: cannot list %s\n", argv[1]);
      return 1;
    }
    std::printf("%d\n", *done);
  } catch (const std::exception& error) {
    // Like the window's run, an error stops it at the file where it arose.
    std::fprintf(stderr, "kalvo-renamebench: %s\n", error.what());
    return 1;
  }
  return 0;
}
