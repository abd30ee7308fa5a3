// SPDX-License-Identifier: GPL-3.0-or-later
// The rename core's run over a few files of a folder, as tests of the rule call it: what stops
// the run is raised again, so a test sees its type and message.
#pragma once

#include <algorithm>
#include <cstddef>
#include <exception>
#include <filesystem>
#include <functional>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "ListedFolder.h"
#include "RenameRun.h"
#include "StepText.h"

namespace TestSupport {

// Folder as if a listing had found Names as its files, in this order; whatever else stands in
// it is one of its other entries.
inline Rename::TListedFolder ListedAs(const std::string& Folder, std::vector<std::string> Names) {
  std::vector<std::string> others;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(Folder, error))
    if (std::find(Names.begin(), Names.end(), entry.path().filename().string()) == Names.end())
      others.push_back(entry.path().filename().string());
  return Rename::TListedFolder(Folder, std::move(Names), std::move(others));
}

inline Rename::TMode ModeOf(const std::string& YearText) {
  return YearText.empty() ? Rename::TMode(Rename::TRebuildNames{})
                          : Rename::TMode(Rename::TReplaceYear{YearText});
}

// Answers how many files the run over the selected Names renamed.
inline int RunOver(
    const std::string& Folder, const std::vector<std::string>& Names,
    const std::vector<bool>& Selected, const std::string& YearText,
    const std::function<void(std::size_t Index)>& AfterFile = [](std::size_t) {}) {
  const Rename::TRunRecord record =
      Rename::RenameRun(ListedAs(Folder, Names), Selected, ModeOf(YearText), AfterFile);
  if (record.Stop)
    std::rethrow_exception(record.Stop);
  return static_cast<int>(record.Renames.size());
}

// Whether a run of Name alone renamed it.
inline bool RenameOne(const std::string& Folder, const std::string& Name,
                      const std::string& YearText) {
  return RunOver(Folder, {Name}, {true}, YearText) == 1;
}

// An error's technical text: the core's tests read what stops a step by its type and fields,
// while the user's words are the window's (tests/app).
inline std::string WhatOf(const std::exception_ptr& Error) {
  try {
    std::rethrow_exception(Error);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
  }
  return "unknown";
}

// Step's line as the command line prints it, a stop with its technical text.
inline std::string StepLine(const Rename::TStep& Step) {
  return Rename::StepLine(Step, WhatOf);
}

// The lines of Steps and their sidecars, in the list's order, as the command line prints them.
inline std::vector<std::string> StepLines(const std::vector<Rename::TStep>& Steps) {
  std::vector<std::string> lines;
  for (const Rename::TStep* step : Rename::StepsInListOrder(Steps))
    lines.push_back(StepLine(*step));
  return lines;
}

}  // namespace TestSupport
