// GoogleTest entry for tests that drive widgets: they need one QApplication, headless.
#include <gtest/gtest.h>

#include <QApplication>

int main(int argc, char* argv[]) {
  // Test discovery runs the binary without CTest's environment, so default to headless here too.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
