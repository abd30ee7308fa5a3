// SPDX-License-Identifier: GPL-3.0-or-later
// The folder listing behind the dialog event: which entries become rows and how they read.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QItemSelection>
#include <QTemporaryDir>
#include <cstdlib>
#include <ctime>

#include "DirectoryEdit.h"
#include "FileTimes.h"
#include "GuiTestSupport.h"
#include "KalvoMainU.h"
#include "ListView.h"
#include "NamedCase.h"

namespace {

using KalvoMainU::TFolderListModel;
using KalvoMainU::TFormMain;
using TestSupport::UtcTime;

// Works through the window's own dialog handler: a test makes entries in a fresh temporary folder,
// calls List, then reads the rows back through Names and Cell. Locale and time zone are pinned, so
// expected texts can be written out literally.
class ListFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(temp_.isValid());
    folder_ = QFile::encodeName(temp_.path());
    // UTC makes the shown clock digits equal those given to UtcTime; tzset has the C library take
    // up the new TZ at once.
    setenv("TZ", "UTC", 1);
    tzset();
  }

  // A file of Size bytes (sparse, so large sizes cost nothing) last written at Time.
  void MakeFile(const QByteArray& Name, off_t Size = 0,
                std::time_t Time = UtcTime(2004, 7, 15, 18, 3, 9)) {
    const QByteArray path = folder_ + '/' + Name;
    const int fd = open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    // A failed ASSERT in a helper leaves only the helper, so the calling test carries on and may
    // fail again further down.
    ASSERT_GE(fd, 0) << path.constData();
    ASSERT_EQ(ftruncate(fd, Size), 0);
    const timespec times[2] = {{Time, 0}, {Time, 0}};
    // The times are set last because changing the size would itself update the modification time.
    ASSERT_EQ(futimens(fd, times), 0);
    close(fd);
  }

  void List(QString Name) {
    bool action = true;
    form_.DirectoryEditAfterDialog(Name, action);
  }

  // Reads the first column's shown text in row order. Tests use these positions as row numbers for
  // Cell and RawName too.
  std::vector<QString> Names() const {
    std::vector<QString> names;
    for (int row = 0; row < Items().RowCount(); ++row)
      names.push_back(form_.ListView->model()->index(row, 0).data().toString());
    return names;
  }

  QString Cell(int Row, int Column) const {
    return Items().data(Items().index(Row, Column)).toString();
  }

  const TFolderListModel& Items() const { return form_.ListView->Items(); }

  // Members are built in this order and destroyed in reverse, so the locale, the error recorder
  // and the folder are in place before the window exists and outlast it.
  KalvoTest::TPinnedLocale locale_{QLocale(QLocale::German, QLocale::Germany)};
  KalvoTest::TErrorBoxRecorder boxes_;
  QTemporaryDir temp_;
  QByteArray folder_;
  TFormMain form_;
};

TEST_F(ListFolderTest, ListsFilesOnlyIncludingDotFilesAndLinksToFiles) {
  MakeFile("b.jpg");
  MakeFile(".hidden");
  MakeFile("readonly.txt");
  ASSERT_EQ(chmod(folder_ + "/readonly.txt", 0444), 0);
  ASSERT_TRUE(QDir(temp_.path()).mkdir("sub"));
  // Link targets are relative, so they resolve inside the test folder. Of the seven entries, the
  // folder and the link to it give no row, while the dangling link does.
  ASSERT_EQ(symlink("sub", folder_ + "/link-to-dir"), 0);
  ASSERT_EQ(symlink("b.jpg", folder_ + "/link-to-file"), 0);
  ASSERT_EQ(symlink("missing", folder_ + "/dangling"), 0);
  List(temp_.path());
  EXPECT_EQ(Names(),
            (std::vector<QString>{".hidden", "b.jpg", "dangling", "link-to-file", "readonly.txt"}));
  EXPECT_EQ(form_.Folder(), temp_.path());
  EXPECT_TRUE(boxes_.Boxes.empty());
}

TEST_F(ListFolderTest, EmptyOrSubfoldersOnlyGivesEmptyList) {
  List(temp_.path());
  EXPECT_EQ(Items().RowCount(), 0);
  ASSERT_TRUE(QDir(temp_.path()).mkdir("sub"));
  List(temp_.path());
  EXPECT_EQ(Items().RowCount(), 0);
}

TEST_F(ListFolderTest, SizeIsFullSizeInPlainDigitsRightAligned) {
  MakeFile("small", 12345);
  // The off_t operand keeps the product from overflowing int. 5 * 1024^3 + 7 = 5368709127 is past
  // 32 bits, so a size cut to 32 bits would show.
  MakeFile("large", off_t(5) * 1024 * 1024 * 1024 + 7);
  List(temp_.path());
  ASSERT_EQ(Names(), (std::vector<QString>{"large", "small"}));
  // The pinned German locale would group digits with dots, so plain digits show that sizes bypass
  // it.
  EXPECT_EQ(Cell(0, 1), "5368709127");
  EXPECT_EQ(Cell(1, 1), "12345");
  const auto alignment =
      Items().data(Items().index(0, 1), Qt::TextAlignmentRole).value<Qt::Alignment>();
  // The mask drops any vertical flag, leaving the horizontal alignment to compare.
  EXPECT_EQ(alignment & Qt::AlignHorizontal_Mask, Qt::AlignRight);
}

