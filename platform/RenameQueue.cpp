#include "RenameQueue.h"

#include <system_error>

#include "FileRename.h"

namespace Platform {
namespace {

// The worker is woken for this many renames at a time: a wake-up per file costs more than the
// overlap gains.
constexpr std::size_t BatchSize = 16;
// Renames that wait at most before the run waits for the worker: a file system that renames
// slower than it reads must not make the queue grow with the folder.
constexpr std::size_t MaxWaiting = 4 * BatchSize;

// Whether two names may mean the same file: equal, or equal but for the case of ASCII letters
// and for bytes beyond ASCII, which a file system that ignores case may also fold.
bool MaySameName(std::string_view A, std::string_view B) {
  if (A.size() != B.size())
    return false;
  const auto fold = [](unsigned char C) { return C >= 'A' && C <= 'Z' ? C | 0x20 : C; };
  for (std::size_t i = 0; i < A.size(); ++i) {
    const auto a = static_cast<unsigned char>(A[i]);
    const auto b = static_cast<unsigned char>(B[i]);
    if (fold(a) != fold(b) && (a < 0x80 || b < 0x80))
      return false;
  }
  return true;
}

}  // namespace

TRenameQueue::TRenameQueue() {
  waiting_.reserve(BatchSize);
  try {
    worker_ = std::thread(&TRenameQueue::Work, this);
  } catch (const std::system_error&) {
    // Without a thread every rename is done when it is handed over.
  }
}

TRenameQueue::~TRenameQueue() {
  if (!worker_.joinable())
    return;
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_one();
  worker_.join();
}

void TRenameQueue::Rename(std::string OldName, std::string NewName) {
  if (!worker_.joinable()) {
    if (RenameFile(OldName, NewName))
      ++renamed_;
    return;
  }
  std::unique_lock lock(mutex_);
  taken_.wait(lock, [this] { return waiting_.size() < MaxWaiting; });
  waiting_.push_back({std::move(OldName), std::move(NewName)});
  if (waiting_.size() >= BatchSize)
    wake_.notify_one();
}

void TRenameQueue::FinishBefore(std::string_view Name) {
  bool touches;
  {
    std::lock_guard lock(mutex_);
    touches = Touches(Name);
  }
  if (touches)
    Finish();
}

void TRenameQueue::Finish() {
  if (!worker_.joinable())
    return;
  std::unique_lock lock(mutex_);
  flush_ = true;
  wake_.notify_one();
  idle_.wait(lock, [this] { return waiting_.empty() && working_.empty(); });
  flush_ = false;
}

int TRenameQueue::Renamed() const {
  std::lock_guard lock(mutex_);
  return renamed_;
}

bool TRenameQueue::Touches(std::string_view Name) const {
  for (const std::vector<TJob>* jobs : {&waiting_, &working_})
    for (const TJob& job : *jobs)
      if (MaySameName(job.OldName, Name) || MaySameName(job.NewName, Name))
        return true;
  return false;
}

void TRenameQueue::Work() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] {
      return stop_ || waiting_.size() >= BatchSize || (flush_ && !waiting_.empty());
    });
    if (waiting_.empty()) {
      // Only the end of the queue wakes the worker with nothing to do.
      return;
    }
    working_.swap(waiting_);
    taken_.notify_one();
    lock.unlock();
    int done = 0;
    for (const TJob& job : working_)
      if (RenameFile(job.OldName, job.NewName))
        ++done;
    lock.lock();
    renamed_ += done;
    working_.clear();
    if (waiting_.empty())
      idle_.notify_all();
  }
}

}  // namespace Platform
