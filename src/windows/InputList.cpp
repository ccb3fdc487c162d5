/*
 * Builds and runs the dialog that lists the input parameters as text. The constructor creates the
 * controls and ends with Form_Load, which selects the stored detail level and fills the box. A
 * click on a detail option stores the new level in the host and rebuilds the text from there, so
 * the setup stays the single source of the level.
 */
#include "windows/InputList.h"

#include <QFontMetricsF>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>

#include "base/VbError.h"
#include "reports/TextExports.h"
#include "windows/DetailOptions.h"
#include "windows/MainWindow.h"

namespace trev {
namespace {

constexpr const char* kModule = "frmInputList";

}  // namespace

frmInputList::frmInputList(frmPzMain& host) : QDialog(&host), host_(host) {
  setObjectName(QString::fromLatin1(kModule));
  setWindowTitle(QStringLiteral("Trevalon Input Parameters"));
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  resize(TwipsToPixels(9765), TwipsToPixels(9780));

  txtInputList = new QPlainTextEdit(this);
  txtInputList->setObjectName(QStringLiteral("txtInputList"));
  // Wrapped lines would break the columns of the listing, so long ones scroll sideways.
  txtInputList->setLineWrapMode(QPlainTextEdit::NoWrap);
  txtInputList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  txtInputList->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // Tab stops eight characters apart line the plate columns up.
  txtInputList->setTabStopDistance(8 * QFontMetricsF(txtInputList->font()).averageCharWidth());
  PlaceTwips(txtInputList, 120, 720, 9495, 8895);
  details = std::make_unique<DetailOptions>(this, TwipsBox{120, 0, 2055, 615},
                                            TwipsBox{120, 240, 855, 255},
                                            TwipsBox{1080, 240, 735, 255},
                                            [this](int16_t i) { optDetails_Click(i); });
  cmdInputListOK = new QPushButton(QStringLiteral("OK"), this);
  cmdInputListOK->setObjectName(QStringLiteral("cmdInputListOK"));
  PlaceTwips(cmdInputListOK, 8520, 120, 1095, 495);
  connect(cmdInputListOK, &QPushButton::clicked, this, [this] { cmdInputListOK_Click(); });
  Form_Load();
}

frmInputList::~frmInputList() = default;

void frmInputList::Form_Load() {
  Trap("Form_Load", kModule, [&] {
    CentreOnScreen(*this);
    details->Select(host_.setup().ReportDetail);
    ShowText();
  });
  // Set outside the trapped block, so the box follows the window's size even after an error in
  // loading.
  loaded_ = true;
}

void frmInputList::ShowText() {
  std::string text;
  ParasToClipboard(text, host_.setup().ReportDetail, host_.context());
  // The box holds lines, not line-end characters.
  txtInputList->setPlainText(QString::fromStdString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

void frmInputList::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  if (loaded_) Form_Resize();
}

void frmInputList::Form_Resize() {
  Trap("Form_Resize", kModule, [&] {
    // The margins come off the outer window size: 9780 by 9765 twips gives a box 8490 high and
    // 9420 wide.
    const double height = std::max(OuterHeightTwips(*this) - 1290, 0.0);
    const double width = std::max(OuterWidthTwips(*this) - 345, 0.0);
    txtInputList->resize(TwipsToPixels(width), TwipsToPixels(height));
  });
}

void frmInputList::optDetails_Click(int16_t Index) {
  Trap("optDetails_Click", kModule, [&] {
    // Stored before the text is rebuilt, because ShowText reads the level from the host's setup.
    StoreReportDetail(host_, Index);
    ShowText();
  });
}

void frmInputList::cmdInputListOK_Click() {
  Trap("cmdInputListOK_Click", kModule, [&] { accept(); });
}

}  // namespace trev
