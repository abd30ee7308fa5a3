// SPDX-License-Identifier: GPL-3.0-or-later
// The application's default exception handler. Qt cannot carry an exception through its own
// frames, so every event handler runs inside Guarded, which shows what leaves it and goes on.
#pragma once

#include <QString>
#include <exception>
#include <functional>

namespace KalvoMainU {

// Shows one error message with its caption; replaceable so tests see the text without a real box.
using TErrorBox = std::function<void(const QString& Caption, const QString& Text)>;
extern TErrorBox ErrorBox;

// The box's default: critical icon, one OK button, modal to the active window.
void ShowCriticalBox(const QString& Caption, const QString& Text);

// Shows a message that is no error (what an undo passed over) with its caption; replaceable as
// ErrorBox is.
using TInfoBox = std::function<void(const QString& Caption, const QString& Text)>;
extern TInfoBox InfoBox;

// The box's default: information icon, one OK button, modal to the active window.
void ShowInformationBox(const QString& Caption, const QString& Text);

// Shows Error's message through ErrorBox, captioned with the application's title.
void ShowException(const std::exception_ptr& Error);

// Runs an event handler; whatever it throws is shown and the program goes on.
template <class THandler>
void Guarded(THandler&& Handler) noexcept {
  try {
    Handler();
  } catch (...) {
    ShowException(std::current_exception());
  }
}

}  // namespace KalvoMainU
