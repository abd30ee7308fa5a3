// SPDX-License-Identifier: GPL-3.0-or-later
// Rückgängig through the window: when it can be pressed, Ctrl+Z, what it says about the files it
// passed over or stopped at, and the list after it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <cerrno>
#include <cstdio>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "FileRename.h"
#include "GuiTestSupport.h"
#include "KalvoMainU.h"
#include "ListView.h"
#include "ProgressBar.h"
#include "RadioGroup.h"
#include "SamplePictures.h"

namespace {

using KalvoMainU::TFormMain;
using TestSupport::JpegTaken;

class UndoWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(temp_.isValid());
    ASSERT_TRUE(other_.isValid());
    setenv("TZ", "UTC", 1);
    tzset();
    Write("a.jpg", JpegTaken("2004:07:15 18:03:09"));
    Write("b.jpg", JpegTaken("2005:08:16 19:04:10"));
    Write("c.jpg", JpegTaken("2006:09:17 20:05:11"));
    Write("2004-07-15-18-03-09 DSCN0042.JPG", JpegTaken("2004:07:15 18:03:09"));
    form_.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form_));
    List(temp_);
  }
  void TearDown() override {
    Platform::Detail::RenameCalls = Platform::Detail::SystemRenameCalls();
  }

  void Write(const QString& Name, const std::string& Bytes) {
    QFile file(temp_.filePath(Name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(Bytes.data(), static_cast<qint64>(Bytes.size()));
  }

  void List(const QTemporaryDir& Folder) {
    QString name = Folder.path();
    bool action = true;
    form_.DirectoryEditAfterDialog(name, action);
  }

  // Starts a run over the rows of these names.
  void RunOver(const std::set<QString>& Names) {
    form_.ListView->clearSelection();
    for (int row = 0; row < form_.ListView->Items().RowCount(); ++row)
      if (Names.contains(Row(row)))
        form_.ListView->selectionModel()->select(
            form_.ListView->Items().index(row, 0),
            QItemSelectionModel::Select | QItemSelectionModel::Rows);
    QTest::mouseClick(form_.btStart, Qt::LeftButton);
  }

  void Undo() { QTest::mouseClick(form_.btUndo, Qt::LeftButton); }

  QString Row(int Row) const { return form_.ListView->model()->index(Row, 0).data().toString(); }

  std::set<QString> Rows() const {
    std::set<QString> rows;
    for (int row = 0; row < form_.ListView->Items().RowCount(); ++row) rows.insert(Row(row));
    return rows;
  }

  std::set<QString> FilesOnDisk() const {
    const QStringList names = QDir(temp_.path()).entryList(QDir::Files);
    return {names.begin(), names.end()};
  }

  std::string PathOf(const char* Name) const {
    return QFile::encodeName(temp_.filePath(QString::fromUtf8(Name))).toStdString();
  }

  const std::set<QString> original_ = {"a.jpg", "b.jpg", "c.jpg",
                                       "2004-07-15-18-03-09 DSCN0042.JPG"};
  KalvoTest::TErrorBoxRecorder errors_;
  KalvoTest::TInfoBoxRecorder infos_;
  QTemporaryDir temp_;
  QTemporaryDir other_;
  TFormMain form_;
};

}  // namespace

