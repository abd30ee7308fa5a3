// SPDX-License-Identifier: GPL-3.0-or-later
// Keeps controls at their designed distances to the edges they follow when the window is resized.
// Qt's layouts would re-flow the controls; this keeps the fixed design and only stretches or moves.
#pragma once

#include <QObject>
#include <QRect>
#include <QSize>
#include <vector>

class QWidget;

namespace KalvoMainU {

enum TAnchor : unsigned { akLeft = 1, akTop = 2, akRight = 4, akBottom = 8 };
using TAnchors = unsigned;

class TAnchorKeeper : public QObject {
 public:
  // DesignSize is the container's client size that the designed rectangles belong to.
  TAnchorKeeper(QWidget* Container, QSize DesignSize);

  // Places Control at Design (client coordinates of the container) and keeps it there.
  void Place(QWidget* Control, QRect Design, TAnchors Anchors);

  // Where a control designed at Design lands in a container of size Size.
  QRect Follow(QRect Design, TAnchors Anchors, QSize Size) const;

 protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override;

 private:
  struct TPlacement {
    QWidget* Control;
    QRect Design;
    TAnchors Anchors;
  };
  void Arrange();

  QWidget* FContainer;
  QSize FDesignSize;
  std::vector<TPlacement> FPlacements;
};

}  // namespace KalvoMainU
