// SPDX-License-Identifier: GPL-3.0-or-later
// The files of a folder, as a listing shows them.
#pragma once

#include <cstdint>
#include <ctime>
#include <functional>
#include <string>

namespace Platform {

enum class TEntryKind : uint8_t {
  File,        // anything the list shows: a file, a FIFO, a dangling link
  Folder,      // a folder of this one
  FolderLink,  // a symbolic link that points to a folder
};

// One entry of a folder. A link is described by what it points to, a dangling link by itself; a
// folder's size and time are not looked up.
struct TFolderEntry {
  const char* Name;  // the kernel's bytes, without any path
  int64_t Size;
  std::time_t WriteTime;  // last write, seconds since the epoch
  TEntryKind Kind = TEntryKind::File;
};

// Hands every entry of Folder to AddEntry, in the order the kernel gives them, passing over "."
// and "..". False, with nothing handed over, when the folder cannot be read. On a remote file
// system up to Depth entries are looked up at once (ReadAhead.h).
bool SearchFolder(const std::string& Folder,
                  const std::function<void(const TFolderEntry& Entry)>& AddEntry, unsigned Depth);

}  // namespace Platform
