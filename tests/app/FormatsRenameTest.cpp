// A folder of pictures and clips beyond JPEG and TIFF renamed through the window: each file gets
// the date its expected.tsv names, or its file time where it names none.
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

namespace {

using KalvoMainU::TFormMain;

// The copies' file time, with even seconds as packed times keep them.
const std::time_t CopyTime = TestSupport::UtcTime(2001, 2, 3, 4, 5, 6);
const QString CopyTimeName = "2001-02-03-04-05-06";

// File name (without its folder) to expected date text; empty for none.
std::map<QString, QString> ExpectedDates() {
  std::map<QString, QString> dates;
  for (const TestSupport::FormatsSample& sample : TestSupport::FormatsExpectedDates())
    dates[QString::fromStdString(std::filesystem::path(sample.File).filename().string())] =
        QString::fromStdString(sample.Date);
  return dates;
}

// "2019:07:24 11:25:40" as the name's "2019-07-24-11-25-40".
QString NamePart(QString DateText) {
  return DateText.replace(':', '-').replace(' ', '-');
}

class FormatsRenameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Temp.isValid());
    // Clips' movie header times are named in local time; the expected dates are for UTC.
    setenv("TZ", "UTC", 1);
    tzset();
  }

  KalvoTest::TErrorBoxRecorder Boxes;
  QTemporaryDir Temp;
  TFormMain Form;
};

}  // namespace

TEST_F(FormatsRenameTest, EveryFileIsNamedByItsExpectedDateOrItsFileTime) {
  KALVO_SKIP_WITHOUT_SAMPLES(TestSupport::FormatsFolder);
  const std::map<QString, QString> dates = ExpectedDates();
  ASSERT_GE(dates.size(), 17u);
  std::set<QString> expected;
  for (const auto& entry :
       std::filesystem::recursive_directory_iterator(TestSupport::FormatsFolder)) {
    const QString name = QString::fromStdString(entry.path().filename().string());
    if (!entry.is_regular_file() || !dates.contains(name))
      continue;
    const QString copy = Temp.filePath(name);
    ASSERT_TRUE(QFile::copy(QString::fromStdString(entry.path().string()), copy)) << entry.path();
    QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);
    TestSupport::SetFileTime(QFile::encodeName(copy).toStdString(), CopyTime);
    const QString date = dates.at(name);
    expected.insert((date.isEmpty() ? CopyTimeName : NamePart(date)) + ' ' +
                    name.right(12).toUpper());
  }
  ASSERT_EQ(expected.size(), dates.size()) << "every file copied, every new name distinct";

  Form.show();
  QString folder = Temp.path();
  bool action = true;
  Form.DirectoryEditAfterDialog(folder, action);
  Form.ListView->selectAll();
  QTest::mouseClick(Form.btStart, Qt::LeftButton);

  EXPECT_TRUE(Boxes.Boxes.empty()) << Boxes.Boxes.front().second.toStdString();
  const QStringList names = QDir(Temp.path()).entryList(QDir::Files);
  EXPECT_EQ(std::set<QString>(names.begin(), names.end()), expected);
}
