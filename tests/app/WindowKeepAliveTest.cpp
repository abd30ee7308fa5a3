// SPDX-License-Identifier: GPL-3.0-or-later
// The window while a run or a listing holds it: it is painted, but input and close requests that
// arrive meanwhile are dropped, and its own queued calls wait for the end.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>
#include <chrono>
#include <ctime>
#include <set>
#include <string>
#include <vector>

#include "DirectoryEdit.h"
#include "GuiTestSupport.h"
#include "KalvoMainU.h"
#include "ListView.h"
#include "NamedCase.h"
#include "ProgressBar.h"
#include "SamplePictures.h"
#include "Startup.h"

namespace {

using KalvoMainU::TFormMain;
using KalvoTest::TScriptedClock;
using TestSupport::JpegTaken;

// Counts the paints one widget gets.
class TPaintCounter : public QObject {
 public:
  explicit TPaintCounter(QWidget* Widget) : widget_(Widget) { Widget->installEventFilter(this); }

  int Count = 0;

 protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override {
    if (Watched == widget_ && Event->type() == QEvent::Paint)
      ++Count;
    return false;
  }

 private:
  QObject* widget_;
};

// What a user might do while the window is busy, queued as the desktop's input is: a click on
// Start, "x" typed into the folder edit, Enter (which presses Start, the default button), and a
// close request. Each would take effect if it reached the window.
void PostUserInput(TFormMain& Form) {
  QWindow* window = Form.windowHandle();
  const QPointF start = Form.btStart->geometry().center();
  const QPointF global = Form.mapToGlobal(start);
  QCoreApplication::postEvent(
      window, new QMouseEvent(QEvent::MouseButtonPress, start, start, global, Qt::LeftButton,
                              Qt::LeftButton, Qt::NoModifier));
  QCoreApplication::postEvent(
      window, new QMouseEvent(QEvent::MouseButtonRelease, start, start, global, Qt::LeftButton,
                              Qt::NoButton, Qt::NoModifier));
  for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
    QCoreApplication::postEvent(
        Form.DirectoryEdit, new QKeyEvent(type, Qt::Key_X, Qt::NoModifier, QStringLiteral("x")));
    QCoreApplication::postEvent(
        Form.DirectoryEdit,
        new QKeyEvent(type, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r")));
  }
  QCoreApplication::postEvent(window, new QCloseEvent);
}

// Paints that only the event loop serves: the platform asking the whole window to be painted
// again, and the list asking for its rows to be. (An uncovered window needs no paint offscreen, its
// buffer is shown again as it stands; the bar's own paints during a run serve whatever else is
// due at the time, so the list is left out of what a run test counts.)
void RequestPaints(TFormMain& Form) {
  QCoreApplication::postEvent(Form.windowHandle(), new QEvent(QEvent::UpdateRequest));
  Form.ListView->viewport()->update();
}

struct TClockCase {
  const char* Name;
  std::chrono::milliseconds Step;  // between two readings of the clock
  bool HandsOverWhileBusy;
  friend void PrintTo(const TClockCase& c, std::ostream* os) { *os << c.Name; }
};

const TClockCase ClockCases[] = {
    {"IntervalPassesAtEveryFile", std::chrono::milliseconds(100), true},
    // Whatever arrived after the last hand-over is dropped when the run or listing ends.
    {"IntervalNeverPasses", std::chrono::milliseconds(0), false},
};

class WindowKeepAliveTest : public ::testing::TestWithParam<TClockCase> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(temp_.isValid());
    ASSERT_TRUE(other_.isValid());
    setenv("TZ", "UTC", 1);
    tzset();
    QObject::connect(form_.btStart, &QPushButton::clicked, [this] { ++clicks_; });
    form_.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form_));
  }

  static void Write(const QTemporaryDir& Folder, const QString& Name, const std::string& Bytes) {
    QFile file(Folder.filePath(Name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(Bytes.data(), static_cast<qint64>(Bytes.size()));
    file.close();
    // 2004-07-15 18:03:09 UTC
    const timespec times[2] = {{1089914589, 0}, {1089914589, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, QFile::encodeName(Folder.filePath(Name)).constData(), times, 0),
              0);
  }

  void WritePictures() {
    Write(temp_, "dscn0042.jpg", JpegTaken("2004:07:15 18:03:09"));
    Write(temp_, "holiday_img_0042.jpg", JpegTaken("2004:07:16 08:00:00"));
    Write(temp_, "notes.txt", "no picture");
    Write(temp_, "scan.jpg", JpegTaken("1999:12:31 23:59:58"));
  }

  // What a run over every file of WritePictures makes of them.
  static std::set<QString> RenamedPictures() {
    return {"2004-07-15-18-03-09 DSCN0042.JPG", "2004-07-16-08-00-00 IMG_0042.JPG",
            "2004-07-15-18-03-08 NOTES.TXT", "1999-12-31-23-59-58 SCAN.JPG"};
  }

  static void List(TFormMain& Form, const QTemporaryDir& Folder) {
    QString name = Folder.path();
    bool action = true;
    Form.DirectoryEditAfterDialog(name, action);
  }

  static std::set<QString> FilesIn(const QTemporaryDir& Folder) {
    const QStringList names = QDir(Folder.path()).entryList(QDir::Files);
    return {names.begin(), names.end()};
  }

  static std::vector<QString> Rows(const TFormMain& Form) {
    std::vector<QString> rows;
    const QAbstractItemModel* model = Form.ListView->model();
    for (int row = 0; row < model->rowCount(); ++row)
      rows.push_back(model->index(row, 0).data().toString());
    return rows;
  }

  // Gives whatever was posted every chance to arrive now that the window is no longer busy.
  static void SpinEventLoop() {
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
  }

  // Nothing of PostUserInput reached the window, then or since.
  void ExpectUserInputDropped() {
    SpinEventLoop();
    EXPECT_EQ(clicks_, 0) << "Start was not pressed";
    EXPECT_TRUE(form_.DirectoryEdit->text().isEmpty()) << "nothing typed into the folder edit";
    EXPECT_TRUE(form_.isVisible()) << "the close was refused";
  }

  KalvoTest::TErrorBoxRecorder boxes_;
  QTemporaryDir temp_;
  QTemporaryDir other_;
  TFormMain form_;
  int clicks_ = 0;
};

}  // namespace

