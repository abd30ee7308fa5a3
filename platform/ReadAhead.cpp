// SPDX-License-Identifier: GPL-3.0-or-later
#include "ReadAhead.h"

#include <fcntl.h>
#include <liburing.h>
#include <sys/eventfd.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <utility>

namespace Platform {
namespace {

constexpr uint64_t CancelTag = ~uint64_t{0};

// Never blocks on a FIFO or device, never follows a link: a link is read at its turn, through
// whatever it then points at.
constexpr int OpenFlags = O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY;
constexpr int LookFlags = O_PATH | O_CLOEXEC;

// Each file goes through these one after the other. Its name is looked up first, as a path
// descriptor, which opens nothing: a FIFO or device is never opened, as the turn itself never
// does. io_uring looks a name up inline where the name is cached (a warm disk), where a stat()
// request would always wait for one of its workers.
enum class TStage { Empty, Look, LookLink, Open, Read, Ready, Failed };

struct TSlot {
  std::size_t Index = 0;
  TStage Stage = TStage::Empty;
  bool InFlight = false;
  bool NoAtime = true;
  bool OpenRemotely = false;
  bool MayWait = false;  // its descriptor has lost O_NONBLOCK
  int Fd = -1;
  int Error = 0;  // why the disk or share failed it, for its turn to report
  struct statx Stat {};
  std::string Head;
};

// The kernel does not know the request: an old kernel, or one that refuses it.
bool Refusal(int Error) {
  return Error == EINVAL || Error == EOPNOTSUPP || Error == ENOSYS;
}

// Whether a failed request says what the file's turn would find: the disk or share failed on it.
// A missing or forbidden file, and what io_uring itself refused or gave up, are left to the turn,
// which asks again and decides.
bool FailureOfTheFile(int Error) {
  return !MissingOrForbidden(Error) && !Refusal(Error) && Error != EAGAIN && Error != EINTR &&
         Error != ECANCELED;
}

}  // namespace

void (*Detail::AfterLookUp)(const std::string& Path) = nullptr;

struct TReadAhead::TRing {
  io_uring Ring{};
  std::vector<std::string> Paths;
  std::vector<TSlot> Slots;
  std::size_t NextToStart = 0;
  std::size_t NextToTake = 0;
  unsigned InFlight = 0;
  bool Refused = false;
  bool Closing = false;
  bool Initialised = false;
  TReadAheadKind Kind;
  std::size_t HeadSize;
  // The file system of the last file looked up, and whether it is remote.
  std::optional<std::pair<uint32_t, uint32_t>> LastDevice;
  bool LastRemote = false;
  int EventFd = -1;

  TRing(std::vector<std::string> ThePaths, unsigned Depth, TReadAheadKind TheKind,
        std::size_t TheHeadSize)
      : Paths(std::move(ThePaths)), Slots(Depth), Kind(TheKind), HeadSize(TheHeadSize) {}

  TSlot& SlotOf(std::size_t Index) { return Slots[Index % Slots.size()]; }

  void Queue(TSlot& Slot) {
    io_uring_sqe* sqe = io_uring_get_sqe(&Ring);
    if (sqe == nullptr) {
      io_uring_submit(&Ring);
      sqe = io_uring_get_sqe(&Ring);
    }
    if (sqe == nullptr) {
      Fail(Slot);
      return;
    }
    const char* path = Paths[Slot.Index].c_str();
    switch (Slot.Stage) {
      case TStage::Look:
      case TStage::LookLink: {
        const bool follow = Kind == TReadAheadKind::Facts && Slot.Stage == TStage::Look;
        io_uring_prep_openat(sqe, AT_FDCWD, path, LookFlags | (follow ? 0 : O_NOFOLLOW), 0);
        break;
      }
      case TStage::Open:
        // A run changes nothing but names, so reading need not stamp a file's access time;
        // only its owner may ask for that.
        io_uring_prep_openat(sqe, AT_FDCWD, path, OpenFlags | (Slot.NoAtime ? O_NOATIME : 0), 0);
        // io_uring opens a file inline where it can; an open that asks a server would hold the
        // run up for its round trip, so it goes to the workers.
        if (Slot.OpenRemotely)
          io_uring_sqe_set_flags(sqe, IOSQE_ASYNC);
        break;
      case TStage::Read:
        io_uring_prep_read(sqe, Slot.Fd, Slot.Head.data(), static_cast<unsigned>(Slot.Head.size()),
                           0);
        break;
      default:
        return;
    }
    io_uring_sqe_set_data64(sqe, static_cast<uint64_t>(&Slot - Slots.data()));
    Slot.InFlight = true;
    ++InFlight;
  }

  void Fail(TSlot& Slot) {
    if (Slot.Fd >= 0)
      ::close(Slot.Fd);
    Slot.Fd = -1;
    Slot.Head = std::string();
    Slot.Stage = TStage::Failed;
  }

  void Start(std::size_t Index) {
    TSlot& slot = SlotOf(Index);
    slot = TSlot{};
    slot.Index = Index;
    slot.Stage = TStage::Look;
    Queue(slot);
  }

