// SPDX-License-Identifier: GPL-3.0-or-later
#include "KalvoMainU.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QItemSelection>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMargins>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QShowEvent>
#include <QStyle>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <chrono>
#include <optional>
#include <vector>

#include "AnchorKeeper.h"
#include "DirectoryEdit.h"
#include "ElidedLabel.h"
#include "ExceptionHandler.h"
#include "FolderSearch.h"
#include "FormScale.h"
#include "ListView.h"
#include "Messages.h"
#include "PictureImage.h"
#include "PreviewCells.h"
#include "PreviewFill.h"
#include "ProgressBar.h"
#include "RadioGroup.h"
#include "RenameRun.h"
#include "ShiftDialog.h"
#include "StringTable.h"
#include "TimeShift.h"
#include "UndoRun.h"
#include "WindowKeepAlive.h"

namespace KalvoMainU {

std::function<QDate()> Today = [] { return QDate::currentDate(); };
TFormMain* FormMain = nullptr;

namespace {

// While files are read, the columns follow at most this often.
constexpr std::chrono::milliseconds PreviewInterval{150};

// A label is as large as its caption needs, as the design's self-sizing labels were. The scaled
// width alone falls short: most desktop fonts set a caption wider, for their average character
// width, than the design font did.
QRect LabelRect(QLabel* Label, QRect Scaled) {
  const QSize hint = Label->sizeHint();
  Scaled.setWidth(std::max(Scaled.width(), hint.width()));
  Scaled.setHeight(std::max(Scaled.height(), hint.height()));
  return Scaled;
}

// The file of Row read now; nothing where there is none or its reading fails.
std::optional<Rename::TReading> ReadingNow(const Rename::TListedFolder* Listed, int Row) {
  if (Listed == nullptr || Row < 0 || static_cast<std::size_t>(Row) >= Listed->Size())
    return std::nullopt;
  try {
    return Rename::ReadFileAt(Listed->PathOf(static_cast<std::size_t>(Row)), std::nullopt);
  } catch (const Platform::KalvoError&) {
    return std::nullopt;
  }
}

// The date inside as Reading found it, where the calendar has it.
std::optional<QDateTime> RecordedTimeIn(const Rename::TReading& Reading) {
  if (!Reading.DateInside)
    return std::nullopt;
  const Rename::TNameNumbers n = Rename::MomentOf(Reading, "", Rename::TRebuildNames{}).Numbers;
  if (!Rename::ShiftedBy(n, 0))
    return std::nullopt;
  return QDateTime(QDate(n.Year, n.Month, n.Day), QTime(n.Hour, n.Minute, n.Second), Qt::UTC);
}

// A step's new name as the clock dialog shows it: as the list's preview does.
QString ShownNewName(const Rename::TStep& Step) {
  const QString name = PreviewCellOf(Step).NewName;
  return Step.Unshifted ? UnshiftedText(name) : name;
}

}  // namespace

TFormMain::TFormMain(QWidget* Parent)
    : QWidget(Parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint),
      DirectoryEdit(new TDirectoryEdit(this)),
      cbUnterordner(new QCheckBox(tr("Unterordner einbeziehen"), this)),
      ListView(new TListView(this)),
      Label1(new QLabel(tr("2. Modus einstellen:"), this)),
      btStart(new QPushButton(tr("Start"), this)),
      Label2(new QLabel(tr("1. Ordner auswählen:"), this)),
      Label3(new QLabel(tr("3. Dateien auswählen:"), this)),
      Label4(new QLabel(tr("4. Starten:"), this)),
      RadioGroup(new TRadioGroup(
          {tr("Dateinamen neu aufbauen"), tr("Nur Jahr ändern auf"), tr("Zeit verschieben um")}, 2,
          this)),
      edJahr(new QLineEdit(this)),
      edVerschiebung(new QLineEdit(this)),
      ProgressBar(new TProgressBar(this)),
      lbPreview(new TElidedLabel(this)),
      btUndo(new QPushButton(tr("Rückgängig"), this)),
      FPreviewDue(new QTimer(this)),
      FScrolled(new QTimer(this)),
      FAnchors(nullptr) {
  // The controls inherit the window's font; the designed geometry grows with it.
  const TFormScale scale = TFormScale::ForFont(font());
  FScaledSize = scale.Size(QSize(DesignWidth, DesignHeight));
  FOpenSize = scale.Size(QSize(OpenWidth(), DesignHeight));
  setMinimumSize(FScaledSize);
  FAnchors = new TAnchorKeeper(this, FScaledSize);

  struct TPlace {
    QWidget* Control;
    QRect Design;
    TAnchors Anchors;
  };
  // The radio group's third row comes out of the list, so that the window still fits a small
  // screen at the design font.
  // clang-format off
  const TPlace places[] = {
      // control     left, top, width, height   edges it follows
      {Label2,        {4,   8,   101, 13},  akLeft | akTop},
      {DirectoryEdit, {4,   28,  267, 21},  akLeft | akTop | akRight},
      {cbUnterordner, {277, 28,  148, 21},  akTop | akRight},
      {Label1,        {4,   56,  94,  13},  akLeft | akTop},
      {RadioGroup,    {4,   72,  421, 59},  akLeft | akTop | akRight},
      {edJahr,        {384, 82,  35,  21},  akTop | akRight},
      {edVerschiebung, {142, 104, 70, 21},  akLeft | akTop},
      {Label3,        {4,   138, 106, 13},  akLeft | akTop},
      {ListView,      {4,   158, 421, 239}, akLeft | akTop | akRight | akBottom},
      {Label4,        {4,   404, 49,  13},  akLeft | akBottom},
      {btStart,       {352, 432, 75,  25},  akRight | akBottom},
      {ProgressBar,   {8,   436, 258, 16},  akLeft | akBottom},
      {lbPreview,     {8,   436, 258, 16},  akLeft | akRight | akBottom},
      {btUndo,        {272, 432, 75,  25},  akRight | akBottom},
  };
  // clang-format on
  for (const TPlace& p : places) {
    const QRect scaled = scale.Rect(p.Design);
    auto* label = qobject_cast<QLabel*>(p.Control);
    const bool captioned = label != nullptr && label != lbPreview;
    FAnchors->Place(p.Control, captioned ? LabelRect(label, scaled) : scaled, p.Anchors);
  }
  // The list takes the preview's columns; the controls follow their edges there.
  resize(FOpenSize);
  // The year field reads as the end of the second item's caption, the shift field as the end of
  // the third's, so they lie over the group.
  edJahr->raise();
  edVerschiebung->raise();
  // A hint that reads as none of the values it stands for.
  edVerschiebung->setPlaceholderText(tr("z. B. +1:00"));
  edVerschiebung->setToolTip(
      tr("Vorzeichen, Tage, Stunden:Minuten[:Sekunden], etwa +1:00, -0:03:20, -1 02:00"));

  RadioGroup->SetItemIndex(0);
  btStart->setDefault(true);
  ProgressBar->setRange(0, 100);
  ProgressBar->setValue(0);
  ProgressBar->setTextVisible(false);
  ProgressBar->Step = 1;
  ProgressBar->hide();

  setTabOrder(DirectoryEdit, cbUnterordner);
  setTabOrder(cbUnterordner, ListView);
  setTabOrder(ListView, btStart);
  setTabOrder(btStart, btUndo);
  setTabOrder(btUndo, RadioGroup->Button(0));
  setTabOrder(RadioGroup->Button(0), RadioGroup->Button(1));
  setTabOrder(RadioGroup->Button(1), edJahr);
  setTabOrder(edJahr, RadioGroup->Button(2));
  setTabOrder(RadioGroup->Button(2), edVerschiebung);

  DirectoryEdit->OnAfterDialog = [this](QString& Name, bool& Action) {
    DirectoryEditAfterDialog(Name, Action);
  };
  connect(cbUnterordner, &QCheckBox::toggled, this,
          [this] { Guarded([this] { cbUnterordnerClick(); }); });
  connect(btStart, &QPushButton::clicked, this, [this] { Guarded([this] { btStartClick(); }); });
  btUndo->setEnabled(false);
  connect(btUndo, &QPushButton::clicked, this, [this] { Guarded([this] { btUndoClick(); }); });
  // A text field's own Ctrl+Z, where it has the focus, goes first.
  connect(new QShortcut(QKeySequence::Undo, this), &QShortcut::activated, this, [this] {
    if (btUndo->isEnabled())
      btUndo->click();
  });

  // The preview follows the selection, the mode and the year at once, reading nothing again.
  FPreviewDue->setSingleShot(true);
  FPreviewDue->setInterval(PreviewInterval);
  connect(FPreviewDue, &QTimer::timeout, this, [this] { ShowPreview(); });
  connect(ListView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
          [this] { ChoiceChanged(); });
  for (int i = 0; i < RadioGroup->Count(); ++i)
    connect(RadioGroup->Button(i), &QRadioButton::toggled, this, [this](bool On) {
      if (On)
        ChoiceChanged();
    });
  connect(edJahr, &QLineEdit::textChanged, this, [this] { ChoiceChanged(); });
  connect(edVerschiebung, &QLineEdit::textChanged, this, [this] { ChoiceChanged(); });
  ListView->Items().ReadingLines = [this](int Row) {
    const Rename::TReadResult* result =
        FPreview != nullptr ? FPreview->ReadingOf(static_cast<std::size_t>(Row)) : nullptr;
    return result != nullptr ? KalvoMainU::ReadingLines(*result) : QStringList();
  };
  ListView->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(ListView, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& At) { Guarded([this, At] { ListContextMenu(At); }); });
  // Rows scrolled into view are read next.
  FScrolled->setSingleShot(true);
  FScrolled->setInterval(50);
  connect(FScrolled, &QTimer::timeout, this, [this] {
    const QModelIndex top = ListView->indexAt(QPoint(0, 0));
    if (FPreview != nullptr && top.isValid())
      FPreview->ReadFrom(static_cast<std::size_t>(top.row()));
  });
  connect(ListView->verticalScrollBar(), &QScrollBar::valueChanged, FScrolled,
          qOverload<>(&QTimer::start));
  lbPreview->setTextFormat(Qt::PlainText);

