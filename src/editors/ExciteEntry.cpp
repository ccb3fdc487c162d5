/*
 * Chooses the excitation waveform: an impulse, a calculated tone burst or a record read from a
 * file. Loading copies the design's excitation into the shared exciteEdit state, and the options
 * and boxes then change only that copy, recalculating and redrawing the preview as they go.
 * TempExciteType holds the source in use and LastSource the one fully shown before it, which is
 * what a file choice without a file falls back to. OK copies the state back into the design and
 * refreshes the plot; Cancel leaves the design as it was.
 */
#include "editors/ExciteEntry.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <algorithm>
#include <cfloat>
#include <cmath>

#include "app/DataFile.h"
#include "app/ExciteFile.h"
#include "app/Shared.h"
#include "base/NumText.h"
#include "editors/EditorWidgets.h"
#include "model/Excite.h"
#include "windows/CommonDialog.h"
#include "windows/MainWindow.h"
#include "windows/PictureBox.h"
#include "windows/QtText.h"

namespace trev {
namespace {

constexpr int32_t kMinBurstPoints = 64;
constexpr int32_t kMaxBurstPoints = 65535;

// A value held in single precision; a magnitude beyond the largest single is
// held at the largest single, so that a burst setting is always finite.
float Single(double v) {
  // Clamping comes before the cast because converting a double outside the range of float is
  // undefined in C++.
  return static_cast<float>(std::clamp(v, -double{FLT_MAX}, double{FLT_MAX}));
}

// The points box's rule: rounded to an integer (half to even), at least 64
// and at most 65535.
int32_t BurstPoints(double x) {
  // The sign is dropped, and the limits are applied while the value is still a double, so a huge
  // entry cannot overflow the integer. For example 10 gives 64, 100.5 gives 100 and 70000 gives
  // 65535.
  const double n = std::nearbyint(std::fabs(x));
  return static_cast<int32_t>(std::clamp<double>(n, kMinBurstPoints, kMaxBurstPoints));
}

}  // namespace

// Builds all controls before Form_Load runs, because checking an option there sets off rules that
// use the boxes, frames and preview. The preview surface has the same 7800 by 2400 twips as the
// picture box that shows it.
frmExcite::frmExcite(frmPzMain& host, QWidget* owner)
    : EditorDialog(host, "frmExcite", QStringLiteral("Excitation Waveforms"), 8040, 5900,
                   owner ? owner : &host),
      preview_(SurfaceKind::ExcitationPicture, 7800, 2400) {
  FixedBorder();
  // The host may supply no dialog maker. CMDialog is then null, and Open File reports an error
  // instead of showing a dialog.
  CMDialog = host.NewCommonDialog ? host.NewCommonDialog(this) : nullptr;

  fraSource = new QGroupBox(QStringLiteral("Waveform source"), this);
  Place(fraSource, 120, 120, 3480, 1500);
  const char* sources[] = {"None - Use impulse", "Calculated tone burst", "Data file"};
  // The position in this list is the excitation type itself: 0 impulse, 1 tone burst, 2 data file.
  // Reordering the captions would change what is stored in the design.
  for (int i = 0; i < 3; ++i) {
    optXwfmSource[i] = new QRadioButton(QString::fromUtf8(sources[i]), fraSource);
    Place(optXwfmSource[i], 120, 240 + 270.0 * i, 3240, 255);
    OnSelect(optXwfmSource[i], [this, i] { optXwfmSource_Click(i); });
  }
  cmdOpenExciteFile = new QPushButton(QStringLiteral("Open File"), fraSource);
  Place(cmdOpenExciteFile, 120, 1080, 1215, 330);
  OnClick(cmdOpenExciteFile, [this] { cmdOpenExciteFile_Click(); });

  fraToneBurst = new QGroupBox(QStringLiteral("Tone burst parameters"), this);
  Place(fraToneBurst, 3720, 120, 4200, 2400);
  optSineSquare[0] = new QRadioButton(QStringLiteral("Sine wave"), fraToneBurst);
  Place(optSineSquare[0], 120, 240, 1800, 255);
  optSineSquare[1] = new QRadioButton(QStringLiteral("Square wave"), fraToneBurst);
  Place(optSineSquare[1], 2040, 240, 1800, 255);
  for (int i = 0; i < 2; ++i) OnSelect(optSineSquare[i], [this, i] { optSineSquare_Click(i); });
  // One line of the tone burst frame: the members that receive the box and the unit label, and the
  // rule to run when the text changes. A null unitLabel means that the row shows no unit.
  struct Row {
    const char* caption;
    QLineEdit** box;
    const char* unit;
    QLabel** unitLabel;
    void (frmExcite::*rule)();
  };
  // The phase unit is fixed text, so its label needs no member; the frequency and delay units are
  // filled in by Form_Load.
  QLabel* phaseUnit = nullptr;
  const Row rows[] = {
      {"Frequency", &txtExciteFreq, "", &lblExFreq, &frmExcite::txtExciteFreq_Change},
      {"Number of cycles", &txtExciteCycles, nullptr, nullptr, &frmExcite::txtExciteCycles_Change},
      {"Delay", &txtExciteDelay, "", &lblExDelay, &frmExcite::txtExciteDelay_Change},
      {"Phase at starting point", &txtExcitePhase, "degrees", &phaseUnit,
       &frmExcite::txtExcitePhase_Change},
      {"Number of points", &txtExcitePoints, nullptr, nullptr, &frmExcite::txtExcitePoints_Change},
  };
  // Five rows 345 twips apart start at 600, so the last one starts at 1980 and ends at 2265,
  // inside the frame's height of 2400. A sixth row would not fit.
  double top = 600;
  for (const Row& r : rows) {
    auto* caption = new QLabel(QString::fromUtf8(r.caption), fraToneBurst);
    Place(caption, 120, top, 2040, 285);
    *r.box = new QLineEdit(fraToneBurst);
    Place(*r.box, 2220, top, 1080, 285);
    // The rule is captured by value because the rows array is gone once the constructor returns.
    OnChange(*r.box, [this, rule = r.rule] { (this->*rule)(); });
    if (r.unitLabel != nullptr) {
      *r.unitLabel = new QLabel(QString::fromUtf8(r.unit), fraToneBurst);
      Place(*r.unitLabel, 3360, top, 720, 285);
    }
    top += 345;
  }

  // Takes the same rectangle as the tone burst frame, so at most one of the two may be visible at
  // a time.
  fraExciteFileParas = new QGroupBox(QStringLiteral("File parameters"), this);
  Place(fraExciteFileParas, 3720, 120, 4200, 2400);
  lblExciteFileName = new QLabel(fraExciteFileParas);
  Place(lblExciteFileName, 120, 240, 3960, 720);
  lblExciteLength = new QLabel(fraExciteFileParas);
  Place(lblExciteLength, 120, 1020, 3960, 255);
  lblExciteFileHeader = new QLabel(fraExciteFileParas);
  Place(lblExciteFileHeader, 120, 1335, 3960, 960);
  for (QLabel* l : {lblExciteFileName, lblExciteFileHeader}) {
    l->setWordWrap(true);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  }

  fraRelated = new QGroupBox(QStringLiteral("Related parameters"), this);
  Place(fraRelated, 120, 1740, 3480, 780);
  lblFsample = new QLabel(fraRelated);
  Place(lblFsample, 120, 240, 3240, 240);
  lblTimePts = new QLabel(fraRelated);
  Place(lblTimePts, 120, 480, 3240, 240);

  lblXPreview = new QLabel(QStringLiteral("Excitation waveform preview:"), this);
  Place(lblXPreview, 120, 2640, 3480, 240);
  picExcite = new PictureBox(preview_, this);
  Place(picExcite, 120, 2880, 7800, 2400);

  cmdExciteOK = new QPushButton(QStringLiteral("OK"), this);
  Place(cmdExciteOK, 5400, 5400, 1215, 375);
  cmdExciteOK->setDefault(true);
  cmdExciteCancel = new QPushButton(QStringLiteral("Cancel"), this);
  Place(cmdExciteCancel, 6705, 5400, 1215, 375);
  OnClick(cmdExciteOK, [this] { cmdExciteOK_Click(); });
  OnClick(cmdExciteCancel, [this] { cmdExciteCancel_Click(); });

  fraToneBurst->setVisible(false);
  fraExciteFileParas->setVisible(false);
  cmdOpenExciteFile->setEnabled(false);
  lblXPreview->setEnabled(false);
  Form_Load();
}

frmExcite::~frmExcite() = default;

void frmExcite::Form_Load() {
  Handler("Form_Load", [&] {
    CentreOnScreen();
    Model& m = model();
    const Excitation& x = m.design.Excite;
    ExciteEditState& t = m.exciteEdit;
    TimeScale& ts = Host().plot().time;
    CopyExciteToTemp(m, Host().setup().TWindow, ts);
    // The committed count within the points box's limits before the source
    // shows it (a project file may hold any count).
    t.TempBurstPoints = BurstPoints(t.TempBurstPoints);
    // The type comes from the design and indexes the option array on the next line, so it must be
    // checked first.
    CheckIndex(t.TempExciteType, 0, 2);
    // No option is checked yet, so this runs optXwfmSource_Click, which sets up the frames and the
    // record for the stored source.
    optXwfmSource[static_cast<size_t>(t.TempExciteType)]->setChecked(true);

    const FreqGrid& g = m.design.Freq;
    // Each setting is kept whole behind its text of four decimals, the
    // frequency in Hz and the delay in s.
    auto show = [this](QLineEdit* box, double stored, double factor) {
      // Converts the stored value to the unit shown; Magnitude multiplies by the same factor on
      // the way back. With a factor of 1e6, 2500000 Hz is shown as 2.5000.
      const double v = Div(stored, factor);
      Show(box, Format(v, "#0.0000"), v, stored);
    };
    show(txtExciteFreq, t.TempExciteFreq, g.FreqFactor);
    lblExFreq->setText(Q(g.FreqUnit));
    show(txtExciteCycles, t.TempExciteCycles, 1.0);
    show(txtExciteDelay, t.TempExciteDelay, ts.TimeFactor);
    lblExDelay->setText(Q(ts.TimeUnit));
    show(txtExcitePhase, t.TempExcitePhase, 1.0);
    Show(txtExcitePoints, DefaultText(x.ExcitePoints));

    lblFsample->setText(Q("Sample rate = " +
                          Format(Div(m.sampling.TimeSampleRate, g.FreqFactor), "#0.000 ") +
                          g.FreqUnit));
    lblTimePts->setText(Q("Impulse waveform length = " + DefaultText(m.design.NTime) + " points"));
  });
}

void frmExcite::showEvent(QShowEvent* event) {
  EditorDialog::showEvent(event);
  // Spontaneous show events come from the window system, for instance when a minimized window is
  // restored; only a show made by the program draws the preview.
  if (!event->spontaneous()) Form_Activate();
}

void frmExcite::Form_Activate() {
  Handler("Form_Activate", [&] {
    if (model().exciteEdit.TempExciteType != 0) PreviewExcite();
  });
}

void frmExcite::ClearPreview() {
  preview_.Cls();
  picExcite->update();
}

// Scales the current record and draws it as one line. TempExcitePoints is the last index, not a
// count, so a value of 64 draws the samples 0 to 64, and a negative value means that there is no
// record.
void frmExcite::PreviewExcite() {
  Handler("PreviewExcite", [&] {
    ExciteEditState& t = model().exciteEdit;
    ScaleExciteWfm(t);
    DrawingSurface& s = preview_;
    if (t.TempExcitePoints < 0) {  // an impulse: no record
      ClearPreview();
      return;
    }
    const int32_t last = t.TempExcitePoints;
    // The top edge is +1.05 and the bottom edge -1.05, so positive samples point up and a swing of
    // 1 stays clear of the border.
    s.Scale(0, 1.05, last, -1.05);
    s.DrawWidth = 1;
    s.DrawStyle = kDrawSolid;
    s.DrawMode = kDrawCopyPen;
    s.Cls();
    s.CurrentX = 0;
    s.CurrentY = 0;
    for (int32_t i = 0; i <= last; ++i) s.LineTo(i, t.TempWfm[static_cast<size_t>(i)]);
    picExcite->update();
  });
}

// Switches the source. The type is set first because the rules run from here read it, while
// LastSource is updated last because the file branch still needs the previous source.
void frmExcite::optXwfmSource_Click(int Index) {
  Handler("optXwfmSource_Click", [&] {
    ExciteEditState& t = model().exciteEdit;
    t.TempExciteType = static_cast<int16_t>(Index);
    if (Index == 0) {
      ClearPreview();
      t.TempExcitePoints = -1;
    } else if (Index == 1) {
      t.TempExcitePoints = t.TempBurstPoints;
      optSineSquare[t.TempBurstShape == 2 ? 1 : 0]->setChecked(true);
      // Calculated here as well as in the shape rule, since checking an option that is already
      // checked changes nothing and would not run that rule.
      CalcExciteWfm(model());
      PreviewExcite();
    } else if (Index == 2) {
      // Only a change from another source opens the file dialog; if a file is the source already,
      // its record is just shown again.
      if (t.LastSource != 2) {
        cmdOpenExciteFile_Click();
        if (t.TempFilePoints < 0) {
          // No file chosen and none held: the source shown before stays.
          CheckIndex(t.LastSource, 0, 2);
          // Checking the earlier option runs this handler again for that source, which restores
          // its type, record and frames. The return then keeps the lines below from marking the
          // file as the source shown.
          optXwfmSource[static_cast<size_t>(t.LastSource)]->setChecked(true);
          return;
        }
      } else {
        ShowFileRecord();
      }
    }
    fraToneBurst->setVisible(Index == 1);
    cmdOpenExciteFile->setEnabled(Index == 2);
    fraExciteFileParas->setVisible(Index == 2);
    lblXPreview->setEnabled(Index == 1 || Index == 2);
    t.LastSource = t.TempExciteType;
  });
}

// The common path of every tone burst setting: store it, recalculate the record, redraw. The
// setting must be stored first because the calculation works from the edit state.
void frmExcite::BurstRule(const char* routine, const std::function<void(ExciteEditState&)>& set) {
  Handler(routine, [&] {
    set(model().exciteEdit);
    CalcExciteWfm(model());
    PreviewExcite();
  });
}

// Gives a box's value in stored units without its sign. The factor applies to typed text only, as
// an unedited box gives back the whole value kept behind it: 2.5 typed with a factor of 1e6 gives
// 2500000, and -5 with a factor of 1 gives 5.
double frmExcite::Magnitude(const QLineEdit* box, double factor) {
  return std::fabs(StoredValueOf(box, [factor](double v) { return v * factor; }));
}

void frmExcite::optSineSquare_Click(int Index) {
  // The stored shape is the option's index plus one: 1 for sine, 2 for square.
  BurstRule("optSineSquare_Click",
            [&](ExciteEditState& t) { t.TempBurstShape = static_cast<int16_t>(Index + 1); });
}

void frmExcite::txtExciteFreq_Change() {
  BurstRule("txtExciteFreq_Change", [&](ExciteEditState& t) {
    const double f = Magnitude(txtExciteFreq, model().design.Freq.FreqFactor);
    t.TempExciteFreq = Single(f);
    // Tested after the conversion to single, so that a value too small for a single also becomes 1
    // Hz.
    if (t.TempExciteFreq == 0.0f) t.TempExciteFreq = 1.0f;
    const double half = model().sampling.TimeSampleRate / 2.0;
    // The frequency is held to half the sample rate: at 100 MHz an entry of 60 MHz is stored as 50
    // MHz. The box keeps the text as typed.
    if (f > half) t.TempExciteFreq = Single(half);
  });
}

void frmExcite::txtExciteCycles_Change() {
  BurstRule("txtExciteCycles_Change",
            [&](ExciteEditState& t) { t.TempExciteCycles = Single(Magnitude(txtExciteCycles)); });
}

void frmExcite::txtExciteDelay_Change() {
  BurstRule("txtExciteDelay_Change", [&](ExciteEditState& t) {
    t.TempExciteDelay = Single(Magnitude(txtExciteDelay, Host().plot().time.TimeFactor));
  });
}

void frmExcite::txtExcitePhase_Change() {
  BurstRule("txtExcitePhase_Change",
            [&](ExciteEditState& t) { t.TempExcitePhase = Single(Magnitude(txtExcitePhase)); });
}

void frmExcite::txtExcitePoints_Change() {
  BurstRule("txtExcitePoints_Change", [&](ExciteEditState& t) {
    t.TempBurstPoints = BurstPoints(Magnitude(txtExcitePoints));
    // The burst and the file share TempExcitePoints, so it follows the box only while the burst is
    // the source. Otherwise the count waits in TempBurstPoints until the burst is selected.
    if (t.TempExciteType == 1) t.TempExcitePoints = t.TempBurstPoints;
  });
}

// Catches its own errors instead of using Handler, so that a cancel or a failed read still reaches
// ShowFileRecord and the display matches the record held.
void frmExcite::cmdOpenExciteFile_Click() {
  ExciteEditState& t = model().exciteEdit;
  try {
    if (CMDialog == nullptr) Raise(ErrInvalidCall);
    CommonDialog& dlg = *CMDialog;
    dlg.InitDir = Host().ProgramDir() + "/EXCITE";
    dlg.Filter = "Excite Files (*.xct)|*.xct|All Files (*.*)|*.*";
    dlg.FilterIndex = 1;
    dlg.DialogTitle = "File Open";
    dlg.FileName.clear();
    // Makes a cancel arrive as ErrCancelSelected, which the inner catch turns into "not chosen";
    // other errors go on to the outer catch and its message.
    dlg.CancelError = true;
    bool chosen = true;
    try {
      dlg.ShowOpen();
    } catch (const VbError& e) {
      if (e.Number() != ErrCancelSelected) throw;
      chosen = false;  // the file held before stays
    }
    // A file that cannot be read leaves the file held before.
    if (chosen) OpenExciteFile(t, dlg.FileName);
  } catch (const VbError& e) {
    Messages().MsgBox(DataFileErrorText({e.Number(), e.Description(), 0, {}}, std::string()),
                      vbCritical, "OpenExciteFile_Click");
  }
  ShowFileRecord();
}

void frmExcite::ShowFileRecord() {
  Handler("cmdOpenExciteFile_Click", [&] {
    ExciteEditState& t = model().exciteEdit;
    // Must come first: the preview and the labels below read the record that this puts in use.
    UseFileRecord(t);
    PreviewExcite();
    ShowElided(lblExciteFileName, "File name: " + t.TempExciteFile);
    // The length is the record's count of samples, one more than its last index.
    lblExciteLength->setText(Q("File length: " + DefaultText(t.TempExcitePoints + 1) + " points"));
    ShowElided(lblExciteFileHeader, "File text: " + t.TempExciteComment);
  });
}

void frmExcite::cmdExciteOK_Click() {
  Handler("cmdExciteOK_Click", [&] {
    // The tone burst's settings are committed only for a tone burst.
    if (model().exciteEdit.TempExciteType == 1 &&
        !ReadyToCommit({{txtExciteFreq, "Frequency"},
                        {txtExciteCycles, "Number of cycles"},
                        {txtExciteDelay, "Delay"},
                        {txtExcitePhase, "Phase at starting point"},
                        {txtExcitePoints, "Number of points"}}))
      return;
    Model& m = model();
    // This is the step that changes the design; it comes before the convolve setting and the plot,
    // so that both work from the new excitation.
    CopyTempToExcite(m);
    // The excitation is saved with the design: an edit of it is a change
    // that the unsaved-changes question must know of.
    m.file.DesignChanged = true;
    Unload(QDialog::Accepted);
    Host().EnableConvolve(m.design.Excite.ExciteType);
    Host().MakeRecalcHooks().PlotSelect(Host().plot().PlotTypeCode);
  });
}

void frmExcite::cmdExciteCancel_Click() {
  // The edit state is simply left behind; the next Form_Load overwrites it from the design.
  Handler("cmdExciteCancel_Click", [&] { Unload(QDialog::Rejected); });
}

}  // namespace trev
