// SPDX-License-Identifier: GPL-3.0-or-later
// A frame of radio buttons laid out row by row in columns that share the frame's width; one item
// chosen.
#pragma once

#include <QGroupBox>
#include <QStringList>
#include <vector>

class QButtonGroup;
class QRadioButton;

namespace KalvoMainU {

class TRadioGroup : public QGroupBox {
 public:
  TRadioGroup(const QStringList& Items, int Columns, QWidget* Parent = nullptr);

  // The chosen item's index, -1 when none is chosen.
  int ItemIndex() const;
  void SetItemIndex(int Index);
  QRadioButton* Button(int Index) const { return FButtons.at(Index); }
  int Count() const { return int(FButtons.size()); }

 protected:
  void resizeEvent(QResizeEvent* Event) override;

 private:
  void ArrangeButtons();

  int FColumns;
  QButtonGroup* FGroup;
  std::vector<QRadioButton*> FButtons;
};

}  // namespace KalvoMainU