  // The facts of Fd as the look-up or open that gave it brought them along: on a share, asking
  // the server again would cost the round trip that reading ahead hides.
  static bool TakeFacts(TSlot& Slot, int Fd) {
    constexpr unsigned Needed = STATX_TYPE | STATX_INO | STATX_SIZE | STATX_MTIME;
    return statx(Fd, "", AT_EMPTY_PATH | AT_STATX_DONT_SYNC, Needed, &Slot.Stat) == 0 &&
           (Slot.Stat.stx_mask & Needed) == Needed;
  }

  void Complete(TSlot& Slot, int Result) {
    Slot.InFlight = false;
    --InFlight;
    const bool looked = Slot.Stage == TStage::Look || Slot.Stage == TStage::LookLink;
    if (Slot.Stage == TStage::Open && Result >= 0)
      Slot.Fd = Result;
    if (Closing) {
      if (looked && Result >= 0)
        ::close(Result);
      return;
    }
    if (Result < 0)
      Failed(Slot, -Result);
    else if (looked)
      Looked(Slot, Result);
    else if (Slot.Stage == TStage::Open)
      Opened(Slot);
    else if (Slot.Stage == TStage::Read)
      ReadDone(Slot, static_cast<std::size_t>(Result));
  }

  void Failed(TSlot& Slot, int Error) {
    if (AskedAgain(Slot, Error)) {
      Queue(Slot);
      return;
    }
    Refused = Refused || Refusal(Error);
    Slot.Error = Kind == TReadAheadKind::Files && FailureOfTheFile(Error) ? Error : 0;
    Fail(Slot);
  }

  // Whether a refused request can be asked again another way.
  bool AskedAgain(TSlot& Slot, int Error) {
    switch (Slot.Stage) {
      case TStage::Look:
        // A dangling link is listed as itself.
        if (Kind != TReadAheadKind::Facts)
          return false;
        Slot.Stage = TStage::LookLink;
        return true;
      case TStage::Open:
        // Only a file's owner may keep its access time.
        if (Error != EPERM || !Slot.NoAtime)
          return false;
        Slot.NoAtime = false;
        return true;
      case TStage::Read:
        // Through O_NONBLOCK, io_uring answers a read that must wait for the disk or the server
        // with EAGAIN (having started the disk's read ahead). The file is regular, so the flag
        // can go and the read be asked again, now to wait.
        if (Error != EAGAIN || Slot.MayWait)
          return false;
        Slot.MayWait = true;
        return fcntl(Slot.Fd, F_SETFL, Slot.NoAtime ? O_NOATIME : 0) == 0;
      default:
        return false;
    }
  }

  void Looked(TSlot& Slot, int PathFd) {
    const bool known = TakeFacts(Slot, PathFd);
    if (known && Kind == TReadAheadKind::Files) {
      const std::pair<uint32_t, uint32_t> device(Slot.Stat.stx_dev_major, Slot.Stat.stx_dev_minor);
      if (LastDevice != device) {
        LastDevice = device;
        LastRemote = OnRemoteFileSystem(PathFd);
      }
      Slot.OpenRemotely = LastRemote;
    }
    ::close(PathFd);
    if (!known || (Kind == TReadAheadKind::Files && !S_ISREG(Slot.Stat.stx_mode))) {
      Fail(Slot);
      return;
    }
    if (Kind == TReadAheadKind::Facts) {
      Slot.Stage = TStage::Ready;
      return;
    }
    if (Detail::AfterLookUp != nullptr)
      Detail::AfterLookUp(Paths[Slot.Index]);
    Slot.Stage = TStage::Open;
    Queue(Slot);
  }

  void Opened(TSlot& Slot) {
    // The name may have been replaced since its look-up.
    if (!TakeFacts(Slot, Slot.Fd) || !S_ISREG(Slot.Stat.stx_mode)) {
      Fail(Slot);
      return;
    }
    Slot.Stage = TStage::Read;
    // No more than the file holds: the buffer is filled with zeros first. Anything past the head
    // is read from the descriptor.
    Slot.Head.resize(static_cast<std::size_t>(std::min<uint64_t>(Slot.Stat.stx_size, HeadSize)));
    Queue(Slot);
  }

  void ReadDone(TSlot& Slot, std::size_t Bytes) {
    Slot.Head.resize(Bytes);
    Slot.Stage = TStage::Ready;
  }

  // Takes every completion there is, queueing each file's next request, then submits them.
  void Reap() {
    io_uring_cqe* cqe = nullptr;
    unsigned head = 0;
    unsigned seen = 0;
    io_uring_for_each_cqe(&Ring, head, cqe) {
      const uint64_t tag = io_uring_cqe_get_data64(cqe);
      if (tag != CancelTag)
        Complete(Slots[tag], cqe->res);
      else
        --InFlight;
      ++seen;
    }
    io_uring_cq_advance(&Ring, seen);
  }

