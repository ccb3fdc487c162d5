// The built program as a user starts it, on a real X server (Xvfb): started
// from another folder with its own home and list of data sources, a sample
// design opened through File > Open by typing its path, two plot types chosen
// from the View menu by their access keys (xdotool), each graph checked on a
// screenshot (what the screen shows in the window's box); then File > Print
// Preview and its Print button, whose print dialog must belong to the preview
// and be painted on the screen, Cancel in it, which
// the print command reports in its "Open Error" box (the print dialog raises
// its cancel error), after which the preview closes; and the program ended
// through File > Exit with exit status 0 and nothing written to standard
// error. A second run under a window manager (openbox) checks the size of the
// framed print preview. Skipped only where no X server can be started.
//
// The program writes its setup file into its own folder, so it runs from a
// fresh copy of the built program folder, leaving the staged one that the
// other tests copy untouched.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string>

#include <xcb/xcb.h>

namespace fs = std::filesystem;

namespace {

// The position of a mask's lowest bit.
int Shift(uint32_t mask) {
  int s = 0;
  while (mask != 0 && (mask & 1) == 0) mask >>= 1, ++s;
  return s;
}

// What the screen shows in a window's box: one GetImage of the root window.
// xwd is no substitute: for windows whose colormap is not the screen's
// default (every Qt window has its own), it reads the screen window by
// window, and where a window sticks out of the one below it (the print
// preview out of the main window) it reads the box of the window over it
// (the print dialog) from the lower windows, whose hidden parts read back
// black. A null image where the display or the window is missing, or the
// screen is not 32-bit true colour.
QImage ScreenOf(const QString& display, const QString& window) {
  xcb_connection_t* c = xcb_connect(display.toLatin1().constData(), nullptr);
  QImage image;
  if (xcb_connection_has_error(c) == 0) {
    const xcb_setup_t* setup = xcb_get_setup(c);
    const xcb_screen_t* screen = xcb_setup_roots_iterator(setup).data;
    const xcb_visualtype_t* visual = nullptr;
    for (auto d = xcb_screen_allowed_depths_iterator(screen); d.rem != 0; xcb_depth_next(&d))
      for (auto v = xcb_depth_visuals_iterator(d.data); v.rem != 0; xcb_visualtype_next(&v))
        if (v.data->visual_id == screen->root_visual) visual = v.data;
    int bitsPerPixel = 0;
    for (auto f = xcb_setup_pixmap_formats_iterator(setup); f.rem != 0; xcb_format_next(&f))
      if (f.data->depth == screen->root_depth) bitsPerPixel = f.data->bits_per_pixel;
    const auto id = static_cast<xcb_window_t>(window.toULong());
    xcb_get_geometry_reply_t* box = xcb_get_geometry_reply(c, xcb_get_geometry(c, id), nullptr);
    xcb_translate_coordinates_reply_t* at = xcb_translate_coordinates_reply(
        c, xcb_translate_coordinates(c, id, screen->root, 0, 0), nullptr);
    if (visual != nullptr && bitsPerPixel == 32 && box != nullptr && at != nullptr) {
      const QRect shown = QRect(at->dst_x, at->dst_y, box->width, box->height) &
                          QRect(0, 0, screen->width_in_pixels, screen->height_in_pixels);
      xcb_get_image_reply_t* pixels = shown.isEmpty() ? nullptr : xcb_get_image_reply(
          c, xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, screen->root, shown.x(), shown.y(),
                           shown.width(), shown.height(), ~0u), nullptr);
      if (pixels != nullptr && xcb_get_image_data_length(pixels) >= shown.width() * shown.height() * 4) {
        const uchar* d = xcb_get_image_data(pixels);
        const uint32_t masks[3] = {visual->red_mask, visual->green_mask, visual->blue_mask};
        image = QImage(shown.size(), QImage::Format_RGB32);
        for (int y = 0; y < shown.height(); ++y)
          for (int x = 0; x < shown.width(); ++x) {
            const uchar* p = d + (qsizetype{y} * shown.width() + x) * 4;
            uint32_t v = 0;
            for (int b = 0; b < 4; ++b)
              v |= uint32_t{p[b]} << (8 * (setup->image_byte_order == XCB_IMAGE_ORDER_LSB_FIRST ? b : 3 - b));
            int rgb[3];
            for (int k = 0; k < 3; ++k) rgb[k] = static_cast<int>((v & masks[k]) >> Shift(masks[k]));
            image.setPixel(x, y, qRgb(rgb[0], rgb[1], rgb[2]));
          }
      }
      free(pixels);
    }
    free(box);
    free(at);
  }
  xcb_disconnect(c);
  return image;
}