  Guarded([this] { FormCreate(); });
}

int TFormMain::OpenWidth() {
  return DesignWidth + TListView::PreviewColumnsWidth();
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
  FDoneText.clear();
  FFolder = Name;
  ShowUnread(ListFolder(Name));
}

void TFormMain::cbUnterordnerClick() {
  // The runs' records hold paths below the same folder: Rückgängig still takes them back.
  if (FFolder.isEmpty())
    return;
  FDoneText.clear();
  ShowUnread(ListFolder(FFolder));
}

std::vector<Platform::TFolderTree::TUnread> TFormMain::ListFolder(const QString& Folder) {
  StopPreview();
  // Until the rows and their facts agree again, nothing plans from either.
  FListed.reset();
  const std::string folder = QFile::encodeName(Folder).toStdString();
  std::optional<Rename::TFolderListing> listing;
  {
    std::size_t folders = 0;
    std::size_t entries = 0;
    // A long listing tells the line by Start how far it has got, at each hand-over.
    TWindowKeepAlive keepAlive(
        *this, [this, &folders, &entries] { ShowLine(ListingProgressText(folders, entries)); });
    listing = Rename::ListFolderRows(
        folder, cbUnterordner->isChecked(), QLocale(),
        [&folders, &entries, &keepAlive](std::size_t Folders, std::size_t Entries) {
          folders = Folders;
          entries = Entries;
          keepAlive.Tick();
        });
  }
  // A folder that cannot be read leaves the list empty.
  if (!listing)
    listing.emplace();
  TFolderListModel& items = ListView->Items();
  items.SetRows(std::move(listing->Rows));
  FListed = std::make_unique<Rename::TListedFolder>(
      Rename::ListedFolderOf(folder, items.Rows(), std::move(listing->OtherEntries)));
  StartPreview();
  return std::move(listing->Unread);
}

