// SPDX-License-Identifier: GPL-3.0-or-later
#include "PreviewFill.h"

#include <unistd.h>

#include <QSocketNotifier>
#include <QTimer>
#include <cstdint>
#include <utility>

#include "Errors.h"

namespace KalvoMainU {

TPreviewFill::TPreviewFill(const Rename::TListedFolder& Folder, std::function<void()> Filled,
                           QObject* Parent)
    : QObject(Parent),
      FFolder(Folder),
      FFilled(std::move(Filled)),
      FResults(Folder.Size()),
      FDone(Folder.Size(), false),
      FGoOn(new QTimer(this)) {
  std::vector<std::size_t> rows;
  for (std::size_t i = 0; i < FFolder.Size(); ++i)
    if (FFolder.IsRead(i))
      rows.push_back(i);
  FLeft = rows.size();
  FGoOn->setSingleShot(true);
  FGoOn->setInterval(0);
  connect(FGoOn, &QTimer::timeout, this, [this] { Slice(); });
  StartReading(std::move(rows));
}

TPreviewFill::~TPreviewFill() = default;

void TPreviewFill::ReadFrom(std::size_t Row) {
  if (FLeft == 0 || Row >= FFolder.Size())
    return;
  // Already next in line: nothing to change.
  if (FNext < FOrder.size() && FOrder[FNext] >= Row && FOrder[FNext] - Row < 8)
    return;
  std::vector<std::size_t> rows;
  rows.reserve(FLeft);
  for (std::size_t i = Row; i < FFolder.Size(); ++i)
    if (FFolder.IsRead(i) && !FDone[i])
      rows.push_back(i);
  for (std::size_t i = 0; i < Row; ++i)
    if (FFolder.IsRead(i) && !FDone[i])
      rows.push_back(i);
  StartReading(std::move(rows));
}

void TPreviewFill::StartReading(std::vector<std::size_t> Rows) {
  // What is in flight for the old order is cancelled and its descriptors closed.
  delete FNotifier;
  FNotifier = nullptr;
  FAhead.reset();
  FOrder = std::move(Rows);
  FNext = 0;
  std::vector<std::string> paths;
  paths.reserve(FOrder.size());
  for (const std::size_t row : FOrder) paths.push_back(FFolder.PathOf(row));
  FAhead = std::make_unique<Platform::TReadAhead>(std::move(paths), Rename::ReadAheadDepth,
                                                  Platform::TReadAheadKind::Files,
                                                  Rename::ReadAheadHeadSize);
  if (const int fd = FAhead->CompletionFd(); fd >= 0) {
    FNotifier = new QSocketNotifier(fd, QSocketNotifier::Read, this);
    connect(FNotifier, &QSocketNotifier::activated, this, [this, fd] {
      uint64_t count = 0;
      while (::read(fd, &count, sizeof count) > 0) {
      }
      Slice();
    });
  }
  FGoOn->start();
}

void TPreviewFill::ReadNext() {
  const std::size_t row = FOrder[FNext];
  Rename::TReadResult& result = FResults[row];
  try {
    result.Reading = Rename::ReadFileAt(FFolder.PathOf(row), FAhead->Take(FNext),
                                        FFolder.TakeoutJsonPathOf(row));
  } catch (const Platform::FileReadError&) {
    result.Error = std::current_exception();
  }
  FDone[row] = true;
  --FLeft;
  ++FNext;
}

void TPreviewFill::EndWhereDone() {
  if (FNext < FOrder.size())
    return;
  delete FNotifier;
  FNotifier = nullptr;
  FAhead.reset();
}

void TPreviewFill::Slice() {
  const auto end = std::chrono::steady_clock::now() + SliceLimit;
  bool filled = false;
  while (FNext < FOrder.size() && std::chrono::steady_clock::now() < end) {
    if (!FAhead->IsReady(FNext))
      break;
    ReadNext();
    filled = true;
  }
  EndWhereDone();
  if (FNext < FOrder.size() && (FNotifier == nullptr || FAhead->IsReady(FNext))) {
    // Without io_uring each file is read at its turn, a slice at a time; with it, what is ready
    // already goes on at once.
    FGoOn->start();
  }
  if (filled && FFilled)
    FFilled();
}

void TPreviewFill::ReadRest(const std::function<void()>& Tick) {
  if (FNext >= FOrder.size())
    return;
  // Tick may hand events over, which must not run a slice in the middle of this.
  FGoOn->stop();
  if (FNotifier != nullptr)
    FNotifier->setEnabled(false);
  while (FNext < FOrder.size()) {
    ReadNext();
    Tick();
  }
  EndWhereDone();
  if (FFilled)
    FFilled();
}

}  // namespace KalvoMainU
