// SPDX-License-Identifier: GPL-3.0-or-later
// GoogleTest entry for tests that drive widgets: they need one QApplication, headless.
#include <gtest/gtest.h>

#include <QApplication>
#include <QByteArray>

#include "FolderRows.h"
#include "GuiTestSupport.h"
#include "ReadAhead.h"
#include "RenameRun.h"

int main(int argc, char* argv[]) {
  // Test discovery runs the binary without CTest's environment, so default to headless here too.
  // Headless, the screen is the one this program's tests are written for.
  const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
  if (platform.isEmpty() || platform == "offscreen")
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" KALVO_TEST_SCREEN);
  // The run's tests read ahead as deep as a run can; CTest runs them a second time with nothing
  // read ahead.
  const QByteArray depth = qgetenv("KALVO_READ_AHEAD_DEPTH");
  Rename::ReadAheadDepth = Rename::ListingDepth =
      depth.isEmpty() ? Platform::TReadAhead::DefaultDepth : depth.toUInt();
  QApplication application(argc, argv);
  QApplication::setFont(KalvoTest::DesignMetricsFont());
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
