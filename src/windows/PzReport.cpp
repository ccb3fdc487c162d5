#include "windows/PzReport.h"

#include <algorithm>

#include <QEvent>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <cmath>

#include "base/VbError.h"
#include "reports/Report.h"
#include "windows/DetailOptions.h"
#include "windows/MainWindow.h"
#include "windows/PictureBox.h"

namespace trev {
namespace {

constexpr const char* kModule = "frmPzReport";
// The page drawn on the picture: its design size, whose proportions it keeps.
constexpr double kPageWidth = 4695, kPageHeight = 6735;
constexpr double kButtonWidth = 735;
// What the window needs beside the page: the buttons 225 twips right of it,
// the Details frame (975 wide, 120 left of the buttons) and a margin.
constexpr double kPageRightRoom = 1665;

// What the layout needs of the window: its outer size as it is or, before
// the window manager has framed it, as it will be.
FormResizeInput PreviewInputOf(QWidget& window) {
  FormResizeInput in = FormResizeInputOf(window);
  in.width = ExpectedOuterWidthTwips(window);
  in.height = ExpectedOuterHeightTwips(window);
  return in;
}

}  // namespace

PreviewLayout PreviewResizeLayout(const FormResizeInput& in) {
  PreviewLayout out;
  out.width = in.width;
  out.height = in.height;
  if (!in.minimized && !in.maximized) {
    out.height = 0.815 * in.screenHeight;
    out.width = 0.511 * in.screenWidth;
    // Within a pixel the window has its size (a window manager may round it).
    out.resized = std::abs(out.width - in.width) > kTwipsPerScreenPixel ||
                  std::abs(out.height - in.height) > kTwipsPerScreenPixel;
  }
  out.minimized = in.minimized;
  if (out.minimized) return out;
  out.pictureHeight = out.height - 600;
  out.pictureWidth = out.pictureHeight * kPageWidth / kPageHeight;
  // On a screen narrower than about 6:5 the page of that height would push
  // the buttons and the Details frame beyond the window's right edge: the
  // page then takes the width they leave, keeping its proportions.
  const double room = out.width - kPageRightRoom;
  if (out.pictureWidth > room) {
    out.pictureWidth = std::max(0.0, room);
    out.pictureHeight = out.pictureWidth * kPageHeight / kPageWidth;
  }
  out.pictureLeft = (out.width - out.pictureWidth - kButtonWidth) / 2;
  out.buttonLeft = out.pictureLeft + out.pictureWidth + 225;
  out.frameLeft = out.buttonLeft - 120;
  return out;
}

frmPzReport::frmPzReport(frmPzMain& host)
    : QDialog(&host), host_(host), preview_(SurfaceKind::PreviewPicture, kPageWidth, kPageHeight) {
  setObjectName(QString::fromLatin1(kModule));
  setWindowTitle(QStringLiteral("Trevalon Report:  Print Preview"));
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
  resize(TwipsToPixels(6015), TwipsToPixels(6930));

  preview_.FontName = "Arial";
  Picture1 = new PictureBox(preview_, this);
  Picture1->setObjectName(QStringLiteral("Picture1"));
  PlaceTwips(Picture1, 120, 120, kPageWidth, kPageHeight);
  cmdPreviewPrint = new QPushButton(QStringLiteral("Print"), this);
  cmdPreviewPrint->setObjectName(QStringLiteral("cmdPreviewPrint"));
  PlaceTwips(cmdPreviewPrint, 5040, 240, kButtonWidth, 495);
  cmdPreviewCancel = new QPushButton(QStringLiteral("Cancel"), this);
  cmdPreviewCancel->setObjectName(QStringLiteral("cmdPreviewCancel"));
  PlaceTwips(cmdPreviewCancel, 5040, 1200, kButtonWidth, 495);
  // Enter does not print by itself.
  for (QPushButton* b : {cmdPreviewPrint, cmdPreviewCancel}) b->setAutoDefault(false);
  details = std::make_unique<DetailOptions>(this, TwipsBox{4920, 1920, 975, 975},
                                            TwipsBox{120, 240, 735, 255},
                                            TwipsBox{120, 600, 735, 255},
                                            [this](int16_t i) { optDetails_Click(i); });
  connect(cmdPreviewPrint, &QPushButton::clicked, this, [this] { cmdPreviewPrint_Click(); });
  connect(cmdPreviewCancel, &QPushButton::clicked, this, [this] { cmdPreviewCancel_Click(); });
  Form_Load();
}

frmPzReport::~frmPzReport() = default;

void frmPzReport::Form_Load() {
  Trap("Form_Load", kModule, [&] {
    // Centred at its normal-state size already, with the frame that the
    // window manager gave the main window standing for its own until it has
    // one (moveEvent), so that it opens at the height it keeps.
    const PreviewLayout l = PreviewResizeLayout(PreviewInputOf(*this));
    SetOuterGeometryCentred(*this, l.width, l.height);
    details->Select(host_.setup().ReportDetail);
  });
  loaded_ = true;
}

void frmPzReport::DrawReport() {
  ReportContext report{host_.context(), {}};
  PrintOn(preview_, report);
  Picture1->update();
}

void frmPzReport::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  if (loaded_ && !resizing_) Form_Resize();
}

