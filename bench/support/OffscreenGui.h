#pragma once
// The one application object of a benchmark that draws without widgets (Qt's
// surfaces, fonts, PDF), on Qt's offscreen platform.

#include <QByteArray>
#include <QGuiApplication>

namespace trev::bench {

// Makes the application object on first use; later calls find it.
inline void OffscreenGuiApp() {
  static int argc = 1;
  static char name[] = "bench";
  static char* argv[] = {name, nullptr};
  if (QGuiApplication::instance() == nullptr) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    new QGuiApplication(argc, argv);
  }
}

}  // namespace trev::bench
