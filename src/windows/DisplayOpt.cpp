#include "windows/DisplayOpt.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>
#include <cmath>

#include "base/NumText.h"
#include "model/Fft.h"
#include "windows/MainWindow.h"
#include "windows/QtText.h"

namespace trev {
namespace {

// The limits of the four fields: far beyond any medium, and narrow enough
// that the attenuation L A (f/Fo)^n of every frequency a design can have is a
// finite number of decibels (a single for L A), never infinity or no number.
constexpr double kMaxAttenLength = 1e6;  // cm
constexpr double kMaxAttenRate = 1e6;    // dB/cm
// Applied on both sides of zero: a negative exponent gives an attenuation that falls as the
// frequency rises.
constexpr double kMaxAttenExp = 10.0;
// Fo divides every frequency of the law: at least 0.001 of the display
// unit, as for the design frequency, and at most the highest frequency.
constexpr double kMinAttenFreqUnits = 0.001;

// The clamp works on the double, before the narrowing, so a huge typed number is cut to the limit
// instead of overflowing the float. std::clamp needs lo to be no greater than hi.
float Limited(double v, double lo, double hi) { return static_cast<float>(std::clamp(v, lo, hi)); }

}  // namespace

frmDisplayOpt::frmDisplayOpt(frmPzMain& host)
    : EditorDialog(host, "frmDisplayOpt", QStringLiteral("Display Options"), 5415, 3975, &host) {
  // The order matters: Form_Load writes into the controls, so they must exist by then, and
  // FixedBorder freezes the size the base constructor set.
  BuildControls();
  FixedBorder();
  Handler("Form_Load", [&] { Form_Load(); });
}

void frmDisplayOpt::BuildControls() {
  CmdView = PageButtons({"Phase", "Attenuation", "Fonts"}, [this](int i) { CmdView_Click(i); });
  auto page = [this](const char* caption) { return PageFrame(caption, 5175, 2760); };
  // A frame of three option buttons, each running rule(its index).
  auto options = [this](QGroupBox* parent, const char* caption, const std::array<const char*, 3>& captions,
                        double width, std::array<QRadioButton*, 3>& buttons, void (frmDisplayOpt::*rule)(int)) {
    auto* frame = new QGroupBox(QString::fromLatin1(caption), parent);
    Place(frame, 240, 360, 4695, 1455);
    // The buttons share one parent frame, which makes them exclusive among themselves. Their tops
    // are 360, 705 and 1050 twips.
    for (int i = 0; i < 3; ++i) {
      buttons[i] = new QRadioButton(QString::fromLatin1(captions[i]), frame);
      Place(buttons[i], 240, 360 + 345.0 * i, width, 285);
      OnSelect(buttons[i], [this, rule, i] { (this->*rule)(i); });
    }
  };
  auto label = [](const char* caption, QWidget* parent, double left, double top, double width) {
    auto* l = new QLabel(QString::fromLatin1(caption), parent);
    Place(l, left, top, width, 255);
    return l;
  };

  FramePhase = page("Phase");
  options(FramePhase, "Transfer function phase or delay plots",
          {"Phase ( +/- 180 degree window)", "Unwrapped phase", "Delay ( -phase slope)"}, 4215, optPhase,
          &frmDisplayOpt::optPhase_Click);

  FrameAttin = page("Attenuation");
  chkAttenEnable = new QCheckBox(QStringLiteral("Enable attenuation in load medium"), FrameAttin);
  Place(chkAttenEnable, 240, 300, 4455, 285);
  fraAttenParas = new QGroupBox(QStringLiteral("Attenuation parameters:"), FrameAttin);
  Place(fraAttenParas, 240, 660, 4695, 1980);
  struct Row {
    QLineEdit** box;
    const char* caption;
    const char* unit;
  };
  // box is the address of the member pointer, so the loop below fills the member itself. A null
  // unit marks the row whose label Form_Load fills with the design's frequency unit; an empty unit
  // gives no label.
  const Row rows[] = {{&txtAttenLength, "One-way path length L", "cm"},
                      {&txtAttenRate, "Attenuation rate A", "dB/cm"},
                      {&txtAttenFreq, "Frequency Fo", nullptr},
                      {&txtAttenExp, "Exponent n", ""}};
  for (int i = 0; i < 4; ++i) {
    const double top = 300 + 345.0 * i;
    label(rows[i].caption, fraAttenParas, 120, top + 15, 2055);
    *rows[i].box = new QLineEdit(fraAttenParas);
    Place(*rows[i].box, 2280, top, 1095, 285);
    if (rows[i].unit == nullptr) lblAttenFreq = label("", fraAttenParas, 3480, top + 15, 975);
    else if (*rows[i].unit != '\0') label(rows[i].unit, fraAttenParas, 3480, top + 15, 975);
  }
  label("Attenuation  =  L * A * (F/Fo)^n   dB (one way)", fraAttenParas, 120, 1680, 4455);

  FrameFonts = page("Fonts");
  options(FrameFonts, "Text window font size", {"8 point", "10 point", "12 point"}, 2055, optFontSize,
          &frmDisplayOpt::optFontSize_Click);

  // The button belongs to the dialog and not to a page, so it stays visible whichever page is
  // shown.
  cmdDisplayOptOK = CommandButton("OK", 4200, 3480, [this] { cmdDisplayOptOK_Click(); }, true);
  NameControls(CmdView, "CmdView");
  NameControls(optPhase, "optPhase");
  NameControls(optFontSize, "optFontSize");
  NameControls({{FramePhase, "FramePhase"}, {FrameAttin, "FrameAttin"}, {FrameFonts, "FrameFonts"},
                {chkAttenEnable, "chkAttenEnable"}, {fraAttenParas, "fraAttenParas"},
                {txtAttenLength, "txtAttenLength"}, {txtAttenRate, "txtAttenRate"},
                {txtAttenFreq, "txtAttenFreq"}, {txtAttenExp, "txtAttenExp"}, {lblAttenFreq, "lblAttenFreq"},
                {cmdDisplayOptOK, "cmdDisplayOptOK"}});
}

void frmDisplayOpt::Form_Load() {
  CentreOnScreen();
  ShowPage({FramePhase, FrameAttin, FrameFonts}, 0);
  for (QGroupBox* f : {FramePhase, FrameAttin, FrameFonts}) f->setEnabled(true);
  const DisplaySetup& s = Host().setup();
  // An index outside the three options selects none of them.
  if (s.FontSizeIndex >= 0 && s.FontSizeIndex <= 2) optFontSize[s.FontSizeIndex]->setChecked(true);
  if (s.PhaseMode >= 0 && s.PhaseMode <= 2) optPhase[s.PhaseMode]->setChecked(true);
  const FreqGrid& g = model().design.Freq;
  const AttenSettings& a = model().design.Atten;
  lblAttenFreq->setText(Q(g.FreqUnit));
  // The settings are kept whole behind their texts of three decimals (Fo in
  // Hz behind its text in the unit).
  auto show = [this](QLineEdit* box, double stored, double factor) {
    const double v = Div(stored, factor);
    Show(box, Format(v, "#0.000"), v, stored);
  };
  show(txtAttenLength, a.AttenLength, 1.0);
  show(txtAttenRate, a.AttenRate, 1.0);
  show(txtAttenFreq, a.AttenFreq, g.FreqFactor);
  show(txtAttenExp, a.AttenExp, 1.0);
  chkAttenEnable->setChecked(a.AttenEnable);
}

// Changing the page only hides and shows frames, so text typed on the attenuation page is still
// there for OK to read.
void frmDisplayOpt::CmdView_Click(int Index) {
  Handler("CmdView_Click", [&] { ShowPage({FramePhase, FrameAttin, FrameFonts}, Index); });
}

void frmDisplayOpt::optPhase_Click(int Index) {
  Handler("optPhase_Click", [&] { Host().setup().PhaseMode = static_cast<int16_t>(Index); });
}

void frmDisplayOpt::optFontSize_Click(int Index) {
  Handler("optFontSize_Click", [&] {
    QFont font = Host().txtEdit->font();
    // Index 0, 1 and 2 give 8, 10 and 12 points. Working on a copy of the present font keeps its
    // family and style.
    font.setPointSize(8 + 2 * Index);
    Host().txtEdit->setFont(font);
    Host().setup().FontSizeIndex = static_cast<int16_t>(Index);
  });
}

void frmDisplayOpt::cmdDisplayOptOK_Click() {
  Handler("cmdDisplayOptOK_Click", [&] {
    const auto page = [this] { CmdView_Click(1); };
    if (!ReadyToCommit({{txtAttenLength, "One-way path length L", page},
                        {txtAttenRate, "Attenuation rate A", page},
                        {txtAttenFreq, "Frequency Fo", page},
                        {txtAttenExp, "Exponent n", page}}))
      return;
    AttenSettings& a = model().design.Atten;
    const AttenSettings before = a;
    const double factor = model().design.Freq.FreqFactor;
    a.AttenLength = Limited(std::fabs(ValueOf(txtAttenLength)), 0.0, kMaxAttenLength);
    a.AttenRate = Limited(std::fabs(ValueOf(txtAttenRate)), 0.0, kMaxAttenRate);
    const double fo = StoredValueOf(txtAttenFreq, [&](double v) { return v * factor; });
    a.AttenFreq = Limited(std::fabs(fo), kMinAttenFreqUnits * factor,
                          std::max(kMaxFrequency, kMinAttenFreqUnits * factor));
    a.AttenExp = Limited(ValueOf(txtAttenExp), -kMaxAttenExp, kMaxAttenExp);
    a.AttenEnable = chkAttenEnable->isChecked();
    // The settings are saved with the design: a change is a change of the
    // design, which the unsaved-changes question then knows of.
    if (a != before) model().file.DesignChanged = true;
    Host().writePzSetup();
    Unload(QDialog::Accepted);
    Host().PlotCurrent();
  });
}

}  // namespace trev
