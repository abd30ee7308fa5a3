// SPDX-License-Identifier: GPL-3.0-or-later
// A run through the window over downloads, exports and a Takeout export beside camera pictures:
// no file without a usable EXIF date stops it, and each is named by the source that has one.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <set>
#include <string>

#include "ChunkBuilder.h"
#include "GuiTestSupport.h"
#include "JpegBuilder.h"
#include "KalvoMainU.h"
#include "ListView.h"
#include "MetadataBuilder.h"
#include "SamplePictures.h"
#include "TiffBuilder.h"
#include "WindowFolderTest.h"
#include "XmpPacket.h"

namespace {

using namespace std::string_literals;
using KalvoMainU::TFormMain;

std::string JpegWith(const char* Original, const std::string& Xmp, const std::string& Iptc) {
  TestSupport::TiffBuilder tiff;
  auto& ifd0 = tiff.addDirectory();
  auto& exif = tiff.addDirectory();
  ifd0.subDirectory(0x8769, exif);
  if (Original != nullptr)
    exif.ascii(0x9003, Original);
  TestSupport::JpegBuilder jpeg;
  jpeg.exif(tiff.tiff());
  if (!Xmp.empty())
    jpeg.section(0xE1, std::string(ExifReader::XmpJpegHeader) + Xmp);
  if (!Iptc.empty())
    jpeg.section(0xED, "Photoshop 3.0\0"s + TestSupport::PsdResource(0x0404, Iptc));
  return jpeg.section(0xDA, "scan").raw("image data").bytes();
}

using DateSourcesRenameTest = KalvoTest::TWindowFolderTest;

}  // namespace

TEST_F(DateSourcesRenameTest, RunGoesOnAndNamesEachByItsSource) {
  Write("camera_0001.jpg", TestSupport::JpegTaken("2004:07:15 18:03:09"));
  Write("copyright_only.jpg",
        JpegWith(nullptr, TestSupport::XmpCreated("2006-01-02T10:11:12+01:00"), ""));
  Write("news_agency.jpg", JpegWith(nullptr, "", TestSupport::IptcCreated("20070304", "050607")));
  Write("unset_clock.jpg", JpegWith("    :  :     :  :  ", "", ""));
  Write("zero_clock.jpg", JpegWith("0000:00:00 00:00:00", "", ""));
  Write("IMG_2001.JPG", JpegWith(nullptr, "", ""));
  Write("IMG_2001.JPG.supplemental-metadata.json",
        R"({"title":"IMG_2001.JPG","photoTakenTime":{"timestamp":"1561027843"}})");
  form_.show();
  List();
  form_.ListView->selectAll();
  ASSERT_TRUE(KalvoTest::WaitUntil([&] { return form_.PreviewComplete(); }));
  EXPECT_EQ(form_.lbPreview->text(), "Start benennt 7 von 7 ausgewählten Dateien um.");
  QTest::mouseClick(form_.btStart, Qt::LeftButton);

  EXPECT_TRUE(boxes_.Boxes.empty());
  EXPECT_EQ(FilesOnDisk(), (std::set<QString>{
                               "2004-07-15-18-03-09 ERA_0001.JPG",
                               "2006-01-02-10-11-12 GHT_ONLY.JPG",
                               "2007-03-04-05-06-07 S_AGENCY.JPG",
                               "2004-07-15-18-03-08 ET_CLOCK.JPG",
                               "2004-07-15-18-03-08 RO_CLOCK.JPG",
                               "2019-06-20-10-50-43 IMG_2001.JPG",
                               "2019-06-20-10-50-43 IMG_2001.JPG.json",
                           }));
}
