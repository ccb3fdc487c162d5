#include "windows/DetailOptions.h"

#include <QGroupBox>
#include <QGuiApplication>
#include <QRadioButton>
#include <QScreen>
#include <QWindow>

#include "plotting/Surface.h"
#include "windows/MainWindow.h"

namespace trev {
namespace {

QMargins OwnFrameMargins(QWidget& window) {
  window.winId();  // the frame is known once the window exists
  return window.windowHandle() != nullptr ? window.windowHandle()->frameMargins() : QMargins();
}

// The frame the window manager gives the window: its own once it has one.
// Until the window is shown and framed its frame reads as none; the frame of
// the window it is opened over, which the same window manager decorated,
// stands for it then.
QMargins FrameMargins(QWidget& window) {
  const QMargins own = OwnFrameMargins(window);
  if (!own.isNull() || window.isVisible() || window.parentWidget() == nullptr) return own;
  return OwnFrameMargins(*window.parentWidget()->window());
}

QRect ScreenRect(const QWidget& window) {
  QScreen* s = window.screen() != nullptr ? window.screen() : QGuiApplication::primaryScreen();
  return s != nullptr ? s->geometry() : QRect(0, 0, 1024, 768);
}

}  // namespace

double OuterWidthTwips(const QWidget& window) {
  return window.frameGeometry().width() * kTwipsPerScreenPixel;
}

double OuterHeightTwips(const QWidget& window) {
  return window.frameGeometry().height() * kTwipsPerScreenPixel;
}

bool HasOwnFrame(QWidget& window) { return !OwnFrameMargins(window).isNull(); }

double ExpectedOuterWidthTwips(QWidget& window) {
  const QMargins frame = FrameMargins(window);
  return (window.width() + frame.left() + frame.right()) * kTwipsPerScreenPixel;
}

double ExpectedOuterHeightTwips(QWidget& window) {
  const QMargins frame = FrameMargins(window);
  return (window.height() + frame.top() + frame.bottom()) * kTwipsPerScreenPixel;
}

void SetOuterGeometryCentred(QWidget& window, double widthTwips, double heightTwips) {
  const QMargins frame = FrameMargins(window);
  const QRect screen = ScreenRect(window);
  const int w = TwipsToPixels(widthTwips), h = TwipsToPixels(heightTwips);
  // resize takes the inner size but move takes the corner of the frame, so the margins come off
  // the size only. On a screen 1024 pixels wide at x 0, an outer width of 600 puts the window at x
  // 212.
  window.resize(w - frame.left() - frame.right(), h - frame.top() - frame.bottom());
  window.move(screen.x() + (screen.width() - w) / 2, screen.y() + (screen.height() - h) / 2);
}

void CentreOnScreen(QWidget& window) {
  const QMargins frame = FrameMargins(window);
  const QRect screen = ScreenRect(window);
  const int w = window.width() + frame.left() + frame.right();
  const int h = window.height() + frame.top() + frame.bottom();
  window.move(screen.x() + (screen.width() - w) / 2, screen.y() + (screen.height() - h) / 2);
}

DetailOptions::DetailOptions(QWidget* parent, TwipsBox frame, TwipsBox full, TwipsBox partial,
                             std::function<void(int16_t)> clicked) {
  fraDetails = new QGroupBox(QStringLiteral("Details"), parent);
  fraDetails->setObjectName(QStringLiteral("fraDetails"));
  PlaceTwips(fraDetails, frame.left, frame.top, frame.width, frame.height);
  const TwipsBox boxes[2] = {full, partial};
  const char* captions[2] = {"Full", "Partial"};
  for (int16_t i = 0; i < 2; ++i) {
    auto* option = new QRadioButton(QString::fromLatin1(captions[i]), fraDetails);
    // The design boxes leave the caption a small gap after the indicator.
    option->setStyleSheet(QStringLiteral("QRadioButton { spacing: 2px; }"));
    option->setObjectName(QStringLiteral("optDetails(%1)").arg(i));
    PlaceTwips(option, boxes[i].left, boxes[i].top, boxes[i].width, boxes[i].height);
    // toggled also fires for the option that loses the selection, so only the one gaining it
    // reports. The connection lasts as long as fraDetails, not the DetailOptions object.
    QObject::connect(option, &QRadioButton::toggled, fraDetails, [clicked, i](bool on) {
      if (on) clicked(i);
    });
    optDetails[static_cast<size_t>(i)] = option;
  }
}

// Selecting an option that was not selected runs clicked, just as a click does. Any other value
// leaves the present selection alone.
void DetailOptions::Select(int16_t reportDetail) {
  if (reportDetail == 1) optDetails[0]->setChecked(true);
  else if (reportDetail == 2) optDetails[1]->setChecked(true);
}

void StoreReportDetail(frmPzMain& host, int16_t index) {
  host.setup().ReportDetail = index == 0 ? 1 : 2;
  host.writePzSetup();
}

}  // namespace trev
