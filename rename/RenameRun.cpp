// SPDX-License-Identifier: GPL-3.0-or-later
#include "RenameRun.h"

#include <cerrno>
#include <deque>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "Errors.h"
#include "FileRename.h"
#include "NewNameRule.h"
#include "ReadAhead.h"
#include "TimeShift.h"

namespace Rename {
namespace {

// The outcome of a rename the system answered with Error: a file of the new name, or an old name
// gone meanwhile, leaves nothing to rename and the run goes on; any other refusal stops it.
TOutcome OutcomeOfRename(int Error) {
  switch (Error) {
    case 0:
      return TOutcome::Rename;
    case EEXIST:
      return TOutcome::NameTaken;
    case ENOENT:
      return TOutcome::OldNameGone;
    default:
      return TOutcome::Stops;
  }
}

// Applies steps to the folder, renaming through one renamer, and keeps the record.
class TApplier {
 public:
  explicit TApplier(const std::string& Folder) : folder_(FolderWithSlash(Folder)) {
    record_.Folder = Folder;
  }

  // Renames Step's file and then its sidecars; false where an error stops the run there.
  bool Apply(TStep& Step, const Platform::TFileFacts& Facts) {
    if (Step.Outcome == TOutcome::Stops) {
      record_.Stop = Step.Error;
      return false;
    }
    if (Step.Outcome == TOutcome::Rename && !RenameOne(Step, &Facts))
      return false;
    CountIfKept(Step);
    for (TStep& sidecar : Step.Sidecars) {
      if (Step.Outcome != TOutcome::Rename) {
        sidecar.Outcome = TOutcome::PictureNotRenamed;
        sidecar.NewName = sidecar.OldName;
      } else if (!RenameOne(sidecar, nullptr)) {
        return false;
      }
      CountIfKept(sidecar);
    }
    return true;
  }

  TRunRecord TakeRecord() { return std::move(record_); }

  // The path of the Takeout JSON that holds the moment of Names[Index] where it is now: an earlier
  // step may have renamed it, with the picture whose own JSON it is or as a file of its own.
  std::optional<std::string> TakeoutJsonPathOf(const TListedFolder& Folder,
                                               std::size_t Index) const {
    const std::optional<std::size_t> json = Folder.Sidecars().TakeoutJsonOf(Index);
    if (!json)
      return std::nullopt;
    const auto renamed = newNames_.find(*json);
    return renamed == newNames_.end() ? Folder.PathOf(*json) : folder_ + renamed->second;
  }

 private:
  void CountIfKept(const TStep& Step) {
    if (Step.Outcome != TOutcome::Rename)
      ++record_.Kept;
  }

  // Facts are the file's as its reading looked it up; a sidecar is not read, so its identity is
  // looked up after its rename.
  bool RenameOne(TStep& Step, const Platform::TFileFacts* Facts) {
    const std::string oldPath = folder_ + Step.OldName;
    const std::string newPath = folder_ + Step.NewName;
    const int error = renamer_.Rename(oldPath, newPath);
    Step.Outcome = OutcomeOfRename(error);
    if (Step.Outcome == TOutcome::Stops) {
      Step.Error = std::make_exception_ptr(Platform::FileRenameError(oldPath, error));
      record_.Stop = Step.Error;
      return false;
    }
    if (Step.Outcome == TOutcome::Rename) {
      const Platform::TFileIdentity identity =
          Facts != nullptr ? Facts->Identity : Platform::FindFile(newPath).Identity;
      record_.Renames.push_back({Step.OldName, Step.NewName, identity, renamer_.Linked()});
      newNames_.emplace(Step.Index, Step.NewName);
    } else {
      Step.NewName = Step.OldName;
    }
    return true;
  }

  std::string folder_;
  Platform::TRenamer renamer_;
  TRunRecord record_;
  std::unordered_map<std::size_t, std::string> newNames_;  // of the files renamed, by index
};

// The names of a listed folder as a plan's renames so far leave them: a name an earlier step
// renamed a file to is that step's, one it renamed a file away from is free.
class TNamesInPlan {
 public:
  explicit TNamesInPlan(const TListedFolder& Folder) : folder_(Folder) {}

  // Room for the renames of Steps steps, for a plan of many.
  void Reserve(std::size_t Steps) { changed_.reserve(2 * Steps); }

  // Judges Step's rename, and those of its sidecars, as the run would meet them.
  void Judge(TStep& Step) {
    JudgeOne(Step);
    for (TStep& sidecar : Step.Sidecars) {
      if (Step.Outcome == TOutcome::Rename) {
        JudgeOne(sidecar);
      } else {
        sidecar.Outcome = TOutcome::PictureNotRenamed;
        sidecar.NewName = sidecar.OldName;
      }
    }
  }

 private:
  // Where a step of the plan changed a name: the index of the file renamed to it, or Away where
  // a file was renamed away from it.
  static constexpr std::size_t Away = static_cast<std::size_t>(-1);

