// SPDX-License-Identifier: GPL-3.0-or-later
// The rename run through the window: rows selected, Start pressed, files renamed on disk.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QEvent>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cerrno>
#include <set>
#include <string>
#include <vector>

#include "ByteSource.h"
#include "CommandLineRun.h"
#include "FileRename.h"
#include "GuiTestSupport.h"
#include "JpegBuilder.h"
#include "KalvoMainU.h"
#include "ListView.h"
#include "NamedCase.h"
#include "ProgressBar.h"
#include "RadioGroup.h"
#include "SamplePictures.h"
#include "TiffBuilder.h"
#include "WindowFolderTest.h"

namespace {

using KalvoMainU::TFormMain;
using TestSupport::JpegBuilder;
using TestSupport::JpegTaken;
using TestSupport::TiffBuilder;
using TestSupport::TiffTaken;

class RenameRunTest : public KalvoTest::TWindowFolderTest {
 protected:
  void Start() { QTest::mouseClick(form_.btStart, Qt::LeftButton); }

  // Reads the first column as the view shows it, not the disk. A difference between this and
  // FilesOnDisk tells that the list was not rebuilt.
  std::vector<QString> Rows() const {
    std::vector<QString> rows;
    for (int row = 0; row < form_.ListView->Items().RowCount(); ++row)
      rows.push_back(form_.ListView->model()->index(row, 0).data().toString());
    return rows;
  }

  // A child of a window that was not shown counts as invisible too, so the check of the bar
  // carries weight in the tests that call form_.show().
  void ExpectControlsRestored() {
    EXPECT_TRUE(form_.btStart->isEnabled());
    EXPECT_FALSE(form_.ProgressBar->isVisible());
  }
};

}  // namespace

TEST_F(RenameRunTest, SelectedPicturesAreRenamedAndTheListRebuilt) {
  Write("dscn0042.jpg", JpegTaken("2004:07:15 18:03:09"));
  Write("holiday_img_0042.jpg", JpegTaken("2004:07:16 08:00:00"));
  // A packed file time stores seconds in steps of two: 9 / 2 gives 4, which reads back as 8. Hence
  // the new name ends its date in 18-03-08, while dates from inside pictures keep the odd second.
  Write("notes.txt", "no picture", 1089914589);  // 2004-07-15 18:03:09 UTC
  Write("scan.tif", TiffTaken("1999:12:31 23:59:58"));
  Write("untouched.jpg", JpegTaken("2004:07:15 18:03:09"));
  form_.show();
  List();
  // Select works by row number, so the order is made certain before rows 0 to 3 are taken; row 4,
  // untouched.jpg, is left out.
  ASSERT_EQ(Rows(), (std::vector<QString>{"dscn0042.jpg", "holiday_img_0042.jpg", "notes.txt",
                                          "scan.tif", "untouched.jpg"}));
  Select({0, 1, 2, 3});
  Start();

  EXPECT_TRUE(boxes_.Boxes.empty());
  EXPECT_EQ(FilesOnDisk(),
            (std::set<QString>{"2004-07-15-18-03-09 DSCN0042.JPG",
                               "2004-07-16-08-00-00 IMG_0042.JPG", "2004-07-15-18-03-08 NOTES.TXT",
                               "1999-12-31-23-59-58 SCAN.TIF", "untouched.jpg"}));
  EXPECT_EQ(Rows().size(), 5u);
  // The scan was fourth before the run. Its 1999 date sorts it to the front, which shows that the
  // list was read anew.
  EXPECT_EQ(Rows().front(), "1999-12-31-23-59-58 SCAN.TIF");
  EXPECT_TRUE(form_.ListView->SelectedRows().empty());
  // The bar counts the four selected files, not the five rows.
  EXPECT_EQ(form_.ProgressBar->maximum(), 4);
  EXPECT_EQ(form_.ProgressBar->value(), 4);
  ExpectControlsRestored();
}

