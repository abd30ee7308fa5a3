// SPDX-License-Identifier: GPL-3.0-or-later
// Sidecars in a rename run: each selected one takes its picture's new name right after the
// picture, and keeps its own where the picture is not renamed.
#include <gtest/gtest.h>

#include <QFile>
#include <QPushButton>
#include <QTest>
#include <cstddef>
#include <ctime>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "BoxBuilder.h"
#include "Errors.h"
#include "FileTimes.h"
#include "GuiTestSupport.h"
#include "KalvoMainU.h"
#include "ListView.h"
#include "Messages.h"
#include "NamedCase.h"
#include "ProgressBar.h"
#include "RenameRun.h"
#include "RunFiles.h"
#include "SamplePictures.h"
#include "TempFolder.h"

namespace {

using TestSupport::Box;
using TestSupport::JpegTaken;
using TestSupport::RunOver;
using TestSupport::TiffTaken;

// 2004-07-15 18:03:09 UTC; named 2004-07-15-18-03-08 by its even seconds.
constexpr std::time_t FileTime = 1089914589;

// A clip whose movie header says 2019-07-24 08:25:57 UTC.
std::string Clip() {
  return TestSupport::Ftyp("qt  ") + Box("mdat", "frames").bytes() +
         Box("moov").add(TestSupport::Mvhd(0, 0xD95DC695)).bytes();
}

const std::string Xmp = "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\"/>";

struct TFile {
  std::string Name;
  std::string Bytes;
  bool Selected = true;
  std::time_t Time = 0;  // the fixture's file time where 0
};

class SidecarRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("TZ", "UTC", 1);
    tzset();
  }

  void Write(const std::vector<TFile>& Files) {
    for (const TFile& file : Files)
      TestSupport::SetFileTime(dir_.Write(file.Name, file.Bytes),
                               file.Time != 0 ? file.Time : FileTime);
  }

  std::set<std::string> FilesOnDisk() const {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir_.path()))
      names.insert(entry.path().filename().string());
    return names;
  }

  TempFolder dir_;
};

struct TRunCase {
  const char* Name;
  std::vector<TFile> Files;  // in the list's order
  std::set<std::string> After;
  int Done = 0;
  const char* Error = nullptr;  // the message that stops the run
  std::size_t StopsAt = 0;      // the index of the file it stops at
  friend void PrintTo(const TRunCase& c, std::ostream* os) { *os << c.Name; }
};

class SidecarRun : public SidecarRunTest, public ::testing::WithParamInterface<TRunCase> {};

}  // namespace