TEST_P(WindowKeepAliveTest, RunIsPaintedTakesNoInputAndRenamesAsBefore) {
  WritePictures();
  List(form_, temp_);
  form_.ListView->selectAll();
  TPaintCounter labelPaints(form_.Label1);
  int paintsBefore = -1;
  std::vector<int> paintsWhileRenaming;

  TScriptedClock clock(GetParam().Step);
  TScriptedClock::OnReading = [&] {
    if (paintsBefore < 0) {
      paintsBefore = labelPaints.Count;
      RequestPaints(form_);
      PostUserInput(form_);
    } else if (form_.ProgressBar->value() < form_.ProgressBar->maximum()) {
      paintsWhileRenaming.push_back(labelPaints.Count);
    }
  };
  form_.btStartClick();
  TScriptedClock::OnReading = nullptr;

  ASSERT_GE(paintsBefore, 0) << "the run read the clock";
  ASSERT_FALSE(paintsWhileRenaming.empty());
  if (GetParam().HandsOverWhileBusy) {
    EXPECT_GT(paintsWhileRenaming.back(), paintsBefore) << "a paint was served during the run";
  } else {
    EXPECT_EQ(paintsWhileRenaming.back(), paintsBefore) << "no hand-over before its interval";
  }
  EXPECT_TRUE(boxes_.Boxes.empty());
  EXPECT_EQ(FilesIn(temp_), RenamedPictures());
  EXPECT_EQ(Rows(form_),
            (std::vector<QString>{"1999-12-31-23-59-58 SCAN.JPG", "2004-07-15-18-03-08 NOTES.TXT",
                                  "2004-07-15-18-03-09 DSCN0042.JPG",
                                  "2004-07-16-08-00-00 IMG_0042.JPG"}));
  EXPECT_TRUE(form_.ListView->SelectedRows().empty());
  EXPECT_TRUE(form_.btStart->isEnabled());
  EXPECT_FALSE(form_.ProgressBar->isVisible());
  ExpectUserInputDropped();
}