void frmPzReport::moveEvent(QMoveEvent* event) {
  QDialog::moveEvent(event);
  FitFrame();
}

void frmPzReport::FitFrame() {
  // A window manager frames the window after it is shown (moving it into the
  // frame, or growing the frame around it, and activating it): the size and
  // place given for the frame expected are corrected once, for the frame it
  // has.
  if (!loaded_ || resizing_ || frameKnown_ || !isVisible() || !HasOwnFrame(*this)) return;
  frameKnown_ = true;
  if (isMinimized() || isMaximized() || isFullScreen()) return;
  if (PreviewResizeLayout(PreviewInputOf(*this)).resized) Form_Resize();
  else CentreOnScreen(*this);
}

void frmPzReport::changeEvent(QEvent* event) {
  QDialog::changeEvent(event);
  if (event->type() == QEvent::ActivationChange) FitFrame();
  // Minimising and restoring need not change the size.
  if (loaded_ && !resizing_ && event->type() == QEvent::WindowStateChange) Form_Resize();
}

void frmPzReport::Form_Resize() {
  Trap("Form_Resize", kModule, [&] {
    preview_.Cls();
    Picture1->update();
    const PreviewLayout l = PreviewResizeLayout(PreviewInputOf(*this));
    if (l.resized) {
      resizing_ = true;
      SetOuterGeometryCentred(*this, l.width, l.height);
      resizing_ = false;
    }
    if (l.minimized) return;
    const int pw = std::max(TwipsToPixels(l.pictureWidth), 1);
    const int ph = std::max(TwipsToPixels(l.pictureHeight), 1);
    Picture1->setGeometry(TwipsToPixels(l.pictureLeft), TwipsToPixels(120), pw, ph);
    preview_.SetSize(pw * kTwipsPerScreenPixel, ph * kTwipsPerScreenPixel);
    for (QPushButton* b : {cmdPreviewPrint, cmdPreviewCancel}) b->move(TwipsToPixels(l.buttonLeft), b->y());
    details->fraDetails->move(TwipsToPixels(l.frameLeft), details->fraDetails->y());
    DrawReport();
  });
}

void frmPzReport::optDetails_Click(int16_t Index) {
  Trap("optDetails_Click", kModule, [&] {
    StoreReportDetail(host_, Index);
    DrawReport();
  });
}

void frmPzReport::cmdPreviewPrint_Click() {
  Trap("cmdPreviewPrint_Click", kModule, [&] {
    host_.PrintReport();
    done(QDialog::Accepted);
  });
}

void frmPzReport::cmdPreviewCancel_Click() {
  Trap("cmdPreviewCancel_Click", kModule, [&] { reject(); });
}

}  // namespace trev
