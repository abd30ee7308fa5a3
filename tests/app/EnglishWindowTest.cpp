// SPDX-License-Identifier: GPL-3.0-or-later
// The window on a desktop whose first language is English: this program's tests run with the
// languages such a desktop lists, so the window, its dialog, its messages and Qt's own buttons
// speak English, and its captions still leave room for the fields that follow them.
#include <gtest/gtest.h>

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "FolderListModel.h"
#include "GuiTestSupport.h"
#include "KalvoMainU.h"
#include "ListView.h"
#include "RadioGroup.h"
#include "SamplePictures.h"
#include "ShiftDialog.h"
#include "Translations.h"
#include "WindowFolderTest.h"

namespace {

using KalvoMainU::TFolderListModel;
using TestSupport::JpegTaken;

class EnglishWindowTest : public KalvoTest::TWindowFolderTest {
 protected:
  void SetUp() override {
    KalvoTest::TWindowFolderTest::SetUp();
    form_.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form_));
  }

  // The folder listed and its preview read, every row selected.
  void ListAndSelectAll() {
    List();
    form_.ListView->selectAll();
    ASSERT_TRUE(KalvoTest::WaitUntil([&] { return form_.PreviewComplete(); }));
  }

  QString Shown(int Row, int Column) const {
    return form_.ListView->model()->index(Row, Column).data().toString();
  }

  KalvoTest::TInfoBoxRecorder infos_;
};

TEST(EnglishDesktop, IsTheLanguageOfTheseTests) {
  EXPECT_EQ(QCoreApplication::translate("KalvoMainU::TFormMain", "Rückgängig"), "Undo");
}

TEST_F(EnglishWindowTest, ControlsSpeakEnglish) {
  EXPECT_EQ(form_.Label2->text(), "1. Choose a folder:");
  EXPECT_EQ(form_.Label1->text(), "2. Choose the mode:");
  EXPECT_EQ(form_.Label3->text(), "3. Select files:");
  EXPECT_EQ(form_.Label4->text(), "4. Start:");
  EXPECT_EQ(form_.btStart->text(), "Start");
  EXPECT_EQ(form_.btUndo->text(), "Undo");
  EXPECT_EQ(form_.RadioGroup->Button(0)->text(), "Rebuild file names");
  EXPECT_EQ(form_.RadioGroup->Button(1)->text(), "Change only the year to");
  EXPECT_EQ(form_.RadioGroup->Button(2)->text(), "Shift the time by");
  EXPECT_EQ(form_.edVerschiebung->placeholderText(), "e.g. +1:00");
  EXPECT_EQ(form_.edVerschiebung->toolTip(),
            "Sign, days, hours:minutes[:seconds], such as +1:00, -0:03:20, -1 02:00");
  QStringList columns;
  for (int column = 0; column < TFolderListModel::ColumnCount; ++column)
    columns << form_.ListView->model()->headerData(column, Qt::Horizontal).toString();
  EXPECT_EQ(columns, QStringList({"Name", "Size", "Modified", "New name", "Date from"}));
}

// The fields that end the second and third captions still follow them, as in German.
TEST_F(EnglishWindowTest, CaptionsLeaveRoomForTheirFields) {
  const auto rightOf = [this](QRadioButton* Button) {
    return Button->mapTo(&form_, QPoint(0, 0)).x() + Button->sizeHint().width();
  };
  EXPECT_LT(rightOf(form_.RadioGroup->Button(1)), form_.edJahr->geometry().left());
  EXPECT_LT(rightOf(form_.RadioGroup->Button(2)), form_.edVerschiebung->geometry().left());
  for (QLabel* label : {form_.Label1, form_.Label2, form_.Label3, form_.Label4})
    EXPECT_GE(label->width(), label->sizeHint().width()) << label->text().toStdString();
}

