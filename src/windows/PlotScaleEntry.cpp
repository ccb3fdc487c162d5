/*
 * Lets the user set the scales of the current plot on three pages: amplitude limits, frequency
 * window and time window, with automatic or manual scaling on each page. The controls are built
 * first, then filled from the main window's plot state and display settings. Choosing Auto or
 * Manual writes its flag into that shared state at once. Typed numbers are taken over only by OK,
 * which checks the boxes in use, stores limits and settings, writes the setup file, snaps a manual
 * window to whole samples and has the plot drawn again. Limits are stored unscaled and shown
 * divided by a scale or unit factor.
 */
#include "windows/PlotScaleEntry.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>
#include <cmath>
#include <span>
#include <utility>

#include "base/NumText.h"
#include "plotting/Labels.h"
#include "plotting/PlotMath.h"
#include "plotting/Scale.h"
#include "windows/MainWindow.h"
#include "windows/QtText.h"

namespace trev {
namespace {

// Manual amplitude limits are confined to the magnitudes automatic scaling
// confines its limits to (in the axis's own units).
constexpr double kMaxAmplLimit = 1e12;

// Clamps while still a double, so the narrowing to a single cannot overflow: 1e300 becomes 1e12
// and -1e300 becomes -1e12.
float AmplLimit(double v) { return static_cast<float>(std::clamp(v, -kMaxAmplLimit, kMaxAmplLimit)); }

// One axis pair as entered (in the axis's own units): equal limits are moved
// 1 apart. Where a single cannot tell the two apart after that (limits of
// 2^24 and more), the end nearer zero moves by one step of the single, so
// the axis keeps a span.
void ManualPair(float& Max, float& Min, double enteredMax, double enteredMin) {
  // Both ends are narrowed before they are compared, because two different doubles can become the
  // same single. Max below Min is accepted as entered; only equality is corrected. Entering 5 and
  // 5 gives Max 6 and Min 5.
  Max = AmplLimit(enteredMax);
  Min = AmplLimit(enteredMin);
  if (Max != Min) return;
  // The sum is formed as a double and then rounded to a single. At 16777216 the sum 16777217
  // rounds back to 16777216, so the ends are still equal and the step below is needed.
  Max = static_cast<float>(static_cast<double>(Max) + 1.0);
  if (Max != Min) return;
  // Moving toward zero keeps the changed end inside the amplitude limit. For 16777216 twice, Min
  // becomes 16777215; for -33554432 twice, where adding 1 is also lost, Max becomes -33554430.
  if (Max > 0) Min = std::nextafter(Min, 0.0f);
  else Max = std::nextafter(Max, 0.0f);
}

}  // namespace

// The order matters: Form_Load fills and selects controls, so BuildControls must have created them
// and connected their handlers.
frmPlotScaleEntry::frmPlotScaleEntry(frmPzMain& host)
    : EditorDialog(host, "frmPlotScaleEntry", QStringLiteral("Plot Scale Entry"), 6135, 4335, &host) {
  BuildControls();
  FixedBorder();
  Handler("Form_Load", [&] { Form_Load(); });
}

void frmPlotScaleEntry::BuildControls() {
  // The button order fixes the page numbers: 0 amplitude, 1 frequency, 2 time. The list in
  // CmdShow_Click, the enabling of CmdShow in Form_Load and the page numbers in NumberFields all
  // rely on it.
  CmdShow = PageButtons({"Amplitude", "Frequency", "Time"}, [this](int i) { CmdShow_Click(i); });
  auto page = [this](const char* caption) { return PageFrame(caption, 5895, 3120); };
  auto label = [](const char* caption, QWidget* parent, double left, double top, double width,
                  Qt::Alignment align = Qt::AlignLeft) {
    auto* l = new QLabel(QString::fromLatin1(caption), parent);
    Place(l, left, top, width, 255);
    l->setAlignment(align | Qt::AlignVCenter);
    return l;
  };
  auto box = [](QWidget* parent, double left, double top) {
    auto* b = new QLineEdit(parent);
    Place(b, left, top, 1095, 285);
    return b;
  };
  // The Auto/Manual pair of a page, in a frame of its own.
  auto options = [this](QWidget* parent, const char* caption, QRadioButton*& autoButton,
                        QRadioButton*& manualButton) {
    // Radio buttons with the same parent exclude each other in Qt. With the pair alone in this
    // frame, selecting one clears the other and no code has to do it.
    auto* frame = new QGroupBox(QString::fromLatin1(caption), parent);
    Place(frame, 240, 300, 2295, 615);
    autoButton = new QRadioButton(QStringLiteral("Auto"), frame);
    Place(autoButton, 120, 270, 855, 255);
    manualButton = new QRadioButton(QStringLiteral("Manual"), frame);
    Place(manualButton, 1080, 270, 1095, 255);
  };
  // The columns are 1200 apart and a box is 1095 wide, which leaves a gap of 105 between
  // neighbours.
  constexpr double c1 = 1920, c2 = 3120, c3 = 4320;  // the columns of the boxes
  const Qt::Alignment centre = Qt::AlignHCenter;

  FrameAmp = page("Amplitude");
  options(FrameAmp, "Amplitude scale", optAmplAuto, optAmplManual);
  label("Max", FrameAmp, c1, 1080, 1095, centre);
  label("Min", FrameAmp, c2, 1080, 1095, centre);
  label("Units", FrameAmp, c3, 1080, 1335);
  lblLeftAxis = label("", FrameAmp, 120, 1410, 1695);
  txtLeftMax = box(FrameAmp, c1, 1380);
  txtLeftMin = box(FrameAmp, c2, 1380);
  strLeftUnit = label("", FrameAmp, c3, 1410, 1335);
  lblRightAxis = label("", FrameAmp, 120, 1830, 1695);
  txtRightMax = box(FrameAmp, c1, 1800);
  txtRightMin = box(FrameAmp, c2, 1800);
  strRightUnit = label("", FrameAmp, c3, 1830, 1335);
  lblLogRng1 = label("Log range:", FrameAmp, 120, 2310, 1695);
  txtLogRng = box(FrameAmp, c1, 2280);
  lblLogRng2 = label("dB", FrameAmp, c2, 2310, 495);
  label("Autoscale on:", FrameAmp, 120, 2730, 1695);
  txtAmplWindow = box(FrameAmp, c1, 2700);
  label("% of span", FrameAmp, c2, 2730, 1095);

  // The two window pages: the options, a column of start and stop, the
  // limits of the record and the units.
  auto windowPage = [&](const char* caption, const char* frame, QRadioButton*& autoButton,
                        QRadioButton*& manualButton, QLineEdit*& lower, QLineEdit*& upper,
                        QLabel*& unit, QLabel*& unit2, QLabel*& startLimit, QLabel*& stopLimit) {
    // The control parameters are references to pointers, so this one routine fills the members of
    // whichever page it builds. A member is null until its page has been built.
    QGroupBox* p = page(caption);
    options(p, frame, autoButton, manualButton);
    label("Start", p, c1, 1080, 1095, centre);
    label("Stop", p, c2, 1080, 1095, centre);
    lower = box(p, c1, 1380);
    upper = box(p, c2, 1380);
    label("Limits", p, 120, 1830, 1695);
    startLimit = label("", p, c1, 1830, 1095, centre);
    stopLimit = label("", p, c2, 1830, 1095, centre);
    label("Units", p, 120, 2250, 1695);
    unit = label("", p, c1, 2250, 1095, centre);
    unit2 = label("", p, c2, 2250, 1095, centre);
    return p;
  };
  FrameFreq = windowPage("Frequency", "Frequency window", optFreqAuto, optFreqManual, txtFreqLower,
                         txtFreqUpper, lblFreqUnit, lblFreqUnit2, lblStartFreqLimit, lblStopFreqLimit);
  // The start limit of the time page is a fixed text, so its label needs no member: TimeTexts
  // refreshes only the stop limit.
  QLabel* timeStart = nullptr;
  FrameTime = windowPage("Time", "Time window", optTimeAuto, optTimeManual, txtTimeLower, txtTimeUpper,
                         lblTimeUnit, lblTimeUnit2, timeStart, lblStopTimeLimit);
  timeStart->setText(QStringLiteral("0.000"));
  label("Auto window width:", FrameTime, 120, 2730, 1695);
  label("0 to", FrameTime, c1, 2730, 495);
  txtTWindow = new QLineEdit(FrameTime);
  Place(txtTWindow, c1 + 540, 2700, 1095, 285);
  label("% of Tmax", FrameTime, c1 + 1740, 2730, 1095);

  cmdPlotScaleOK = CommandButton("OK", 4920, 3840, [this] { cmdPlotScaleOK_Click(); }, true);
  NameControls(CmdShow, "CmdShow");
  NameControls({{FrameAmp, "FrameAmp"}, {FrameFreq, "FrameFreq"}, {FrameTime, "FrameTime"},
                {optAmplAuto, "optAmplAuto"}, {optAmplManual, "optAmplManual"}, {lblLeftAxis, "lblLeftAxis"},
                {txtLeftMax, "txtLeftMax"}, {txtLeftMin, "txtLeftMin"}, {strLeftUnit, "strLeftUnit"},
                {lblRightAxis, "lblRightAxis"}, {txtRightMax, "txtRightMax"}, {txtRightMin, "txtRightMin"},
                {strRightUnit, "strRightUnit"}, {lblLogRng1, "lblLogRng1"}, {txtLogRng, "txtLogRng"},
                {lblLogRng2, "lblLogRng2"}, {txtAmplWindow, "txtAmplWindow"}, {optFreqAuto, "optFreqAuto"},
                {optFreqManual, "optFreqManual"}, {txtFreqLower, "txtFreqLower"},
                {txtFreqUpper, "txtFreqUpper"}, {lblFreqUnit, "lblFreqUnit"}, {lblFreqUnit2, "lblFreqUnit2"},
                {lblStartFreqLimit, "lblStartFreqLimit"}, {lblStopFreqLimit, "lblStopFreqLimit"},
                {optTimeAuto, "optTimeAuto"}, {optTimeManual, "optTimeManual"}, {txtTimeLower, "txtTimeLower"},
                {txtTimeUpper, "txtTimeUpper"}, {lblTimeUnit, "lblTimeUnit"}, {lblTimeUnit2, "lblTimeUnit2"},
                {lblStopTimeLimit, "lblStopTimeLimit"}, {txtTWindow, "txtTWindow"},
                {cmdPlotScaleOK, "cmdPlotScaleOK"}});

  // Connected after all pages exist, since a handler touches boxes created at different points
  // above. The selections made in Form_Load already run through these connections.
  OnSelect(optAmplAuto, [this] { optAmplAuto_Click(); });
  OnSelect(optAmplManual, [this] { optAmplManual_Click(); });
  OnSelect(optFreqAuto, [this] { optFreqAuto_Click(); });
  OnSelect(optFreqManual, [this] { optFreqManual_Click(); });
  OnSelect(optTimeAuto, [this] { optTimeAuto_Click(); });
  OnSelect(optTimeManual, [this] { optTimeManual_Click(); });
}

void frmPlotScaleEntry::Form_Load() {
  CentreOnScreen();
  PlotState& ps = Host().plot();
  const PlotWindow& w = ps.window;
  const DisplaySetup& s = Host().setup();
  // Selecting a button runs its handler; the one already selected is left.
  (w.AmplAuto ? optAmplAuto : optAmplManual)->setChecked(true);
  (w.FreqAuto ? optFreqAuto : optFreqManual)->setChecked(true);
  (w.TimeAuto ? optTimeAuto : optTimeManual)->setChecked(true);

  // The enabled states are set here as well as in the handlers, so they are right even where
  // selecting a button ran no handler.
  EnableAmplBoxes(!w.AmplAuto);
  txtFreqLower->setEnabled(!w.FreqAuto);
  txtFreqUpper->setEnabled(!w.FreqAuto);
  txtTimeLower->setEnabled(!w.TimeAuto);
  txtTimeUpper->setEnabled(!w.TimeAuto);

  AmplitudeTexts();
  Show(txtAmplWindow, DefaultText(s.AmplWindow), s.AmplWindow);
  txtAmplWindow->setEnabled(w.AmplAuto);
  Show(txtLogRng, DefaultText(s.LogRng), s.LogRng);
  // The log range matters only to a logarithmic view, so its row is hidden otherwise. Within such
  // a view it can be edited only under automatic scaling, the one case in which OK reads it.
  const bool log = ps.axis.LogView;
  for (QWidget* c : {static_cast<QWidget*>(txtLogRng), static_cast<QWidget*>(lblLogRng1),
                     static_cast<QWidget*>(lblLogRng2)})
    c->setVisible(log);
  if (log) txtLogRng->setEnabled(w.AmplAuto);

  FrequencyTexts();
  TimeTexts();
  Show(txtTWindow, DefaultText(s.TWindow), s.TWindow);
  txtTWindow->setEnabled(w.TimeAuto);

  CmdShow_Click(0);
  // A plot has either a time or a frequency axis, so just one of the two window pages can be
  // opened; the amplitude page is always available and is shown first.
  const bool time = IsTimeCode(ps.PlotTypeCode);
  CmdShow[1]->setEnabled(!time);
  CmdShow[2]->setEnabled(time);
}

// Runs at load and again after automatic scaling, which can change limits, prefixes and scales
// together. Units and numbers are therefore refreshed in one go, so a number never stands beside
// the prefix of an earlier scale.
void frmPlotScaleEntry::AmplitudeTexts() {
  const AxisState& ax = Host().plot().axis;
  strLeftUnit->setText(Q(ax.LeftPrefix + ax.LeftUnit));
  strRightUnit->setText(Q(ax.RightPrefix + ax.RightUnit));
  ShowLimit(txtLeftMax, ax.LeftMaxStr, ax.LeftMax, ax.LeftScale);
  ShowLimit(txtLeftMin, ax.LeftMinStr, ax.LeftMin, ax.LeftScale);
  ShowLimit(txtRightMax, ax.RightMaxStr, ax.RightMax, ax.RightScale);
  ShowLimit(txtRightMin, ax.RightMinStr, ax.RightMin, ax.RightScale);
  lblLeftAxis->setText(Q(ax.LeftName));
  lblRightAxis->setText(Q(ax.RightName));
  for (QWidget* c : {static_cast<QWidget*>(lblRightAxis), static_cast<QWidget*>(txtRightMax),
                     static_cast<QWidget*>(txtRightMin), static_cast<QWidget*>(strRightUnit)})
    c->setVisible(ax.RightAxisUsed);
}

void frmPlotScaleEntry::FrequencyTexts() {
  const PlotWindow& w = Host().plot().window;
  const QString unit = Q(model().design.Freq.FreqUnit);
  lblFreqUnit->setText(unit);
  lblFreqUnit2->setText(unit);
  const float factor = model().design.Freq.FreqFactor;
  ShowLimit(txtFreqLower, w.FreqLowerStr, w.FreqLower, factor);
  ShowLimit(txtFreqUpper, w.FreqUpperStr, w.FreqUpper, factor);
  lblStartFreqLimit->setText(Q(model().sampling.FreqStartStr));
  lblStopFreqLimit->setText(Q(model().sampling.FreqStopStr));
}

void frmPlotScaleEntry::TimeTexts() {
  const PlotState& ps = Host().plot();
  const QString unit = Q(ps.time.TimeUnit);
  lblTimeUnit->setText(unit);
  lblTimeUnit2->setText(unit);
  ShowLimit(txtTimeLower, ps.window.TimeLowerStr, ps.window.TimeLower, ps.time.TimeFactor);
  ShowLimit(txtTimeUpper, ps.window.TimeUpperStr, ps.window.TimeUpper, ps.time.TimeFactor);
  lblStopTimeLimit->setText(Q(ps.window.TimeMaxStr));
}

// Keeps the unrounded limit with the box, next to its text. If the user leaves the text alone, OK
// takes back that exact value: 12.3456 shown as 12.35 stays 12.3456 instead of turning into 12.35.
void frmPlotScaleEntry::ShowLimit(QLineEdit* box, const std::string& text, double v, double factor) {
  // A window of the other kind of plot may have no unit yet: its text
  // alone is shown.
  if (factor == 0.0) Show(box, text);
  else Show(box, text, v / factor, v);
}

// The four limit boxes and the autoscale percentage are opposites: limits are typed in manual
// mode, the percentage only steers automatic scaling.
void frmPlotScaleEntry::EnableAmplBoxes(bool manual) {
  for (QLineEdit* b : {txtLeftMax, txtLeftMin, txtRightMax, txtRightMin}) b->setEnabled(manual);
  txtAmplWindow->setEnabled(!manual);
}

void frmPlotScaleEntry::CmdShow_Click(int Index) {
  Handler("CmdShow_Click", [&] { ShowPage({FrameAmp, FrameFreq, FrameTime}, Index); });
}

void frmPlotScaleEntry::optAmplAuto_Click() {
  Handler("optAmplAuto_Click", [&] {
    PlotState& ps = Host().plot();
    // Set before the scaling call, which is handed this flag. The new limits come from the values
    // already plotted, and AmplitudeTexts must follow to show them.
    ps.window.AmplAuto = true;
    EnableAmplBoxes(false);
    GetAmplScale(ps, Host().setup(), model(), std::span<const SamplePair>(ps.arrays.PlotValues),
                 ps.window.AmplAuto);
    AmplitudeTexts();
    if (ps.axis.LogView) txtLogRng->setEnabled(true);
  });
}

void frmPlotScaleEntry::optAmplManual_Click() {
  Handler("optAmplManual_Click", [&] {
    PlotState& ps = Host().plot();
    // Nothing is recalculated: the limits last in force stay in the boxes as the starting point
    // for manual entry.
    ps.window.AmplAuto = false;
    EnableAmplBoxes(true);
    if (ps.axis.LogView) txtLogRng->setEnabled(false);
  });
}

void frmPlotScaleEntry::optFreqAuto_Click() {
  Handler("optFreqAuto_Click", [&] {
    PlotState& ps = Host().plot();
    ps.window.FreqAuto = true;
    txtFreqLower->setEnabled(false);
    txtFreqUpper->setEnabled(false);
    // The whole band again: the routine reads the design, not the boxes.
    GetPlotFreqTimeScale(ps, Host().setup(), model());
    FrequencyTexts();
  });
}

void frmPlotScaleEntry::optFreqManual_Click() {
  Handler("optFreqManual_Click", [&] {
    Host().plot().window.FreqAuto = false;
    txtFreqLower->setEnabled(true);
    txtFreqUpper->setEnabled(true);
  });
}

void frmPlotScaleEntry::optTimeAuto_Click() {
  Handler("optTimeAuto_Click", [&] {
    PlotState& ps = Host().plot();
    ps.window.TimeAuto = true;
    txtTimeLower->setEnabled(false);
    txtTimeUpper->setEnabled(false);
    txtTWindow->setEnabled(true);
    GetPlotFreqTimeScale(ps, Host().setup(), model());
    TimeTexts();
    // Puts the stored width back in the box, so a width typed earlier but not confirmed with OK is
    // dropped.
    Show(txtTWindow, DefaultText(Host().setup().TWindow), Host().setup().TWindow);
  });
}

void frmPlotScaleEntry::optTimeManual_Click() {
  Handler("optTimeManual_Click", [&] {
    PlotState& ps = Host().plot();
    ps.window.TimeAuto = false;
    GetPlotFreqTimeScale(ps, Host().setup(), model());
    txtTimeLower->setEnabled(true);
    txtTimeUpper->setEnabled(true);
    txtTWindow->setEnabled(false);
  });
}

// Turns the two time boxes into a window of whole samples. Called only from OK, for a time plot in
// manual mode, after the boxes have been checked.
void frmPlotScaleEntry::ManualTimeWindow() {
  PlotWindow& w = Host().plot().window;
  const Sampling& s = model().sampling;
  const double factor = Host().plot().time.TimeFactor;
  auto seconds = [&](const QLineEdit* box) {
    // The sign is dropped, so -5 counts as 5. A typed number is multiplied by the unit factor; an
    // untouched one comes back as the stored time.
    return std::fabs(StoredValueOf(box, [&](double v) { return v * factor; }));
  };
  double lower = seconds(txtTimeLower);
  double upper = seconds(txtTimeUpper);
  // Limits typed in reverse are exchanged: start 8 and stop 3 give the window 3 to 8.
  if (upper < lower) std::swap(lower, upper);
  if (lower < s.TimeMin) lower = s.TimeMin;
  // Holds the start at 95 % of the record or earlier, so a late start still leaves something to
  // show. With TimeMax 100, entries of 200 and 300 give 95 to 100.
  if (lower > 0.95 * s.TimeMax) lower = 0.95 * s.TimeMax;
  if (upper > s.TimeMax) upper = s.TimeMax;
  // Never a window that ends before it starts.
  if (upper < lower) upper = lower;
  const double fs = s.TimeSampleRate;
  // Rounds to the nearest sample, then recomputes the time from the index, so that the limit and
  // the index describe the same sample. At 1000 samples per second, 0.0126 gives index 13 and a
  // limit of 0.013.
  w.StartIdx = plotmath::ToIndex(std::floor(fs * lower + 0.5));
  w.TimeLower = Div(w.StartIdx, fs);
  w.StopIdx = plotmath::ToIndex(std::floor(fs * upper + 0.5));
  w.TimeUpper = Div(w.StopIdx, fs);
}

// The frequency counterpart of ManualTimeWindow. Here an index counts steps from FStart, not from
// zero, and the limits are singles.
void frmPlotScaleEntry::ManualFreqWindow() {
  PlotWindow& w = Host().plot().window;
  const FreqGrid& g = model().design.Freq;
  const double factor = g.FreqFactor;
  auto hertz = [&](const QLineEdit* box) {
    return static_cast<float>(std::fabs(StoredValueOf(box, [&](double v) { return v * factor; })));
  };
  float lower = hertz(txtFreqLower);
  float upper = hertz(txtFreqUpper);
  if (upper < lower) std::swap(lower, upper);
  if (lower < g.FStart) lower = static_cast<float>(g.FStart);
  // With a band up to 100, a start of 98 is pulled back to 95.
  if (lower > 0.95 * g.FStop) lower = static_cast<float>(0.95 * g.FStop);
  if (upper > g.FStop) upper = static_cast<float>(g.FStop);
  // Both limits below the band: the window is the first sample, not empty.
  if (upper < lower) upper = lower;
  const double step = model().sampling.FreqStep;
  // Nearest grid point, counted from FStart. With FStart 10 and step 10, a start of 24 gives index
  // 1 and limit 20, while a stop of 47 gives index 4 and limit 50.
  w.StartIdx = plotmath::ToIndex(std::floor(Div(lower - g.FStart, step) + 0.5));
  w.FreqLower = static_cast<float>(g.FStart + w.StartIdx * step);
  w.StopIdx = plotmath::ToIndex(std::floor(Div(upper - g.FStart, step) + 0.5));
  w.FreqUpper = static_cast<float>(g.FStart + w.StopIdx * step);
}

// Lists just the boxes that count in the present modes and for the present kind of plot, so
// leftover text in a disabled box cannot hold up OK. Each entry carries the box, a name for it and
// an action that opens its page. A number that OK newly reads belongs in this list too.
std::vector<EditorDialog::NumberField> frmPlotScaleEntry::NumberFields() {
  const PlotState& ps = Host().plot();
  const PlotWindow& w = ps.window;
  std::vector<NumberField> fields;
  const auto page = [this](int index) { return [this, index] { CmdShow_Click(index); }; };
  // The names come from the labels on the page, so a field is called what the user sees there.
  const std::string left = lblLeftAxis->text().toStdString();
  const std::string right = lblRightAxis->text().toStdString();
  if (!w.AmplAuto) {
    fields.push_back({txtLeftMax, "Max " + left, page(0)});
    fields.push_back({txtLeftMin, "Min " + left, page(0)});
    // The hidden boxes of an axis not used hold no limit of the user's.
    if (ps.axis.RightAxisUsed) {
      fields.push_back({txtRightMax, "Max " + right, page(0)});
      fields.push_back({txtRightMin, "Min " + right, page(0)});
    }
  } else {
    if (ps.axis.LogView) fields.push_back({txtLogRng, "Log range", page(0)});
    fields.push_back({txtAmplWindow, "Autoscale on", page(0)});
  }
  if (IsTimeCode(ps.PlotTypeCode)) {
    if (w.TimeAuto) {
      fields.push_back({txtTWindow, "Auto window width", page(2)});
    } else {
      fields.push_back({txtTimeLower, "Start time", page(2)});
      fields.push_back({txtTimeUpper, "Stop time", page(2)});
    }
  } else if (!w.FreqAuto) {
    fields.push_back({txtFreqLower, "Start frequency", page(1)});
    fields.push_back({txtFreqUpper, "Stop frequency", page(1)});
  }
  return fields;
}

void frmPlotScaleEntry::cmdPlotScaleOK_Click() {
  Handler("cmdPlotScaleOK_Click", [&] {
    // Comes before any assignment: if the check fails, the dialog stays open with limits, settings
    // and setup file as they were.
    if (!ReadyToCommit(NumberFields())) return;
    PlotState& ps = Host().plot();
    DisplaySetup& s = Host().setup();
    AxisState& ax = ps.axis;
    const bool ampAuto = ps.window.AmplAuto;
    if (!ampAuto) {
      // In the axis's own units: the limit kept behind its text, or the
      // number typed in the units shown.
      auto limit = [](const QLineEdit* box, float scale) {
        return StoredValueOf(box, [scale](double v) { return v * scale; });
      };
      ManualPair(ax.LeftMax, ax.LeftMin, limit(txtLeftMax, ax.LeftScale), limit(txtLeftMin, ax.LeftScale));
      ManualPair(ax.RightMax, ax.RightMin, limit(txtRightMax, ax.RightScale),
                 limit(txtRightMin, ax.RightScale));
    }
    // Out-of-range settings are corrected without a message: a log range of -80 is taken as 80, 0
    // becomes 1 and 500 becomes 200. The autoscale percentage below likewise loses its sign and is
    // held to 5 to 100. The time window width further down keeps its sign, so a negative entry
    // ends at 0.25.
    if (ax.LogView && ampAuto) s.LogRng = std::clamp(std::fabs(ValueOf(txtLogRng)), 1.0, 200.0);
    if (ampAuto)
      s.AmplWindow = static_cast<float>(std::clamp(std::fabs(ValueOf(txtAmplWindow)), 5.0, 100.0));
    const bool time = IsTimeCode(ps.PlotTypeCode);
    // The automatic time window's width is a setting too: one write of the
    // setup file takes it with the others.
    if (time && ps.window.TimeAuto)
      s.TWindow = static_cast<float>(std::clamp(ValueOf(txtTWindow), 0.25, 99.5));
    Host().writePzSetup();
    if (time) {
      // An automatic window is not touched here; only manual entries are converted to sample
      // indices, and that must happen before the plot is drawn.
      if (!ps.window.TimeAuto) ManualTimeWindow();
    } else if (!ps.window.FreqAuto) {
      ManualFreqWindow();
    }
    // The cursor's scroll bar takes its range from the window when the cursor is switched on, so a
    // cursor from before would still run over the old samples. It is cleared before the new plot
    // is drawn.
    ClearCursor(Host().context());
    Host().PlotCurrent();
    Unload(QDialog::Accepted);
  });
}

}  // namespace trev
