// SPDX-License-Identifier: GPL-3.0-or-later
// GoogleTest entry for tests that drive widgets: they need one QApplication, headless.
#include <gtest/gtest.h>

#include <QApplication>
#include <QByteArray>

#include "FolderRows.h"
#include "GuiTestSupport.h"
#include "ReadAhead.h"
#include "RenameRun.h"
#include "Translations.h"

#ifndef KALVO_TEST_LANGUAGES
#define KALVO_TEST_LANGUAGES ""
#endif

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
  // The window speaks the language the program would choose: German under the pinned C locale.
  // A program of English tests, and CTest's second run of some tests with a German desktop's
  // languages, give them as a desktop lists them, so that no locale needs to be installed.
  const QString languages =
      qEnvironmentVariable("KALVO_TEST_LANGUAGES", QStringLiteral(KALVO_TEST_LANGUAGES));
  const KalvoMainU::TTranslations translations(
      languages.isEmpty() ? KalvoMainU::DesktopLanguage()
                          : KalvoMainU::ChosenLanguage(languages.split(QLatin1Char(',')),
                                                       KalvoMainU::TranslatedLanguages()));
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