// The preview's columns and line, the line after a run and after its undo, with their plural
// forms.
TEST_F(EnglishWindowTest, PreviewRunAndUndoSpeakEnglish) {
  Write("a.jpg", JpegTaken("2004:07:15 18:03:09"));
  Write("2004-07-15-18-03-09 B.JPG", JpegTaken("2004:07:15 18:03:09"));
  Write("notes.txt", "no picture");
  ListAndSelectAll();
  EXPECT_EQ(Shown(0, TFolderListModel::ColNewName), "kept: already named so");
  EXPECT_EQ(Shown(0, TFolderListModel::ColDateFrom), "Taken");
  EXPECT_EQ(Shown(2, TFolderListModel::ColDateFrom), "Modification time");
  EXPECT_EQ(form_.lbPreview->text(), "Start renames 2 of 3 selected files.");
  form_.ListView->clearSelection();
  Select({1});
  EXPECT_EQ(form_.lbPreview->text(), "Start renames 1 of 1 selected file.");
  EXPECT_EQ(
      form_.ListView->model()->index(1, 0).data(Qt::ToolTipRole).toString(),
      "a.jpg\nNew name: 2004-07-15-18-03-09 A.JPG\nTaken: 15 Jul 2004 18:03:09\nCamera: NIKON");

  form_.ListView->selectAll();
  form_.btStart->click();
  EXPECT_EQ(form_.lbPreview->text(), "2 files renamed, 1 kept; Undo (Ctrl+Z) renames them back.");
  form_.btUndo->click();
  EXPECT_EQ(form_.lbPreview->text(), "2 files renamed back, 0 passed over.");
  EXPECT_TRUE(boxes_.Boxes.empty());
  EXPECT_TRUE(infos_.Boxes.empty());
}

// An error in the message box, the preview's cell and the line.
TEST_F(EnglishWindowTest, ErrorSpeaksEnglish) {
  Write("a.jpg", JpegTaken("2004:07:15 18:03:09"));
  form_.RadioGroup->SetItemIndex(1);
  form_.edJahr->setText("19x9");
  ListAndSelectAll();
  EXPECT_EQ(Shown(0, TFolderListModel::ColNewName), "Error: '19x9' is not a valid integer value.");
  EXPECT_EQ(form_.lbPreview->text(), "Start renames 0 of 1 selected file; the run stops at a.jpg.");
  form_.btStart->click();
  ASSERT_EQ(boxes_.Boxes.size(), 1u);
  EXPECT_EQ(boxes_.Boxes[0].first, "Kalvo V 0.3");
  EXPECT_EQ(boxes_.Boxes[0].second, "'19x9' is not a valid integer value.");
  EXPECT_EQ(form_.lbPreview->text(), "No file renamed, 0 kept, then stopped.");

  ASSERT_TRUE(KalvoTest::WaitUntil([&] { return form_.PreviewComplete(); }));
  form_.RadioGroup->SetItemIndex(2);
  form_.edVerschiebung->setText("soon");
  EXPECT_EQ(form_.lbPreview->text(),
            "'soon' is not a valid time shift. Examples: +1:00, -0:03:20, -1 02:00.");
}

// The clock dialog, with Qt's own Cancel button, as the list's context menu opens it.
TEST_F(EnglishWindowTest, DialogSpeaksEnglish) {
  Write("a.jpg", JpegTaken("2004:07:15 18:03:09"));
  ListAndSelectAll();
  bool shown = false;
  const auto saved = KalvoMainU::RunShiftDialog;
  KalvoMainU::RunShiftDialog = [&](KalvoMainU::TShiftDialog& Dialog) {
    shown = true;
    EXPECT_EQ(Dialog.windowTitle(), "Enter the true time");
    EXPECT_EQ(Dialog.lbCamera->text(), "Camera: NIKON");
    QStringList captions;
    for (const QLabel* label : Dialog.findChildren<QLabel*>()) captions << label->text();
    EXPECT_TRUE(captions.contains("Taken, as the camera says:"))
        << captions.join('|').toStdString();
    EXPECT_TRUE(captions.contains("&True time of this picture:"));
    EXPECT_EQ(Dialog.edTrue->placeholderText(), "DD.MM.YYYY hh:mm:ss");
    EXPECT_EQ(Dialog.Buttons->button(QDialogButtonBox::Cancel)->text(), "Cancel");
    Dialog.edTrue->setText("31.02.2004 10:00");
    EXPECT_EQ(Dialog.lbShift->text(), "There is no such day.");
    EXPECT_EQ(Dialog.lbNewName->text(), "New name: –");
    Dialog.edTrue->setText("15.07.2004 19:03");
    EXPECT_EQ(Dialog.lbShift->text(), "Shift: +0:59:51");
    EXPECT_EQ(Dialog.lbNewName->text(), "New name: 2004-07-15-19-03-00 A.JPG");
    return false;
  };
  form_.EnterTrueTime(0);
  KalvoMainU::RunShiftDialog = saved;
  EXPECT_TRUE(shown);
}

}  // namespace