// The command line renames through the same core: over a copy of one folder it gives the names
// the window gives.
TEST_F(RenameRunTest, CommandLineNamesAsTheWindowDoes) {
  QTemporaryDir copy;
  ASSERT_TRUE(copy.isValid());
  const std::vector<std::pair<QString, std::string>> files = {
      {"IMG_0001.JPG", JpegTaken("2004:07:15 18:03:09")},
      {"IMG_0001.JPG.xmp", "<x/>"},
      {"IMG-20190614-WA0007.jpg", "no picture"},
      {"notes.txt", "no picture"},
      {"x_IMG_0001.JPG", JpegTaken("2004:07:15 18:03:09")},
      {"scan.tif", TiffTaken("1999:12:31 23:59:58")}};
  KalvoMainU::TCommandLine line;
  line.Action = KalvoMainU::TCommandLine::TAction::Rename;
  for (const auto& [name, bytes] : files) {
    Write(name, bytes);
    ASSERT_TRUE(QFile::copy(temp_.filePath(name), copy.filePath(name)));
    const timespec times[2] = {{1089914589, 0}, {1089914589, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, QFile::encodeName(copy.filePath(name)).constData(), times, 0), 0);
    line.Files.push_back(QFile::encodeName(copy.filePath(name)).toStdString());
  }
  form_.show();
  List();
  form_.ListView->selectAll();
  Start();
  ASSERT_TRUE(boxes_.Boxes.empty());
  ASSERT_EQ(KalvoMainU::RunOnFiles(line), 0);

  const QStringList inCopy = QDir(copy.path()).entryList(QDir::Files);
  EXPECT_EQ(FilesOnDisk(), std::set<QString>(inCopy.begin(), inCopy.end()));
  EXPECT_TRUE(FilesOnDisk().contains("2004-07-15-18-03-09 IMG_0001.JPG.xmp"));
}

TEST_F(RenameRunTest, StartWithoutSelectionChangesNothing) {
  Write("a.jpg", JpegTaken("2004:07:15 18:03:09"));
  List();
  // Written after the listing, so a rebuild would show it as a second row.
  Write("b.jpg", JpegTaken("2004:07:15 18:03:09"));
  Start();
  EXPECT_EQ(Rows(), (std::vector<QString>{"a.jpg"})) << "the list is not rebuilt";
  EXPECT_EQ(FilesOnDisk(), (std::set<QString>{"a.jpg", "b.jpg"}));
  ExpectControlsRestored();
}

TEST_F(RenameRunTest, TypedYearReplacesTheExifYearAndEnterStarts) {
  Write("a.jpg", JpegTaken("2004:07:15 18:03:09"));
  // Has no date inside, so its year comes from the file time and stays 2004 although 2005 is
  // typed.
  Write("b.txt", "x", 1089914589);
  form_.show();
  List();
  Select({0, 1});
  form_.RadioGroup->SetItemIndex(1);
  form_.edJahr->setText("2005");
  form_.edJahr->setFocus();
  QTest::keyClick(form_.edJahr, Qt::Key_Return);
  EXPECT_EQ(FilesOnDisk(),
            (std::set<QString>{"2005-07-15-18-03-09 A.JPG", "2004-07-15-18-03-08 B.TXT"}));
}

namespace {

struct ErrorCase {
  const char* Name;
  std::string Bytes;  // of b_fails.jpg
  const char* Year;   // null: the first mode
  // The text as the box shows it, with the full stop that the exception's own text does not have.
  const char* Message;
  friend void PrintTo(const ErrorCase& c, std::ostream* os) { *os << c.Name; }
};

// The fixture already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class RenameRunError : public RenameRunTest, public ::testing::WithParamInterface<ErrorCase> {};

}  // namespace

// The run stops at the file that fails; files before it keep their new names, the list stays.
TEST_P(RenameRunError, StopsTheRunAndShowsTheMessage) {
  const ErrorCase& c = GetParam();
  Write("a_first.txt", "no picture");
  Write("b_fails.jpg", c.Bytes);
  Write("c_after.jpg", JpegTaken("2004:07:15 18:03:09"));
  List();
  Select({0, 1, 2});
  form_.RadioGroup->SetItemIndex(c.Year != nullptr ? 1 : 0);
  form_.edJahr->setText(c.Year != nullptr ? c.Year : "");
  Start();

  ASSERT_EQ(boxes_.Boxes.size(), 1u);
  EXPECT_EQ(boxes_.Boxes[0].first, "Kalvo V 0.3");
  EXPECT_EQ(boxes_.Boxes[0].second, QString::fromUtf8(c.Message));
  EXPECT_EQ(FilesOnDisk(),
            (std::set<QString>{"2004-07-15-18-03-08 A_FIRST.TXT", "b_fails.jpg", "c_after.jpg"}));
  EXPECT_EQ(Rows(), (std::vector<QString>{"a_first.txt", "b_fails.jpg", "c_after.jpg"}));
  EXPECT_EQ(form_.ListView->SelectedRows(), (std::vector<int>{0, 1, 2}));
  ExpectControlsRestored();
}

