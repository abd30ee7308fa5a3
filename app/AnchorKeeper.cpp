// SPDX-License-Identifier: GPL-3.0-or-later
#include "AnchorKeeper.h"

#include <QEvent>
#include <QWidget>
#include <algorithm>

namespace KalvoMainU {

// Each placed control is kept with its designed rectangle, and a resize of the container computes
// the geometries afresh from those, so clamping at a small size leaves no trace once the container
// grows again. Place positions a control at once; later resizes reach Arrange through the event
// filter installed here.
TAnchorKeeper::TAnchorKeeper(QWidget* Container, QSize DesignSize)
    : QObject(Container), FContainer(Container), FDesignSize(DesignSize) {
  Container->installEventFilter(this);
}

void TAnchorKeeper::Place(QWidget* Control, QRect Design, TAnchors Anchors) {
  FPlacements.push_back({Control, Design, Anchors});
  Control->setGeometry(Follow(Design, Anchors, FContainer->size()));
}

QRect TAnchorKeeper::Follow(QRect Design, TAnchors Anchors, QSize Size) const {
  // Designed 400 wide and now 500, dx is 100: left and right together widen by 100, right alone
  // moves by 100.
  const int dx = Size.width() - FDesignSize.width();
  const int dy = Size.height() - FDesignSize.height();
  QRect r = Design;
  if ((Anchors & akRight) != 0) {
    if ((Anchors & akLeft) != 0)
      r.setWidth(std::max(0, Design.width() + dx));
    else
      r.moveLeft(Design.left() + dx);
  }
  if ((Anchors & akBottom) != 0) {
    if ((Anchors & akTop) != 0)
      r.setHeight(std::max(0, Design.height() + dy));
    else
      r.moveTop(Design.top() + dy);
  }
  return r;
}

bool TAnchorKeeper::eventFilter(QObject* Watched, QEvent* Event) {
  if (Watched == FContainer && Event->type() == QEvent::Resize)
    Arrange();
  // False lets the container still handle its own resize.
  return false;
}

void TAnchorKeeper::Arrange() {
  for (const TPlacement& p : FPlacements)
    p.Control->setGeometry(Follow(p.Design, p.Anchors, FContainer->size()));
}

}  // namespace KalvoMainU
