// Every test program runs with a QApplication (offscreen), so forms can be built
// and scripted without a display.
#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QApplication::setApplicationDisplayName(QStringLiteral("Lumatrack"));
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
