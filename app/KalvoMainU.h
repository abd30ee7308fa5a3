// SPDX-License-Identifier: GPL-3.0-or-later
// The program's one window: pick a folder, choose the mode, select files, press Start.
#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QPoint>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "ElidedLabel.h"
#include "FolderSearch.h"
#include "ListedFolder.h"
#include "RenameRun.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

namespace KalvoMainU {

class TAnchorKeeper;
class TDirectoryEdit;
class TListView;
class TPreviewFill;
class TProgressBar;
class TRadioGroup;

// Today's local date; tests fix it.
extern std::function<QDate()> Today;

class TFormMain : public QWidget {
  Q_DECLARE_TR_FUNCTIONS(KalvoMainU::TFormMain)

 public:
  // The client area the controls are designed for, at the design font. The window opens at it,
  // scaled to the running font, and never gets smaller unless the screen is.
  static constexpr int DesignWidth = 430;
  static constexpr int DesignHeight = 461;
  // It opens wider by the preview's columns, which the list takes.
  static int OpenWidth();

  explicit TFormMain(QWidget* Parent = nullptr);

  TDirectoryEdit* DirectoryEdit;
  // "Unterordner einbeziehen": the list holds the files of the folders below too.
  QCheckBox* cbUnterordner;
  TListView* ListView;
  QLabel* Label1;
  QPushButton* btStart;
  QLabel* Label2;
  QLabel* Label3;
  QLabel* Label4;
  TRadioGroup* RadioGroup;
  QLineEdit* edJahr;
  QLineEdit* edVerschiebung;
  TProgressBar* ProgressBar;
  // By Start: how many of the selected files a run would rename, or what the last run did.
  TElidedLabel* lbPreview;
  QPushButton* btUndo;

  void DirectoryEditAfterDialog(QString& Name, bool& Action);
  // The box ticked or cleared: the folder is listed anew, with or without the folders below.
  void cbUnterordnerClick();
  void btStartClick();
  // Takes back the latest run not yet taken back.
  void btUndoClick();
  void FormCreate();

  // The folder the list shows and a run renames in.
  const QString& Folder() const { return FFolder; }

  // Whether the preview has read every file it reads.
  bool PreviewComplete() const;
  // The plan the preview shows: the steps of the selected rows read so far.
  std::vector<Rename::TStep> PreviewSteps() const;

  // The camera that took the file of Row, as the preview read it, or read now where it has not
  // yet; empty where the file names none.
  QString CameraOf(int Row) const;
  // "Alle Bilder dieser Kamera auswählen": selects every row whose file names Camera, and the
  // sidecars that follow them, reading first the rows not read yet.
  void SelectCamera(const QString& Camera);

  // The date inside the file of Row, read now; nothing where it holds none the calendar has.
  std::optional<QDateTime> RecordedTimeOf(int Row) const;
  // "Richtige Zeit eingeben…": the dialog shows the picture of Row beside its date; the true
  // time typed there chooses the third mode, its field filled with the difference.
  void EnterTrueTime(int Row);

 protected:
  // Enter that no control takes for itself presses Start, the default button.
  void keyPressEvent(QKeyEvent* Event) override;
  // The first showing fits the window into the screen's free area and centres it there.
  void showEvent(QShowEvent* Event) override;
  // Where the window manager frames the window only once it is shown (X11), the frame it chose is
  // fitted in as well, when the window is first exposed or moved with it.
  void moveEvent(QMoveEvent* Event) override;
  bool eventFilter(QObject* Watched, QEvent* Event) override;

 private:
  void PlaceOnScreen();
  void FitFrameIntoScreen();
  bool FFrameFitted = false;
  // The client size at the running font, before any fit to the screen: the design's, and the
  // one it opens at.
  QSize FScaledSize;
  QSize FOpenSize;
  bool FPlacedOnScreen = false;

  // Lists Folder, and with cbUnterordner ticked the folders below; answers those below that
  // could not be read, for the box that a listing the user asked for ends with.
  std::vector<Platform::TFolderTree::TUnread> ListFolder(const QString& Folder);
  void ShowUnread(const std::vector<Platform::TFolderTree::TUnread>& Unread);

  // The list's context menu at At: "Richtige Zeit eingeben…" for a row with a date inside.
  void ListContextMenu(const QPoint& At);

  // Which of the listed files are selected, and the chosen mode: what Start runs over. The mode's
  // field is read here, once: a shift text that is no shift raises Rename::ShiftTextError.
  std::vector<bool> SelectedFiles() const;
  Rename::TMode CurrentMode() const;
  // The user chose other files, another mode or another year or shift: what the last run or undo
  // did is no longer the line's news.
  void ChoiceChanged();

  // The preview reads the listed files anew, once the rows are shown; stopping it cancels what is
  // in flight.
  void StartPreview();
  void BeginPreview();
  void StopPreview();
  // Shows the plan of the current selection and mode from what was read so far.
  void ShowPreview();
  // The line by Start.
  void ShowLine(const QString& Text);

  TPreviewFill* FPreview = nullptr;
  unsigned FPreviewGeneration = 0;
  // While files are read, the columns follow now and then, less often for a list whose plan
  // takes long; a change by the user at once.
  QTimer* FPreviewDue;
  QTimer* FScrolled;

  QString FFolder;
  // What the last listing of FFolder found; null while none is to be had. The preview, the run
  // and the menu's camera selection plan from it.
  std::unique_ptr<Rename::TListedFolder> FListed;
  // By Start, until the user chooses anew: what the last run or undo did, in place of the plan.
  QString FDoneText;
  TAnchorKeeper* FAnchors;

  // The runs in FFolder that renamed files and are not yet taken back, the latest last; in memory
  // only, as Kalvo writes nothing of its own.
  std::vector<Rename::TRunRecord> FRuns;
  void KeepForUndo(Rename::TRunRecord&& Record);

  // While a run or an undo holds the window: Start and Rückgängig are disabled, and ShowBar puts
  // the progress bar in the place of the preview's line, the preview stopped. However the work
  // ends, both come back.
  class TBusy {
   public:
    explicit TBusy(TFormMain& Form);
    ~TBusy();
    TBusy(const TBusy&) = delete;
    TBusy& operator=(const TBusy&) = delete;
    void ShowBar(int Maximum);

   private:
    TFormMain& FForm;
    QPointer<QWidget> FFocus;  // where the focus was before
  };
};

extern TFormMain* FormMain;

}  // namespace KalvoMainU