  void JudgeOne(TStep& Step) {
    if (Step.Outcome != TOutcome::Rename)
      return;
    if (const auto changed = changed_.find(Step.NewName); changed != changed_.end()) {
      if (changed->second != Away)
        Keep(Step, TOutcome::NameTaken, TTakenBy::EarlierStep, folder_.Names()[changed->second]);
    } else if (const TEntryOf entry = folder_.EntryOf(Step.NewName); entry != TEntryOf::None) {
      Keep(Step, TOutcome::NameTaken, entry == TEntryOf::File ? TTakenBy::File : TTakenBy::Other,
           {});
    }
    if (Step.Outcome != TOutcome::Rename)
      return;
    const auto old = changed_.find(Step.OldName);
    if (old != changed_.end() ? old->second == Away
                              : folder_.EntryOf(Step.OldName) == TEntryOf::None) {
      Keep(Step, TOutcome::OldNameGone, TTakenBy::Nobody, {});
      return;
    }
    // The keys are views: an old name into the folder's names, a new one into newNames_.
    changed_.insert_or_assign(std::string_view(folder_.Names()[Step.Index]), Away);
    changed_.insert_or_assign(std::string_view(newNames_.emplace_back(Step.NewName)), Step.Index);
  }

  static void Keep(TStep& Step, TOutcome Outcome, TTakenBy By, std::string ByName) {
    Step.Outcome = Outcome;
    if (Outcome == TOutcome::NameTaken)
      Step.TakenName = std::move(Step.NewName);
    Step.NewName = Step.OldName;
    Step.TakenBy = By;
    Step.TakenByName = std::move(ByName);
  }