void TFormMain::ShowUnread(const std::vector<Platform::TFolderTree::TUnread>& Unread) {
  if (!Unread.empty())
    InfoBox(QString::fromUtf8(VersionText), UnreadFoldersMessage(Unread));
}

std::vector<bool> TFormMain::SelectedFiles() const {
  std::vector<bool> selected(FListed != nullptr ? FListed->Size() : 0, false);
  for (const int row : ListView->SelectedRows())
    if (static_cast<std::size_t>(row) < selected.size())
      selected[static_cast<std::size_t>(row)] = true;
  return selected;
}

Rename::TMode TFormMain::CurrentMode() const {
  switch (RadioGroup->ItemIndex()) {
    case 1:
      return Rename::TReplaceYear{edJahr->text().toStdString()};
    case 2:
      return Rename::ShiftMode(edVerschiebung->text().toStdString());
    default:
      return Rename::TRebuildNames{};
  }
}

void TFormMain::ChoiceChanged() {
  FDoneText.clear();
  // Until the preview of a new listing has begun, the line has nothing to tell.
  if (FPreview == nullptr)
    ShowLine({});
  ShowPreview();
}

std::optional<QDateTime> TFormMain::RecordedTimeOf(int Row) const {
  const std::optional<Rename::TReading> reading = ReadingNow(FListed.get(), Row);
  return reading ? RecordedTimeIn(*reading) : std::nullopt;
}

