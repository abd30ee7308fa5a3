// SPDX-License-Identifier: GPL-3.0-or-later
// The window's run over pictures that hold no date inside: each is named by the moment in its
// name, not by the time of the copy that brought it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <ctime>
#include <set>
#include <string>
#include <vector>

#include "ChunkBuilder.h"
#include "FileTimes.h"
#include "GuiTestSupport.h"
#include "JpegBuilder.h"
#include "KalvoMainU.h"
#include "ListView.h"
#include "RadioGroup.h"
#include "SamplePictures.h"

namespace {

using KalvoMainU::TFormMain;
using TestSupport::JpegTaken;
using TestSupport::UtcTime;

// What a messenger or an app that strips EXIF leaves: a JFIF header, then the scan.
std::string JpegWithoutExif() {
  return TestSupport::JpegBuilder()
      .section(0xE0, std::string("JFIF\0\1\1\0\0\1\0\1\0\0", 14))
      .section(0xDA, std::string("\1\1\0\0\x3F\0", 6))
      .raw("image data\xFF\xD9")
      .bytes();
}

// A screenshot: a PNG without an eXIf chunk.
std::string PngWithoutExif() {
  return TestSupport::PngBuilder()
      .chunk("IHDR", std::string(13, '\0'))
      .chunk("IDAT", "image data")
      .chunk("IEND", "")
      .bytes();
}

// The moment of the copy that brought the files, long after they were taken.
const std::time_t Copied = UtcTime(2024, 3, 2, 18, 40, 10);

class NameDateRenameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(temp_.isValid());
    setenv("TZ", "UTC", 1);
    tzset();
  }

  void Write(const QString& Name, const std::string& Bytes, std::time_t Time = Copied) {
    QFile file(temp_.filePath(Name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(Bytes.data(), static_cast<qint64>(Bytes.size()));
    file.close();
    TestSupport::SetFileTime(QFile::encodeName(temp_.filePath(Name)).toStdString(), Time);
  }

  void ListAndSelectAll() {
    QString name = temp_.path();
    bool action = true;
    form_.DirectoryEditAfterDialog(name, action);
    form_.ListView->selectAll();
  }

  // In the second mode with Year, where there is one.
  void Start(const char* Year = nullptr) {
    form_.RadioGroup->SetItemIndex(Year != nullptr ? 1 : 0);
    form_.edJahr->setText(Year != nullptr ? Year : "");
    QTest::mouseClick(form_.btStart, Qt::LeftButton);
  }

  std::set<std::string> FilesOnDisk() const {
    std::set<std::string> names;
    for (const QString& name : QDir(temp_.path()).entryList(QDir::Files))
      names.insert(name.toStdString());
    return names;
  }

  // The texts of the error boxes shown.
  std::vector<std::string> Messages() const {
    std::vector<std::string> messages;
    for (const auto& box : boxes_.Boxes) messages.push_back(box.second.toStdString());
    return messages;
  }

  KalvoTest::TErrorBoxRecorder boxes_;
  QTemporaryDir temp_;
  TFormMain form_;
};

}  // namespace

TEST_F(NameDateRenameTest, PicturesWithoutADateInsideAreNamedByTheMomentInTheirName) {
  Write("IMG-20190614-WA0007.jpg", JpegWithoutExif());
  Write("WhatsApp Image 2022-11-20 at 08.05.33.jpeg", JpegWithoutExif());
  Write("Screenshot_20230105-214455.png", PngWithoutExif());
  Write("Bildschirmfoto 2023-01-05 um 21.44.55.png", PngWithoutExif());
  Write("PXL_20230105_214455123.jpg", JpegWithoutExif());
  // Received that day and never copied since: the file's time of day, in even seconds.
  Write("IMG-20190615-WA0001.jpg", JpegWithoutExif(), UtcTime(2019, 6, 15, 9, 12, 35));
  // A time before 1980 cannot be packed, yet the name's date still names the file.
  Write("IMG-20190616-WA0002.jpg", JpegWithoutExif(), 0);
  // The date inside wins over the one in the name.
  Write("IMG_20200101_120000.jpg", JpegTaken("2004:07:15 18:03:09"));
  Write("notes.txt", "no picture");
  ListAndSelectAll();
  Start();

  EXPECT_EQ(Messages(), std::vector<std::string>{});
  EXPECT_EQ(FilesOnDisk(), (std::set<std::string>{
                               "2019-06-14-00-00-00 4-WA0007.JPG",
                               "2022-11-20-08-05-33 8.05.33.JPEG",
                               "2023-01-05-21-44-55 5-214455.PNG",
                               "2023-01-05-21-44-55 21.44.55.PNG",
                               "2023-01-05-21-44-55 14455123.JPG",
                               "2019-06-15-09-12-34 5-WA0001.JPG",
                               "2019-06-16-00-00-00 6-WA0002.JPG",
                               "2004-07-15-18-03-09 1_120000.JPG",
                               "2024-03-02-18-40-10 NOTES.TXT",
                           }));
}

// The typed year replaces the year read from inside a picture only.
TEST_F(NameDateRenameTest, TypedYearLeavesTheNamesYear) {
  Write("a.jpg", JpegTaken("2004:07:15 18:03:09"));
  Write("IMG-20190614-WA0007.jpg", JpegWithoutExif());
  Write("b.txt", "no picture");
  ListAndSelectAll();
  Start("2005");

  EXPECT_EQ(Messages(), std::vector<std::string>{});
  EXPECT_EQ(FilesOnDisk(),
            (std::set<std::string>{"2005-07-15-18-03-09 A.JPG", "2019-06-14-00-00-00 4-WA0007.JPG",
                                   "2024-03-02-18-40-10 B.TXT"}));
}

// A file removed since the listing has no name to take a date from: the run stops as before.
TEST_F(NameDateRenameTest, FileGoneSinceTheListingStopsTheRun) {
  Write("IMG-20190614-WA0007.jpg", JpegWithoutExif());
  Write("IMG-20190615-WA0001.jpg", JpegWithoutExif());
  ListAndSelectAll();
  ASSERT_TRUE(QFile::remove(temp_.filePath("IMG-20190614-WA0007.jpg")));
  Start();

  EXPECT_EQ(Messages(), std::vector<std::string>{"Ungültiges Argument für Codierung des Datums."});
  EXPECT_EQ(FilesOnDisk(), (std::set<std::string>{"IMG-20190615-WA0001.jpg"}));
}
