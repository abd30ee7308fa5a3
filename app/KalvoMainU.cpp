// SPDX-License-Identifier: GPL-3.0-or-later
#include "KalvoMainU.h"

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QShortcut>
#include <QShowEvent>
#include <QStyle>
#include <QWindow>
#include <vector>

#include "AnchorKeeper.h"
#include "DirectoryEdit.h"
#include "ExceptionHandler.h"
#include "FolderSearch.h"
#include "FormScale.h"
#include "ListView.h"
#include "ProgressBar.h"
#include "RadioGroup.h"
#include "RenameRun.h"
#include "StringTable.h"
#include "UndoRun.h"
#include "WindowKeepAlive.h"

namespace KalvoMainU {

std::function<QDate()> Today = [] { return QDate::currentDate(); };
TFormMain* FormMain = nullptr;

namespace {

QLabel* MakeLabel(const char* Caption, QWidget* Parent) {
  return new QLabel(QString::fromUtf8(Caption), Parent);
}

// A label is as large as its caption needs, as the design's self-sizing labels were. The scaled
// width alone falls short: most desktop fonts set a caption wider, for their average character
// width, than the design font did.
QRect LabelRect(QLabel* Label, QRect Scaled) {
  const QSize hint = Label->sizeHint();
  Scaled.setWidth(std::max(Scaled.width(), hint.width()));
  Scaled.setHeight(std::max(Scaled.height(), hint.height()));
  return Scaled;
}

}  // namespace

TFormMain::TFormMain(QWidget* Parent)
    : QWidget(Parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint),
      DirectoryEdit(new TDirectoryEdit(this)),
      ListView(new TListView(this)),
      Label1(MakeLabel("2. Modus einstellen:", this)),
      btStart(new QPushButton(QStringLiteral("Start"), this)),
      Label2(MakeLabel("1. Ordner auswählen:", this)),
      Label3(MakeLabel("3. Dateien auswählen:", this)),
      Label4(MakeLabel("4. Starten:", this)),
      RadioGroup(new TRadioGroup(
          {QStringLiteral("Dateinamen neu aufbauen"), QStringLiteral("Nur Jahr ändern auf")}, 2,
          this)),
      edJahr(new QLineEdit(this)),
      ProgressBar(new TProgressBar(this)),
      btUndo(new QPushButton(QString::fromUtf8("Rückgängig"), this)),
      FAnchors(nullptr) {
  // The controls inherit the window's font; the designed geometry grows with it.
  const TFormScale scale = TFormScale::ForFont(font());
  FScaledSize = scale.Size(QSize(DesignWidth, DesignHeight));
  resize(FScaledSize);
  setMinimumSize(FScaledSize);
  FAnchors = new TAnchorKeeper(this, FScaledSize);

  struct TPlace {
    QWidget* Control;
    QRect Design;
    TAnchors Anchors;
  };
  // clang-format off
  const TPlace places[] = {
      // control     left, top, width, height   edges it follows
      {Label2,        {4,   8,   101, 13},  akLeft | akTop},
      {DirectoryEdit, {4,   28,  421, 21},  akLeft | akTop | akRight},
      {Label1,        {4,   56,  94,  13},  akLeft | akTop},
      {RadioGroup,    {4,   72,  421, 37},  akLeft | akTop | akRight},
      {edJahr,        {384, 82,  35,  21},  akTop | akRight},
      {Label3,        {4,   116, 106, 13},  akLeft | akTop},
      {ListView,      {4,   136, 421, 261}, akLeft | akTop | akRight | akBottom},
      {Label4,        {4,   404, 49,  13},  akLeft | akBottom},
      {btStart,       {352, 432, 75,  25},  akRight | akBottom},
      {ProgressBar,   {8,   436, 258, 16},  akLeft | akBottom},
      {btUndo,        {272, 432, 75,  25},  akRight | akBottom},
  };
  // clang-format on
  for (const TPlace& p : places) {
    const QRect scaled = scale.Rect(p.Design);
    auto* label = qobject_cast<QLabel*>(p.Control);
    FAnchors->Place(p.Control, label != nullptr ? LabelRect(label, scaled) : scaled, p.Anchors);
  }
  ListView->ScaleColumns(scale);
  // The year field reads as the end of the second item's caption, so it lies over the group.
  edJahr->raise();

  RadioGroup->SetItemIndex(0);
  btStart->setDefault(true);
  ProgressBar->setRange(0, 100);
  ProgressBar->setValue(0);
  ProgressBar->setTextVisible(false);
  ProgressBar->Step = 1;
  ProgressBar->hide();

  setTabOrder(DirectoryEdit, ListView);
  setTabOrder(ListView, btStart);
  setTabOrder(btStart, btUndo);
  setTabOrder(btUndo, RadioGroup->Button(0));
  setTabOrder(RadioGroup->Button(0), RadioGroup->Button(1));
  setTabOrder(RadioGroup->Button(1), edJahr);

  DirectoryEdit->OnAfterDialog = [this](QString& Name, bool& Action) {
    DirectoryEditAfterDialog(Name, Action);
  };
  connect(btStart, &QPushButton::clicked, this, [this] { Guarded([this] { btStartClick(); }); });
  btUndo->setEnabled(false);
  connect(btUndo, &QPushButton::clicked, this, [this] { Guarded([this] { btUndoClick(); }); });
  // A text field's own Ctrl+Z, where it has the focus, goes first.
  connect(new QShortcut(QKeySequence::Undo, this), &QShortcut::activated, this, [this] {
    if (btUndo->isEnabled())
      btUndo->click();
  });

  Guarded([this] { FormCreate(); });
}

void TFormMain::FormCreate() {
  QApplication::setApplicationDisplayName(QString::fromUtf8(VersionText));
  setWindowTitle(QString::fromUtf8(VersionText));
  edJahr->setText(Today().toString(QStringLiteral("yyyy")));
}

void TFormMain::DirectoryEditAfterDialog(QString& Name, bool& /*Action*/) {
  if (Name.isEmpty())
    return;
  if (Name != FFolder) {
    FRuns.clear();
    btUndo->setEnabled(false);
  }
  FFolder = Name;
  ListFolder(Name);
}

void TFormMain::ListFolder(const QString& Folder) {
  TWindowKeepAlive keepAlive(*this);
  TFolderListModel& items = ListView->Items();
  TFolderListModel::TUpdate update(items);
  // A folder that cannot be read leaves the list empty.
  const auto addEntry = [&items, &keepAlive](const Platform::TFolderEntry& Entry) {
    items.AddRow(Rename::ListRowOf(Entry));
    keepAlive.Tick();
  };
  Platform::SearchFolder(QFile::encodeName(Folder).toStdString(), addEntry, Rename::ListingDepth);
}

void TFormMain::btStartClick() {
  // Until the run and its closing listing have ended, the window paints and answers the desktop
  // but takes no input. Made first, it ends last: its last hand-over shows the controls restored.
  TWindowKeepAlive keepAlive(*this);
  // However the run ends, the bar goes away and Start comes back.
  struct TRestoreControls {
    TFormMain* Form;
    ~TRestoreControls() {
      Form->ProgressBar->hide();
      Form->btStart->setEnabled(true);
      Form->btUndo->setEnabled(!Form->FRuns.empty());
    }
  } restore{this};
  btStart->setEnabled(false);
  btUndo->setEnabled(false);

  const std::vector<int> selected = ListView->SelectedRows();
  if (selected.empty())
    return;
  ProgressBar->setMaximum(static_cast<int>(selected.size()));
  ProgressBar->setValue(0);
  ProgressBar->show();
  // Drawn now rather than at the first hand-over, a tenth of a second into the run.
  ProgressBar->repaint();
  const Rename::TMode mode = RadioGroup->ItemIndex() != 0
                                 ? Rename::TMode(Rename::TReplaceYear{edJahr->text().toStdString()})
                                 : Rename::TMode(Rename::TRebuildNames{});

  // Every row, so that a selected sidecar finds its picture among the others.
  const int rows = ListView->Items().RowCount();
  Rename::TSelection selection;
  selection.Folder = QFile::encodeName(FFolder).toStdString();
  selection.Names.reserve(static_cast<std::size_t>(rows));
  for (int row = 0; row < rows; ++row)
    selection.Names.push_back(ListView->RawName(row).toStdString());
  selection.Selected.assign(selection.Names.size(), false);
  for (const int row : selected) selection.Selected[static_cast<std::size_t>(row)] = true;
  // Each rename after the first is followed by a step, and the look-up that finds no further
  // selected row by one more: n steps for n rows.
  const auto first = static_cast<std::size_t>(selected.front());
  const Rename::TRunRecord record =
      Rename::RenameRun(selection, mode, [this, first, &keepAlive](std::size_t Index) {
        if (Index != first)
          ProgressBar->StepIt();
        keepAlive.Tick();
      });
  KeepForUndo(record);
  if (record.Stop)
    std::rethrow_exception(record.Stop);
  ProgressBar->StepIt();

  ListFolder(FFolder);
}

void TFormMain::KeepForUndo(const Rename::TRunRecord& Record) {
  if (!Record.Renames.empty())
    FRuns.push_back(Record);
}

void TFormMain::btUndoClick() {
  if (FRuns.empty())
    return;
  Rename::TUndoOutcome outcome;
  {
    // As during a run: the window paints and answers the desktop but takes no input; the boxes
    // after it take input again.
    TWindowKeepAlive keepAlive(*this);
    struct TRestoreControls {
      TFormMain* Form;
      ~TRestoreControls() {
        Form->ProgressBar->hide();
        Form->btStart->setEnabled(true);
        Form->btUndo->setEnabled(!Form->FRuns.empty());
      }
    } restore{this};
    btStart->setEnabled(false);
    btUndo->setEnabled(false);

    Rename::TRunRecord& record = FRuns.back();
    ProgressBar->setMaximum(static_cast<int>(record.Renames.size()));
    ProgressBar->setValue(0);
    ProgressBar->show();
    ProgressBar->repaint();
    outcome = Rename::UndoRun(record, [this, &keepAlive](std::size_t) {
      ProgressBar->StepIt();
      keepAlive.Tick();
    });
    // A stopped undo leaves the rest of its run for the next press.
    if (record.Renames.empty())
      FRuns.pop_back();
    ListFolder(FFolder);
  }
  if (!outcome.PassedOver.empty())
    InfoBox(QString::fromUtf8(VersionText), Rename::PassedOverMessage(outcome.PassedOver));
  if (outcome.Stop)
    std::rethrow_exception(outcome.Stop);
}

void TFormMain::keyPressEvent(QKeyEvent* Event) {
  if ((Event->key() == Qt::Key_Return || Event->key() == Qt::Key_Enter) && btStart->isEnabled() &&
      btStart->isVisible()) {
    btStart->click();
    Event->accept();
    return;
  }
  QWidget::keyPressEvent(Event);
}

void TFormMain::showEvent(QShowEvent* Event) {
  QWidget::showEvent(Event);
  if (FPlacedOnScreen)
    return;
  FPlacedOnScreen = true;
  PlaceOnScreen();
}

void TFormMain::PlaceOnScreen() {
  const QScreen* screen = this->screen();
  if (screen == nullptr)
    return;
  const QRect available = screen->availableGeometry();
  // The frame counts where the platform knows it before the window is first shown. Under X11 the
  // window manager frames the window only later; window managers keep a new window in the work
  // area themselves.
  const QMargins frame = windowHandle() != nullptr ? windowHandle()->frameMargins() : QMargins();
  // Where the scaled window does not fit, the list gives up the difference: it alone follows both
  // the top and the bottom edge.
  const QSize fitted = FScaledSize.boundedTo(available.size().shrunkBy(frame)).expandedTo({0, 0});
  setMinimumSize(fitted);
  resize(fitted);
  move(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, fitted.grownBy(frame), available)
           .topLeft());
}

}  // namespace KalvoMainU
