/*
 * Builds a modal-style form of radio buttons and labels around one pending value, N_, which stays
 * apart from the design until OK. Loading selects the option that matches the design's NTime, and
 * each later selection stores its size in N_ and recomputes the labels from the frequency grid. OK
 * writes N_ to the design first, then resamples, saves the setup, closes the dialog and replots if
 * needed.
 */
#include "editors/TimeEntry.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "base/NumText.h"
#include "model/Fft.h"
#include "model/TimeScale.h"
#include "windows/MainWindow.h"
#include "windows/QtText.h"

namespace trev {
namespace {

constexpr int kSizes = 9;
// Index 0 gives 1 << 8 = 256 and index 8 gives 1 << 16 = 65536, which needs more than 16 bits.
constexpr int32_t SizeOf(int index) { return int32_t{1} << (index + 8); }
constexpr int kSize512 = 1;  // the option of 512 samples

}  // namespace

frmTimeEntry::frmTimeEntry(frmPzMain& host, QWidget* owner)
    : EditorDialog(host, "frmTimeEntry", QStringLiteral("Time Window Points"), 5535, 3300,
                   owner ? owner : &host) {
  BuildControls();
  FixedBorder();
  Handler("Form_Load", [&] { Form_Load(); });
}

void frmTimeEntry::BuildControls() {
  auto* sizes = new QGroupBox(QStringLiteral("Size of Inverse Fast Fourier Transform"), this);
  Place(sizes, 120, 120, 3855, 1455);
  for (int i = 0; i < kSizes; ++i) {
    optPoints[i] = new QRadioButton(QString::number(SizeOf(i)), sizes);
    // Fills three columns row by row: option 5 has column 2 and row 1, so it sits at x = 2640, y =
    // 690.
    Place(optPoints[i], 240 + 1200.0 * (i % 3), 330 + 360.0 * (i / 3), 1095, 285);
    OnSelect(optPoints[i], [this, i] { optPoints_Click(i); });
  }
  auto* related = new QGroupBox(QStringLiteral("Related parameters"), this);
  Place(related, 120, 1695, 5295, 1455);
  QLabel** labels[] = {&lblStartFreq, &lblStopFreq, &lblSampleRate, &lblTMax};
  for (int k = 0; k < 4; ++k) {
    *labels[k] = new QLabel(related);
    Place(*labels[k], 240, 300 + 270.0 * k, 4935, 255);
  }
  CmdTimeOK = CommandButton("OK", 4200, 240, [this] { CmdTimeOK_Click(); }, true);
  CmdTimeCancel = CommandButton("Cancel", 4200, 720, [this] { CmdTimeCancel_Click(); });
  NameControls(optPoints, "optPoints");
  NameControls({{lblStartFreq, "lblStartFreq"}, {lblStopFreq, "lblStopFreq"}, {lblSampleRate, "lblSampleRate"},
                {lblTMax, "lblTMax"}, {CmdTimeOK, "CmdTimeOK"}, {CmdTimeCancel, "CmdTimeCancel"}});
}

void frmTimeEntry::Form_Load() {
  CentreOnScreen();
  Design& d = model().design;
  int selected = -1;
  for (int i = 0; i < kSizes; ++i)
    if (SizeOf(i) == d.NTime) selected = i;
  if (selected < 0) {
    // A size of no option (the project-file reader refuses one): 512 from now on.
    d.NTime = SizeOf(kSize512);
    // Set here and not in OK, because the design has already been altered even if the user
    // cancels.
    model().file.DesignChanged = true;
    selected = kSize512;
  }
  // N_ is assigned only in optPoints_Click, so this selection must reach that handler before
  // PrintParameters reads N_ below.
  optPoints[selected]->setChecked(true);
  const FreqGrid& g = d.Freq;
  const double smallest = AliasFreeSize(AliasFreeRatio(g.FStart, g.FStop, g.NFreq));
  // With a smallest size of 1000, options 256 and 512 are disabled and 1024 stays enabled.
  // Disabling does not uncheck, so a committed size below the limit remains selected.
  for (int i = 0; i < kSizes - 1; ++i) optPoints[i]->setEnabled(!(SizeOf(i) < smallest));
  PrintParameters();
}

void frmTimeEntry::optPoints_Click(int Index) {
  Handler("optPoints_Click", [&] {
    N_ = SizeOf(Index);
    PrintParameters();
  });
}

void frmTimeEntry::PrintParameters() {
  Handler("PrintParameters", [&] {
    const FreqGrid& g = model().design.Freq;
    const Sampling& s = model().sampling;
    const double fs = TimeSampleRateOf(g, N_);
    // N_ samples span N_ - 1 intervals: 1024 samples at 100 MHz last 10.23 microseconds.
    const double T = Div(N_ - 1.0, fs);
    TimeScale& ts = Host().plot().time;
    GetTimeScale(T, ts);
    lblStartFreq->setText(Q("Start frequency " + s.FreqStartStr + " " + g.FreqUnit));
    lblStopFreq->setText(Q("Stop frequency " + s.FreqStopStr + " " + g.FreqUnit));
    lblSampleRate->setText(Q("Waveform sample rate " + Format(Div(fs, g.FreqFactor), "##0.##0 ") + g.FreqUnit));
    lblTMax->setText(Q("Max. time window " + Format(Div(T, ts.TimeFactor), "##0.##0 ") + ts.TimeUnit));
  });
}

void frmTimeEntry::CmdTimeOK_Click() {
  Handler("CmdTimeOK_Click", [&] {
    Model& m = model();
    // Compared before the assignment below, which would otherwise hide the change; confirming the
    // same size leaves the flag alone.
    if (m.design.NTime != N_) m.file.DesignChanged = true;
    m.design.NTime = N_;
    SampleRate(m, Host().setup().TWindow, Host().plot().time);
    Host().writePzSetup();
    Unload(QDialog::Accepted);
    // Only the time responses depend on the time size.
    if (IsTimeCode(Host().plot().PlotTypeCode)) {
      Host().SetHourglass(true);
      Host().PlotCurrent();
      Host().SetHourglass(false);
    }
  });
}

void frmTimeEntry::CmdTimeCancel_Click() {
  Handler("CmdTimeCancel_Click", [&] { Unload(QDialog::Rejected); });
}

}  // namespace trev
