// SPDX-License-Identifier: GPL-3.0-or-later
#include "FormScale.h"

#include <QFont>
#include <QFontMetrics>
#include <algorithm>

namespace KalvoMainU {

// Scale factors come from the running font's metrics divided by the design's, raised to at least
// 1; lengths are multiplied by them and rounded to whole pixels.
TFormScale::TFormScale(double Horizontal, double Vertical)
    : FHorizontal(std::max(1.0, Horizontal)), FVertical(std::max(1.0, Vertical)) {}

TFormScale TFormScale::ForFont(const QFont& Font) {
  const QFontMetrics metrics(Font);
  return TFormScale(double(metrics.averageCharWidth()) / DesignCharWidth,
                    double(metrics.height()) / DesignTextHeight);
}

int TFormScale::X(int Design) const {
  return qRound(Design * FHorizontal);
}

int TFormScale::Y(int Design) const {
  return qRound(Design * FVertical);
}

QSize TFormScale::Size(QSize Design) const {
  return QSize(X(Design.width()), Y(Design.height()));
}

QRect TFormScale::Rect(QRect Design) const {
  // At factor 1.5, left 3 and width 3 give edges 5 and 9, so width 4; scaling the width alone
  // would give 5 and overlap a neighbour starting at 9.
  const int left = X(Design.left()), top = Y(Design.top());
  return QRect(left, top, X(Design.left() + Design.width()) - left,
               Y(Design.top() + Design.height()) - top);
}

}  // namespace KalvoMainU