// Rückgängig can be pressed after a run that renamed a file, not during a run, and not after one
// that renamed nothing; each press takes back the latest run left, and another folder forgets
// them all.
TEST_F(UndoWindowTest, ButtonFollowsTheRunsNotYetTakenBack) {
  EXPECT_EQ(form_.btUndo->text(), QString::fromUtf8("Rückgängig"));
  EXPECT_FALSE(form_.btUndo->isEnabled()) << "no run yet";
  RunOver({"2004-07-15-18-03-09 DSCN0042.JPG"});
  EXPECT_FALSE(form_.btUndo->isEnabled()) << "the run renamed nothing";

  RunOver({"a.jpg"});
  EXPECT_TRUE(form_.btUndo->isEnabled());
  std::vector<bool> enabledDuringRun;
  {
    KalvoTest::TScriptedClock clock(std::chrono::milliseconds(100));
    KalvoTest::TScriptedClock::OnReading = [&] {
      if (form_.ProgressBar->isVisible())
        enabledDuringRun.push_back(form_.btUndo->isEnabled());
    };
    RunOver({"b.jpg"});
  }
  ASSERT_FALSE(enabledDuringRun.empty());
  EXPECT_EQ(enabledDuringRun, std::vector<bool>(enabledDuringRun.size(), false));
  EXPECT_TRUE(form_.btUndo->isEnabled());
  EXPECT_EQ(FilesOnDisk(),
            (std::set<QString>{"2004-07-15-18-03-09 A.JPG", "2005-08-16-19-04-10 B.JPG", "c.jpg",
                               "2004-07-15-18-03-09 DSCN0042.JPG"}));

  Undo();
  EXPECT_EQ(FilesOnDisk(), (std::set<QString>{"2004-07-15-18-03-09 A.JPG", "b.jpg", "c.jpg",
                                              "2004-07-15-18-03-09 DSCN0042.JPG"}));
  EXPECT_TRUE(form_.btUndo->isEnabled()) << "the first run is left";
  Undo();
  EXPECT_EQ(FilesOnDisk(), original_);
  EXPECT_EQ(Rows(), original_);
  EXPECT_FALSE(form_.btUndo->isEnabled());
  EXPECT_TRUE(form_.btStart->isEnabled());
  EXPECT_FALSE(form_.ProgressBar->isVisible());

  RunOver({"c.jpg"});
  EXPECT_TRUE(form_.btUndo->isEnabled());
  List(temp_);
  EXPECT_TRUE(form_.btUndo->isEnabled()) << "the same folder chosen again";
  List(other_);
  EXPECT_FALSE(form_.btUndo->isEnabled());
  List(temp_);
  EXPECT_FALSE(form_.btUndo->isEnabled()) << "forgotten with the other folder";
  EXPECT_TRUE(errors_.Boxes.empty());
  EXPECT_TRUE(infos_.Boxes.empty());
}

// After a run the line by Start says what it did, from the run's record, until the user chooses
// anew; after an undo what came back and what was passed over.
TEST_F(UndoWindowTest, LineSaysWhatTheRunAndTheUndoDid) {
  RunOver(original_);
  const QString afterRun =
      QString::fromUtf8("3 Dateien umbenannt, 1 behalten; Rückgängig (Strg+Z) benennt sie zurück.");
  EXPECT_EQ(form_.lbPreview->text(), afterRun);
  // The preview of the new listing comes in meanwhile and leaves the line as it is.
  ASSERT_TRUE(KalvoTest::WaitUntil([&] { return form_.PreviewComplete(); }));
  EXPECT_EQ(form_.lbPreview->text(), afterRun);
  RunOver({"2004-07-15-18-03-09 DSCN0042.JPG"});
  EXPECT_EQ(form_.lbPreview->text(), "Keine Datei umbenannt, 1 behalten.");
  ASSERT_TRUE(KalvoTest::WaitUntil([&] { return form_.PreviewComplete(); }));
  for (int row = 0; row < form_.ListView->Items().RowCount(); ++row)
    if (Row(row) == "2004-07-15-18-03-09 DSCN0042.JPG")
      form_.ListView->selectionModel()->select(
          form_.ListView->Items().index(row, 0),
          QItemSelectionModel::Select | QItemSelectionModel::Rows);
  EXPECT_EQ(form_.lbPreview->text(), "Start benennt 0 von 1 ausgewählten Dateien um.");

  ASSERT_EQ(std::rename(PathOf("2005-08-16-19-04-10 B.JPG").c_str(), PathOf("mine.jpg").c_str()),
            0);
  Undo();
  EXPECT_EQ(form_.lbPreview->text(), QString::fromUtf8("2 Dateien zurückbenannt, 1 übergangen."));
  RunOver({"a.jpg"});
  EXPECT_EQ(form_.lbPreview->text(),
            QString::fromUtf8("1 Datei umbenannt, 0 behalten; Rückgängig (Strg+Z) benennt sie "
                              "zurück."));
  form_.RadioGroup->SetItemIndex(1);
  ASSERT_TRUE(KalvoTest::WaitUntil([&] { return form_.PreviewComplete(); }));
  EXPECT_EQ(form_.lbPreview->text(), QString::fromUtf8("Keine Datei ausgewählt."));
}

