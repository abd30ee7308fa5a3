// SPDX-License-Identifier: GPL-3.0-or-later
// The sample folders of pictures and clips beyond JPEG and TIFF (today's formats, older cameras'
// and editors', camcorders') renamed through the window: each file gets the date its folder's
// expected.tsv names, or its file time where it names none; and so do copies of them under the
// other extensions that cameras write for the same layouts.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "FileTimes.h"
#include "FormatsCorpus.h"
#include "GuiTestSupport.h"
#include "KalvoMainU.h"
#include "ListView.h"
#include "NamedCase.h"

namespace {

using KalvoMainU::TFormMain;

// The copies' file time, with even seconds as packed times keep them.
const std::time_t CopyTime = TestSupport::UtcTime(2001, 2, 3, 4, 5, 6);
const QString CopyTimeName = "2001-02-03-04-05-06";

// File name (without its folder) to expected date text; empty for none.
std::map<QString, QString> ExpectedDates(const std::filesystem::path& Folder) {
  std::map<QString, QString> dates;
  for (const TestSupport::FormatsSample& sample : TestSupport::ExpectedDates(Folder))
    dates[QString::fromStdString(std::filesystem::path(sample.File).filename().string())] =
        QString::fromStdString(sample.Date);
  return dates;
}

// "2019:07:24 11:25:40" as the name's "2019-07-24-11-25-40".
QString NamePart(QString DateText) {
  return DateText.replace(':', '-').replace(' ', '-');
}

class RenameSamples {
 protected:
  RenameSamples() {
    // Clips' movie header times are named in local time; the expected dates are for UTC.
    setenv("TZ", "UTC", 1);
    tzset();
  }

  // Copies Source as Name into the folder, with the copies' file time, and notes the name it must
  // get from Date (its file time where Date is empty).
  void Copy(const std::filesystem::path& Source, const QString& Name, const QString& Date) {
    const QString copy = temp_.filePath(Name);
    ASSERT_TRUE(QFile::copy(QString::fromStdString(Source.string()), copy)) << Source;
    QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);
    TestSupport::SetFileTime(QFile::encodeName(copy).toStdString(), CopyTime);
    expected_.insert((Date.isEmpty() ? CopyTimeName : NamePart(Date)) + ' ' +
                     Name.right(12).toUpper());
  }

  // Every copy renamed through the window, to the name noted for it.
  void RenameAllAndExpectTheirNames() {
    ASSERT_TRUE(temp_.isValid());
    form_.show();
    QString folder = temp_.path();
    bool action = true;
    form_.DirectoryEditAfterDialog(folder, action);
    form_.ListView->selectAll();
    QTest::mouseClick(form_.btStart, Qt::LeftButton);

    EXPECT_TRUE(boxes_.Boxes.empty()) << boxes_.Boxes.front().second.toStdString();
    const QStringList names = QDir(temp_.path()).entryList(QDir::Files);
    EXPECT_EQ(std::set<QString>(names.begin(), names.end()), expected_);
  }

  KalvoTest::TErrorBoxRecorder boxes_;
  QTemporaryDir temp_;
  TFormMain form_;
  std::set<QString> expected_;
};

struct SampleFolder {
  const char* Name;
  std::filesystem::path Folder;
  std::size_t Files;  // at least
  friend void PrintTo(const SampleFolder& c, std::ostream* os) { *os << c.Name; }
};

class FormatsRenameTest : public RenameSamples, public ::testing::TestWithParam<SampleFolder> {};

}  // namespace

TEST_P(FormatsRenameTest, EveryFileIsNamedByItsExpectedDateOrItsFileTime) {
  KALVO_SKIP_WITHOUT_SAMPLES(GetParam().Folder);
  const std::map<QString, QString> dates = ExpectedDates(GetParam().Folder);
  ASSERT_GE(dates.size(), GetParam().Files);
  for (const auto& entry : std::filesystem::recursive_directory_iterator(GetParam().Folder)) {
    const QString name = QString::fromStdString(entry.path().filename().string());
    if (entry.is_regular_file() && dates.contains(name))
      Copy(entry.path(), name, dates.at(name));
  }
  ASSERT_EQ(expected_.size(), dates.size()) << "every file copied, every new name distinct";
  RenameAllAndExpectTheirNames();
}

INSTANTIATE_TEST_SUITE_P(Folders, FormatsRenameTest,
                         ::testing::Values(SampleFolder{"Formats", TestSupport::FormatsFolder, 17},
                                           SampleFolder{"Older", TestSupport::OlderFolder, 4},
                                           SampleFolder{"Camcorder", TestSupport::CamcorderFolder,
                                                        2}),
                         CaseName);

namespace {

// A sample, relative to the corpus, and the extensions its cameras' files of the same layout carry.
struct ExtensionCopies {
  const char* Sample;
  std::vector<const char*> Extensions;
};

class OtherExtensionsRenameTest : public RenameSamples, public ::testing::Test {};

}  // namespace

TEST_F(OtherExtensionsRenameTest, EachCopyIsNamedByItsSamplesDate) {
  KALVO_SKIP_WITHOUT_SAMPLES(TestSupport::FormatsFolder);
  KALVO_SKIP_WITHOUT_SAMPLES(TestSupport::CamcorderFolder);
  const std::vector<ExtensionCopies> copies = {
      // TIFF raw: GoPro, Sony's pixel shift, Hasselblad, Kodak.
      {"formats/raw/DNG.dng", {".gpr", ".GPR", ".arq", ".fff", ".dcr", ".kdc", ".k25"}},
      // Panasonic's raw layout under Leica's and Panasonic's older extensions.
      {"formats/rw2/Issue 419.rw2", {".rwl", ".raw", ".RAW"}},
      // JPEG: an Insta360 photo.
      {"formats/nef/Issue 247-1.nef", {".insp"}},
      // MP4: Insta360 and GoPro Max clips, GoPro's and DJI's previews.
      {"formats/mp4/sample_mpeg4.mp4", {".insv", ".360", ".lrv", ".LRV", ".lrf"}},
      {"formats/mov/with-gps.mov", {".insv", ".lrf"}},
      // AVCHD and DV under the extensions copying programs give them.
      {"camcorder/mts/M2TS.mts", {".m2ts", ".M2TS", ".m2t", ".ts"}},
      {"camcorder/dv/DV.dv", {".dif", ".DV"}},
  };
  int copied = 0;
  for (const ExtensionCopies& c : copies) {
    const std::filesystem::path sample = TestSupport::CorpusFolder / c.Sample;
    const std::filesystem::path folder = sample.parent_path().parent_path();
    const std::map<QString, QString> dates = ExpectedDates(folder);
    const QString sampleName = QString::fromStdString(sample.filename().string());
    ASSERT_TRUE(dates.contains(sampleName)) << sample;
    // A number in each name keeps the new names apart, whatever the case of the extension.
    for (const char* extension : c.Extensions)
      Copy(sample,
           QString::fromStdString(sample.stem().string()) + ' ' + QString::number(++copied) +
               extension,
           dates.at(sampleName));
  }
  RenameAllAndExpectTheirNames();
}
