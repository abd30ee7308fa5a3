// SPDX-License-Identifier: GPL-3.0-or-later
// The rename run as values: each selected file's step (its new name, where its date came from,
// the sidecars that follow it and what becomes of them), planned at its turn and applied at once,
// and the record of what a run renamed. The window's run, the dry run, the command line and the
// benchmarks all go through it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "FileFacts.h"
#include "ListedFolder.h"
#include "Moment.h"

namespace Rename {

// How many files a run keeps read ahead of its turn. Tests set 0, so that every file is read at
// its turn alone, as where io_uring is not to be had.
extern unsigned ReadAheadDepth;

// What is read of a file's start with it: the JPEG reader's one read of a picture's sections;
// a reader reads further from the file where it needs more.
inline constexpr std::size_t ReadAheadHeadSize = 64 * 1024;

// Folder with one "/" at its end, to put a name after.
std::string FolderWithSlash(const std::string& Folder);

enum class TOutcome : uint8_t {
  Rename,             // renamed; in a plan, to be renamed
  AlreadyNamed,       // the new name is the old one
  NameTaken,          // a file of the new name exists (in a plan, also an earlier step's new name)
  OldNameGone,        // another program renamed or removed the file meanwhile
  PictureNotRenamed,  // a sidecar whose picture keeps its name or is not selected
  Stops,              // the error that stops the run at this file
};

// Who has the new name of a step that keeps its name because of it.
enum class TTakenBy : uint8_t {
  Nobody,
  File,         // a file of the folder
  Other,        // a folder or a link to one
  EarlierStep,  // an earlier selected file's new name, in a plan
};

struct TStep {
  std::size_t Index = 0;  // in the listed folder's names
  std::string OldName;
  std::string NewName;  // the old one where it keeps it
  TDateSource Source = TDateSource::FileTime;
  bool Unshifted = false;  // a date inside the calendar does not have, not shifted
  TOutcome Outcome = TOutcome::Rename;
  std::exception_ptr Error;  // what stops the run, with Stops
  // With NameTaken in a plan: the name it would get, and who has it (for an earlier step, that
  // file's old name).
  std::string TakenName;
  TTakenBy TakenBy = TTakenBy::Nobody;
  std::string TakenByName;
  // The selected sidecars that follow this picture, in the list's order.
  std::vector<TStep> Sidecars;
};

// One rename a run did, with what taking it back needs: the file as the run left it.
struct TDoneRename {
  std::string OldName;
  std::string NewName;
  Platform::TFileIdentity Identity;
  // Renamed through a second link (TRenamer::Linked): the inode number may differ from Identity's.
  bool Linked = false;
};

struct TRunRecord {
  std::string Folder;
  std::vector<TDoneRename> Renames;  // in the order done
  std::size_t Kept = 0;              // the files it went over that kept their names
  std::exception_ptr Stop;           // the error that stopped the run, where one did
};

// What a view keeps of one file's reading: what it found, or the failure that ended it.
struct TReadResult {
  TReading Reading;
  std::exception_ptr Error;
};

// Plans the steps of the selected files of a listed folder, file by file: the one rule of what a
// run makes of a file, whether the file was just read by the run itself or earlier by a view.
// Selected holds as many as the folder's names; both outlive the planner.
class TStepPlanner {
 public:
  TStepPlanner(const TListedFolder& Folder, const std::vector<bool>& Selected);
  // The plan of Names[Index] selected alone.
  static TStepPlanner Alone(const TListedFolder& Folder, std::size_t Index);

  const TListedFolder& Folder() const { return folder_; }
  bool IsSelected(std::size_t Index) const {
    return alone_ ? Index == *alone_ : (*selected_)[Index];
  }
  // Whether Names[Index] is a selected file with a step of its own: a sidecar whose picture is
  // selected is in its picture's step.
  bool HasStep(std::size_t Index) const;
  // Whether Names[Index] is a selected file the run reads: a sidecar never is.
  bool IsRead(std::size_t Index) const { return IsSelected(Index) && folder_.IsRead(Index); }

  // The step of Names[Index] (HasStep): for a file that is read, as Reading found it, or stopped
  // by Error where its reading failed; a sidecar whose picture is not selected keeps its name.
  TStep Plan(std::size_t Index, const TReading& Reading, const TMode& Mode) const;
  TStep Stopped(std::size_t Index, std::exception_ptr Error) const;
  TStep LoneSidecar(std::size_t Index) const;
  // Plan, or Stopped where the reading failed; LoneSidecar for a file not read.
  TStep StepOf(std::size_t Index, const TReadResult& Result, const TMode& Mode) const;

 private:
  TStepPlanner(const TListedFolder& Folder, const std::vector<bool>* Selected,
               std::optional<std::size_t> Alone);
  // The selected sidecars of Picture, which follow its outcome.
  void AddSidecars(TStep& Picture) const;

  const TListedFolder& folder_;
  const std::vector<bool>* selected_;
  std::optional<std::size_t> alone_;
};

// The rename run over the selected files, one after the other in the list's order: each file's
// step planned at its turn (read then, or ahead of it with the same outcome) and applied at once.
// A selected sidecar is not read; it is renamed right after its picture, wherever it stands, and
// keeps its name where the picture is not renamed. A rename refused because a file of the new
// name exists, or because the old name is gone, is passed over; an error (the reading's, or a
// rename refused for another cause) stops the run at its file, with nothing after it renamed.
// AfterFile is told the index of each selected file at its turn, AfterStep (where given) each
// step as applied. Never throws for what stops the run: the record holds it, and the stopping
// step is the last one AfterStep gets.
TRunRecord RenameRun(const TListedFolder& Folder, const std::vector<bool>& Selected,
                     const TMode& Mode, const std::function<void(std::size_t Index)>& AfterFile,
                     const std::function<void(const TStep& Step)>& AfterStep = nullptr);

// What RenameRun would do, renaming nothing: every selected file's step, a picture's sidecars
// within it, a stopping error included and planned past. A new name is taken where an entry of
// the listed folder has it, or an earlier step's new name; an old name an earlier step renames
// away is free for a later one, as in the run.
std::vector<TStep> PlanRun(const TListedFolder& Folder, const std::vector<bool>& Selected,
                           const TMode& Mode);

// The steps PlanRun would give from readings a view made earlier: ReadingOf(Index) is the
// reading of a selected file that is read, or null where it is not read yet (it has no step yet,
// and the steps after it are judged without its new name).
std::vector<TStep> PlanFromReadings(
    const TStepPlanner& Planner, const TMode& Mode,
    const std::function<const TReadResult*(std::size_t Index)>& ReadingOf);

// The step PlanFromReadings gives Names[Index] selected alone, from its Result.
TStep PlanAlone(const TListedFolder& Folder, std::size_t Index, const TReadResult& Result,
                const TMode& Mode);

}  // namespace Rename