void TFormMain::ListContextMenu(const QPoint& At) {
  const QModelIndex index = ListView->indexAt(At);
  if (!index.isValid())
    return;
  QMenu menu(this);
  QAction* enter = menu.addAction(tr("Richtige Zeit eingeben…"));
  enter->setEnabled(RecordedTimeOf(index.row()).has_value());
  const QString camera = CameraOf(index.row());
  QAction* sameCamera = menu.addAction(tr("Alle Bilder dieser Kamera auswählen"));
  sameCamera->setEnabled(!camera.isEmpty());
  if (!camera.isEmpty())
    sameCamera->setToolTip(camera);
  menu.setToolTipsVisible(true);
  QAction* chosen = menu.exec(ListView->viewport()->mapToGlobal(At));
  if (chosen == enter)
    EnterTrueTime(index.row());
  else if (chosen == sameCamera)
    SelectCamera(camera);
}

QString TFormMain::CameraOf(int Row) const {
  const Rename::TReadResult* result =
      FPreview != nullptr ? FPreview->ReadingOf(static_cast<std::size_t>(Row)) : nullptr;
  if (result != nullptr)
    return result->Error ? QString() : QString::fromStdString(result->Reading.Camera);
  const std::optional<Rename::TReading> reading = ReadingNow(FListed.get(), Row);
  return reading ? QString::fromStdString(reading->Camera) : QString();
}

