// SPDX-License-Identifier: GPL-3.0-or-later
// The run's files looked up, opened and read ahead of their turn, from the calling thread alone:
// on a share or a cold disk every request waits for a round trip or a seek, and a run that asks
// for one file after the other waits for each. io_uring keeps up to Depth files' requests in
// flight while the run works on the file before them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "FileFacts.h"

namespace Platform {

// One file as read ahead: its facts as stat() told them, its descriptor and its first bytes; or
// why the disk or share failed on it, for its turn to report.
struct TReadAheadFile {
  int Error = 0;     // the system's reason (errno); where set, nothing else is
  int Fd = -1;       // the taker owns it; none for facts alone
  TFileFacts Facts;  // its identity with the full size and last write, beyond the packed forms
  std::string Head;  // the first bytes, at most the head size; fewer where the read ended
};

enum class TReadAheadKind {
  // A regular file's facts, descriptor and head; a symbolic link is left to its turn.
  Files,
  // The facts of what a name points at, or of a dangling link itself, as a listing shows them.
  Facts,
};

class TReadAhead {
 public:
  // How much of each file's start is read with it, where the caller does not say.
  static constexpr std::size_t DefaultHeadSize = 64 * 1024;
  // Files start in batches of half the depth, so 16 to 32 are under way. Measured on a share-like
  // file system (bench/share.sh): 2,000 files read ahead in 0.45 s at 16, 0.43 s at 32 and at 64.
  static constexpr unsigned DefaultDepth = 32;

  // Starts on the first Depth of Paths, reading the first HeadSize bytes of each file. Without
  // io_uring (an old kernel, a sandbox that forbids it) nothing is read ahead and Depth() is 0.
  TReadAhead(std::vector<std::string> Paths, unsigned Depth,
             TReadAheadKind Kind = TReadAheadKind::Files, std::size_t HeadSize = DefaultHeadSize);
  ~TReadAhead();  // cancels what is in flight and closes every descriptor not taken
  TReadAhead(const TReadAhead&) = delete;
  TReadAhead& operator=(const TReadAhead&) = delete;

  unsigned Depth() const;

  // Paths[Index] as read ahead, waiting for it where it is still in flight; for files, the
  // failure of the disk or share where one ended it. Nothing where its turn must do it all
  // itself: for files a symbolic link, a file that is not regular, a file missing or forbidden,
  // a request io_uring refused; for facts a name that is not found. Indexes are taken in rising
  // order; one passed over is dropped.
  std::optional<TReadAheadFile> Take(std::size_t Index);

  // Whether Take(Index) would not wait: for a view that takes what has come while the window
  // goes on. Takes the completions there are, without waiting for any.
  bool IsReady(std::size_t Index);
  // A descriptor that turns readable when a request completes (an eventfd; read it to reset it);
  // -1 where nothing is read ahead.
  int CompletionFd() const;

 private:
  struct TRing;
  std::unique_ptr<TRing> ring_;
};

namespace Detail {

// Called with a file's path between its look-up and its opening; tests replace the name there, as
// another program may.
extern void (*AfterLookUp)(const std::string& Path);

}  // namespace Detail
}  // namespace Platform
