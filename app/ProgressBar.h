// SPDX-License-Identifier: GPL-3.0-or-later
// A progress bar that advances by a fixed step, as a run steps it once per file.
#pragma once

#include <QProgressBar>
#include <algorithm>

namespace KalvoMainU {

class TProgressBar : public QProgressBar {
 public:
  using QProgressBar::QProgressBar;

  int Step = 1;

  // Stays at the maximum rather than starting over, so a finished run shows a full bar.
  // setValue paints at once, without the event loop, but only when the drawn bar changes: a
  // paint per file would cost a run more than its renames.
  void StepIt() { setValue(std::min(maximum(), value() + Step)); }

  // The bar shows no text, yet setValue asks for it at every step to decide on a repaint:
  // formatting a percentage nobody sees cost a run more than a tenth of its reading and renaming.
  QString text() const override { return isTextVisible() ? QProgressBar::text() : QString(); }
};

}  // namespace KalvoMainU
