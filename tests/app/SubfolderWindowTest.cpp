// SPDX-License-Identifier: GPL-3.0-or-later
// "Unterordner einbeziehen": the list of a folder and the folders below it, its preview, a run
// and its undo over the whole tree, a folder that cannot be read, and the listing's progress.
#include <fcntl.h>
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "FolderSearch.h"
#include "GuiTestSupport.h"
#include "KalvoMainU.h"
#include "ListView.h"
#include "PictureTree.h"
#include "RunFiles.h"
#include "StepText.h"
#include "TempFolder.h"

namespace {

namespace fs = std::filesystem;
using KalvoMainU::TFormMain;

class SubfolderWindowTest : public ::testing::Test {
 protected:
  void SetUp() override { TestSupport::WritePictureTree(dir_.path()); }
  void TearDown() override {
    Platform::Detail::OpenFolder = [](const char* Path, int Flags) { return open(Path, Flags); };
  }

  void List() {
    QString name = QFile::decodeName(QByteArray::fromStdString(dir_.path()));
    bool action = true;
    form_.DirectoryEditAfterDialog(name, action);
  }

  std::vector<QString> Rows() const {
    std::vector<QString> rows;
    for (int row = 0; row < form_.ListView->Items().RowCount(); ++row)
      rows.push_back(form_.ListView->model()->index(row, 0).data().toString());
    return rows;
  }

  // Every file below the folder with its bytes, by its path.
  std::map<std::string, std::string> Contents() const {
    std::map<std::string, std::string> contents;
    for (const auto& entry : fs::recursive_directory_iterator(dir_.path()))
      if (!entry.is_symlink() && entry.is_regular_file())
        contents[fs::relative(entry.path(), dir_.path()).string()] =
            TempFolder::Read(entry.path().string());
    return contents;
  }

  KalvoTest::TErrorBoxRecorder errors_;
  KalvoTest::TInfoBoxRecorder infos_;
  TempFolder dir_;
  TFormMain form_;
};

}  // namespace

TEST_F(SubfolderWindowTest, BoxListsTheFoldersBelowWhenTicked) {
  EXPECT_FALSE(form_.cbUnterordner->isChecked());
  EXPECT_EQ(form_.cbUnterordner->text(), QStringLiteral("Unterordner einbeziehen"));
  // Ticked before any folder is chosen, it lists nothing.
  form_.cbUnterordner->setChecked(true);
  form_.cbUnterordner->setChecked(false);
  EXPECT_TRUE(Rows().empty());

  List();
  EXPECT_EQ(Rows(), (std::vector<QString>{"IMG_0001.JPG"}));
  form_.cbUnterordner->setChecked(true);
  EXPECT_EQ(Rows(), (std::vector<QString>{"IMG_0001.JPG", "2019/2004-07-15-18-03-09 IMG_0001.JPG",
                                          "2019/x_IMG_0001.JPG", "2019/Takeout/IMG_0002.JPG",
                                          "2019/Takeout/IMG_0002.JPG.supplemental-metadata.json",
                                          "2019/Urlaub/IMG_0001.JPG",
                                          "2019/Urlaub/IMG_0001.JPG.xmp", "2019-06-14/notes.txt"}));
  form_.cbUnterordner->setChecked(false);
  EXPECT_EQ(Rows(), (std::vector<QString>{"IMG_0001.JPG"}));
  EXPECT_TRUE(errors_.Boxes.empty());
  EXPECT_TRUE(infos_.Boxes.empty());
}

// The preview of the whole tree selected tells line for line what the command line's dry run
// tells (tests/tools/CommandLineTest.cpp runs it over the same tree).
TEST_F(SubfolderWindowTest, PreviewTellsWhatTheDryRunTells) {
  form_.cbUnterordner->setChecked(true);
  List();
  form_.ListView->selectAll();
  ASSERT_TRUE(KalvoTest::WaitUntil([&] { return form_.PreviewComplete(); }));
  EXPECT_EQ(TestSupport::StepLines(form_.PreviewSteps()), TestSupport::PictureTreeLines);
  QCoreApplication::processEvents();
  EXPECT_EQ(form_.lbPreview->text(),
            QStringLiteral("Start benennt 6 von 8 ausgewählten Dateien um."));
  // A row shows the new name in its own folder, which its name shows.
  EXPECT_EQ(
      form_.ListView->model()->index(5, KalvoMainU::TFolderListModel::ColNewName).data().toString(),
      QStringLiteral("2005-08-16-19-04-10 IMG_0001.JPG"));
  EXPECT_EQ(form_.ListView->Items().Preview(2).Why,
            QString::fromUtf8("Den neuen Namen „2004-07-15-18-03-09 IMG_0001.JPG“ hat schon eine "
                              "Datei dieses Ordners."));
}