// Times are packed to the MS-DOS format (seconds in steps of two) where they fit; before 1980
// the real time is shown. Midnight shows the date alone.
TEST_F(ListFolderTest, ChangedTextFollowsLocaleAndMsDosPrecision) {
  // The leading digits fix the sort order, so row n below is the file numbered n + 1. Second 9
  // packs as 9 / 2 = 4 and reads back as 8.
  MakeFile("1-odd-second", 0, UtcTime(2004, 7, 15, 18, 3, 9));
  MakeFile("2-midnight", 0, UtcTime(2004, 7, 15, 0, 0, 0));
  // Second 1 packs to 0, which makes the time midnight, so the clock part disappears as in the row
  // before.
  MakeFile("3-one-second-past-midnight", 0, UtcTime(2004, 7, 15, 0, 0, 1));
  MakeFile("4-before-1980", 0, UtcTime(1975, 3, 1, 12, 34, 57));
  // The packed year is seven bits counted from 1980, so 2107 = 1980 + 127 is the last that fits.
  MakeFile("5-last-packable", 0, UtcTime(2107, 12, 31, 23, 59, 59));
  List(temp_.path());
  ASSERT_EQ(Items().RowCount(), 5);
  EXPECT_EQ(Cell(0, 2), "15.07.04 18:03:08");
  EXPECT_EQ(Cell(1, 2), "15.07.04");
  EXPECT_EQ(Cell(2, 2), "15.07.04");
  EXPECT_EQ(Cell(3, 2), "01.03.75 12:34:57");
  EXPECT_EQ(Cell(4, 2), "31.12.07 23:59:58");
}

TEST_F(ListFolderTest, ChangedTextHonoursTimeZone) {
  MakeFile("f", 0, UtcTime(2004, 7, 15, 18, 3, 10));
  // Berlin is two hours ahead of UTC in July, so 18:03:10 reads 20:03:10. The even second keeps
  // packing from changing it, and SetUp restores UTC for the next test.
  setenv("TZ", "Europe/Berlin", 1);
  tzset();
  List(temp_.path());
  EXPECT_EQ(Cell(0, 2), "15.07.04 20:03:10");
}

TEST_F(ListFolderTest, ChangedTextOfAnotherLocale) {
  KalvoTest::TPinnedLocale english(QLocale(QLocale::English, QLocale::UnitedStates));
  MakeFile("f", 0, UtcTime(2004, 7, 15, 18, 3, 10));
  List(temp_.path());
  EXPECT_EQ(Cell(0, 2), "7/15/04 6:03:10 PM");
}

struct TSortCase {
  const char* Name;
  QLocale Locale;
  std::vector<QString> Order;
  friend void PrintTo(const TSortCase& c, std::ostream* os) { *os << c.Name; }
};

// The fixture already derives from Test, so the parameter comes from WithParamInterface;
// TestWithParam would add a second Test base.
class SortOrderTest : public ListFolderTest, public ::testing::WithParamInterface<TSortCase> {};

TEST_P(SortOrderTest, CaseSensitiveLocaleAware) {
  // The window was built under the German locale, so the C case passes only if sorting follows the
  // default locale in force when listing.
  KalvoTest::TPinnedLocale pinned(GetParam().Locale);
  for (const char* name : {"b", "B", "a", "A", "\xC3\xA4", "Z", "a10", "a2"}) MakeFile(name);
  List(temp_.path());
  EXPECT_EQ(Names(), GetParam().Order);
}

// German keeps letters together, lower case first, with ä beside a. C goes by code point:
// capitals, then small letters, then ä. Both compare digits one by one, so "a10" precedes "a2".
INSTANTIATE_TEST_SUITE_P(
    Locales, SortOrderTest,
    ::testing::Values(TSortCase{"German",
                                QLocale(QLocale::German, QLocale::Germany),
                                {"a", "A", "ä", "a10", "a2", "b", "B", "Z"}},
                      TSortCase{"C", QLocale::c(), {"A", "B", "Z", "a", "a10", "a2", "b", "ä"}}),
    CaseName);

// A name that is not valid UTF-8 keeps its bytes for the rename.
TEST_F(ListFolderTest, RowKeepsRawNameBytes) {
  // Byte E9 opens a multi-byte UTF-8 sequence, but "." cannot continue it, so decoding alone could
  // not give the name back.
  MakeFile("caf\xE9.jpg");
  List(temp_.path());
  ASSERT_EQ(Items().RowCount(), 1);
  EXPECT_EQ(form_.ListView->RawName(0), QByteArray("caf\xE9.jpg"));
  // Qt cannot name this file to QTemporaryDir's clean-up.
  unlink(folder_ + "/caf\xE9.jpg");
}

