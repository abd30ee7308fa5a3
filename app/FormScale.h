// SPDX-License-Identifier: GPL-3.0-or-later
// The window was designed for a font with an average character width of 5 pixels and a text
// height of 13. At a larger running font the designed geometry grows with it: horizontally by the
// width ratio, vertically by the height ratio, never below the design.
#pragma once

#include <QRect>
#include <QSize>

class QFont;

namespace KalvoMainU {

class TFormScale {
 public:
  static constexpr int DesignCharWidth = 5;
  static constexpr int DesignTextHeight = 13;

  TFormScale() = default;
  TFormScale(double Horizontal, double Vertical);
  static TFormScale ForFont(const QFont& Font);

  double Horizontal() const { return FHorizontal; }
  double Vertical() const { return FVertical; }

  int X(int Design) const;
  int Y(int Design) const;
  QSize Size(QSize Design) const;
  // Both edges are scaled, so controls that touched in the design still touch.
  QRect Rect(QRect Design) const;

 private:
  double FHorizontal = 1;
  double FVertical = 1;
};

}  // namespace KalvoMainU