INSTANTIATE_TEST_SUITE_P(
    Failures, RenameRunError,
    ::testing::Values(ErrorCase{"YearNotANumber", JpegTaken("2004:07:15 18:03:09"), "20x5",
                                "'20x5' ist kein gültiger Integerwert."},
                      ErrorCase{"YearWithTrailingBlank", JpegTaken("2004:07:15 18:03:09"), "2005 ",
                                "'2005 ' ist kein gültiger Integerwert."},
                      ErrorCase{"YearOutOfRange", JpegTaken("2004:07:15 18:03:09"), "70000",
                                "Fehler bei Bereichsprüfung."}),
    CaseName);

TEST_F(RenameRunTest, FileGoneSinceTheListingStopsTheRun) {
  Write("a.jpg", JpegTaken("2004:07:15 18:03:09"));
  Write("b.txt", "x");
  List();
  Select({0, 1});
  // With the file gone there is neither a date inside nor a file time to fall back on. It is first
  // in the run, so b.txt keeps its name too.
  ASSERT_TRUE(QFile::remove(temp_.filePath("a.jpg")));
  Start();
  ASSERT_EQ(boxes_.Boxes.size(), 1u);
  EXPECT_EQ(boxes_.Boxes[0].second,
            QString::fromUtf8("Ungültiges Argument für Codierung des Datums."));
  EXPECT_EQ(FilesOnDisk(), (std::set<QString>{"b.txt"}));
  ExpectControlsRestored();
}

TEST_F(RenameRunTest, SameSecondAndSuffixKeepsBothFiles) {
  // The last twelve characters of both names are DSCN0042.JPG, so both files aim at the same new
  // name. The run passes over the second without a message. The bytes added after each picture
  // tell the two apart.
  Write("a_DSCN0042.JPG", JpegTaken("2004:07:15 18:03:09") + "first");
  Write("b_DSCN0042.JPG", JpegTaken("2004:07:15 18:03:09") + "second");
  List();
  Select({0, 1});
  Start();
  EXPECT_TRUE(boxes_.Boxes.empty());
  EXPECT_EQ(FilesOnDisk(),
            (std::set<QString>{"2004-07-15-18-03-09 DSCN0042.JPG", "b_DSCN0042.JPG"}));
  QFile kept(temp_.filePath("b_DSCN0042.JPG"));
  ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
  EXPECT_TRUE(kept.readAll().endsWith("second"));
}

namespace {

// The count includes "." and ".." and the descriptor that the listing itself uses, so it means
// something only when compared with another call.
int OpenDescriptors() {
  return static_cast<int>(QDir("/proc/self/fd").entryList(QDir::AllEntries | QDir::System).size());
}

}  // namespace

// The files after the one that fails are read ahead of their turn, but stay as they were; nothing
// read ahead stays open or in flight.
TEST_F(RenameRunTest, ErrorStopsTheRunWithNothingAfterItRenamedNorLeftOpen) {
  constexpr int Files = 100;
  constexpr int Failing = 5;
  for (int i = 0; i < Files; ++i)
    Write(QString::asprintf("p%03d.jpg", i), JpegTaken("2004:07:15 18:03:09"));
  List();
  // Gone since the listing: nothing gives its date.
  ASSERT_TRUE(QFile::remove(temp_.filePath(QString::asprintf("p%03d.jpg", Failing))));
  form_.ListView->selectAll();
  // The preview's reading holds descriptors until it is complete.
  ASSERT_TRUE(KalvoTest::WaitUntil([&] { return form_.PreviewComplete(); }));
  const int before = OpenDescriptors();
  Start();
  ASSERT_TRUE(KalvoTest::WaitUntil([&] { return form_.PreviewComplete(); }));

  ASSERT_EQ(boxes_.Boxes.size(), 1u);
  EXPECT_EQ(boxes_.Boxes[0].second,
            QString::fromUtf8("Ungültiges Argument für Codierung des Datums."));
  const std::set<QString> files = FilesOnDisk();
  for (int i = 0; i < Files; ++i) {
    const QString old = QString::asprintf("p%03d.jpg", i);
    EXPECT_EQ(files.count(old), i <= Failing ? 0u : 1u) << old.toStdString();
  }
  EXPECT_EQ(OpenDescriptors(), before);
  ExpectControlsRestored();
}

