// SPDX-License-Identifier: GPL-3.0-or-later
// The window on a screen of 1024 × 768 or 1280 × 1024 at the font sizes desktops use: it opens
// within the screen's free area, all five columns show without scrolling sideways, and nothing is
// cut: the captions, the buttons, the columns of fixed texts.
#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <fstream>
#include <string>
#include <vector>

#include "GuiTestSupport.h"
#include "KalvoMainU.h"
#include "ListView.h"
#include "RadioGroup.h"
#include "SamplePictures.h"

namespace {

using KalvoMainU::TFormMain;

class ScreenFitTest : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(temp_.isValid());
    // A camera picture, a picture named by its name, a long name, a file named by its time.
    Write("IMG_0001.JPG", TestSupport::JpegTaken("2008:05:30 15:56:01"));
    Write("IMG-20190614-WA0007.jpg", "no picture");
    Write("Urlaub in Knaufspesch in der Schneifel mit der ganzen Familie (38).JPG",
          TestSupport::JpegTaken("2005:08:13 09:47:23"));
    Write("notizen.txt", "no picture");
  }

  void Write(const char* Name, const std::string& Bytes) {
    std::ofstream(QFile::encodeName(temp_.filePath(QString::fromUtf8(Name))).toStdString(),
                  std::ios::binary)
        << Bytes;
  }

  QTemporaryDir temp_;
};

}  // namespace

TEST_P(ScreenFitTest, OpensWithinTheScreenAndCutsNothing) {
  KalvoTest::TPinnedLocale locale(QLocale(QLocale::German, QLocale::Germany));
  KalvoTest::TPinnedFont font(KalvoTest::DejaVuSans(GetParam()));
  TFormMain form;
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  QString name = temp_.path();
  bool action = true;
  form.DirectoryEditAfterDialog(name, action);
  form.ListView->selectAll();
  ASSERT_TRUE(KalvoTest::WaitUntil([&] { return form.PreviewComplete(); }));

  const QRect available = form.screen()->availableGeometry();
  EXPECT_TRUE(available.contains(form.frameGeometry()));
  const QRect start(form.btStart->mapTo(&form, QPoint(0, 0)), form.btStart->size());
  EXPECT_TRUE(form.rect().contains(start));

  // Every column in view, the names sharing what the others leave.
  const QHeaderView& header = *form.ListView->header();
  EXPECT_FALSE(form.ListView->horizontalScrollBar()->isVisible());
  EXPECT_LE(header.length(), form.ListView->viewport()->width());
  for (int column = 0; column < header.count(); ++column)
    EXPECT_LE(header.sectionSizeHint(column), header.sectionSize(column)) << "header " << column;
  for (int column : {1, 2, 4})
    EXPECT_LE(static_cast<const QAbstractItemView&>(*form.ListView).sizeHintForColumn(column),
              header.sectionSize(column))
        << "column " << column;

  for (QWidget* control : std::vector<QWidget*>{
           form.Label1, form.Label2, form.Label3, form.Label4, form.btStart, form.btUndo,
           form.lbPreview, form.RadioGroup->Button(0), form.RadioGroup->Button(2)})
    EXPECT_LE(control->sizeHint().width(), control->width())
        << control->metaObject()->className() << " at " << GetParam() << " pt";
  QRadioButton* second = form.RadioGroup->Button(1);
  EXPECT_LE(second->mapTo(&form, QPoint(0, 0)).x() + second->sizeHint().width(), form.edJahr->x());
}

INSTANTIATE_TEST_SUITE_P(Points, ScreenFitTest, ::testing::Values(9, 11, 13),
                         [](const ::testing::TestParamInfo<int>& Info) {
                           return std::string(KALVO_SCREEN_NAME) + "_" +
                                  std::to_string(Info.param) + "pt";
                         });
