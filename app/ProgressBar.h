// A progress bar that advances by a fixed step, as a run steps it once per file.
#pragma once

#include <QProgressBar>
#include <algorithm>

namespace KalvoMainU {

class TProgressBar : public QProgressBar {
 public:
  using QProgressBar::QProgressBar;

  int Step = 1;

  // Stays at the maximum rather than starting over, so a finished run shows a full bar. Paints at
  // once: a run steps it without returning to the event loop.
  void StepIt() {
    setValue(std::min(maximum(), value() + Step));
    repaint();
  }
};

}  // namespace KalvoMainU
