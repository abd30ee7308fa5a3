// SPDX-License-Identifier: GPL-3.0-or-later
// The run's messages as the user reads them, in the window's language: the errors that the lower
// layers raise with what they are about, and what an undo passed over. The window and the command
// line both phrase them here.
#pragma once

#include <QString>
#include <cstddef>
#include <exception>
#include <vector>

#include "FolderSearch.h"
#include "UndoRun.h"

namespace KalvoMainU {

// A message as the window shows it: a full stop appended when its last character sorts after "."
// ("…prüfung" gets one, "…!" not).
QString MessageWithFullStop(const QString& Message);

// What Error is about, in words ("Datei X kann nicht gelesen werden: REASON"); empty without one.
// The system's reason is the C library's text, in the language of its locale.
QString ErrorText(const std::exception_ptr& Error);

// ErrorText with its full stop: as the message box, the preview and the command line show it.
QString ShownMessage(const std::exception_ptr& Error);

// "der alte Name ist vergeben" and the like, as the message lists them.
QString PassReasonText(Rename::TPassReason Reason);

// The message that lists the files passed over: "Nicht zurückbenannt:", then a line
// "NEW → OLD: REASON" for each of the first MessageLines, then how many more; empty without any.
inline constexpr std::size_t MessageLines = 20;
QString PassedOverMessage(const std::vector<Rename::TPassedOver>& PassedOver);

// A folder below the chosen one that a listing could not read: "Ordner PATH kann nicht gelesen
// werden: REASON", as the command line says it.
QString UnreadFolderText(const Platform::TFolderTree::TUnread& Unread);

// The box after a listing that could not read folders below: a line "PATH: REASON" for each of
// the first MessageLines below its heading, then how many more; empty without any.
QString UnreadFoldersMessage(const std::vector<Platform::TFolderTree::TUnread>& Unread);

}  // namespace KalvoMainU
