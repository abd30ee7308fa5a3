// SPDX-License-Identifier: GPL-3.0-or-later
// The preview through the window: the columns a run's plan fills while the window takes input,
// following the selection and the mode without reading again, and never a promise to Start.
#include <gtest/gtest.h>

#include <QDate>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "FolderListModel.h"
#include "GuiTestSupport.h"
#include "KalvoMainU.h"
#include "ListView.h"
#include "ListedFolder.h"
#include "RadioGroup.h"
#include "RenameRun.h"
#include "SamplePictures.h"
#include "WindowFolderTest.h"

namespace {

using KalvoMainU::TFormMain;
using TCell = KalvoMainU::TFolderListModel::TPreviewCell;
using TKind = TCell::TKind;
using TestSupport::JpegTaken;

class PreviewTest : public KalvoTest::TWindowFolderTest {
 protected:
  int RowOf(const QString& Name) const {
    for (int row = 0; row < form_.ListView->Items().RowCount(); ++row)
      if (form_.ListView->Items().Row(row).Name == Name)
        return row;
    return -1;
  }

  const TCell& Cell(const QString& Name) const {
    return form_.ListView->Items().Preview(RowOf(Name));
  }

  // The columns as shown, with the headers' names.
  QString Shown(const QString& Name, int Column) const {
    return form_.ListView->model()->index(RowOf(Name), Column).data().toString();
  }

  QString ToolTip(const QString& Name) const {
    return form_.ListView->model()->index(RowOf(Name), 0).data(Qt::ToolTipRole).toString();
  }
};

}  // namespace