// During an undo the window is as during a run: painted, taking no input, the bar stepping.
TEST_P(WindowKeepAliveTest, UndoIsPaintedTakesNoInputAndTakesBack) {
  WritePictures();
  const std::set<QString> original = FilesIn(temp_);
  List(form_, temp_);
  form_.ListView->selectAll();
  form_.btStartClick();
  ASSERT_EQ(FilesIn(temp_), RenamedPictures());
  // The paints the run left due are served before the count starts.
  SpinEventLoop();
  TPaintCounter labelPaints(form_.Label1);
  int paintsBefore = -1;
  std::vector<int> paintsWhileUndoing;
  std::vector<int> barValues;

  TScriptedClock clock(GetParam().Step);
  TScriptedClock::OnReading = [&] {
    if (paintsBefore < 0) {
      paintsBefore = labelPaints.Count;
      RequestPaints(form_);
      PostUserInput(form_);
    } else if (form_.ProgressBar->isVisible()) {
      // Until the listing that ends the undo, whose own end hands over.
      if (form_.ProgressBar->value() < form_.ProgressBar->maximum())
        paintsWhileUndoing.push_back(labelPaints.Count);
      barValues.push_back(form_.ProgressBar->value());
    }
  };
  form_.btUndoClick();
  TScriptedClock::OnReading = nullptr;

  ASSERT_FALSE(paintsWhileUndoing.empty());
  if (GetParam().HandsOverWhileBusy) {
    EXPECT_GT(paintsWhileUndoing.back(), paintsBefore) << "a paint was served during the undo";
  } else {
    EXPECT_EQ(paintsWhileUndoing.back(), paintsBefore) << "no hand-over before its interval";
  }
  EXPECT_EQ(barValues.back(), 4) << "the bar stepped for each file";
  EXPECT_TRUE(boxes_.Boxes.empty());
  EXPECT_EQ(FilesIn(temp_), original);
  EXPECT_EQ(Rows(form_), (std::vector<QString>{"dscn0042.jpg", "holiday_img_0042.jpg", "notes.txt",
                                               "scan.jpg"}));
  EXPECT_FALSE(form_.btUndo->isEnabled());
  ExpectUserInputDropped();
}

// Painting during a listing shows the rows from before it, whole, until the new ones are complete.
TEST_P(WindowKeepAliveTest, ListingShowsTheOldRowsWholeAndTakesNoInput) {
  Write(temp_, "a.jpg", "");
  Write(temp_, "b.jpg", "");
  List(form_, temp_);
  Write(other_, "x.jpg", "");
  Write(other_, "y.jpg", "");
  Write(other_, "z.jpg", "");
  TPaintCounter listPaints(form_.ListView->viewport());
  int paintsBefore = -1;
  struct TReading {
    std::vector<QString> Rows;
    int Paints;
  };
  std::vector<TReading> readings;

  TScriptedClock clock(GetParam().Step);
  TScriptedClock::OnReading = [&] {
    if (paintsBefore < 0) {
      paintsBefore = listPaints.Count;
      RequestPaints(form_);
      PostUserInput(form_);
    } else {
      readings.push_back({Rows(form_), listPaints.Count});
    }
  };
  List(form_, other_);
  TScriptedClock::OnReading = nullptr;

  // The last reading comes after the listing, when the new rows stand.
  ASSERT_GE(readings.size(), 2u);
  readings.pop_back();
  for (const TReading& reading : readings)
    EXPECT_EQ(reading.Rows, (std::vector<QString>{"a.jpg", "b.jpg"}));
  if (GetParam().HandsOverWhileBusy) {
    EXPECT_GT(readings.back().Paints, paintsBefore) << "the list was painted during the listing";
  } else {
    EXPECT_EQ(readings.back().Paints, paintsBefore) << "no hand-over before its interval";
  }
  EXPECT_EQ(Rows(form_), (std::vector<QString>{"x.jpg", "y.jpg", "z.jpg"}));
  ExpectUserInputDropped();
  EXPECT_EQ(FilesIn(other_), (std::set<QString>{"x.jpg", "y.jpg", "z.jpg"})) << "no run started";
}

INSTANTIATE_TEST_SUITE_P(Clocks, WindowKeepAliveTest, ::testing::ValuesIn(ClockCases), CaseName);

// The folder of the command line is chosen through a queued call. Come due while a listing or a
// run holds the window, it waits for their end instead of listing another folder in their midst.
TEST_F(WindowKeepAliveTest, QueuedCallWaitsForTheListingAndTheRun) {
  WritePictures();
  TFormMain form;
  KalvoMainU::ChooseFolderWhenShown(form, other_.path());
  form.show();
  std::vector<QString> foldersWhileBusy;
  TScriptedClock clock(std::chrono::milliseconds(100));
  TScriptedClock::OnReading = [&] { foldersWhileBusy.push_back(form.Folder()); };

  List(form, temp_);
  form.ListView->selectAll();
  form.btStartClick();
  TScriptedClock::OnReading = nullptr;

  EXPECT_EQ(FilesIn(temp_), RenamedPictures());
  ASSERT_FALSE(foldersWhileBusy.empty());
  for (const QString& folder : foldersWhileBusy) EXPECT_EQ(folder, temp_.path());
  EXPECT_TRUE(QTest::qWaitFor([&] { return form.Folder() == other_.path(); }))
      << "the call ran once the run had ended";
  EXPECT_TRUE(boxes_.Boxes.empty());
}
