// SPDX-License-Identifier: GPL-3.0-or-later
// Reads the listed files for the preview while the window takes input: from the one GUI thread,
// the requests kept in flight through io_uring and their completions taken in short slices from
// the event loop, so that no slice holds the window up.
#pragma once

#include <QObject>
#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "ListedFolder.h"
#include "RenameRun.h"

class QSocketNotifier;
class QTimer;

namespace KalvoMainU {

class TPreviewFill : public QObject {
 public:
  // The longest a slice of reading holds the event loop.
  static constexpr std::chrono::milliseconds SliceLimit{20};

  // Reads the files of Folder (the list's rows) that a run would read, sidecars never; told
  // through Filled after each slice that read at least one. Folder outlives it.
  TPreviewFill(const Rename::TListedFolder& Folder, std::function<void()> Filled,
               QObject* Parent = nullptr);
  ~TPreviewFill() override;
  TPreviewFill(const TPreviewFill&) = delete;
  TPreviewFill& operator=(const TPreviewFill&) = delete;

  // Goes on from Row, where the user scrolled to, then wraps around to what is left.
  void ReadFrom(std::size_t Row);

  // The reading of Names[Row]; null while not read yet and for a file never read.
  const Rename::TReadResult* ReadingOf(std::size_t Row) const {
    return FDone[Row] ? &FResults[Row] : nullptr;
  }
  bool Complete() const { return FLeft == 0; }
  std::size_t Left() const { return FLeft; }
  // Reads what is left now, waiting for it; Tick is called after each file.
  void ReadRest(const std::function<void()>& Tick);

 private:
  void Slice();
  // Reads the next row of the order, waiting for it where it is still in flight.
  void ReadNext();
  void StartReading(std::vector<std::size_t> Rows);
  void EndWhereDone();

  const Rename::TListedFolder& FFolder;
  std::function<void()> FFilled;
  std::vector<Rename::TReadResult> FResults;
  std::vector<bool> FDone;
  std::size_t FLeft = 0;
  // The rows being read, in their order, and how far their reading has been taken.
  std::vector<std::size_t> FOrder;
  std::size_t FNext = 0;
  std::unique_ptr<Platform::TReadAhead> FAhead;
  QSocketNotifier* FNotifier = nullptr;
  QTimer* FGoOn;
};

}  // namespace KalvoMainU
