// SPDX-License-Identifier: GPL-3.0-or-later
// Driving Kalvo's real window as a user does, for benchmarks and bench tools: show it, pick a
// folder in its folder dialog, select every row with Ctrl+A, press Start and Rückgängig.
#pragma once

#include <QString>
#include <QStringList>

#include "KalvoMainU.h"

namespace KalvoBench {

// Qt's offscreen platform, unless QT_QPA_PLATFORM names another (xcb under xvfb-run, say). Call
// before the application object is made.
void DefaultToOffscreen();

// Shows Form and waits until it is on the (offscreen) screen, so that its paints are real.
void ShowWindow(KalvoMainU::TFormMain& Form);

// Picks Folder in the folder dialog: the dialog is replaced by one that answers Folder at once.
void PickFolder(KalvoMainU::TFormMain& Form, const QString& Folder);

// Ctrl+A in the list.
void SelectAllRows(KalvoMainU::TFormMain& Form);

// A click on Start.
void PressStart(KalvoMainU::TFormMain& Form);

// A click on Rückgängig.
void PressUndo(KalvoMainU::TFormMain& Form);

// The captions of the list's rows, top to bottom.
QStringList ListedNames(const KalvoMainU::TFormMain& Form);

}  // namespace KalvoBench