// Start renames each file in its own folder, the list shows the tree under its new names, and
// Rückgängig takes the run back, also once the box was cleared.
TEST_F(SubfolderWindowTest, StartAndRueckgaengigOverTheWholeTree) {
  const std::map<std::string, std::string> before = Contents();
  form_.cbUnterordner->setChecked(true);
  List();
  form_.ListView->selectAll();
  QTest::mouseClick(form_.btStart, Qt::LeftButton);
  ASSERT_TRUE(errors_.Boxes.empty()) << errors_.Boxes.front().second.toStdString();
  EXPECT_TRUE(fs::exists(dir_ / "2019/Takeout/2019-06-20-10-50-43 IMG_0002.JPG.json"));
  EXPECT_TRUE(fs::exists(dir_ / "2019-06-14/2004-07-15-18-03-08 NOTES.TXT"));
  const std::vector<QString> after = Rows();
  ASSERT_EQ(after.size(), 8u);
  EXPECT_EQ(after[0], QStringLiteral("2004-07-15-18-03-09 IMG_0001.JPG"));
  EXPECT_EQ(after[7], QStringLiteral("2019-06-14/2004-07-15-18-03-08 NOTES.TXT"));

  form_.cbUnterordner->setChecked(false);
  ASSERT_TRUE(form_.btUndo->isEnabled());
  QTest::mouseClick(form_.btUndo, Qt::LeftButton);
  EXPECT_TRUE(errors_.Boxes.empty());
  EXPECT_TRUE(infos_.Boxes.empty());
  EXPECT_EQ(Contents(), before);
  EXPECT_EQ(Rows(), (std::vector<QString>{"IMG_0001.JPG"}));
}

// A folder the user may not read is named, with the reason, in a box once the listing the user
// asked for has ended; the rest is listed, and the run's own listing asks no more.
TEST_F(SubfolderWindowTest, FolderThatCannotBeReadIsNamedAfterTheListing) {
  fs::create_directories(dir_ / "2019/privat");
  dir_.Write("2019/privat/geheim.jpg", "x");
  Platform::Detail::OpenFolder = [](const char* Path, int Flags) {
    if (std::string_view(Path).ends_with("/privat")) {
      errno = EACCES;
      return -1;
    }
    return open(Path, Flags);
  };
  form_.cbUnterordner->setChecked(true);
  List();
  ASSERT_EQ(infos_.Boxes.size(), 1u);
  EXPECT_EQ(infos_.Boxes[0].first, QStringLiteral("Kalvo V 0.3"));
  EXPECT_EQ(infos_.Boxes[0].second,
            QStringLiteral("Diese Ordner konnten nicht gelesen werden, ihre Dateien fehlen in der "
                           "Liste:\n2019/privat: Permission denied"));
  EXPECT_EQ(Rows().size(), 8u);

  form_.ListView->selectAll();
  QTest::mouseClick(form_.btStart, Qt::LeftButton);
  EXPECT_EQ(infos_.Boxes.size(), 1u);
  EXPECT_TRUE(fs::exists(dir_ / "2019/privat/geheim.jpg"));
}

// While a listing holds the window, each hand-over shows in the line by Start how many folders
// it has read and how many files it has found.
TEST_F(SubfolderWindowTest, LineTellsTheListingsProgress) {
  form_.cbUnterordner->setChecked(true);
  std::vector<QString> seen;
  KalvoTest::TScriptedClock clock(KalvoMainU::TWindowKeepAlive::HandOverInterval);
  KalvoTest::TScriptedClock::OnReading = [&] {
    if (seen.empty() || seen.back() != form_.lbPreview->text())
      seen.push_back(form_.lbPreview->text());
  };
  List();
  KalvoTest::TScriptedClock::OnReading = nullptr;
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen.back(), QString::fromUtf8("Liste wird aufgebaut: 5 Ordner, 9 Dateien gefunden …"));
  EXPECT_NE(std::find(seen.begin(), seen.end(),
                      QString::fromUtf8("Liste wird aufgebaut: 1 Ordner, 1 Datei gefunden …")),
            seen.end());
}