// Every kind of row, all selected but a picture and its sidecar's partner: the new name where a
// run gives one, otherwise why the row keeps its name, in words.
TEST_F(PreviewTest, ColumnsTellWhatStartWouldDo) {
  Write("2004-07-15-18-03-09 DSCN0042.JPG", JpegTaken("2004:07:15 18:03:09"));
  Write("a.jpg", JpegTaken("2004:07:15 18:03:09"));
  Write("a.jpg.xmp", "<x/>");
  Write("broken.jpg", JpegTaken("2004:07:15 18:03:09"));
  Write("d_DSCN0042.JPG", JpegTaken("2004:07:15 18:03:09"));
  Write("IMG-20190614-WA0007.jpg", "no picture");
  Write("lone.jpg", JpegTaken("2005:01:01 10:00:00"));
  Write("lone.xmp", "<x/>");
  Write("notes.txt", "no picture");
  form_.show();
  List();
  // Gone after the listing, before the preview reads it: nothing gives it a date.
  ASSERT_TRUE(QFile::remove(temp_.filePath("broken.jpg")));
  EXPECT_EQ(form_.ListView->model()->headerData(3, Qt::Horizontal).toString(), "Neuer Name");
  EXPECT_EQ(form_.ListView->model()->headerData(4, Qt::Horizontal).toString(), "Datum aus");
  form_.ListView->selectAll();
  form_.ListView->selectionModel()->select(
      form_.ListView->Items().index(RowOf("lone.jpg"), 0),
      QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
  ASSERT_TRUE(KalvoTest::WaitUntil([&] { return form_.PreviewComplete(); }));

  struct TExpected {
    const char* Name;
    const char* NewName;
    const char* DateFrom;
    TKind Kind;
  };
  const TExpected expected[] = {
      {"2004-07-15-18-03-09 DSCN0042.JPG", "bleibt: schon so benannt", "Aufnahme", TKind::Kept},
      {"a.jpg", "2004-07-15-18-03-09 A.JPG", "Aufnahme", TKind::Renamed},
      {"a.jpg.xmp", "2004-07-15-18-03-09 A.JPG.xmp", "folgt dem Bild", TKind::Renamed},
      {"broken.jpg", "Fehler: Ungültiges Argument für Codierung des Datums.", "Änderungszeit",
       TKind::Stops},
      {"d_DSCN0042.JPG", "bleibt: neuer Name vergeben", "Aufnahme", TKind::Kept},
      {"IMG-20190614-WA0007.jpg", "2019-06-14-00-00-00 4-WA0007.JPG", "Dateiname", TKind::Renamed},
      {"lone.jpg", "2005-01-01-10-00-00 LONE.JPG", "Aufnahme", TKind::NotSelected},
      {"lone.xmp", "bleibt: Bild wird nicht umbenannt", "folgt dem Bild", TKind::Kept},
      {"notes.txt", "2004-07-15-18-03-08 NOTES.TXT", "Änderungszeit", TKind::Renamed},
  };
  for (const TExpected& e : expected) {
    const QString name = QString::fromUtf8(e.Name);
    EXPECT_EQ(Shown(name, 3), QString::fromUtf8(e.NewName)) << e.Name;
    EXPECT_EQ(Shown(name, 4), QString::fromUtf8(e.DateFrom)) << e.Name;
    EXPECT_EQ(Cell(name).Kind, e.Kind) << e.Name;
  }
  // The run stops at broken.jpg: the files before it are renamed, those after it not.
  EXPECT_EQ(form_.lbPreview->text(),
            "Start benennt 3 von 8 ausgewählten Dateien um; der Lauf hält bei broken.jpg an.");
  EXPECT_TRUE(FilesOnDisk().contains("a.jpg"));
}

// Once read, a change of mode, year or selection shows at once, from what was read: the files
// are gone from the disk by then, and a new reading would find nothing.
TEST_F(PreviewTest, ModeYearAndSelectionFollowWithoutReadingAgain) {
  Write("a.jpg", JpegTaken("2004:07:15 18:03:09"));
  Write("b.jpg", JpegTaken("2006:01:02 03:04:05"));
  form_.show();
  List();
  Select({0});
  ASSERT_TRUE(KalvoTest::WaitUntil([&] { return form_.PreviewComplete(); }));
  ASSERT_TRUE(QFile::remove(temp_.filePath("a.jpg")));
  ASSERT_TRUE(QFile::remove(temp_.filePath("b.jpg")));

  form_.RadioGroup->SetItemIndex(1);
  form_.edJahr->setText("1999");
  EXPECT_EQ(Shown("a.jpg", 3), "1999-07-15-18-03-09 A.JPG");
  form_.edJahr->setText("19x9");
  EXPECT_EQ(Shown("a.jpg", 3), "Fehler: '19x9' ist kein gültiger Integerwert.");
  form_.RadioGroup->SetItemIndex(0);
  EXPECT_EQ(Shown("a.jpg", 3), "2004-07-15-18-03-09 A.JPG");
  EXPECT_EQ(Cell("b.jpg").Kind, TKind::NotSelected);
  EXPECT_EQ(form_.lbPreview->text(), "Start benennt 1 von 1 ausgewählten Dateien um.");
  Select({1});
  EXPECT_EQ(Cell("b.jpg").Kind, TKind::Renamed);
  EXPECT_EQ(Shown("b.jpg", 3), "2006-01-02-03-04-05 B.JPG");
  EXPECT_EQ(form_.lbPreview->text(), "Start benennt 2 von 2 ausgewählten Dateien um.");
}

// The window takes a click while the names are still being filled in, and Start pressed then
// reads every file itself: a picture replaced after it was previewed is named by what it holds.
TEST_F(PreviewTest, InputAndStartWhileTheNamesFill) {
  constexpr int Files = 3000;
  for (int i = 0; i < Files; ++i)
    Write(QString::asprintf("picture_%04d.jpg", i), JpegTaken("2004:07:15 18:03:09"));
  form_.show();
  List();
  // From the event loop between two slices of reading: a click selects a row, and Start then
  // runs while the names are still filled in, reading every file itself.
  bool clickedWhileFilling = false;
  std::vector<int> selectedByTheClick;
  QTimer::singleShot(0, &form_, [&] {
    clickedWhileFilling = !form_.PreviewComplete();
    const QRect row = form_.ListView->visualRect(form_.ListView->Items().index(1, 0));
    QTest::mouseClick(form_.ListView->viewport(), Qt::LeftButton, {}, row.center());
    selectedByTheClick = form_.ListView->SelectedRows();
    form_.ListView->selectAll();
    QTest::mouseClick(form_.btStart, Qt::LeftButton);
  });
  ASSERT_TRUE(KalvoTest::WaitUntil(
      [&] { return FilesOnDisk().contains("2004-07-15-18-03-09 URE_2999.JPG"); }));
  EXPECT_TRUE(clickedWhileFilling);
  EXPECT_EQ(selectedByTheClick, std::vector<int>{1});
  EXPECT_TRUE(boxes_.Boxes.empty());
  EXPECT_TRUE(FilesOnDisk().contains("2004-07-15-18-03-09 URE_2999.JPG"));
  EXPECT_EQ(FilesOnDisk().size(), std::size_t{Files});
  // The list is rebuilt and previewed again: the renamed files are named so already.
  ASSERT_TRUE(KalvoTest::WaitUntil([&] { return form_.PreviewComplete(); }));
  form_.ListView->selectAll();
  EXPECT_EQ(Shown("2004-07-15-18-03-09 URE_0000.JPG", 3), "bleibt: schon so benannt");
}

// A preview is a view, never a promise: a picture replaced after it was previewed is named by
// what it holds when Start reads it.
TEST_F(PreviewTest, StartReadsAgain) {
  Write("holiday_0001.jpg", JpegTaken("2004:07:15 18:03:09"));
  form_.show();
  List();
  form_.ListView->selectAll();
  ASSERT_TRUE(KalvoTest::WaitUntil([&] { return form_.PreviewComplete(); }));
  EXPECT_EQ(Shown("holiday_0001.jpg", 3), "2004-07-15-18-03-09 DAY_0001.JPG");
  Write("holiday_0001.jpg", JpegTaken("2011:11:11 11:11:11"));
  QTest::mouseClick(form_.btStart, Qt::LeftButton);
  EXPECT_EQ(FilesOnDisk(), (std::set<QString>{"2011-11-11-11-11-11 DAY_0001.JPG"}));
}

// A row whose new name a file or a sub-folder of the folder has: selected or not, the preview
// says what the dry run says, and the row's tooltip says who has the name.
TEST_F(PreviewTest, NameTakenByAFileOrAFolderAsTheDryRunSays) {
  Write("2008-03-15-09-52-01 DSC_0042.JPG", JpegTaken("2009:01:01 10:00:00"));
  Write("DSC_0042.JPG", JpegTaken("2008:03:15 09:52:01"));
  Write("b.jpg", JpegTaken("2004:07:15 18:03:09"));
  ASSERT_TRUE(QDir(temp_.path()).mkdir("2004-07-15-18-03-09 B.JPG"));
  form_.show();
  List();
  ASSERT_TRUE(KalvoTest::WaitUntil([&] { return form_.PreviewComplete(); }));
  const std::optional<Rename::TListedFolder> listed =
      Rename::ListedFolderOf(QFile::encodeName(temp_.path()).toStdString());
  ASSERT_TRUE(listed);

  const std::pair<const char*, const char*> cases[] = {
      {"DSC_0042.JPG",
       "Den neuen Namen „2008-03-15-09-52-01 DSC_0042.JPG“ hat schon eine Datei dieses Ordners."},
      {"b.jpg",
       "Den neuen Namen „2004-07-15-18-03-09 B.JPG“ hat schon ein Unterordner dieses Ordners."},
  };
  for (const auto& [name, who] : cases) {
    const QString row = QString::fromUtf8(name);
    form_.ListView->clearSelection();
    EXPECT_EQ(Shown(row, 3), "bleibt: neuer Name vergeben") << name;
    EXPECT_EQ(Cell(row).Kind, TKind::NotSelected) << name;
    EXPECT_TRUE(ToolTip(row).contains(QString::fromUtf8(who))) << ToolTip(row).toStdString();

    Select({RowOf(row)});
    EXPECT_EQ(Shown(row, 3), "bleibt: neuer Name vergeben") << name;
    EXPECT_EQ(Cell(row).Kind, TKind::Kept) << name;
    EXPECT_TRUE(ToolTip(row).contains(QString::fromUtf8(who))) << name;
    std::vector<bool> alone(listed->Size(), false);
    alone[static_cast<std::size_t>(RowOf(row))] = true;
    const std::vector<Rename::TStep> plan =
        Rename::PlanRun(*listed, alone, Rename::TRebuildNames{});
    ASSERT_EQ(plan.size(), 1u);
    EXPECT_EQ(plan[0].Outcome, Rename::TOutcome::NameTaken) << name;
  }
  // All selected, the picture of 2009 first renames its file away from the name DSC_0042.JPG
  // wants, in the preview as in the run; the folder still keeps b.jpg from its name.
  form_.ListView->selectAll();
  EXPECT_EQ(Shown("DSC_0042.JPG", 3), "2008-03-15-09-52-01 DSC_0042.JPG");
  EXPECT_EQ(Shown("b.jpg", 3), "bleibt: neuer Name vergeben");
  QTest::mouseClick(form_.btStart, Qt::LeftButton);
  EXPECT_EQ(FilesOnDisk(), (std::set<QString>{"2008-03-15-09-52-01 DSC_0042.JPG",
                                              "2009-01-01-10-00-00 DSC_0042.JPG", "b.jpg"}));
}

// Two selected rows would get one name: the second keeps its own, and its tooltip names the first.
TEST_F(PreviewTest, NameTakenByAnEarlierRowSaysWhich) {
  Write("a_DSCN0042.JPG", JpegTaken("2004:07:15 18:03:09"));
  Write("b_DSCN0042.JPG", JpegTaken("2004:07:15 18:03:09"));
  form_.show();
  List();
  form_.ListView->selectAll();
  ASSERT_TRUE(KalvoTest::WaitUntil([&] { return form_.PreviewComplete(); }));
  EXPECT_EQ(Shown("a_DSCN0042.JPG", 3), "2004-07-15-18-03-09 DSCN0042.JPG");
  EXPECT_EQ(Shown("b_DSCN0042.JPG", 3), "bleibt: neuer Name vergeben");
  EXPECT_TRUE(ToolTip("b_DSCN0042.JPG")
                  .contains(QString::fromUtf8("Den neuen Namen „2004-07-15-18-03-09 DSCN0042.JPG“ "
                                              "bekommt schon „a_DSCN0042.JPG“")));
  EXPECT_TRUE(
      ToolTip("a_DSCN0042.JPG")
          .contains("Aufgenommen: " + QLocale().toString(QDate(2004, 7, 15), QLocale::ShortFormat) +
                    " 18:03:09"))
      << ToolTip("a_DSCN0042.JPG").toStdString();
}

// Pictures without a date inside named by their own Takeout JSON each: the row shows that JSON's
// date and where it came from, and the JSON follows its picture.
TEST_F(PreviewTest, TakeoutPictureShowsItsJsonsDate) {
  Write("IMG_1234.JPG", "no date inside");
  Write("IMG_1234.JPG.supplemental-metadata.json",
        R"({"title": "IMG_1234.JPG", "photoTakenTime": {"timestamp": "1561027843"}})");
  Write("IMG_5678.JPG", "no date inside");
  Write("IMG_5678.JPG.json", R"({"photoTakenTime": {"timestamp": "1234567890"}})");
  form_.show();
  List();
  form_.ListView->selectAll();
  ASSERT_TRUE(KalvoTest::WaitUntil([&] { return form_.PreviewComplete(); }));
  EXPECT_EQ(Shown("IMG_1234.JPG", 3), "2019-06-20-10-50-43 IMG_1234.JPG");
  EXPECT_EQ(Shown("IMG_1234.JPG", 4), "Takeout-JSON");
  EXPECT_EQ(Shown("IMG_1234.JPG.supplemental-metadata.json", 3),
            "2019-06-20-10-50-43 IMG_1234.JPG.json");
  EXPECT_EQ(Shown("IMG_5678.JPG", 3), "2009-02-13-23-31-30 IMG_5678.JPG");
  EXPECT_EQ(Shown("IMG_5678.JPG", 4), "Takeout-JSON");
  EXPECT_EQ(form_.lbPreview->text(), "Start benennt 4 von 4 ausgewählten Dateien um.");
}

// Two phones that both write IMG_xxxx: the menu's camera selection picks one's pictures with
// their sidecars, reading first what the preview has not read yet, and the tooltip names it.
TEST_F(PreviewTest, SelectsTheRowsOfOneCamera) {
  // Before them in the list, more than a hand-over of the window could read.
  for (int i = 0; i < 4000; ++i)
    Write(QString::asprintf("DSC_%04d.JPG", i), JpegTaken("2004:07:15 18:03:09"));
  Write("IMG_0001.JPG", TestSupport::JpegOfCamera("Apple", "iPhone 8", "2018:02:05 15:11:44"));
  Write("IMG_0001.AAE", "plist");
  Write("IMG_0002.JPG", TestSupport::JpegOfCamera("samsung", "SM-G991B", "2018:02:05 15:12:00"));
  Write("IMG_0003.JPG", TestSupport::JpegOfCamera("Apple", "iPhone 8", "2018:02:05 15:13:00"));
  Write("notes.txt", "no picture");
  form_.show();
  List();
  // Straight after the listing, before the preview has read a file.
  ASSERT_FALSE(form_.PreviewComplete());
  const int first = RowOf("IMG_0001.JPG");
  EXPECT_EQ(form_.CameraOf(first), "Apple iPhone 8");
  form_.SelectCamera(form_.CameraOf(first));
  EXPECT_TRUE(form_.PreviewComplete());
  std::vector<int> expected = {RowOf("IMG_0001.AAE"), first, RowOf("IMG_0003.JPG")};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(form_.ListView->SelectedRows(), expected);
  EXPECT_TRUE(ToolTip("IMG_0002.JPG").contains("Kamera: samsung SM-G991B"))
      << ToolTip("IMG_0002.JPG").toStdString();
  EXPECT_EQ(form_.CameraOf(RowOf("notes.txt")), "");

  form_.SelectCamera("samsung SM-G991B");
  EXPECT_EQ(form_.ListView->SelectedRows(), std::vector<int>{RowOf("IMG_0002.JPG")});
  EXPECT_EQ(form_.lbPreview->text(), "Start benennt 1 von 1 ausgewählten Dateien um.");
}

// What the preview shows is the dry run of the same selection, and what Start then does.
TEST_F(PreviewTest, PreviewIsTheDryRunAndTheRun) {
  Write("a.jpg", JpegTaken("2004:07:15 18:03:09"));
  Write("a.jpg.xmp", "<x/>");
  Write("b_DSCN0042.JPG", JpegTaken("2004:07:15 18:03:09"));
  Write("c_DSCN0042.JPG", JpegTaken("2004:07:15 18:03:09"));
  Write("IMG-20190614-WA0007.jpg", "no picture");
  Write("notes.txt", "no picture");
  form_.show();
  List();
  form_.ListView->selectAll();
  ASSERT_TRUE(KalvoTest::WaitUntil([&] { return form_.PreviewComplete(); }));

  // The dry run's own listing.
  const std::optional<Rename::TListedFolder> listed =
      Rename::ListedFolderOf(QFile::encodeName(temp_.path()).toStdString());
  ASSERT_TRUE(listed);
  const std::vector<Rename::TStep> plan =
      Rename::PlanRun(*listed, std::vector<bool>(listed->Size(), true), Rename::TRebuildNames{});
  std::set<QString> planned;
  const auto expect = [&](const Rename::TStep& Step) {
    const QString name = QString::fromStdString(Step.NewName);
    planned.insert(name);
    const QString old = QString::fromStdString(Step.OldName);
    if (Step.Outcome == Rename::TOutcome::Rename)
      EXPECT_EQ(Shown(old, 3), name);
    else
      EXPECT_EQ(Cell(old).Kind, TKind::Kept) << Step.OldName;
  };
  for (const Rename::TStep& step : plan) {
    expect(step);
    for (const Rename::TStep& sidecar : step.Sidecars) expect(sidecar);
  }
  QTest::mouseClick(form_.btStart, Qt::LeftButton);
  EXPECT_EQ(FilesOnDisk(), planned);
}

// After Start the list shows the renamed files again: a second Start would keep each name, and
// the mode "Nur Jahr ändern auf" changes the date of the picture and its sidecar alone.
TEST_F(PreviewTest, RenamedFilesAreNamedSoOnASecondRun) {
  Write("a.jpg", JpegTaken("2004:07:15 18:03:09"));
  Write("a.jpg.xmp", "<x/>");
  Write("notes.txt", "no picture");
  form_.show();
  List();
  form_.ListView->selectAll();
  ASSERT_TRUE(KalvoTest::WaitUntil([&] { return form_.PreviewComplete(); }));
  QTest::mouseClick(form_.btStart, Qt::LeftButton);
  ASSERT_EQ(FilesOnDisk(),
            (std::set<QString>{"2004-07-15-18-03-09 A.JPG", "2004-07-15-18-03-09 A.JPG.xmp",
                               "2004-07-15-18-03-08 NOTES.TXT"}));
  form_.ListView->selectAll();
  ASSERT_TRUE(KalvoTest::WaitUntil([&] { return form_.PreviewComplete(); }));
  EXPECT_EQ(Shown("2004-07-15-18-03-09 A.JPG", 3), "bleibt: schon so benannt");
  EXPECT_EQ(Shown("2004-07-15-18-03-09 A.JPG.xmp", 3), "bleibt: Bild wird nicht umbenannt");
  EXPECT_EQ(Shown("2004-07-15-18-03-08 NOTES.TXT", 3), "bleibt: schon so benannt");
  EXPECT_EQ(Shown("2004-07-15-18-03-08 NOTES.TXT", 4), "Dateiname");
  EXPECT_EQ(form_.lbPreview->text(), "Start benennt 0 von 3 ausgewählten Dateien um.");

  form_.RadioGroup->SetItemIndex(1);
  form_.edJahr->setText("2005");
  EXPECT_EQ(Shown("2004-07-15-18-03-09 A.JPG", 3), "2005-07-15-18-03-09 A.JPG");
  EXPECT_EQ(Shown("2004-07-15-18-03-09 A.JPG.xmp", 3), "2005-07-15-18-03-09 A.JPG.xmp");
  EXPECT_EQ(Shown("2004-07-15-18-03-08 NOTES.TXT", 3), "bleibt: schon so benannt");
}
