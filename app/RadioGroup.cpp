// SPDX-License-Identifier: GPL-3.0-or-later
#include "RadioGroup.h"

#include <QButtonGroup>
#include <QRadioButton>
#include <algorithm>

namespace KalvoMainU {
namespace {

// Room between the frame and the buttons.
constexpr int MarginLeft = 8;
constexpr int MarginRight = 2;

}  // namespace

TRadioGroup::TRadioGroup(const QStringList& Items, int Columns, QWidget* Parent)
    : QGroupBox(Parent), FColumns(std::max(1, Columns)), FGroup(new QButtonGroup(this)) {
  for (int i = 0; i < Items.size(); ++i) {
    auto* button = new QRadioButton(Items[i], this);
    FGroup->addButton(button, i);
    FButtons.push_back(button);
  }
  ArrangeButtons();
}

int TRadioGroup::ItemIndex() const {
  return FGroup->checkedId();
}

void TRadioGroup::SetItemIndex(int Index) {
  if (Index >= 0 && Index < Count())
    FButtons[Index]->setChecked(true);
}

void TRadioGroup::resizeEvent(QResizeEvent* Event) {
  QGroupBox::resizeEvent(Event);
  ArrangeButtons();
}

void TRadioGroup::ArrangeButtons() {
  if (FButtons.empty())
    return;
  const int count = Count();
  const int rows = (count + FColumns - 1) / FColumns;
  const int columnWidth = std::max(0, (width() - MarginLeft - MarginRight) / FColumns);
  const QRect inner = contentsRect();
  const int rowHeight = std::max(0, inner.height() / rows);
  // Row by row, so that a further item starts a row of its own and the items before it keep
  // their places.
  for (int i = 0; i < count; ++i) {
    const int column = i % FColumns, row = i / FColumns;
    FButtons[i]->setGeometry(MarginLeft + column * columnWidth, inner.top() + row * rowHeight,
                             columnWidth, rowHeight);
  }
}

}  // namespace KalvoMainU