TEST_F(ListFolderTest, NoRowSelectedAndRelistingClearsSelection) {
  MakeFile("a");
  MakeFile("b");
  MakeFile("c");
  List(temp_.path());
  EXPECT_TRUE(form_.ListView->SelectedRows().empty());
  form_.ListView->selectAll();
  EXPECT_EQ(form_.ListView->SelectedRows(), (std::vector<int>{0, 1, 2}));
  // The folder is unchanged, so the same rows return, yet neither selection nor current row
  // carries over.
  List(temp_.path());
  EXPECT_TRUE(form_.ListView->SelectedRows().empty());
  EXPECT_FALSE(form_.ListView->currentIndex().isValid());
}

TEST_F(ListFolderTest, SelectedRowsComeInListOrder) {
  for (const char* name : {"d", "c", "b", "a"}) MakeFile(name);
  List(temp_.path());
  auto* selection = form_.ListView->selectionModel();
  // Row 3 is selected before row 1, so an answer in order of selection would be {3, 1}.
  selection->select(Items().index(3, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
  selection->select(Items().index(1, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
  EXPECT_EQ(form_.ListView->SelectedRows(), (std::vector<int>{1, 3}));
  EXPECT_EQ(form_.ListView->RawName(3), QByteArray("d"));
  // Ranges that share rows (cells selected apart) name each row once.
  selection->select(QItemSelection(Items().index(2, 0), Items().index(3, 0)),
                    QItemSelectionModel::Select);
  // Row 3 is now covered three times and counted once; row 2 counts with just its first cell
  // selected.
  selection->select(Items().index(3, 1), QItemSelectionModel::Select);
  EXPECT_EQ(form_.ListView->SelectedRows(), (std::vector<int>{1, 2, 3}));
}

struct TUnreadableCase {
  const char* Name;
  const char* SubPath;
  friend void PrintTo(const TUnreadableCase& c, std::ostream* os) { *os << c.Name; }
};

class UnreadableFolderTest : public ListFolderTest,
                             public ::testing::WithParamInterface<TUnreadableCase> {};

// A readable folder is listed first, so the zero rows afterwards show that old rows are cleared.
// In the AFile case the path is the file just made.
TEST_P(UnreadableFolderTest, GivesEmptyListAndNoMessage) {
  MakeFile("a-file");
  List(temp_.path());
  ASSERT_EQ(Items().RowCount(), 1);
  const QString folder = temp_.filePath(GetParam().SubPath);
  List(folder);
  EXPECT_EQ(Items().RowCount(), 0);
  EXPECT_EQ(form_.Folder(), folder);
  EXPECT_TRUE(boxes_.Boxes.empty());
}

INSTANTIATE_TEST_SUITE_P(Folders, UnreadableFolderTest,
                         ::testing::Values(TUnreadableCase{"Missing", "missing"},
                                           TUnreadableCase{"AFile", "a-file"}),
                         CaseName);

TEST_F(ListFolderTest, EmptyNameIsIgnored) {
  MakeFile("a");
  List(temp_.path());
  QString empty;
  bool action = true;
  // Unlike an unreadable path, an empty name leaves both the folder and its rows as they were.
  form_.DirectoryEditAfterDialog(empty, action);
  EXPECT_EQ(form_.Folder(), temp_.path());
  EXPECT_EQ(Items().RowCount(), 1);
}

TEST_F(ListFolderTest, CancelledDialogListsAllTheSame) {
  MakeFile("a");
  QString name = temp_.path();
  bool action = false;
  form_.DirectoryEditAfterDialog(name, action);
  EXPECT_EQ(form_.Folder(), temp_.path());
  EXPECT_EQ(Items().RowCount(), 1);
}

// Through the real edit: a cancelled first dialog delivers "/" and lists the root.
TEST_F(ListFolderTest, CancelledFirstDialogListsTheRoot) {
  // An empty optional stands for a cancelled dialog, and no real one opens.
  form_.DirectoryEdit->Dialog = [](QWidget*, const QString&) { return std::optional<QString>(); };
  form_.DirectoryEdit->Browse();
  EXPECT_EQ(form_.Folder(), "/");
  EXPECT_TRUE(form_.DirectoryEdit->text().isEmpty());
  for (int row = 0; row < Items().RowCount(); ++row) {
    // What the root holds depends on the machine, so only the kind of each row is checked. stat
    // follows links, so a listed link to a folder would fail too.
    struct stat st {};
    ASSERT_EQ(stat("/" + form_.ListView->RawName(row), &st), 0);
    EXPECT_FALSE(S_ISDIR(st.st_mode)) << form_.ListView->RawName(row).constData();
  }
}

TEST_F(ListFolderTest, ConfirmedDialogListsChosenFolder) {
  MakeFile("x.jpg");
  form_.DirectoryEdit->Dialog = [this](QWidget*, const QString&) {
    // The trailing slash is there to be dropped: Folder must return the path without it.
    return std::optional<QString>(temp_.path() + "/");
  };
  form_.DirectoryEdit->Browse();
  EXPECT_EQ(form_.Folder(), temp_.path());
  EXPECT_EQ(Names(), std::vector<QString>{"x.jpg"});
}

}  // namespace
