// SPDX-License-Identifier: GPL-3.0-or-later
// On a 640 × 480 screen: the window opens no larger than the screen's free area, and where its
// font makes it too large, the list gives up the difference.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

#include "GuiTestSupport.h"
#include "KalvoMainU.h"
#include "ListView.h"
#include "ProgressBar.h"

namespace {

using KalvoMainU::TFormMain;

class SmallScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(QApplication::primaryScreen()->availableGeometry(), QRect(0, 0, 640, 480))
        << "run on the small screen of screens/small.json";
  }
};

// The preview's columns do not fit; the design's size does.
TEST_F(SmallScreenTest, DesignSizeFitsAndStaysAsDesigned) {
  TFormMain form;
  form.show();
  EXPECT_EQ(form.size(), QSize(636, 461));
  EXPECT_EQ(form.minimumSize(), QSize(430, 461));
  EXPECT_TRUE(form.screen()->availableGeometry().contains(form.frameGeometry()));
}

// At 11 points the window would be 688 × 638; the frame (2 pixels a side here) and all must fit.
TEST_F(SmallScreenTest, LargeFontOpensAtTheFreeAreaAndTheListShrinks) {
  KalvoTest::TPinnedFont font(KalvoTest::DejaVuSans(11));
  TFormMain form;
  form.show();
  const QRect available = form.screen()->availableGeometry();
  EXPECT_TRUE(available.contains(form.frameGeometry()))
      << form.frameGeometry().width() << " x " << form.frameGeometry().height();
  EXPECT_EQ(form.frameGeometry().size(), QSize(640, 480));
  EXPECT_EQ(form.minimumSize(), form.size());

  // The list gives up 688 - 636 pixels of width and 638 - 476 of height; the rows below keep
  // their scaled heights (see the scaled layout at 11 points) and their distance to the bottom.
  EXPECT_EQ(form.ListView->geometry(), QRect(6, 219, 674 - 52, 331 - 162));
  EXPECT_EQ(form.btStart->geometry(), QRect(563 - 52, 598 - 162, 120, 35));
  EXPECT_EQ(form.btUndo->geometry(), QRect(435 - 52, 598 - 162, 120, 35));
  EXPECT_EQ(form.ProgressBar->geometry(), QRect(13, 604 - 162, 413, 22));
  EXPECT_EQ(form.Label4->y(), 559 - 162);

  // The frame still cannot make it smaller than the screen allows.
  form.resize(100, 100);
  EXPECT_EQ(form.size(), QSize(636, 476));
}

}  // namespace
