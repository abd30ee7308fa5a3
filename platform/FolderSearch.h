// SPDX-License-Identifier: GPL-3.0-or-later
// The files of a folder, as a listing shows them.
#pragma once

#include <cstdint>
#include <ctime>
#include <functional>
#include <string>

namespace Platform {

// One entry of a folder. A link is described by what it points to, a dangling link by itself.
struct TFolderEntry {
  const char* Name;  // the kernel's bytes, without any path
  int64_t Size;
  std::time_t WriteTime;  // last write, seconds since the epoch
};

// Hands every entry of Folder to AddEntry, in the order the kernel gives them, passing over ".",
// ".." and folders (a link to a folder counts as one). False, with nothing handed over, when the
// folder cannot be read. On a remote file system up to Depth entries are looked up at once
// (ReadAhead.h).
bool SearchFolder(const std::string& Folder,
                  const std::function<void(const TFolderEntry& Entry)>& AddEntry, unsigned Depth);

}  // namespace Platform
