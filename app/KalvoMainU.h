// SPDX-License-Identifier: GPL-3.0-or-later
// The program's one window: pick a folder, choose the mode, select files, press Start.
#pragma once

#include <QByteArray>
#include <QDate>
#include <QSize>
#include <QString>
#include <QWidget>
#include <functional>
#include <vector>

#include "RenameRun.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace KalvoMainU {

class TAnchorKeeper;
class TDirectoryEdit;
class TListView;
class TProgressBar;
class TRadioGroup;

// Today's local date; tests fix it.
extern std::function<QDate()> Today;

class TFormMain : public QWidget {
 public:
  // The client area the controls are designed for, at the design font. The window opens at it,
  // scaled to the running font, and never gets smaller unless the screen is.
  static constexpr int DesignWidth = 430;
  static constexpr int DesignHeight = 461;

  explicit TFormMain(QWidget* Parent = nullptr);

  TDirectoryEdit* DirectoryEdit;
  TListView* ListView;
  QLabel* Label1;
  QPushButton* btStart;
  QLabel* Label2;
  QLabel* Label3;
  QLabel* Label4;
  TRadioGroup* RadioGroup;
  QLineEdit* edJahr;
  TProgressBar* ProgressBar;
  QPushButton* btUndo;

  void DirectoryEditAfterDialog(QString& Name, bool& Action);
  void btStartClick();
  // Takes back the latest run not yet taken back.
  void btUndoClick();
  void FormCreate();

  // The folder the list shows and a run renames in.
  const QString& Folder() const { return FFolder; }

 protected:
  // Enter that no control takes for itself presses Start, the default button.
  void keyPressEvent(QKeyEvent* Event) override;
  // The first showing fits the window into the screen's free area and centres it there.
  void showEvent(QShowEvent* Event) override;

 private:
  void PlaceOnScreen();
  // The client size at the running font, before any fit to the screen.
  QSize FScaledSize;
  bool FPlacedOnScreen = false;

  void ListFolder(const QString& Folder);

  QString FFolder;
  TAnchorKeeper* FAnchors;

  // The runs in FFolder that renamed files and are not yet taken back, the latest last; in memory
  // only, as Kalvo writes nothing of its own.
  std::vector<Rename::TRunRecord> FRuns;
  void KeepForUndo(const Rename::TRunRecord& Record);
};

extern TFormMain* FormMain;

}  // namespace KalvoMainU
