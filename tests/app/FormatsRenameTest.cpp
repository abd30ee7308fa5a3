// SPDX-License-Identifier: GPL-3.0-or-later
// The sample folders of pictures and clips beyond JPEG and TIFF (today's formats, older cameras'
// and editors') renamed through the window: each file gets the date its folder's expected.tsv
// names, or its file time where it names none.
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

struct SampleFolder {
  const char* Name;
  std::filesystem::path Folder;
  std::size_t Files;  // at least
  friend void PrintTo(const SampleFolder& c, std::ostream* os) { *os << c.Name; }
};

class FormatsRenameTest : public ::testing::TestWithParam<SampleFolder> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(temp_.isValid());
    // Clips' movie header times are named in local time; the expected dates are for UTC.
    setenv("TZ", "UTC", 1);
    tzset();
  }

  KalvoTest::TErrorBoxRecorder boxes_;
  QTemporaryDir temp_;
  TFormMain form_;
};

}  // namespace

TEST_P(FormatsRenameTest, EveryFileIsNamedByItsExpectedDateOrItsFileTime) {
  KALVO_SKIP_WITHOUT_SAMPLES(GetParam().Folder);
  const std::map<QString, QString> dates = ExpectedDates(GetParam().Folder);
  ASSERT_GE(dates.size(), GetParam().Files);
  std::set<QString> expected;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(GetParam().Folder)) {
    const QString name = QString::fromStdString(entry.path().filename().string());
    if (!entry.is_regular_file() || !dates.contains(name))
      continue;
    const QString copy = temp_.filePath(name);
    ASSERT_TRUE(QFile::copy(QString::fromStdString(entry.path().string()), copy)) << entry.path();
    QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);
    TestSupport::SetFileTime(QFile::encodeName(copy).toStdString(), CopyTime);
    const QString date = dates.at(name);
    expected.insert((date.isEmpty() ? CopyTimeName : NamePart(date)) + ' ' +
                    name.right(12).toUpper());
  }
  ASSERT_EQ(expected.size(), dates.size()) << "every file copied, every new name distinct";

  form_.show();
  QString folder = temp_.path();
  bool action = true;
  form_.DirectoryEditAfterDialog(folder, action);
  form_.ListView->selectAll();
  QTest::mouseClick(form_.btStart, Qt::LeftButton);

  EXPECT_TRUE(boxes_.Boxes.empty()) << boxes_.Boxes.front().second.toStdString();
  const QStringList names = QDir(temp_.path()).entryList(QDir::Files);
  EXPECT_EQ(std::set<QString>(names.begin(), names.end()), expected);
}

INSTANTIATE_TEST_SUITE_P(Folders, FormatsRenameTest,
                         ::testing::Values(SampleFolder{"Formats", TestSupport::FormatsFolder, 17},
                                           SampleFolder{"Older", TestSupport::OlderFolder, 4}),
                         CaseName);
