// SPDX-License-Identifier: GPL-3.0-or-later
#include "RenameRun.h"

#include <cerrno>
#include <optional>
#include <stdexcept>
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
    for (TStep& sidecar : Step.Sidecars) {
      if (Step.Outcome != TOutcome::Rename) {
        sidecar.Outcome = TOutcome::PictureNotRenamed;
        sidecar.NewName = sidecar.OldName;
      } else if (!RenameOne(sidecar, nullptr)) {
        return false;
      }
    }
    return true;
  }

  TRunRecord TakeRecord() { return std::move(record_); }

  // The path of the Takeout JSON that holds the moment of Names[Index] where it is now: an earlier
  // step may have renamed it, with the picture whose own JSON it is or as a file of its own.
  std::optional<std::string> TakeoutJsonPathOf(const TStepPlanner& Planner,
                                               std::size_t Index) const {
    const std::optional<std::size_t> json = Planner.Sidecars().TakeoutJsonOf(Index);
    if (!json)
      return std::nullopt;
    const auto renamed = newNames_.find(*json);
    return renamed == newNames_.end() ? Planner.PathOf(*json) : folder_ + renamed->second;
  }

 private:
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

// Judges a plan's renames against the names in the folder, as the run would meet them.
void JudgeByNames(TStep& Step, std::unordered_set<std::string>& Present) {
  const auto judge = [&Present](TStep& s) {
    if (s.Outcome != TOutcome::Rename)
      return;
    if (Present.contains(s.NewName))
      s.Outcome = TOutcome::NameTaken;
    else if (Present.erase(s.OldName) == 0)
      s.Outcome = TOutcome::OldNameGone;
    else
      Present.insert(s.NewName);
    if (s.Outcome != TOutcome::Rename)
      s.NewName = s.OldName;
  };
  judge(Step);
  for (TStep& sidecar : Step.Sidecars) {
    if (Step.Outcome == TOutcome::Rename) {
      judge(sidecar);
    } else {
      sidecar.Outcome = TOutcome::PictureNotRenamed;
      sidecar.NewName = sidecar.OldName;
    }
  }
}

