// SPDX-License-Identifier: GPL-3.0-or-later
// The files of a folder, as a listing shows them, and those of the folders below it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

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
  // The folder it is an entry of, as TFolderTree numbers them: 0 for the folder searched.
  std::size_t Folder = 0;
};

// How a search goes on into the folders below the one it searches, and what it met there.
struct TFolderTree {
  // Whether the search goes into a folder of this name (never into a link to one); into none
  // where empty.
  std::function<bool(std::string_view Name)> GoInto;
  // Told after each folder's names are read, before they are looked up: how many folders were
  // read so far, and how many of their entries are no folders.
  std::function<void(std::size_t Folders, std::size_t Entries)> Read;

  struct TFolder {
    std::size_t Parent;  // the folder it is an entry of; the folder searched is its own
    std::string Name;    // its name there; empty for the folder searched
    std::string Path;    // below the folder searched, with "/" at its end; empty for that one
  };
  // The folder searched and those below it that the search went into, in the order read.
  std::vector<TFolder> Folders;

  struct TUnread {
    std::string Path;  // below the folder searched
    int Error;         // the system's reason, as errno
  };
  // The folders below that could not be read, or not to their end; the rest is searched.
  std::vector<TUnread> Unread;
};

// Hands every entry of Folder to AddEntry, passing over "." and "..", and with Tree those of the
// folders below that Tree->GoInto admits, and so on below; a folder met twice (a bind mount of
// one above it) is read once. False, with nothing handed over, when Folder cannot be read.
// A folder's folders come first, in the order the kernel gives them, then its other entries: on
// a local disk when the folder is read, on a remote file system after the last folder was read,
// up to Depth looked up at once (ReadAhead.h).
bool SearchFolder(const std::string& Folder,
                  const std::function<void(const TFolderEntry& Entry)>& AddEntry, unsigned Depth,
                  TFolderTree* Tree = nullptr);

namespace Detail {

// Opens a folder for reading its entries (open(2)); tests replace it to refuse one, as a folder
// the user may not read.
extern int (*OpenFolder)(const char* Path, int Flags);
// Whether the entries of the folder open at Fd are looked up in flight: on a remote file system.
// Tests replace it to go that way on a local disk.
extern bool (*LookUpInFlight)(int Fd);

}  // namespace Detail
}  // namespace Platform
