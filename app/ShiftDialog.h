// SPDX-License-Identifier: GPL-3.0-or-later
// Finding a camera's shift from one picture: the picture beside the date its camera wrote, and the
// true date and time of that moment as the user reads it off a clock in the picture or another
// camera's picture of it.
#pragma once

#include <QDateTime>
#include <QDialog>
#include <QImage>
#include <QString>
#include <cstdint>
#include <functional>

class QDateTimeEdit;
class QLabel;

namespace KalvoMainU {

class TShiftDialog : public QDialog {
 public:
  // Picture may be null: the dialog then shows Name in its place.
  TShiftDialog(const QImage& Picture, const QString& Name, const QDateTime& Recorded,
               QWidget* Parent = nullptr);

  QLabel* lbPicture;
  QLabel* lbRecorded;
  QDateTimeEdit* edTrue;

  // The true time less the recorded one.
  int64_t ShiftSeconds() const;

 private:
  QDateTime FRecorded;
};

// Shows the dialog and answers whether it was accepted; tests answer in its place.
extern std::function<bool(TShiftDialog& Dialog)> RunShiftDialog;

}  // namespace KalvoMainU