// The selected files' steps in the list's order, each planned at its turn with its file read
// then or ahead, and its Takeout JSON at TakeoutJsonPathOf's path: Visit gets each step with the
// facts of its file's reading, and ends the walk by answering false. AfterFile is told each
// selected index at its turn.
void WalkSteps(
    const TStepPlanner& Planner, const TMode& Mode,
    const std::function<std::optional<std::string>(std::size_t Index)>& TakeoutJsonPathOf,
    const std::function<bool(TStep&, const Platform::TFileFacts&)>& Visit,
    const std::function<void(std::size_t Index)>& AfterFile) {
  const TSelection& selection = Planner.Selection();
  std::vector<std::string> paths;
  std::vector<std::size_t> readIndex(selection.Names.size(), 0);
  for (std::size_t i = 0; i < selection.Names.size(); ++i)
    if (Planner.IsRead(i)) {
      readIndex[i] = paths.size();
      paths.push_back(Planner.PathOf(i));
    }
  // Goes with the walk however it ends: what is still in flight is cancelled, every descriptor
  // closed.
  Platform::TReadAhead ahead(std::move(paths), ReadAheadDepth, Platform::TReadAheadKind::Files,
                             ReadAheadHeadSize);
  for (std::size_t i = 0; i < selection.Names.size(); ++i) {
    if (!selection.Selected[i])
      continue;
    if (Planner.HasStep(i)) {
      TReadResult result;
      if (Planner.IsRead(i)) {
        try {
          result.Reading =
              ReadFileAt(Planner.PathOf(i), ahead.Take(readIndex[i]), TakeoutJsonPathOf(i));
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

std::string MessageOf(const std::exception_ptr& Error) {
  if (!Error)
    return {};
  try {
    std::rethrow_exception(Error);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "Unbekannter Fehler";
  }
}

TStepPlanner::TStepPlanner(const TSelection& Selection)
    : selection_(Selection),
      folder_(FolderWithSlash(Selection.Folder)),
      sidecars_(Selection.Names) {
  if (Selection.Selected.size() != Selection.Names.size())
    throw std::invalid_argument("TStepPlanner: Selected and Names differ in size");
}

std::optional<std::string> TStepPlanner::TakeoutJsonPathOf(std::size_t Index) const {
  if (const std::optional<std::size_t> json = sidecars_.TakeoutJsonOf(Index))
    return PathOf(*json);
  return std::nullopt;
}

bool TStepPlanner::HasStep(std::size_t Index) const {
  if (!selection_.Selected[Index])
    return false;
  const auto of = sidecars_.Of(Index);
  return !of || !selection_.Selected[of->Picture];
}

bool TStepPlanner::IsRead(std::size_t Index) const {
  return selection_.Selected[Index] && !sidecars_.IsSidecar(Index);
}

TStep TStepPlanner::Plan(std::size_t Index, const TReading& Reading, const TMode& Mode) const {
  TStep step;
  step.Index = Index;
  step.OldName = selection_.Names[Index];
  try {
    const TMoment moment = MomentOf(Reading, step.OldName, Mode);
    step.NewName = FormatNewName(moment.Numbers, NewNameSuffix(step.OldName));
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
  for (const std::size_t s : sidecars_.Following(Picture.Index)) {
    if (!selection_.Selected[s])
      continue;
    TStep sidecar;
    sidecar.Index = s;
    sidecar.OldName = selection_.Names[s];
    sidecar.Source = TDateSource::Sidecar;
    if (Picture.Outcome == TOutcome::Rename) {
      sidecar.NewName =
          SidecarNewName(sidecar.OldName, sidecars_.Of(s)->Convention, Picture.NewName);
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
  step.OldName = selection_.Names[Index];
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
  step.OldName = selection_.Names[Index];
  step.NewName = step.OldName;
  step.Source = TDateSource::Sidecar;
  step.Outcome = TOutcome::PictureNotRenamed;
  return step;
}

TRunRecord RenameRun(const TSelection& Selection, const TMode& Mode,
                     const std::function<void(std::size_t Index)>& AfterFile,
                     const std::function<void(const TStep& Step)>& AfterStep) {
  const TStepPlanner planner(Selection);
  TApplier applier(Selection.Folder);
  if (const auto* shift = std::get_if<TShiftTime>(&Mode); shift != nullptr && !shift->Seconds) {
    TRunRecord refused = applier.TakeRecord();
    refused.Stop = std::make_exception_ptr(ShiftTextError(shift->Text));
    return refused;
  }
  WalkSteps(
      planner, Mode,
      [&applier, &planner](std::size_t Index) { return applier.TakeoutJsonPathOf(planner, Index); },
      [&applier, &AfterStep](TStep& Step, const Platform::TFileFacts& Facts) {
        const bool goOn = applier.Apply(Step, Facts);
        if (AfterStep)
          AfterStep(Step);
        return goOn;
      },
      AfterFile);
  return applier.TakeRecord();
}

std::vector<TStep> PlanRun(const TSelection& Selection, const TMode& Mode,
                           std::unordered_set<std::string> Present) {
  const TStepPlanner planner(Selection);
  std::vector<TStep> steps;
  WalkSteps(
      planner, Mode, [&planner](std::size_t Index) { return planner.TakeoutJsonPathOf(Index); },
      [&steps, &Present](TStep& Step, const Platform::TFileFacts&) {
        JudgeByNames(Step, Present);
        steps.push_back(std::move(Step));
        return true;
      },
      [](std::size_t) {});
  return steps;
}

std::vector<TStep> PlanFromReadings(
    const TStepPlanner& Planner, const TMode& Mode,
    const std::function<const TReadResult*(std::size_t Index)>& ReadingOf,
    std::unordered_set<std::string> Present) {
  static const TReadResult NotRead;
  std::vector<TStep> steps;
  for (std::size_t i = 0; i < Planner.Selection().Names.size(); ++i) {
    if (!Planner.HasStep(i))
      continue;
    const TReadResult* result = Planner.IsRead(i) ? ReadingOf(i) : &NotRead;
    if (result == nullptr)
      continue;
    steps.push_back(Planner.StepOf(i, *result, Mode));
    JudgeByNames(steps.back(), Present);
  }
  return steps;
}

}  // namespace Rename