  const TListedFolder& folder_;
  std::unordered_map<std::string_view, std::size_t> changed_;
  std::deque<std::string> newNames_;  // never moves its strings
};

// The selected files' steps in the list's order, each planned at its turn with its file read
// then or ahead, and its Takeout JSON at TakeoutJsonPathOf's path: Visit gets each step with the
// facts of its file's reading, and ends the walk by answering false. AfterFile is told each
// selected index at its turn.
void WalkSteps(
    const TStepPlanner& Planner, const TMode& Mode,
    const std::function<std::optional<std::string>(std::size_t Index)>& TakeoutJsonPathOf,
    const std::function<bool(TStep&, const Platform::TFileFacts&)>& Visit,
    const std::function<void(std::size_t Index)>& AfterFile) {
  const TListedFolder& folder = Planner.Folder();
  std::vector<std::string> paths;
  std::vector<std::size_t> readIndex(folder.Size(), 0);
  for (std::size_t i = 0; i < folder.Size(); ++i)
    if (Planner.IsRead(i)) {
      readIndex[i] = paths.size();
      paths.push_back(folder.PathOf(i));
    }
  // Goes with the walk however it ends: what is still in flight is cancelled, every descriptor
  // closed.
  Platform::TReadAhead ahead(std::move(paths), ReadAheadDepth, Platform::TReadAheadKind::Files,
                             ReadAheadHeadSize);
  for (std::size_t i = 0; i < folder.Size(); ++i) {
    if (!Planner.IsSelected(i))
      continue;
    if (Planner.HasStep(i)) {
      TReadResult result;
      if (Planner.IsRead(i)) {
        try {
          result.Reading =
              ReadFileAt(folder.PathOf(i), ahead.Take(readIndex[i]), TakeoutJsonPathOf(i));
        } catch (const Platform::FileReadError&) {
          result.Error = std::current_exception();
        }
      }
      TStep step = Planner.StepOf(i, result, Mode);
      if (!Visit(step, result.Reading.Facts))
        return;
    }
    AfterFile(i);
  }
}

}  // namespace

unsigned ReadAheadDepth = Platform::TReadAhead::DefaultDepth;

std::string FolderWithSlash(const std::string& Folder) {
  std::string folder = Folder;
  if (!folder.empty() && folder.back() != '/')
    folder += '/';
  return folder;
}

TStepPlanner::TStepPlanner(const TListedFolder& Folder, const std::vector<bool>& Selected)
    : TStepPlanner(Folder, &Selected, std::nullopt) {
  if (Selected.size() != Folder.Size())
    throw std::invalid_argument("TStepPlanner: Selected and the names differ in size");
}

TStepPlanner::TStepPlanner(const TListedFolder& Folder, const std::vector<bool>* Selected,
                           std::optional<std::size_t> Alone)
    : folder_(Folder), selected_(Selected), alone_(Alone) {}

TStepPlanner TStepPlanner::Alone(const TListedFolder& Folder, std::size_t Index) {
  return TStepPlanner(Folder, nullptr, Index);
}

bool TStepPlanner::HasStep(std::size_t Index) const {
  if (!IsSelected(Index))
    return false;
  const auto of = folder_.Sidecars().Of(Index);
  return !of || of->Picture == NoPicture || !IsSelected(of->Picture);
}

TStep TStepPlanner::Plan(std::size_t Index, const TReading& Reading, const TMode& Mode) const {
  TStep step;
  step.Index = Index;
  step.OldName = folder_.Names()[Index];
  // A file is renamed in its own folder, by its own name: a folder's name holds no date of it.
  const std::string_view fileName = FileNameOf(step.OldName);
  try {
    const TMoment moment = MomentOf(Reading, fileName, Mode);
    step.NewName = std::string(FolderPartOf(step.OldName)) +
                   FormatNewName(moment.Numbers, NewNameSuffix(fileName));
    step.Source = moment.Source;
    step.Unshifted = moment.Unshifted;
  } catch (const Platform::KalvoError&) {
    TStep stopped = Stopped(Index, std::current_exception());
    // Without a date inside, only the file time can fail.
    stopped.Source = Reading.DateInside ? TDateSource::Inside : TDateSource::FileTime;
    return stopped;
  }
  if (step.NewName == step.OldName)
    step.Outcome = TOutcome::AlreadyNamed;
  AddSidecars(step);
  return step;
}

void TStepPlanner::AddSidecars(TStep& Picture) const {
  const TSidecars& sidecars = folder_.Sidecars();
  for (const std::size_t s : sidecars.Following(Picture.Index)) {
    if (!IsSelected(s))
      continue;
    TStep sidecar;
    sidecar.Index = s;
    sidecar.OldName = folder_.Names()[s];
    sidecar.Source = TDateSource::Sidecar;
    if (Picture.Outcome == TOutcome::Rename) {
      sidecar.NewName =
          SidecarNewName(sidecar.OldName, sidecars.Of(s)->Convention, Picture.NewName);
    } else {
      sidecar.Outcome = TOutcome::PictureNotRenamed;
      sidecar.NewName = sidecar.OldName;
    }
    Picture.Sidecars.push_back(std::move(sidecar));
  }
}

TStep TStepPlanner::Stopped(std::size_t Index, std::exception_ptr Error) const {
  TStep step;
  step.Index = Index;
  step.OldName = folder_.Names()[Index];
  step.NewName = step.OldName;
  step.Source = TDateSource::Unknown;
  step.Outcome = TOutcome::Stops;
  step.Error = std::move(Error);
  AddSidecars(step);
  return step;
}

TStep TStepPlanner::StepOf(std::size_t Index, const TReadResult& Result, const TMode& Mode) const {
  if (!IsRead(Index))
    return LoneSidecar(Index);
  if (Result.Error)
    return Stopped(Index, Result.Error);
  return Plan(Index, Result.Reading, Mode);
}

TStep TStepPlanner::LoneSidecar(std::size_t Index) const {
  TStep step;
  step.Index = Index;
  step.OldName = folder_.Names()[Index];
  step.NewName = step.OldName;
  step.Source = TDateSource::Sidecar;
  step.Outcome = TOutcome::PictureNotRenamed;
  return step;
}

TRunRecord RenameRun(const TListedFolder& Folder, const std::vector<bool>& Selected,
                     const TMode& Mode, const std::function<void(std::size_t Index)>& AfterFile,
                     const std::function<void(const TStep& Step)>& AfterStep) {
  const TStepPlanner planner(Folder, Selected);
  TApplier applier(Folder.Folder());
  WalkSteps(
      planner, Mode,
      [&applier, &Folder](std::size_t Index) { return applier.TakeoutJsonPathOf(Folder, Index); },
      [&applier, &AfterStep](TStep& Step, const Platform::TFileFacts& Facts) {
        const bool goOn = applier.Apply(Step, Facts);
        if (AfterStep)
          AfterStep(Step);
        return goOn;
      },
      AfterFile);
  return applier.TakeRecord();
}

std::vector<TStep> PlanRun(const TListedFolder& Folder, const std::vector<bool>& Selected,
                           const TMode& Mode) {
  const TStepPlanner planner(Folder, Selected);
  TNamesInPlan names(Folder);
  names.Reserve(Folder.Size());
  std::vector<TStep> steps;
  WalkSteps(
      planner, Mode, [&Folder](std::size_t Index) { return Folder.TakeoutJsonPathOf(Index); },
      [&steps, &names](TStep& Step, const Platform::TFileFacts&) {
        names.Judge(Step);
        steps.push_back(std::move(Step));
        return true;
      },
      [](std::size_t) {});
  return steps;
}

std::vector<TStep> PlanFromReadings(
    const TStepPlanner& Planner, const TMode& Mode,
    const std::function<const TReadResult*(std::size_t Index)>& ReadingOf) {
  static const TReadResult NotRead;
  TNamesInPlan names(Planner.Folder());
  names.Reserve(Planner.Folder().Size());
  std::vector<TStep> steps;
  for (std::size_t i = 0; i < Planner.Folder().Size(); ++i) {
    if (!Planner.HasStep(i))
      continue;
    const TReadResult* result = Planner.IsRead(i) ? ReadingOf(i) : &NotRead;
    if (result == nullptr)
      continue;
    steps.push_back(Planner.StepOf(i, *result, Mode));
    names.Judge(steps.back());
  }
  return steps;
}

TStep PlanAlone(const TListedFolder& Folder, std::size_t Index, const TReadResult& Result,
                const TMode& Mode) {
  TStep step = TStepPlanner::Alone(Folder, Index).StepOf(Index, Result, Mode);
  TNamesInPlan(Folder).Judge(step);
  return step;
}

}  // namespace Rename
