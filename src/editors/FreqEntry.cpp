#include "editors/FreqEntry.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>
#include <cmath>

#include "app/LoadFile.h"
#include "app/Shared.h"
#include "base/MsgBox.h"
#include "base/NumText.h"
#include "model/Calcs.h"
#include "model/Fft.h"
#include "windows/MainWindow.h"
#include "windows/QtText.h"

namespace trev {
namespace {

constexpr const char* kPattern = "#0.000";
// The smallest step kPattern can show, so the corrected text reads back as the same number. It
// also keeps Fd above zero, which OK needs when it divides the layer thicknesses by it.
constexpr double kMinDesignFreq = 0.001;  // display units
constexpr int32_t kMinPoints = 2;
constexpr int32_t kMaxPoints = kMaxFreqIndex;
constexpr double kZeroStart = 1e-5;  // Hz: a start frequency of 0 is this
constexpr int32_t kMaxTimeSize = kTimeSamples;

}  // namespace

frmFreqEntry::frmFreqEntry(frmPzMain& host, QWidget* owner)
    : EditorDialog(host, "frmFreqEntry", QStringLiteral("Frequency Scale"), 5775, 2655,
                   owner ? owner : &host) {
  // The controls must exist before Form_Load, which writes into them.
  BuildControls();
  FixedBorder();
  Handler("Form_Load", [&] { Form_Load(); });
}

void frmFreqEntry::BuildControls() {
  struct Row {
    const char* caption;
    QLineEdit** box;
    QLabel** unit;
    const char* change;
    const char* lostFocus;
  };
  const Row rows[] = {
      {"Start frequency: ", &txtStartFreq, &lblStartFreqUnit, "txtStartFreq_Change",
       "txtStartFreq_LostFocus"},
      {"Stop frequency:", &txtStopFreq, &lblStopFreqUnit, "txtStopFreq_Change", "txtStopFreq_LostFocus"},
      {"Number of calculated points:", &txtNoPts, nullptr, "txtNoPts_Change", nullptr},
      {"Design center frequency Fd:", &txtDesFreq, &lblDesFreqUnit, "txtDesFreq_Change",
       "txtDesFreq_LostFocus"},
  };
  for (int i = 0; i < 4; ++i) {
    const Row& r = rows[i];
    const double top = 240 + 390.0 * i;
    auto* caption = new QLabel(QString::fromLatin1(r.caption), this);
    Place(caption, 120, top + 15, 2535, 255);
    QLineEdit* box = *r.box = new QLineEdit(this);
    Place(box, 2760, top, 1215, 285);
    if (r.unit != nullptr) {
      *r.unit = new QLabel(this);
      Place(*r.unit, 4080, top + 15, 615, 255);
    }
    OnEntry(box, [this, box, r] {
      Handler(r.change, [&] {
        if (box == txtNoPts) NoPtsRule();
        else if (box == txtDesFreq) DesFreqRule();
        else FreqRule(box);
      });
    });
    if (r.lostFocus != nullptr)
      OnLostFocus(box, [this, box, r] { Handler(r.lostFocus, [&] { FormatBox(box); }); });
  }

  auto* units = new QGroupBox(QStringLiteral("Frequency units:"), this);
  Place(units, 120, 1800, 3015, 675);
  optKHz = new QRadioButton(QStringLiteral("kHz"), units);
  optMHz = new QRadioButton(QStringLiteral("MHz"), units);
  optGHz = new QRadioButton(QStringLiteral("GHz"), units);
  QRadioButton* options[] = {optKHz, optMHz, optGHz};
  for (int i = 0; i < 3; ++i) Place(options[i], 240 + 960.0 * i, 300, 855, 255);
  OnSelect(optKHz, [this] { optKHz_Click(); });
  OnSelect(optMHz, [this] { optMHz_Click(); });
  OnSelect(optGHz, [this] { optGHz_Click(); });

  cmdFreqOK = CommandButton("OK", 3360, 2040, [this] { cmdFreqOK_Click(); }, true);
  cmdFreqCancel = CommandButton("Cancel", 4560, 2040, [this] { cmdFreqCancel_Click(); });
  NameControls({{txtStartFreq, "txtStartFreq"}, {txtStopFreq, "txtStopFreq"}, {txtNoPts, "txtNoPts"},
                {txtDesFreq, "txtDesFreq"}, {lblStartFreqUnit, "lblStartFreqUnit"},
                {lblStopFreqUnit, "lblStopFreqUnit"}, {lblDesFreqUnit, "lblDesFreqUnit"}, {optKHz, "optKHz"},
                {optMHz, "optMHz"}, {optGHz, "optGHz"}, {cmdFreqOK, "cmdFreqOK"},
                {cmdFreqCancel, "cmdFreqCancel"}});
}

void frmFreqEntry::Form_Load() {
  CentreOnScreen();
  const FreqGrid& g = model().design.Freq;
  // A stored unit that matches no option leaves all three unchecked.
  for (QRadioButton* o : {optKHz, optMHz, optGHz})
    if (o->text().toStdString() == g.FreqUnit) o->setChecked(true);
  // Comes after the option is checked, so the boxes and the unit state end up as the model has
  // them.
  FreqLoad();
  txtNoPts->setText(Q(DefaultText(g.NFreq)));
}

void frmFreqEntry::FreqLoad() {
  const FreqGrid& g = model().design.Freq;
  // The unit the boxes are written in, also when it is none of the options.
  unitName_ = g.FreqUnit;
  factor_ = g.FreqFactor;
  // Each frequency is kept in Hz behind its text in the unit.
  const std::pair<QLineEdit*, double> boxes[] = {
      {txtStartFreq, g.FStart}, {txtStopFreq, g.FStop}, {txtDesFreq, g.DesignFreq}};
  for (const auto& [box, hz] : boxes) {
    const double v = Div(hz, g.FreqFactor);
    Show(box, Format(v, kPattern), v, hz);
  }
  for (QLabel* l : {lblStartFreqUnit, lblStopFreqUnit, lblDesFreqUnit}) l->setText(Q(g.FreqUnit));
}

void frmFreqEntry::UnitOption(const char* handler, const char* unit, float factor) {
  Handler(handler, [&] {
    // The old factor is saved before it is replaced, because the boxes still hold numbers in the
    // old unit.
    const float previous = factor_;
    factor_ = factor;
    unitName_ = unit;
    FreqLabel(previous);
  });
}

void frmFreqEntry::optKHz_Click() { UnitOption("optKHz_Click", "kHz", 1e3f); }
void frmFreqEntry::optMHz_Click() { UnitOption("optMHz_Click", "MHz", 1e6f); }
void frmFreqEntry::optGHz_Click() { UnitOption("optGHz_Click", "GHz", 1e9f); }

void frmFreqEntry::FreqLabel(float previousFactor) {
  // The frequency itself stays: only its text is written in the new unit.
  for (QLineEdit* box : {txtStartFreq, txtStopFreq, txtDesFreq}) {
    const double hz = StoredValueOf(box, [&](double v) { return v * previousFactor; });
    const double v = Div(hz, factor_);
    SetNumber(box, Format(v, kPattern), v, hz);
  }
  for (QLabel* l : {lblStartFreqUnit, lblStopFreqUnit, lblDesFreqUnit}) l->setText(Q(unitName_));
}

// ---- the rules of the boxes ----

double frmFreqEntry::FreqValue(const QLineEdit* box) const { return std::max(ValueOf(box), 0.0); }

double frmFreqEntry::DesFreqValue() const { return std::max(ValueOf(txtDesFreq), kMinDesignFreq); }

double frmFreqEntry::Hertz(const QLineEdit* box) const {
  return StoredValueOf(box, [&](double v) { return v * factor_; });
}

int32_t frmFreqEntry::NoPtsValue() const {
  // For example -12.7 gives 12, and 1 is raised to 2. The limits are applied while the value is
  // still a double, so a huge entry can't overflow the conversion to int32_t.
  const double v = std::trunc(std::fabs(ValueOf(txtNoPts)));
  return static_cast<int32_t>(std::clamp(v, static_cast<double>(kMinPoints), static_cast<double>(kMaxPoints)));
}

// A negative frequency becomes 0.
void frmFreqEntry::FreqRule(QLineEdit* box) {
  const double v = FreqValue(box);
  if (v != ValueOf(box)) SetText(box, Format(v, kPattern));
}

// Fd is at least 0.001 of the unit (empty and invalid text count as 0).
void frmFreqEntry::DesFreqRule() {
  const double v = DesFreqValue();
  if (v != ValueOf(txtDesFreq)) SetText(txtDesFreq, Format(v, kPattern));
}

// The integer part of the number's magnitude, within 2..16000.
void frmFreqEntry::NoPtsRule() {
  const std::string text = DefaultText(NoPtsValue());
  if (txtNoPts->text() != Q(text)) SetText(txtNoPts, text);
}

// The number typed stays whole behind the text with three decimals.
void frmFreqEntry::FormatBox(QLineEdit* box) {
  if (!HoldsNumber(box)) return;  // left as typed: OK names it
  const double v = ValueOf(box);
  SetNumber(box, Format(v, kPattern), v, Hertz(box));
}

// ---- OK and Cancel ----

void frmFreqEntry::cmdFreqOK_Click() {
  Handler("cmdFreqOK_Click", [&] {
    if (!ReadyToCommit({{txtStartFreq, "Start frequency"},
                        {txtStopFreq, "Stop frequency"},
                        {txtNoPts, "Number of calculated points"},
                        {txtDesFreq, "Design center frequency Fd"}}))
      return;
    Model& m = model();
    Design& d = m.design;
    FreqGrid& g = d.Freq;
    // The frequencies are checked before any of them is committed: none
    // above the highest frequency, and a band with a width (equal limits
    // would leave a grid without a frequency step). Limits typed in
    // reverse order are exchanged; a start of 0 is then the lowest start.
    double fStart = std::max(Hertz(txtStartFreq), 0.0);
    double fStop = std::max(Hertz(txtStopFreq), 0.0);
    const double fd = std::max(Hertz(txtDesFreq), kMinDesignFreq * factor_);
    if (fStart > kMaxFrequency || fStop > kMaxFrequency || fd > kMaxFrequency) {
      MsgBox("A frequency is above the highest frequency of 1000 GHz.\n"
             "Enter the frequencies in the unit chosen, up to 1000 GHz.",
             vbExclamation, "Error in Frequency Entry");
      return;
    }
    if (fStart > fStop) std::swap(fStart, fStop);
    if (fStart == 0.0) fStart = kZeroStart;
    if (!(fStop > fStart)) {
      MsgBox("The start and stop frequencies are equal.\n"
             "Enter a stop frequency other than the start frequency.",
             vbExclamation, "Error in Frequency Entry");
      return;
    }
    g.FreqUnit = unitName_;
    g.FreqFactor = factor_;
    g.FStart = fStart;
    g.FStop = fStop;
    const int32_t oldNFreq = g.NFreq;
    g.NFreq = NoPtsValue();
    // No aliasing where the time arrays allow; the time size is never lowered.
    const double r = AliasFreeRatio(g.FStart, g.FStop, g.NFreq);
    if (d.NTime < r) {
      const double p = AliasFreeSize(r);
      d.NTime = p > kMaxTimeSize ? kMaxTimeSize : static_cast<int32_t>(p);
    }
    const double oldFd = g.DesignFreq;
    g.DesignFreq = fd;
    // The layers keep their thickness in wavelengths at a new Fd; a design
    // without an Fd before keeps its thickness, and so does an Fd kept.
    if (oldFd > 0 && fd != oldFd)
      for (int i = 1; i <= d.Piezo.NumPZLayers && i <= kMaxPZLayers; ++i)
        d.Piezo.PZThick[i] = oldFd * d.Piezo.PZThick[i] / g.DesignFreq;
    PiezoConstants(m);
    PiezoLayers(m);
    SampleRate(m, Host().setup().TWindow, Host().plot().time);
    Host().plot().window.FreqAuto = true;
    Host().plot().window.TimeAuto = true;
    // The effective loads on the new grid, as the loads dialog computes them:
    // a complex side's file factors, a real side's typed impedance. A complex
    // side whose file no longer covers the grid sample for sample is said.
    CmplxLoad(m);
    if (g.NFreq != oldNFreq)
      SayLoadSampleCounts(d.Loads, g.NFreq, d.Loads.FrontComplexOn, d.Loads.BackComplexOn);
    Host().writePzSetup();
    Host().RecalcDesign();
    Unload(QDialog::Accepted);
  });
}

// Nothing has to be restored, as the boxes reach the model only through OK.
void frmFreqEntry::cmdFreqCancel_Click() {
  Handler("cmdFreqCancel_Click", [&] { Unload(QDialog::Rejected); });
}

}  // namespace trev