// A read the system refuses stops the run at its file with the system's reason, whether the file
// was read ahead or not: its Exif section lies beyond the first 64 KiB, which a read ahead holds.
TEST_F(RenameRunTest, ReadThatFailsStopsTheRunWithItsReason) {
  TiffBuilder tiff;
  tiff.addDirectory().ascii(0x0132, "2004:07:15 18:03:09");
  Write("a_first.txt", "no picture");
  // 65533 bytes is the most one section holds, since its two-byte length counts itself. With the
  // start marker, the section marker and the length, the Exif section begins at byte 2 + 2 + 2 +
  // 65533 = 65539, past the 65536 of the first 64 KiB.
  Write("b_fails.jpg", JpegBuilder()
                           .section(0xE0, std::string(65533, 'j'))
                           .exif(tiff.tiff())
                           .section(0xDA, "scan")
                           .bytes());
  Write("c_after.jpg", JpegTaken("2004:07:15 18:03:09"));
  List();
  Select({0, 1, 2});
  const Platform::Detail::TPRead systemRead = Platform::Detail::PRead;
  // Fails as pread does, with -1 and the reason in errno. The lambda captures nothing, which lets
  // it convert to a plain function pointer.
  Platform::Detail::PRead = [](int, void*, std::size_t, off_t) -> ssize_t {
    errno = EIO;
    return -1;
  };
  Start();
  // Put back before the checks: a failing ASSERT leaves the test at once, and the replacement
  // would stay in force for the tests after it.
  Platform::Detail::PRead = systemRead;

  ASSERT_EQ(boxes_.Boxes.size(), 1u);
  EXPECT_EQ(boxes_.Boxes[0].second, "Datei " + temp_.filePath("b_fails.jpg") +
                                        " kann nicht gelesen werden: Input/output error.");
  EXPECT_EQ(FilesOnDisk(),
            (std::set<QString>{"2004-07-15-18-03-08 A_FIRST.TXT", "b_fails.jpg", "c_after.jpg"}));
  EXPECT_EQ(Rows(), (std::vector<QString>{"a_first.txt", "b_fails.jpg", "c_after.jpg"}));
  ExpectControlsRestored();
}

// A file system that refuses renames (a card with its lock switch on) stops the run at the first
// file with its reason, rather than stepping through every picture and renaming none in silence.
// Read ahead or not, the files before it keep their new names and the list is left as it was.
TEST_F(RenameRunTest, RefusedRenameStopsTheRunWithItsReason) {
  Write("a_first.jpg", JpegTaken("2004:07:15 18:03:09"));
  Write("b_locked.jpg", JpegTaken("2005:08:16 19:04:10"));
  Write("c_after.jpg", JpegTaken("2006:09:17 20:05:11"));
  List();
  Select({0, 1, 2});
  const Platform::Detail::TRenameCalls system = Platform::Detail::RenameCalls;
  // Replaces one call of the table and leaves the others. A lambda turned into a function pointer
  // cannot capture the saved copy, so the real call is fetched through SystemRenameCalls.
  Platform::Detail::RenameCalls.RenameNoReplace = [](const char* OldName, const char* NewName) {
    // The slash makes the whole file name match, not just the end of a longer one.
    if (QByteArray(OldName).endsWith("/b_locked.jpg")) {
      errno = EROFS;
      return -1;
    }
    return Platform::Detail::SystemRenameCalls().RenameNoReplace(OldName, NewName);
  };
  Start();
  // Restored before the first ASSERT, which could otherwise return with the refusing call still
  // installed.
  Platform::Detail::RenameCalls = system;

  ASSERT_EQ(boxes_.Boxes.size(), 1u);
  EXPECT_EQ(boxes_.Boxes[0].second, "Datei " + temp_.filePath("b_locked.jpg") +
                                        " kann nicht umbenannt werden: Read-only file system.");
  EXPECT_EQ(FilesOnDisk(),
            (std::set<QString>{"2004-07-15-18-03-09 A_FIRST.JPG", "b_locked.jpg", "c_after.jpg"}));
  EXPECT_EQ(Rows(), (std::vector<QString>{"a_first.jpg", "b_locked.jpg", "c_after.jpg"}));
  EXPECT_EQ(form_.ListView->SelectedRows(), (std::vector<int>{0, 1, 2}));
  ExpectControlsRestored();
}