// Pixels of exactly one colour.
int Count(const QImage& image, QRgb colour) {
  int n = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) n += (image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF);
  return n;
}

// Pixels of a dialog's face: a light grey, darker than a white page.
int CountFace(const QImage& image) {
  int n = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QRgb p = image.pixel(x, y);
      n += qMin(qRed(p), qMin(qGreen(p), qBlue(p))) >= 0xD8 && qMax(qRed(p), qMax(qGreen(p), qBlue(p))) <= 0xF4;
    }
  return n;
}

class SmokeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(tmp_.isValid());
    root_ = tmp_.path();
    for (const char* dir : {"home", "runtime", "elsewhere"}) QDir(root_).mkpath(dir);
    QFile::setPermissions(root_ + "/runtime", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    fs::copy(TREV_PROGRAM_DIR, (root_ + "/program").toStdString(), fs::copy_options::recursive);
    shots_ = QDir::currentPath() + "/smoke-screens";
    QDir().mkpath(shots_);
  }

  void TearDown() override {
    for (QProcess* p : {&program_, &windowManager_}) {
      if (p->state() == QProcess::NotRunning) continue;
      p->kill();
      p->waitForFinished(5000);
    }
    if (xvfb_.state() != QProcess::NotRunning) {
      xvfb_.terminate();
      if (!xvfb_.waitForFinished(5000)) xvfb_.kill();
      xvfb_.waitForFinished(5000);
    }
  }

  // Starts Xvfb on a display it chooses itself; empty when none can be started.
  QString StartXServer() {
    const QString xvfb = QStandardPaths::findExecutable("Xvfb");
    if (xvfb.isEmpty()) return {};
    xvfb_.setProcessChannelMode(QProcess::SeparateChannels);
    xvfb_.start(xvfb, {"-displayfd", "1", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"});
    if (!xvfb_.waitForStarted(10000)) return {};
    QByteArray number;
    QElapsedTimer clock;
    clock.start();
    while (!number.contains('\n') && clock.elapsed() < 20000 && xvfb_.state() == QProcess::Running) {
      xvfb_.waitForReadyRead(200);
      number += xvfb_.readAllStandardOutput();
    }
    if (!number.contains('\n')) return {};
    return ":" + QString::fromLatin1(number.trimmed());
  }

  QProcessEnvironment Environment() const {
    QProcessEnvironment env;
    env.insert("PATH", qEnvironmentVariable("PATH", "/usr/bin:/bin"));
    env.insert("HOME", root_ + "/home");
    env.insert("ODBCINI", root_ + "/home/odbc.ini");
    env.insert("XDG_RUNTIME_DIR", root_ + "/runtime");
    env.insert("DISPLAY", display_);
    env.insert("QT_QPA_PLATFORM", "xcb");
    env.insert("LANG", "C.UTF-8");
    // The sanitizer build's settings reach the program too; the list of
    // suppressions used, which LeakSanitizer prints at exit, is not the
    // program's output.
    for (const char* name : {"ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS"})
      if (qEnvironmentVariableIsSet(name)) env.insert(name, qEnvironmentVariable(name));
    if (env.contains("LSAN_OPTIONS"))
      env.insert("LSAN_OPTIONS", env.value("LSAN_OPTIONS") + ":print_suppressions=0");
    return env;
  }

  // Runs an X tool to its end; its standard output.
  QString Tool(const QString& tool, const QStringList& args) {
    QProcess p;
    p.setProcessEnvironment(Environment());
    p.start(tool, args);
    if (!p.waitForFinished(20000)) {
      p.kill();
      p.waitForFinished(5000);
      ADD_FAILURE() << tool.toStdString() << " " << args.join(' ').toStdString() << " did not end";
      return {};
    }
    return QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed();
  }

  void Keys(const QString& keys) {
    for (const QString& key : keys.split(' ')) {
      Tool("xdotool", {"key", "--clearmodifiers", key});
      QThread::msleep(300);
    }
  }

  // The id of the visible window whose name matches the pattern, waited for.
  QString WaitForWindow(const QString& pattern) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 20000) {
      const QString ids = Tool("xdotool", {"search", "--onlyvisible", "--name", pattern});
      if (!ids.isEmpty()) return ids.split('\n').last();
      QThread::msleep(200);
    }
    ADD_FAILURE() << "no window named " << pattern.toStdString();
    return {};
  }

  // Waits until no visible window's name matches the pattern.
  bool WaitForNoWindow(const QString& pattern) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 20000) {
      if (Tool("xdotool", {"search", "--onlyvisible", "--name", pattern}).isEmpty()) return true;
      QThread::msleep(200);
    }
    return false;
  }

  // The window a window was opened over (its WM_TRANSIENT_FOR), as a number.
  qulonglong TransientFor(const QString& window) {
    const QString line = Tool("xprop", {"-id", window, "WM_TRANSIENT_FOR"});
    return line.section('#', 1).trimmed().toULongLong(nullptr, 16);
  }

  // Screenshots of the window until one shows what `drawn` looks for; the
  // last one is kept as a picture for a look when the check fails.
  QImage Shot(const QString& name, const std::function<bool(const QImage&)>& drawn) {
    return ShotOf(window_, name, drawn);
  }
  QImage ShotOf(const QString& window, const QString& name,
                const std::function<bool(const QImage&)>& drawn) {
    QImage image;
    QElapsedTimer clock;
    clock.start();
    do {
      QThread::msleep(300);
      image = ScreenOf(display_, window);
    } while (!(drawn(image)) && clock.elapsed() < 15000);
    image.save(shots_ + "/" + name + ".png");
    return image;
  }

  // An X server for a test that uses the tools named; the test is skipped
  // where none can be started.
  void StartXServerFor(std::initializer_list<const char*> tools) {
    display_ = StartXServer();
    if (display_.isEmpty()) GTEST_SKIP() << "no X server could be started (Xvfb)";
    for (const char* tool : tools)
      ASSERT_FALSE(QStandardPaths::findExecutable(tool).isEmpty())
          << tool << " is missing: scripts/install-deps installs it";
  }

  // Starts the program from another folder; its main window is window_.
  void StartProgram() {
    program_.setProcessEnvironment(Environment());
    program_.setWorkingDirectory(root_ + "/elsewhere");
    program_.start(root_ + "/program/trevalon", {});
    ASSERT_TRUE(program_.waitForStarted(10000));
    window_ = WaitForWindow("^Trevalon: Untitled$");
    ASSERT_FALSE(window_.isEmpty());
    Tool("xdotool", {"windowfocus", "--sync", window_});
  }

  // File > Open of a sample design, its path typed into the dialog.
  void OpenSample(const QString& name) {
    Keys("alt+f o");
    const QString dialog = WaitForWindow("^File Open$");
    ASSERT_FALSE(dialog.isEmpty());
    Tool("xdotool", {"windowfocus", "--sync", dialog});
    Tool("xdotool", {"type", "--delay", "20", root_ + "/program/DATA/" + name});
    Keys("Return");
    ASSERT_FALSE(WaitForWindow("^Trevalon: .*/DATA/" + QRegularExpression::escape(name) + "$").isEmpty());
    Tool("xdotool", {"windowfocus", "--sync", window_});
  }

  // The outer box of a top-level window: its frame's, under a window manager.
  QRect FrameOf(QString window) {
    for (int level = 0; level < 8; ++level) {
      const QString tree = Tool("xwininfo", {"-id", window, "-tree"});
      const QRegularExpressionMatch parent =
          QRegularExpression("Parent window id: (0x[0-9a-f]+)( \\(the root window\\))?").match(tree);
      if (!parent.hasMatch() || !parent.captured(2).isEmpty()) break;
      window = parent.captured(1);
    }
    const QString info = Tool("xwininfo", {"-id", window});
    auto number = [&](const char* label) {
      return QRegularExpression(QString(label) + ":\\s+(-?\\d+)").match(info).captured(1).toInt();
    };
    return {number("Absolute upper-left X"), number("Absolute upper-left Y"), number("Width"),
            number("Height")};
  }

  QTemporaryDir tmp_;
  QString root_, shots_, display_, window_;
  QProcess xvfb_, program_, windowManager_;
};

