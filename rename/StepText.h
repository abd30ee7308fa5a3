// SPDX-License-Identifier: GPL-3.0-or-later
// A run's steps as lines of text for scripts: one line per selected file in the list's order,
// tab-separated: old name, new name, where the date came from, what happens.
#pragma once

#include <exception>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "RenameRun.h"

namespace Rename {

// "inside", "xmp", "iptc", "takeout", "name", "file-time", "sidecar"; "-" where the reading
// failed first.
std::string_view SourceWord(TDateSource Source);

// The message of the error that stops a run at a step, as the user reads it (UTF-8): the words
// after "stop: ", which the caller phrases in the user's language.
using TStopMessage = std::function<std::string(const std::exception_ptr& Error)>;

// "rename", "keep: REASON", or "stop: " and StopMessage's message.
std::string OutcomeText(const TStep& Step, const TStopMessage& StopMessage);

// Name with a tab, a newline and a backslash written as \t, \n and \\, so that a line stays one
// line of four fields.
std::string EscapedName(std::string_view Name);

// The steps and their sidecars' steps, each once, in the list's order.
std::vector<const TStep*> StepsInListOrder(const std::vector<TStep>& Steps);

// One line, with its newline.
std::string StepLine(const TStep& Step, const TStopMessage& StopMessage);

}  // namespace Rename