  void Wait() {
    int result = io_uring_submit_and_wait(&Ring, 1);
    while (result == -EINTR || result == -EAGAIN || result == -EBUSY)
      result = io_uring_submit_and_wait(&Ring, 1);
    Reap();
  }

  // Files are started in batches of half the depth: the requests submitted together reach the
  // disk together, where one at a time would cost a notification of the device for each.
  void Refill() {
    if (NextToStart <= NextToTake + Slots.size() / 2)
      while (!Refused && NextToStart < Paths.size() && NextToStart < NextToTake + Slots.size())
        Start(NextToStart++);
    io_uring_submit(&Ring);
  }

  std::optional<TReadAheadFile> TakeOne(std::size_t Index) {
    std::optional<TReadAheadFile> file;
    if (Index < NextToStart) {
      TSlot& slot = SlotOf(Index);
      Reap();
      while (slot.InFlight) Wait();
      if (slot.Stage == TStage::Failed && slot.Error != 0) {
        file.emplace();
        file->Error = slot.Error;
      } else if (slot.Stage == TStage::Ready) {
        const struct statx& st = slot.Stat;
        file.emplace();
        file->Fd = std::exchange(slot.Fd, -1);
        file->Facts =
            FileFactsOf(st.stx_mode, {makedev(st.stx_dev_major, st.stx_dev_minor), st.stx_ino,
                                      st.stx_size, st.stx_mtime.tv_sec, st.stx_mtime.tv_nsec});
        file->Head = std::move(slot.Head);
      }
      Fail(slot);
    }
    NextToTake = Index + 1;
    Refill();
    return file;
  }

  bool IsReady(std::size_t Index) {
    // A file not started (io_uring refused) is left to its turn at once.
    if (Index >= NextToStart)
      return true;
    Reap();
    io_uring_submit(&Ring);
    const TSlot& slot = SlotOf(Index);
    return !slot.InFlight;
  }

  ~TRing() {
    if (EventFd >= 0) {
      if (Initialised)
        io_uring_unregister_eventfd(&Ring);
      ::close(EventFd);
    }
    if (!Initialised)
      return;
    Closing = true;
    if (InFlight > 0) {
      if (io_uring_sqe* sqe = io_uring_get_sqe(&Ring)) {
        io_uring_prep_cancel64(sqe, 0, IORING_ASYNC_CANCEL_ANY);
        io_uring_sqe_set_data64(sqe, CancelTag);
        ++InFlight;
      }
    }
    // The kernel writes into the slots until each request has ended, cancelled or not.
    while (InFlight > 0) Wait();
    for (TSlot& slot : Slots)
      if (slot.Fd >= 0)
        ::close(slot.Fd);
    io_uring_queue_exit(&Ring);
  }
};

TReadAhead::TReadAhead(std::vector<std::string> Paths, unsigned Depth, TReadAheadKind Kind,
                       std::size_t HeadSize) {
  if (Depth == 0 || Paths.empty())
    return;
  auto ring = std::make_unique<TRing>(std::move(Paths), Depth, Kind, HeadSize);
  // One request per file at a time, and one more to cancel them all.
  if (io_uring_queue_init(Depth + 1, &ring->Ring, 0) != 0)
    return;
  ring->Initialised = true;
  // The kernel's workers serve the opens and reads; by default at most 4 per CPU run at once,
  // which would leave most of the depth waiting.
  unsigned workers[2] = {Depth, Depth};
  io_uring_register_iowq_max_workers(&ring->Ring, workers);
  ring->EventFd = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  if (ring->EventFd >= 0 && io_uring_register_eventfd(&ring->Ring, ring->EventFd) != 0) {
    ::close(ring->EventFd);
    ring->EventFd = -1;
  }
  ring_ = std::move(ring);
  ring_->Refill();
}

TReadAhead::~TReadAhead() = default;

bool TReadAhead::IsReady(std::size_t Index) {
  if (!ring_ || Index < ring_->NextToTake)
    return true;
  // Files passed over must be taken first, which may wait.
  return Index == ring_->NextToTake && ring_->IsReady(Index);
}

int TReadAhead::CompletionFd() const {
  return ring_ ? ring_->EventFd : -1;
}

unsigned TReadAhead::Depth() const {
  return ring_ ? static_cast<unsigned>(ring_->Slots.size()) : 0;
}

std::optional<TReadAheadFile> TReadAhead::Take(std::size_t Index) {
  if (!ring_ || Index < ring_->NextToTake)
    return std::nullopt;
  // A file passed over is taken and dropped, so that its slot goes on to a later one.
  while (ring_->NextToTake < Index)
    if (const std::optional<TReadAheadFile> dropped = ring_->TakeOne(ring_->NextToTake);
        dropped && dropped->Fd >= 0)
      ::close(dropped->Fd);
  std::optional<TReadAheadFile> file = ring_->TakeOne(Index);
  // Nothing is left to wait for: the ring and its workers go now, not at the end of the run.
  if (ring_->NextToTake >= ring_->Paths.size())
    ring_.reset();
  return file;
}

}  // namespace Platform
