// The main of the window and editor tests: they run on Qt's offscreen
// platform, in one application object with the program's font, made before
// the first test.
#include <gtest/gtest.h>

#include <QApplication>

#include "windows/ProgramFont.h"

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  ::testing::InitGoogleTest(&argc, argv);
  QApplication app(argc, argv);
  trev::ApplyProgramFont();
  return RUN_ALL_TESTS();
}
