// SPDX-License-Identifier: GPL-3.0-or-later
// A one-line label that ends its text in "…" where the window is too narrow for it; its text
// and tooltip stay whole.
#pragma once

#include <QLabel>

namespace KalvoMainU {

class TElidedLabel : public QLabel {
 public:
  using QLabel::QLabel;

 protected:
  void paintEvent(QPaintEvent* Event) override;
};

}  // namespace KalvoMainU