// One step per selected file at its own place in the list, sidecars included, up to the file an
// error stops the run at.
TEST_P(SidecarRun, SidecarsFollowTheirPicture) {
  const TRunCase& c = GetParam();
  Write(c.Files);
  std::vector<std::string> names;
  std::vector<bool> selected;
  std::vector<std::size_t> expectedSteps;
  for (std::size_t i = 0; i < c.Files.size(); ++i) {
    names.push_back(c.Files[i].Name);
    selected.push_back(c.Files[i].Selected);
    if (c.Files[i].Selected && (c.Error == nullptr || i < c.StopsAt))
      expectedSteps.push_back(i);
  }

  std::vector<std::size_t> steps;
  const auto run = [&] {
    return RunOver(dir_.path(), names, selected, "",
                   [&steps](std::size_t Index) { steps.push_back(Index); });
  };
  if (c.Error == nullptr) {
    EXPECT_EQ(run(), c.Done);
  } else {
    try {
      run();
      ADD_FAILURE() << "the run did not stop";
    } catch (const Platform::KalvoError&) {
      EXPECT_EQ(KalvoMainU::ErrorText(std::current_exception()), QString::fromUtf8(c.Error));
    }
  }
  EXPECT_EQ(FilesOnDisk(), c.After);
  EXPECT_EQ(steps, expectedSteps);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SidecarRun,
    ::testing::Values(
        TRunCase{"WholeName",
                 {{"IMG_0001.CR2", TiffTaken("2005:08:03 18:59:18")},
                  {"IMG_0001.CR2.dop", "dop"},
                  {"IMG_0001.CR2.pp3", "pp3"},
                  {"IMG_0001.CR2.xmp", Xmp}},
                 {"2005-08-03-18-59-18 IMG_0001.CR2", "2005-08-03-18-59-18 IMG_0001.CR2.dop",
                  "2005-08-03-18-59-18 IMG_0001.CR2.pp3", "2005-08-03-18-59-18 IMG_0001.CR2.xmp"},
                 4},
        TRunCase{"StemWithTheSidecarBeforeItsPicture",
                 {{"IMG_1034.AAE", "plist"},
                  {"IMG_1034.HEIC", JpegTaken("2018:02:05 15:11:44")},
                  {"IMG_2000.JPG", JpegTaken("2018:02:06 10:00:00")},
                  {"IMG_2000.xmp", Xmp}},
                 {"2018-02-05-15-11-44 MG_1034.HEIC", "2018-02-05-15-11-44 MG_1034.AAE",
                  "2018-02-06-10-00-00 IMG_2000.JPG", "2018-02-06-10-00-00 IMG_2000.xmp"},
                 4},
        TRunCase{"SuffixInAnyLetterCase",
                 {{"DSC_0001.NEF", TiffTaken("2006:01:02 03:04:05")},
                  {"DSC_0001.NEF.XMP", Xmp},
                  {"DSC_0001.Xmp", Xmp}},
                 {"2006-01-02-03-04-05 DSC_0001.NEF", "2006-01-02-03-04-05 DSC_0001.NEF.XMP",
                  "2006-01-02-03-04-05 DSC_0001.Xmp"},
                 3},
        TRunCase{"SeveralPicturesOfOneStem",
                 {{"IMG_0001.CR2", TiffTaken("2005:08:03 18:59:18")},
                  {"IMG_0001.JPG", JpegTaken("2005:08:03 18:59:19")},
                  {"IMG_0001.xmp", Xmp}},
                 {"2005-08-03-18-59-18 IMG_0001.CR2", "2005-08-03-18-59-19 IMG_0001.JPG",
                  "2005-08-03-18-59-18 IMG_0001.xmp"},
                 3},
        TRunCase{"PictureNotSelected",
                 {{"IMG_0001.CR2", TiffTaken("2005:08:03 18:59:18"), false},
                  {"IMG_0001.CR2.xmp", Xmp},
                  {"notes.txt", "no picture"}},
                 {"IMG_0001.CR2", "IMG_0001.CR2.xmp", "2004-07-15-18-03-08 NOTES.TXT"},
                 1},
        TRunCase{
            "SidecarNotSelected",
            {{"IMG_0001.CR2", TiffTaken("2005:08:03 18:59:18")}, {"IMG_0001.CR2.xmp", Xmp, false}},
            {"2005-08-03-18-59-18 IMG_0001.CR2", "IMG_0001.CR2.xmp"},
            1},
        // A file of the picture's new name stands there already.
        TRunCase{"PictureRenameRefused",
                 {{"2005-08-03-18-59-18 IMG_0001.CR2", "taken", false},
                  {"IMG_0001.CR2", TiffTaken("2005:08:03 18:59:18")},
                  {"IMG_0001.CR2.xmp", Xmp},
                  {"IMG_0001.xmp", Xmp},
                  {"notes.txt", "no picture"}},
                 {"2005-08-03-18-59-18 IMG_0001.CR2", "IMG_0001.CR2", "IMG_0001.CR2.xmp",
                  "IMG_0001.xmp", "2004-07-15-18-03-08 NOTES.TXT"},
                 1},
        TRunCase{"SidecarRenameRefused",
                 {{"2004-07-15-18-03-09 IMG_0001.xmp", "taken", false},
                  {"IMG_0001.JPG", JpegTaken("2004:07:15 18:03:09")},
                  {"IMG_0001.xmp", Xmp},
                  {"notes.txt", "no picture"}},
                 {"2004-07-15-18-03-09 IMG_0001.xmp", "2004-07-15-18-03-09 IMG_0001.JPG",
                  "IMG_0001.xmp", "2004-07-15-18-03-08 NOTES.TXT"},
                 2},
        // IMG_1034.B.jpg has no date tag and a file time before 1980: it stops the run.
        TRunCase{"RunStoppedBeforeThePicture",
                 {{"a.txt", "no picture"},
                  {"IMG_1034.AAE", "plist"},
                  {"IMG_1034.B.jpg", JpegTaken(nullptr), true, 100000000},
                  {"IMG_1034.HEIC", JpegTaken("2018:02:05 15:11:44")}},
                 {"2004-07-15-18-03-08 A.TXT", "IMG_1034.AAE", "IMG_1034.B.jpg", "IMG_1034.HEIC"},
                 0,
                 "Ungültiges Argument für Codierung des Datums",
                 2},
        TRunCase{"OrphanSidecarsAreOrdinaryFiles",
                 {{"IMG_0002.aae", "plist"}, {"notes.xmp", Xmp}, {"x.CR2.pp3", "pp3"}},
                 {"2004-07-15-18-03-08 IMG_0002.AAE", "2004-07-15-18-03-08 NOTES.XMP",
                  "2004-07-15-18-03-08 X.CR2.PP3"},
                 3},
        // The THM beside the clip has no date: read, it would stop the run. The one without a
        // clip is read as the JPEG it is.
        TRunCase{"ThmBesideAClip",
                 {{"MVI_1234.MOV", Clip()},
                  {"MVI_1234.THM", JpegTaken(nullptr)},
                  {"MVI_1300.THM", JpegTaken("2007:01:02 03:04:05")}},
                 {"2019-07-24-08-25-57 MVI_1234.MOV", "2019-07-24-08-25-57 MVI_1234.THM",
                  "2007-01-02-03-04-05 MVI_1300.THM"},
                 3}),
    CaseName);