// Each file is renamed before the next one is read. The picture goes first; the link after it
// then points at nothing, so the run stops there and the link keeps its name.
TEST_F(RenameRunTest, LinkToAPictureRenamedBeforeItStopsTheRun) {
  Write("a.jpg", JpegTaken("2008:05:30 15:56:01"));
  // The target is relative, so it resolves inside the temporary directory, and it names the
  // picture by its old name.
  ASSERT_EQ(symlink("a.jpg", QFile::encodeName(temp_.filePath("b.jpg")).constData()), 0);
  List();
  ASSERT_EQ(Rows(), (std::vector<QString>{"a.jpg", "b.jpg"}));
  Select({0, 1});
  Start();

  ASSERT_EQ(boxes_.Boxes.size(), 1u);
  EXPECT_EQ(boxes_.Boxes[0].second,
            QString::fromUtf8("Ungültiges Argument für Codierung des Datums."));
  EXPECT_EQ(FilesOnDisk(), (std::set<QString>{"2008-05-30-15-56-01 A.JPG", "b.jpg"}));
  EXPECT_EQ(Rows(), (std::vector<QString>{"a.jpg", "b.jpg"}));
  ExpectControlsRestored();
}

// A link to a picture further down the list is read through while the picture still stands
// there, so it takes the picture's date; the picture is renamed after it.
TEST_F(RenameRunTest, LinkToAPictureFurtherDownTakesItsDate) {
  Write("z.jpg", JpegTaken("2008:05:30 15:56:01"));
  ASSERT_EQ(symlink("z.jpg", QFile::encodeName(temp_.filePath("a_link.jpg")).constData()), 0);
  List();
  ASSERT_EQ(Rows(), (std::vector<QString>{"a_link.jpg", "z.jpg"}));
  Select({0, 1});
  Start();

  EXPECT_TRUE(boxes_.Boxes.empty());
  EXPECT_EQ(FilesOnDisk(),
            (std::set<QString>{"2008-05-30-15-56-01 A_LINK.JPG", "2008-05-30-15-56-01 Z.JPG"}));
  // The rename moved the link itself and left its target alone, so it still points at z.jpg, a
  // name that no longer exists.
  EXPECT_EQ(QFile::symLinkTarget(temp_.filePath("2008-05-30-15-56-01 A_LINK.JPG")),
            temp_.filePath("z.jpg"));
  EXPECT_EQ(Rows().size(), 2u) << "the list is rebuilt, the dangling link listed as itself";
  ExpectControlsRestored();
}

namespace {

// The value the bar stood at in each of its paints.
class TPaintRecorder : public QObject {
 public:
  // Qt drops an event filter when the filter object is destroyed, so a recorder may go before its
  // bar.
  explicit TPaintRecorder(QWidget* Bar) : bar_(Bar) { Bar->installEventFilter(this); }
  std::vector<int> Values;

 protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override {
    if (Watched == bar_ && Event->type() == QEvent::Paint)
      Values.push_back(qobject_cast<QProgressBar*>(bar_)->value());
    // False passes the event on, so the bar is still painted; the value is noted just before.
    return false;
  }

 private:
  QWidget* bar_;
};

}  // namespace

// The bar is painted when what it shows changes, a few dozen times in a run whatever its length,
// not once per file.
TEST_F(RenameRunTest, ProgressBarPaintsOnlyWhenItsBarChanges) {
  constexpr int Files = 20'000;
  Write("p00000.jpg", JpegTaken("2004:07:15 18:03:09"));
  const QByteArray first = QFile::encodeName(temp_.filePath("p00000.jpg"));
  // Hard links give 20,000 names to one picture's data. The names have ten characters, so the
  // suffix keeps them whole and no two new names collide.
  for (int i = 1; i < Files; ++i) {
    const QByteArray name = QFile::encodeName(temp_.filePath(QString::asprintf("p%05d.jpg", i)));
    ASSERT_EQ(link(first.constData(), name.constData()), 0);
  }
  form_.show();
  // A window not yet exposed gets no paint events, so the run must not start before this.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form_));
  List();
  ASSERT_EQ(form_.ListView->Items().RowCount(), Files);
  form_.ListView->selectAll();

  // Installed after the window is up and the list filled, so paints from those steps are not
  // counted.
  TPaintRecorder paints(form_.ProgressBar);
  Start();

  ASSERT_TRUE(boxes_.Boxes.empty());
  EXPECT_EQ(Rows().front(), "2004-07-15-18-03-09 P00000.JPG");
  EXPECT_EQ(Rows().back(), "2004-07-15-18-03-09 P19999.JPG");
  EXPECT_LE(paints.Values.size(), 300u);
  EXPECT_GE(paints.Values.size(), 10u) << "the bar still steps visibly";
  // Equal neighbours are allowed, but a paint after the bar had jumped back to a lower value would
  // fail here.
  EXPECT_TRUE(std::is_sorted(paints.Values.begin(), paints.Values.end()));
  ASSERT_FALSE(paints.Values.empty());
  // The full bar is painted before it is hidden at the end of the run.
  EXPECT_EQ(paints.Values.back(), Files);
}
