// SPDX-License-Identifier: GPL-3.0-or-later
// Finding a camera's shift from one picture: the picture beside the date its camera wrote, and the
// true date and time of that moment as the user reads it off a clock in the picture or another
// camera's picture of it.
#pragma once

#include <QCoreApplication>
#include <QDateTime>
#include <QDialog>
#include <QImage>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace KalvoMainU {

// A wall-clock time typed as "dd.MM.yyyy HH:mm:ss", the seconds optional (":00"); day, month and
// hour may have one digit. Blanks around it are allowed, nothing else: the text is judged as
// typed, never turned into another time.
struct TTypedTime {
  std::optional<QDateTime> Time;  // in UTC, which has no gaps of summer time
  QString Refusal;                // why there is none, in a few words
};
TTypedTime TypedTimeOf(const QString& Text);

class TShiftDialog : public QDialog {
  Q_DECLARE_TR_FUNCTIONS(KalvoMainU::TShiftDialog)

 public:
  // What the window knows of the picture. The dialog names nothing itself: NewNameOf gives the
  // rename core's new name of the picture shifted by some seconds.
  struct TPicture {
    QImage Image;  // null where the file holds none Qt decodes: its name is shown in its place
    QString Name;
    QString Camera;  // empty where the file names none
    QDateTime Recorded;
    std::function<QString(int64_t Seconds)> NewNameOf;
  };

  explicit TShiftDialog(TPicture Picture, QWidget* Parent = nullptr);

  QLabel* lbPicture;
  QLabel* lbName;
  QLabel* lbCamera;
  QLabel* lbRecorded;
  QLineEdit* edTrue;
  // The shift OK fills, or why the typed text is none.
  QLabel* lbShift;
  QLabel* lbNewName;
  QDialogButtonBox* Buttons;
  QPushButton* btOk;

  // The true time less the recorded one; nothing while the text is no time.
  std::optional<int64_t> ShiftSeconds() const;

 protected:
  // The whole field is selected as the dialog opens, so that typing replaces it.
  void showEvent(QShowEvent* Event) override;

 private:
  void edTrueChanged();
  // The picture as large as the screen leaves room for beside the rest of the dialog.
  void FitPicture();

  TPicture FPicture;
};

// Shows the dialog and answers whether it was accepted; tests answer in its place.
extern std::function<bool(TShiftDialog& Dialog)> RunShiftDialog;

}  // namespace KalvoMainU