// A plan renames nothing and puts each selected sidecar in its picture's step, where the name it
// would take comes from the picture's.
TEST_F(SidecarRunTest, PlanHoldsSidecarsInTheirPicturesStep) {
  const std::vector<TFile> files = {{"IMG_1034.AAE", "plist"},
                                    {"IMG_1034.HEIC", JpegTaken("2018:02:05 15:11:44")},
                                    {"IMG_1034.HEIC.xmp", Xmp},
                                    {"notes.txt", "no picture"}};
  Write(files);
  const Rename::TListedFolder listed(
      dir_.path(), {"IMG_1034.AAE", "IMG_1034.HEIC", "IMG_1034.HEIC.xmp", "notes.txt"});
  const std::vector<Rename::TStep> steps =
      Rename::PlanRun(listed, {true, true, true, true}, Rename::TRebuildNames{});
  ASSERT_EQ(steps.size(), 2u);
  EXPECT_EQ(steps[0].NewName, "2018-02-05-15-11-44 MG_1034.HEIC");
  ASSERT_EQ(steps[0].Sidecars.size(), 2u);
  EXPECT_EQ(steps[0].Sidecars[0].NewName, "2018-02-05-15-11-44 MG_1034.AAE");
  EXPECT_EQ(steps[0].Sidecars[1].NewName, "2018-02-05-15-11-44 MG_1034.HEIC.xmp");
  EXPECT_EQ(steps[1].OldName, "notes.txt");
  EXPECT_EQ(FilesOnDisk(), (std::set<std::string>{"IMG_1034.AAE", "IMG_1034.HEIC",
                                                  "IMG_1034.HEIC.xmp", "notes.txt"}));
}

namespace {

class SidecarWindowRun : public SidecarRunTest {
 protected:
  void List() {
    QString name = QFile::decodeName(dir_.path().c_str());
    bool action = true;
    form_.DirectoryEditAfterDialog(name, action);
  }

  std::vector<std::string> Rows() const {
    std::vector<std::string> rows;
    for (int row = 0; row < form_.ListView->Items().RowCount(); ++row)
      rows.push_back(form_.ListView->RawName(row).toStdString());
    return rows;
  }

  KalvoTest::TErrorBoxRecorder boxes_;
  KalvoMainU::TFormMain form_;
};

}  // namespace

TEST_F(SidecarWindowRun, EveryPairStaysTogether) {
  Write({{"IMG_0001.CR2", TiffTaken("2005:08:03 18:59:18")},
         {"IMG_0001.CR2.xmp", Xmp},
         {"IMG_1034.AAE", "plist"},
         {"IMG_1034.HEIC", JpegTaken("2018:02:05 15:11:44")},
         {"MVI_1234.MOV", Clip()},
         {"MVI_1234.THM", JpegTaken("2007:01:02 03:04:05")},
         {"notes.xmp", Xmp}});
  form_.show();
  List();
  ASSERT_EQ(Rows(), (std::vector<std::string>{"IMG_0001.CR2", "IMG_0001.CR2.xmp", "IMG_1034.AAE",
                                              "IMG_1034.HEIC", "MVI_1234.MOV", "MVI_1234.THM",
                                              "notes.xmp"}));
  form_.ListView->selectAll();
  QTest::mouseClick(form_.btStart, Qt::LeftButton);

  EXPECT_TRUE(boxes_.Boxes.empty());
  EXPECT_EQ(FilesOnDisk(),
            (std::set<std::string>{
                "2005-08-03-18-59-18 IMG_0001.CR2", "2005-08-03-18-59-18 IMG_0001.CR2.xmp",
                "2018-02-05-15-11-44 MG_1034.HEIC", "2018-02-05-15-11-44 MG_1034.AAE",
                "2019-07-24-08-25-57 MVI_1234.MOV", "2019-07-24-08-25-57 MVI_1234.THM",
                "2004-07-15-18-03-08 NOTES.XMP"}));
  EXPECT_EQ(Rows().size(), 7u) << "the list is rebuilt";
  EXPECT_TRUE(form_.ListView->SelectedRows().empty());
  EXPECT_EQ(form_.ProgressBar->maximum(), 7);
  EXPECT_EQ(form_.ProgressBar->value(), 7);
  EXPECT_TRUE(form_.btStart->isEnabled());
  EXPECT_FALSE(form_.ProgressBar->isVisible());
}

// The window hands the run every row, so the sidecar sees its picture though only it is selected.
TEST_F(SidecarWindowRun, SidecarOfAnUnselectedPictureKeepsItsName) {
  Write({{"IMG_0001.CR2", TiffTaken("2005:08:03 18:59:18")},
         {"IMG_0001.CR2.xmp", Xmp},
         {"notes.txt", "no picture"}});
  List();
  for (const int row : {1, 2})
    form_.ListView->selectionModel()->select(
        form_.ListView->Items().index(row, 0),
        QItemSelectionModel::Select | QItemSelectionModel::Rows);
  QTest::mouseClick(form_.btStart, Qt::LeftButton);

  EXPECT_TRUE(boxes_.Boxes.empty());
  EXPECT_EQ(FilesOnDisk(), (std::set<std::string>{"IMG_0001.CR2", "IMG_0001.CR2.xmp",
                                                  "2004-07-15-18-03-08 NOTES.TXT"}));
  EXPECT_EQ(form_.ProgressBar->maximum(), 2);
  EXPECT_EQ(form_.ProgressBar->value(), 2);
}