constexpr QRgb kBlack = 0x000000;
constexpr QRgb kBlue = 0x0000FF;  // the right trace

TEST_F(SmokeTest, OpenASampleShowTwoPlotTypesAndExit) {
  StartXServerFor({"xdotool", "xprop"});
  if (IsSkipped() || HasFatalFailure()) return;

  StartProgram();
  if (HasFatalFailure()) return;
  const QImage blank = Shot("0 no design", [](const QImage& i) { return Count(i, kBlack) > 0; });
  ASSERT_FALSE(blank.isNull());
  const int blankBlack = Count(blank, kBlack);

  OpenSample("single layer 3.5MHz.dat");
  if (HasFatalFailure()) return;
  // The first-run plot type is the electrical impedance, with its phase in blue.
  const QImage opened = Shot("1 opened", [](const QImage& i) { return Count(i, kBlue) > 100; });
  EXPECT_GT(Count(opened, kBlue), 100);

  // View > Transmit/Electric > Transmit Efficiency: one black trace.
  Keys("alt+v t e");
  const QImage efficiency = Shot("2 transmit efficiency", [&](const QImage& i) {
    return Count(i, kBlue) == 0 && Count(i, kBlack) > blankBlack + 300;
  });
  EXPECT_EQ(Count(efficiency, kBlue), 0);
  EXPECT_GT(Count(efficiency, kBlack), blankBlack + 300);

  // View > Two-Way > Transfer Function: the magnitude and the phase in blue.
  Keys("alt+v w t");
  const QImage twoWay = Shot("3 two-way transfer function", [&](const QImage& i) {
    return Count(i, kBlue) > 100 && i != opened;
  });
  EXPECT_GT(Count(twoWay, kBlue), 100);
  EXPECT_NE(twoWay, opened);
  EXPECT_GT(Count(twoWay, kBlack), blankBlack + 300);

  // File > Print Preview: the report on its page.
  Keys("alt+f p");
  const QString preview = WaitForWindow("^Trevalon Report:  Print Preview$");
  ASSERT_FALSE(preview.isEmpty());
  const QImage page = ShotOf(preview, "4 print preview",
                             [](const QImage& i) { return Count(i, kBlack) > 2000; });
  EXPECT_GT(Count(page, kBlack), 2000);

  // Print, the button that has the focus first: the print dialog, opened as
  // a window of the preview and painted on the screen: its face is the light
  // grey of a dialog, not black and not the white page under it.
  Tool("xdotool", {"windowfocus", "--sync", preview});
  Keys("space");
  const QString print = WaitForWindow("^Print$");
  ASSERT_FALSE(print.isEmpty());
  EXPECT_EQ(TransientFor(print), preview.toULongLong());
  const auto painted = [](const QImage& i) {
    const qsizetype area = qsizetype{i.width()} * i.height();
    return !i.isNull() && Count(i, kBlack) < area / 20 && CountFace(i) > area / 2;
  };
  const QImage dialog = ShotOf(print, "5 print dialog", painted);
  EXPECT_TRUE(painted(dialog)) << "black " << Count(dialog, kBlack) << ", face " << CountFace(dialog)
                               << " of " << dialog.width() << "x" << dialog.height() << " pixels";

  // Cancel: the print command ends in its "Open Error" box; its OK closes the
  // preview too, and the program goes on.
  Tool("xdotool", {"windowfocus", "--sync", print});
  Keys("Escape");
  const QString error = WaitForWindow("^Open Error$");
  ASSERT_FALSE(error.isEmpty());
  ShotOf(error, "6 open error", [](const QImage&) { return true; });
  Tool("xdotool", {"windowfocus", "--sync", error});
  Keys("Return");
  EXPECT_TRUE(WaitForNoWindow("^Trevalon Report:  Print Preview$"));
  EXPECT_EQ(program_.state(), QProcess::Running);
  Tool("xdotool", {"windowfocus", "--sync", window_});

  // File > Exit.
  Keys("alt+f x");
  ASSERT_TRUE(program_.waitForFinished(20000)) << "the program did not end";
  EXPECT_EQ(program_.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(program_.exitCode(), 0);
  EXPECT_EQ(program_.readAllStandardError().toStdString(), "");
}

// Under a window manager, which frames the window only once it is shown, the
// print preview opens at 81.5 % of the screen height and 51.1 % of its width
// with its frame, centred: the frame is not added to the size it is given.
TEST_F(SmokeTest, PrintPreviewOpensAtItsSizeInAWindowManagersFrame) {
  StartXServerFor({"xdotool", "xwininfo", "openbox"});
  if (IsSkipped() || HasFatalFailure()) return;
  windowManager_.setProcessEnvironment(Environment());
  windowManager_.start("openbox", {});
  ASSERT_TRUE(windowManager_.waitForStarted(10000));
  QThread::msleep(1000);
  StartProgram();
  if (HasFatalFailure()) return;
  OpenSample("single layer 3.5MHz.dat");
  if (HasFatalFailure()) return;

  Keys("alt+f p");
  const QString preview = WaitForWindow("^Trevalon Report:  Print Preview$");
  ASSERT_FALSE(preview.isEmpty());
  const QSize screen(1280, 1024);
  const QRect expected(0, 0, qRound(0.511 * screen.width()), qRound(0.815 * screen.height()));
  QRect frame;
  QElapsedTimer clock;
  clock.start();
  do {
    QThread::msleep(300);
    frame = FrameOf(preview);
  } while (std::abs(frame.height() - expected.height()) > 2 && clock.elapsed() < 10000);
  EXPECT_NEAR(frame.width(), expected.width(), 2);
  EXPECT_NEAR(frame.height(), expected.height(), 2);
  EXPECT_NEAR(frame.center().x(), screen.width() / 2, 2);
  EXPECT_NEAR(frame.center().y(), screen.height() / 2, 2);

  Tool("xdotool", {"windowfocus", "--sync", preview});
  Keys("Escape");
  EXPECT_TRUE(WaitForNoWindow("^Trevalon Report:  Print Preview$"));
  Tool("xdotool", {"windowfocus", "--sync", window_});
  Keys("alt+f x");
  ASSERT_TRUE(program_.waitForFinished(20000)) << "the program did not end";
  EXPECT_EQ(program_.exitCode(), 0);
  EXPECT_EQ(program_.readAllStandardError().toStdString(), "");
}

}  // namespace
