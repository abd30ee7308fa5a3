// SPDX-License-Identifier: GPL-3.0-or-later
// The third mode through the window: a run shifted by the typed time, a text that is no shift
// refused before any file is touched, and the dialog that finds the shift from one picture.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <set>
#include <string>

#include "GuiTestSupport.h"
#include "JpegBuilder.h"
#include "KalvoMainU.h"
#include "ListView.h"
#include "RadioGroup.h"
#include "SamplePictures.h"
#include "ShiftDialog.h"
#include "WindowFolderTest.h"

namespace {

using KalvoMainU::TFormMain;
using TestSupport::JpegTaken;

// A picture Qt decodes, with the Exif date in front of its image data.
std::string DecodablePictureTaken(const char* DateText) {
  QImage image(64, 48, QImage::Format_RGB32);
  image.fill(Qt::darkCyan);
  QByteArray encoded;
  QBuffer buffer(&encoded);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "JPEG");
  return JpegTaken(DateText) + encoded.mid(2).toStdString();  // without its start of image
}

using ShiftModeTest = KalvoTest::TWindowFolderTest;

// The date inside moves across the year's end; a name's date, a file time and a date the calendar
// does not have keep theirs.
TEST_F(ShiftModeTest, RunShiftsOnlyTheDateInside) {
  Write("camera_0001.jpg", JpegTaken("2004:12:31 23:30:00"));
  Write("IMG-20190614-WA0007.jpg", "no picture");
  Write("notes.txt", "no picture");
  Write("wrong_month.jpg", JpegTaken("2004:13:01 10:00:00"));
  form_.show();
  List();
  form_.ListView->selectAll();
  form_.RadioGroup->SetItemIndex(2);
  form_.edVerschiebung->setText("+1:00");
  ASSERT_TRUE(KalvoTest::WaitUntil([&] { return form_.PreviewComplete(); }));
  const auto shown = [&](const QString& Name, int Column) {
    for (int row = 0; row < form_.ListView->Items().RowCount(); ++row)
      if (form_.ListView->Items().Row(row).Name == Name)
        return form_.ListView->model()->index(row, Column).data().toString();
    return QString();
  };
  EXPECT_EQ(shown("wrong_month.jpg", 3), "2004-13-01-10-00-00 NG_MONTH.JPG");
  EXPECT_EQ(shown("wrong_month.jpg", 4), "Aufnahme (nicht verschoben)");
  EXPECT_EQ(shown("camera_0001.jpg", 3), "2005-01-01-00-30-00 ERA_0001.JPG");
  EXPECT_EQ(shown("camera_0001.jpg", 4), "Aufnahme");
  QTest::mouseClick(form_.btStart, Qt::LeftButton);
  EXPECT_TRUE(boxes_.Boxes.empty());
  EXPECT_EQ(
      FilesOnDisk(),
      (std::set<QString>{"2005-01-01-00-30-00 ERA_0001.JPG", "2019-06-14-00-00-00 4-WA0007.JPG",
                         "2004-07-15-18-03-08 NOTES.TXT", "2004-13-01-10-00-00 NG_MONTH.JPG"}));
}

// What the field cannot read stops Start before it touches any file; an empty field too.
TEST_F(ShiftModeTest, TextThatIsNoShiftIsRefused) {
  Write("a.jpg", JpegTaken("2004:07:15 18:03:09"));
  Write("notes.txt", "no picture");
  form_.show();
  List();
  form_.ListView->selectAll();
  form_.RadioGroup->SetItemIndex(2);
  for (const char* text : {"", "1 Stunde"}) {
    ASSERT_TRUE(KalvoTest::WaitUntil([&] { return form_.PreviewComplete(); }));
    form_.edVerschiebung->setText(QString::fromUtf8(text));
    EXPECT_EQ(form_.lbPreview->text(),
              QStringLiteral(
                  "'%1' ist keine gültige Zeitverschiebung. Beispiele: +1:00, -0:03:20, -1 02:00.")
                  .arg(text));
    QTest::mouseClick(form_.btStart, Qt::LeftButton);
    ASSERT_FALSE(boxes_.Boxes.empty());
    EXPECT_EQ(boxes_.Boxes.back().second,
              QStringLiteral(
                  "'%1' ist keine gültige Zeitverschiebung. Beispiele: +1:00, -0:03:20, -1 02:00.")
                  .arg(text));
    EXPECT_EQ(FilesOnDisk(), (std::set<QString>{"a.jpg", "notes.txt"}));
  }
}

// The dialog shows the picture beside the date its camera wrote; the true time typed there
// chooses the third mode and fills its field, and the preview follows.
TEST_F(ShiftModeTest, DialogFindsTheShiftFromOnePicture) {
  Write("camera_0001.jpg", DecodablePictureTaken("2004:07:15 18:03:09"));
  Write("notes.txt", "no picture");
  form_.show();
  List();
  form_.ListView->selectAll();
  ASSERT_TRUE(KalvoTest::WaitUntil([&] { return form_.PreviewComplete(); }));
  EXPECT_FALSE(form_.RecordedTimeOf(1).has_value()) << "notes.txt has no date inside";

  bool shown = false;
  const auto saved = KalvoMainU::RunShiftDialog;
  KalvoMainU::RunShiftDialog = [&](KalvoMainU::TShiftDialog& Dialog) {
    shown = true;
    EXPECT_EQ(Dialog.lbRecorded->text(), "15.07.2004 18:03:09");
    // The picture itself, decoded.
    EXPECT_FALSE(Dialog.lbPicture->pixmap().isNull());
    Dialog.edTrue->setText("15.07.2004 17:59:49");
    return true;
  };
  form_.EnterTrueTime(0);
  KalvoMainU::RunShiftDialog = saved;
  EXPECT_TRUE(shown);
  EXPECT_EQ(form_.RadioGroup->ItemIndex(), 2);
  EXPECT_EQ(form_.edVerschiebung->text(), "-0:03:20");
  EXPECT_EQ(form_.ListView->model()->index(0, 3).data().toString(),
            "2004-07-15-17-59-49 ERA_0001.JPG");
  EXPECT_EQ(form_.ListView->model()->index(1, 3).data().toString(),
            "2004-07-15-18-03-08 NOTES.TXT");
}

// A file Qt cannot decode shows its name in the picture's place, and a dialog left with Cancel
// changes nothing.
TEST_F(ShiftModeTest, CancelledDialogChangesNothing) {
  Write("dscn0001.jpg", "\xFF\xD8" + JpegTaken("2004:07:15 18:03:09").substr(2));
  form_.show();
  List();
  const auto saved = KalvoMainU::RunShiftDialog;
  KalvoMainU::RunShiftDialog = [](KalvoMainU::TShiftDialog& Dialog) {
    EXPECT_TRUE(Dialog.lbPicture->pixmap().isNull());
    EXPECT_EQ(Dialog.lbPicture->text(), "dscn0001.jpg");
    return false;
  };
  form_.EnterTrueTime(0);
  KalvoMainU::RunShiftDialog = saved;
  EXPECT_EQ(form_.RadioGroup->ItemIndex(), 0);
  EXPECT_TRUE(form_.edVerschiebung->text().isEmpty());
}

}  // namespace
