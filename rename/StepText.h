// SPDX-License-Identifier: GPL-3.0-or-later
// A run's steps as lines of text for scripts: one line per selected file in the list's order,
// tab-separated: old name, new name, where the date came from, what happens.
#pragma once

#include <QString>
#include <string>
#include <string_view>
#include <vector>

#include "RenameRun.h"

namespace Rename {

// "inside", "xmp", "iptc", "takeout", "name", "file-time", "sidecar"; "-" where the reading
// failed first.
std::string_view SourceWord(TDateSource Source);

// "rename", "keep: REASON", or "stop: MESSAGE" with the message the window would show.
std::string OutcomeText(const TStep& Step);

// Name with a tab, a newline and a backslash written as \t, \n and \\, so that a line stays one
// line of four fields.
std::string EscapedName(std::string_view Name);

// The steps and their sidecars' steps, each once, in the list's order.
std::vector<const TStep*> StepsInListOrder(const std::vector<TStep>& Steps);

// A message as the window shows it: a full stop appended when its last character sorts after "."
// ("…prüfung" gets one, "…!" not).
QString MessageWithFullStop(const QString& Message);

// An error's message as the window shows it.
QString ShownMessage(const std::exception_ptr& Error);

// One line, with its newline.
std::string StepLine(const TStep& Step);

}  // namespace Rename