TEST_F(UndoWindowTest, CtrlZPressesRueckgaengig) {
  QApplication::setActiveWindow(&form_);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form_));
  form_.ListView->setFocus();
  QTest::keyClick(form_.ListView, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_TRUE(errors_.Boxes.empty()) << "nothing to take back, nothing said";
  RunOver({"a.jpg", "b.jpg"});
  ASSERT_NE(FilesOnDisk(), original_);
  form_.ListView->setFocus();
  QTest::keyClick(form_.ListView, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(FilesOnDisk(), original_);
  EXPECT_FALSE(form_.btUndo->isEnabled());
}

// Start pressed from the keyboard: the focus stays on it through the run, so Ctrl+Z right after
// takes the run back rather than going to the text field the focus would have moved on to.
TEST_F(UndoWindowTest, CtrlZRightAfterStartTakesTheRunBack) {
  QApplication::setActiveWindow(&form_);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form_));
  form_.ListView->selectAll();
  form_.btStart->setFocus();
  QTest::keyClick(form_.btStart, Qt::Key_Space);
  ASSERT_NE(FilesOnDisk(), original_);
  EXPECT_EQ(QApplication::focusWidget(), form_.btStart);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(FilesOnDisk(), original_);
}

// A file renamed in a shell since the run is passed over; the others are taken back, one box
// says which was not and why, and the list shows the folder as it now stands.
TEST_F(UndoWindowTest, FilePassedOverIsNamedInABox) {
  RunOver({"a.jpg", "b.jpg", "c.jpg"});
  ASSERT_EQ(std::rename(PathOf("2005-08-16-19-04-10 B.JPG").c_str(), PathOf("mine.jpg").c_str()),
            0);
  Undo();
  const std::set<QString> expected = {"a.jpg", "mine.jpg", "c.jpg",
                                      "2004-07-15-18-03-09 DSCN0042.JPG"};
  EXPECT_EQ(FilesOnDisk(), expected);
  EXPECT_EQ(Rows(), expected);
  EXPECT_TRUE(errors_.Boxes.empty());
  ASSERT_EQ(infos_.Boxes.size(), 1u);
  EXPECT_EQ(infos_.Boxes[0].first, QStringLiteral("Kalvo V 0.3"));
  EXPECT_EQ(infos_.Boxes[0].second,
            QString::fromUtf8("Nicht zurückbenannt:\n2005-08-16-19-04-10 B.JPG → b.jpg: nicht "
                              "mehr vorhanden"));
  EXPECT_FALSE(form_.btUndo->isEnabled()) << "the run is taken back as far as it could be";
}

// The storage refuses a rename half-way: the undo stops with the run's message, what it took back
// stays so, and the next press takes back the rest.
TEST_F(UndoWindowTest, StorageRefusalStopsAndTheNextPressGoesOn) {
  RunOver({"a.jpg", "b.jpg", "c.jpg"});
  Platform::Detail::RenameCalls.RenameNoReplace = [](const char* OldName, const char* NewName) {
    if (std::string_view(OldName).ends_with("/2005-08-16-19-04-10 B.JPG")) {
      errno = EIO;
      return -1;
    }
    return Platform::Detail::SystemRenameCalls().RenameNoReplace(OldName, NewName);
  };
  Undo();
  const std::set<QString> halfWay = {"2004-07-15-18-03-09 A.JPG", "2005-08-16-19-04-10 B.JPG",
                                     "c.jpg", "2004-07-15-18-03-09 DSCN0042.JPG"};
  EXPECT_EQ(FilesOnDisk(), halfWay);
  EXPECT_EQ(Rows(), halfWay);
  ASSERT_EQ(errors_.Boxes.size(), 1u);
  EXPECT_EQ(errors_.Boxes[0].second,
            "Datei " + temp_.path() +
                "/2005-08-16-19-04-10 B.JPG kann nicht umbenannt werden: Input/output error.");
  EXPECT_TRUE(infos_.Boxes.empty());
  EXPECT_EQ(form_.ProgressBar->maximum(), 3);
  EXPECT_EQ(form_.ProgressBar->value(), 1);
  EXPECT_FALSE(form_.ProgressBar->isVisible());
  EXPECT_TRUE(form_.btStart->isEnabled());
  EXPECT_TRUE(form_.btUndo->isEnabled());

  Platform::Detail::RenameCalls = Platform::Detail::SystemRenameCalls();
  Undo();
  EXPECT_EQ(FilesOnDisk(), original_);
  EXPECT_EQ(form_.ProgressBar->maximum(), 2);
  EXPECT_EQ(form_.ProgressBar->value(), 2);
  EXPECT_EQ(errors_.Boxes.size(), 1u);
  EXPECT_FALSE(form_.btUndo->isEnabled());
}