void TFormMain::SelectCamera(const QString& Camera) {
  if (FListed == nullptr || Camera.isEmpty())
    return;
  if (FPreview == nullptr) {
    // The preview due from the event loop is this one.
    ++FPreviewGeneration;
    BeginPreview();
  }
  if (!FPreview->Complete()) {
    // As a listing does: the window paints and answers the desktop but takes no input.
    TWindowKeepAlive keepAlive(*this);
    FPreview->ReadRest([&keepAlive] { keepAlive.Tick(); });
  }
  const std::string camera = Camera.toStdString();
  std::vector<bool> chosen(FListed->Size(), false);
  for (std::size_t i = 0; i < chosen.size(); ++i) {
    const Rename::TReadResult* result = FPreview->ReadingOf(i);
    if (result == nullptr || result->Error || result->Reading.Camera != camera)
      continue;
    chosen[i] = true;
    // Its sidecars go with it, so that a run keeps the pair.
    for (const std::size_t sidecar : FListed->Sidecars().Following(i)) chosen[sidecar] = true;
  }
  QItemSelection selection;
  for (std::size_t i = 0; i < chosen.size();) {
    if (!chosen[i]) {
      ++i;
      continue;
    }
    const std::size_t first = i;
    while (i < chosen.size() && chosen[i]) ++i;
    selection.select(ListView->Items().index(static_cast<int>(first), 0),
                     ListView->Items().index(static_cast<int>(i - 1), 0));
  }
  ListView->selectionModel()->select(
      selection, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void TFormMain::EnterTrueTime(int Row) {
  const std::optional<Rename::TReading> reading = ReadingNow(FListed.get(), Row);
  const std::optional<QDateTime> recorded = reading ? RecordedTimeIn(*reading) : std::nullopt;
  if (!recorded)
    return;
  // The dialog's new name is the run's: the plan of this row alone in the shift it would fill.
  const auto index = static_cast<std::size_t>(Row);
  const QString name = ListView->Items().Row(Row).Name;
  // Decoded no larger than the screen; the dialog fits it into the room it leaves.
  const QSize screenSize = screen()->availableGeometry().size();
  const Rename::TListedFolder& listed = *FListed;
  TShiftDialog dialog(
      {PictureImageOf(QFile::decodeName(QByteArray::fromStdString(listed.PathOf(index))),
                      std::max(screenSize.width(), screenSize.height())),
       name, QString::fromStdString(reading->Camera), *recorded,
       [&listed, &reading, index](int64_t Seconds) {
         return ShownNewName(
             Rename::PlanAlone(listed, index, {*reading, nullptr}, Rename::TShiftTime{Seconds}));
       }},
      this);
  if (!RunShiftDialog(dialog))
    return;
  const std::optional<int64_t> shift = dialog.ShiftSeconds();
  if (!shift)
    return;
  edVerschiebung->setText(QString::fromStdString(Rename::ShiftText(*shift)));
  RadioGroup->SetItemIndex(2);
}

void TFormMain::StartPreview() {
  StopPreview();
  // The rows are shown first; the reading starts from the event loop, never inside a hand-over
  // of a run or a listing. A stop or a newer start meanwhile makes this one void.
  PostWhenIdle(*this, [this, generation = FPreviewGeneration] {
    if (generation == FPreviewGeneration)
      BeginPreview();
  });
}

void TFormMain::BeginPreview() {
  delete FPreview;
  FPreview = nullptr;
  if (FListed == nullptr)
    return;
  FPreview = new TPreviewFill(
      *FListed,
      [this, first = true]() mutable {
        // Each slice tells; the columns follow at once for the first rows and at the end, at
        // their own pace between.
        if (first || FPreview->Complete())
          ShowPreview();
        else if (!FPreviewDue->isActive())
          FPreviewDue->start();
        first = false;
      },
      this);
  ShowPreview();
}

void TFormMain::StopPreview() {
  ++FPreviewGeneration;
  FPreviewDue->stop();
  delete FPreview;
  FPreview = nullptr;
}

bool TFormMain::PreviewComplete() const {
  return FPreview != nullptr && FPreview->Complete();
}

std::vector<Rename::TStep> TFormMain::PreviewSteps() const {
  if (FPreview == nullptr || FListed == nullptr)
    return {};
  const std::vector<bool> selected = SelectedFiles();
  return Rename::PlanFromReadings(Rename::TStepPlanner(*FListed, selected), CurrentMode(),
                                  [this](std::size_t Row) { return FPreview->ReadingOf(Row); });
}

void TFormMain::ShowPreview() {
  FPreviewDue->stop();
  if (FPreview == nullptr || FListed == nullptr)
    return;
  const auto start = std::chrono::steady_clock::now();
  TPreviewView view;
  try {
    view = PreviewOf(*FListed, SelectedFiles(), CurrentMode(),
                     [this](std::size_t Row) { return FPreview->ReadingOf(Row); });
  } catch (const Rename::ShiftTextError&) {
    // Nothing is planned with a shift that is none: Start refuses it before any file.
    view.Cells.resize(FListed->Size());
    view.Summary = ShownMessage(std::current_exception());
  }
  ListView->Items().SetPreview(std::move(view.Cells));
  ShowLine(FDoneText.isEmpty() ? view.Summary : FDoneText);
  // The plan of a list of many rows takes its time: while files are read, it takes at most a
  // ninth of it, so that the reading is not held up by showing what it has read.
  const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(
      std::chrono::steady_clock::now() - start);
  FPreviewDue->setInterval(std::max(PreviewInterval, 8 * took));
}

void TFormMain::ShowLine(const QString& Text) {
  lbPreview->setText(Text);
  lbPreview->setToolTip(Text);
}

void TFormMain::btStartClick() {
  // Until the run and its closing listing have ended, the window paints and answers the desktop
  // but takes no input. Made first, it ends last: its last hand-over shows the controls restored.
  TWindowKeepAlive keepAlive(*this);
  // However the run ends, the bar goes away and Start comes back.
  TBusy busy(*this);
  const std::vector<int> selected = ListView->SelectedRows();
  if (selected.empty() || FListed == nullptr)
    return;
  // A shift that is none is refused here, before any file is read.
  const Rename::TMode mode = CurrentMode();
  // A preview is a view, never a promise: the run reads every file again at its turn.
  busy.ShowBar(static_cast<int>(selected.size()));

  // Each rename after the first is followed by a step, and the look-up that finds no further
  // selected row by one more: n steps for n rows.
  const auto first = static_cast<std::size_t>(selected.front());
  Rename::TRunRecord record = Rename::RenameRun(*FListed, SelectedFiles(), mode,
                                                [this, first, &keepAlive](std::size_t Index) {
                                                  if (Index != first)
                                                    ProgressBar->StepIt();
                                                  keepAlive.Tick();
                                                });
  const std::exception_ptr stop = record.Stop;
  const QString done = RunDoneText(record.Renames.size(), record.Kept, stop != nullptr);
  KeepForUndo(std::move(record));
  if (stop) {
    // The list stays as it was, and shows what Start would do now.
    StartPreview();
    FDoneText = done;
    ShowLine(done);
    std::rethrow_exception(stop);
  }
  ProgressBar->StepIt();

  ListFolder(FFolder);
  FDoneText = done;
  ShowLine(done);
}

TFormMain::TBusy::TBusy(TFormMain& Form) : FForm(Form), FFocus(QApplication::focusWidget()) {
  FForm.btStart->setEnabled(false);
  FForm.btUndo->setEnabled(false);
}

TFormMain::TBusy::~TBusy() {
  FForm.ProgressBar->hide();
  FForm.lbPreview->show();
  FForm.btStart->setEnabled(true);
  FForm.btUndo->setEnabled(!FForm.FRuns.empty());
  // Disabling Start moved the focus on to the next control, a text field whose own Ctrl+Z would
  // then keep the window's from taking the run back.
  if (FFocus != nullptr && FFocus->isEnabled())
    FFocus->setFocus();
}

void TFormMain::TBusy::ShowBar(int Maximum) {
  FForm.StopPreview();
  FForm.lbPreview->hide();
  FForm.ProgressBar->setMaximum(Maximum);
  FForm.ProgressBar->setValue(0);
  FForm.ProgressBar->show();
  // Drawn now rather than at the first hand-over, a tenth of a second into the work.
  FForm.ProgressBar->repaint();
}

void TFormMain::KeepForUndo(Rename::TRunRecord&& Record) {
  if (!Record.Renames.empty())
    FRuns.push_back(std::move(Record));
}

void TFormMain::btUndoClick() {
  if (FRuns.empty())
    return;
  Rename::TUndoOutcome outcome;
  {
    // As during a run: the window paints and answers the desktop but takes no input; the boxes
    // after it take input again.
    TWindowKeepAlive keepAlive(*this);
    TBusy busy(*this);
    Rename::TRunRecord& record = FRuns.back();
    // Nothing reads the folder while its files go back; the listing after it previews anew.
    busy.ShowBar(static_cast<int>(record.Renames.size()));
    outcome = Rename::UndoRun(record, [this, &keepAlive](std::size_t) {
      ProgressBar->StepIt();
      keepAlive.Tick();
    });
    // A stopped undo leaves the rest of its run for the next press.
    if (record.Renames.empty())
      FRuns.pop_back();
    ListFolder(FFolder);
    FDoneText = UndoDoneText(outcome.TakenBack.size(), outcome.PassedOver.size(),
                             outcome.Stop != nullptr, !FRuns.empty());
    ShowLine(FDoneText);
  }
  if (!outcome.PassedOver.empty())
    InfoBox(QString::fromUtf8(VersionText), PassedOverMessage(outcome.PassedOver));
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

namespace {

// The frame of Window, or where the platform does not know it before the window is first shown
// (X11: the window manager frames it later), one as large as a title bar and a border.
QMargins FrameOf(const QWidget& Window) {
  const QMargins known =
      Window.windowHandle() != nullptr ? Window.windowHandle()->frameMargins() : QMargins();
  if (!known.isNull())
    return known;
  const int border = Window.style()->pixelMetric(QStyle::PM_DefaultFrameWidth) + 2;
  return {border, Window.style()->pixelMetric(QStyle::PM_TitleBarHeight) + border, border, border};
}

}  // namespace

void TFormMain::PlaceOnScreen() {
  const QScreen* screen = this->screen();
  if (screen == nullptr)
    return;
  const QRect available = screen->availableGeometry();
  const QMargins frame = FrameOf(*this);
  FFrameFitted = windowHandle() != nullptr && !windowHandle()->frameMargins().isNull();
  if (!FFrameFitted && windowHandle() != nullptr)
    windowHandle()->installEventFilter(this);
  // Where the scaled window does not fit, the list gives up the difference: it alone follows both
  // the top and the bottom edge.
  const QSize room = available.size().shrunkBy(frame);
  const QSize fitted = FOpenSize.boundedTo(room).expandedTo({0, 0});
  setMinimumSize(FScaledSize.boundedTo(room).expandedTo({0, 0}));
  resize(fitted);
  move(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, fitted.grownBy(frame), available)
           .topLeft());
}

void TFormMain::moveEvent(QMoveEvent* Event) {
  QWidget::moveEvent(Event);
  FitFrameIntoScreen();
}

bool TFormMain::eventFilter(QObject* Watched, QEvent* Event) {
  if (Watched == windowHandle() && Event->type() == QEvent::Expose)
    FitFrameIntoScreen();
  return QWidget::eventFilter(Watched, Event);
}

void TFormMain::FitFrameIntoScreen() {
  if (FFrameFitted || !FPlacedOnScreen || windowHandle() == nullptr ||
      windowHandle()->frameMargins().isNull() || screen() == nullptr)
    return;
  FFrameFitted = true;
  const QRect available = screen()->availableGeometry();
  if (available.contains(frameGeometry()))
    return;
  // The real frame differs from the one reckoned with: the list gives up what does not fit, and
  // the whole window, Start and the title bar among it, comes onto the screen.
  const QSize room = available.size().shrunkBy(windowHandle()->frameMargins());
  setMinimumSize(minimumSize().boundedTo(room));
  resize(size().boundedTo(room));
  QRect frame = frameGeometry();
  frame.moveTop(
      std::max(available.top(), std::min(frame.top(), available.bottom() - frame.height() + 1)));
  frame.moveLeft(
      std::max(available.left(), std::min(frame.left(), available.right() - frame.width() + 1)));
  move(frame.topLeft());
}

}  // namespace KalvoMainU
