// Renames done one after another, in the order they were handed over, by a thread of their own,
// so that a run reads its next file while the kernel renames the last one.
#pragma once

#include <condition_variable>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace Platform {

class TRenameQueue {
 public:
  TRenameQueue();
  // Finishes every rename handed over.
  ~TRenameQueue();
  TRenameQueue(const TRenameQueue&) = delete;
  TRenameQueue& operator=(const TRenameQueue&) = delete;

  // Hands over RenameFile(OldName, NewName); its result shows only in Renamed().
  void Rename(std::string OldName, std::string NewName);

  // Finishes the renames handed over when one of them may still change what Name is: a file
  // about to be read must look as it would after every rename before it.
  void FinishBefore(std::string_view Name);

  // Finishes every rename handed over.
  void Finish();

  // How many of the renames finished so far were done.
  int Renamed() const;

 private:
  struct TJob {
    std::string OldName, NewName;
  };

  void Work();
  bool Touches(std::string_view Name) const;  // with mutex_ held

  mutable std::mutex mutex_;
  std::condition_variable wake_;   // the worker: work, a flush or the end
  std::condition_variable idle_;   // Finish(): the worker has run out of work
  std::condition_variable taken_;  // Rename(): the worker has taken what waited
  std::vector<TJob> waiting_;      // handed over, not yet taken by the worker
  std::vector<TJob> working_;      // taken by the worker, not yet finished
  bool flush_ = false;
  bool stop_ = false;
  int renamed_ = 0;
  std::thread worker_;
};

}  // namespace Platform
