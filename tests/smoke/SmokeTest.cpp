// The built program as a user starts it, on a real X server (Xvfb): started
// from another folder with its own home and list of data sources, a sample
// design opened through File > Open by typing its path, two plot types chosen
// from the View menu by their access keys (xdotool), each graph checked on a
// screenshot (xwd), and the program ended through File > Exit with exit status
// 0 and nothing written to standard error. Skipped only where no X server can
// be started.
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
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

namespace fs = std::filesystem;

namespace {

uint32_t BigEndian32(const uchar* p) {
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

// The position of a mask's lowest bit.
int Shift(uint32_t mask) {
  int s = 0;
  while (mask != 0 && (mask & 1) == 0) mask >>= 1, ++s;
  return s;
}

// An xwd screenshot (a ZPixmap of a true-colour visual) as an image; a null
// image for anything else.
QImage FromXwd(const QByteArray& file) {
  const auto* d = reinterpret_cast<const uchar*>(file.constData());
  if (file.size() < 100) return {};
  const uint32_t headerSize = BigEndian32(d), format = BigEndian32(d + 8);
  const uint32_t width = BigEndian32(d + 16), height = BigEndian32(d + 20);
  const uint32_t byteOrder = BigEndian32(d + 28), bitsPerPixel = BigEndian32(d + 44);
  const uint32_t bytesPerLine = BigEndian32(d + 48);
  const uint32_t masks[3] = {BigEndian32(d + 56), BigEndian32(d + 60), BigEndian32(d + 64)};
  const uint32_t colours = BigEndian32(d + 76);
  const uint32_t bytes = bitsPerPixel / 8;
  const qint64 start = qint64{headerSize} + qint64{colours} * 12;
  if (format != 2 || (bytes != 3 && bytes != 4) ||
      start + qint64{bytesPerLine} * height > file.size())
    return {};
  QImage image(static_cast<int>(width), static_cast<int>(height), QImage::Format_RGB32);
  for (uint32_t y = 0; y < height; ++y) {
    const uchar* row = d + start + qint64{y} * bytesPerLine;
    for (uint32_t x = 0; x < width; ++x) {
      const uchar* p = row + x * bytes;
      uint32_t v = 0;
      for (uint32_t b = 0; b < bytes; ++b)
        v |= uint32_t{p[b]} << (8 * (byteOrder == 0 ? b : bytes - 1 - b));
      int rgb[3];
      for (int c = 0; c < 3; ++c) rgb[c] = static_cast<int>((v & masks[c]) >> Shift(masks[c]));
      image.setPixel(static_cast<int>(x), static_cast<int>(y), qRgb(rgb[0], rgb[1], rgb[2]));
    }
  }
  return image;
}

// Pixels of exactly one colour.
int Count(const QImage& image, QRgb colour) {
  int n = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) n += (image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF);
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
    if (program_.state() != QProcess::NotRunning) {
      program_.kill();
      program_.waitForFinished(5000);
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

  // Screenshots of the window until one shows what `drawn` looks for; the
  // last one is kept as a picture for a look when the check fails.
  QImage Shot(const QString& name, const std::function<bool(const QImage&)>& drawn) {
    QImage image;
    QElapsedTimer clock;
    clock.start();
    do {
      QThread::msleep(300);
      const QString file = root_ + "/" + name + ".xwd";
      Tool("xwd", {"-id", window_, "-silent", "-out", file});
      QFile f(file);
      image = f.open(QIODevice::ReadOnly) ? FromXwd(f.readAll()) : QImage();
    } while (!(drawn(image)) && clock.elapsed() < 15000);
    image.save(shots_ + "/" + name + ".png");
    return image;
  }

  QTemporaryDir tmp_;
  QString root_, shots_, display_, window_;
  QProcess xvfb_, program_;
};

constexpr QRgb kBlack = 0x000000;
constexpr QRgb kBlue = 0x0000FF;  // the right trace

TEST_F(SmokeTest, OpenASampleShowTwoPlotTypesAndExit) {
  display_ = StartXServer();
  if (display_.isEmpty()) GTEST_SKIP() << "no X server could be started (Xvfb)";
  for (const char* tool : {"xdotool", "xwd"})
    ASSERT_FALSE(QStandardPaths::findExecutable(tool).isEmpty())
        << tool << " is missing: scripts/install-deps installs it";

  program_.setProcessEnvironment(Environment());
  program_.setWorkingDirectory(root_ + "/elsewhere");
  program_.start(root_ + "/program/trevalon", {});
  ASSERT_TRUE(program_.waitForStarted(10000));
  window_ = WaitForWindow("^Trevalon: Untitled$");
  ASSERT_FALSE(window_.isEmpty());
  Tool("xdotool", {"windowfocus", "--sync", window_});
  const QImage blank = Shot("0 no design", [](const QImage& i) { return Count(i, kBlack) > 0; });
  ASSERT_FALSE(blank.isNull());
  const int blankBlack = Count(blank, kBlack);

  // File > Open, the path typed into the dialog.
  const QString sample = root_ + "/program/DATA/single layer 3.5MHz.dat";
  Keys("alt+f o");
  ASSERT_FALSE(WaitForWindow("^File Open$").isEmpty());
  Tool("xdotool", {"type", "--delay", "20", sample});
  Keys("Return");
  ASSERT_FALSE(WaitForWindow("^Trevalon: .*/DATA/single layer 3\\.5MHz\\.dat$").isEmpty());
  Tool("xdotool", {"windowfocus", "--sync", window_});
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

  // File > Exit.
  Keys("alt+f x");
  ASSERT_TRUE(program_.waitForFinished(20000)) << "the program did not end";
  EXPECT_EQ(program_.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(program_.exitCode(), 0);
  EXPECT_EQ(program_.readAllStandardError().toStdString(), "");
}

}  // namespace
