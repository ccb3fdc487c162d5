/*
 * Builds the dialog for the front and rear acoustic media and moves its choices into the design's
 * loads. Both sides share one set of routines, steered by a flag that is true for the rear side,
 * and the public click handlers only pass that flag on. The impedances wait in their boxes until
 * OK, while an option click or a file read writes to the model straight away. Choosing Complex may
 * lead to the file dialog, and a failed read there leads back to Real.
 */
#include "editors/AcoustLoad.h"

#include <cmath>

#include "app/LoadFile.h"
#include "app/Shared.h"
#include "base/NumText.h"
#include "editors/EditorWidgets.h"
#include "model/Calcs.h"
#include "windows/CommonDialog.h"
#include "windows/MainWindow.h"

namespace trev {

namespace {

// The impedance a box holds in MRayl, in Rayl: the impedance kept behind the
// text the dialog showed, or the number typed. A number whose value in Rayl
// is beyond the range of a double is 0.
double Rayl(const QLineEdit* box) {
  const double z = EditorDialog::StoredValueOf(box, [](double v) { return v * 1e6; });
  // Typing 1E303 gives 1e309 after the scaling, which is an infinity in a double, so the result is
  // 0.
  return std::isfinite(z) ? z : 0.0;
}

}  // namespace

frmAcoustLoad::frmAcoustLoad(frmPzMain& host, QWidget* owner)
    : EditorDialog(host, "frmAcoustLoad", QStringLiteral("Acoustic Terminations"), 6600, 4260,
                   owner != nullptr ? owner : &host) {
  fraFront = MakeFrame(this, "Front Medium (Acoustic Load)", 120, 120, 6360, 1710);
  BuildSide(false, fraFront);
  fraBack = MakeFrame(this, "Rear Medium (Acoustic Backing)", 120, 1950, 6360, 1710);
  BuildSide(true, fraBack);
  cmdAcoustTermOK = MakeButton(this, "OK", 3780, 3780, 1290, 390);
  cmdAcoustTermCancel = MakeButton(this, "Cancel", 5190, 3780, 1290, 390);
  cmdAcoustTermOK->setDefault(true);
  OnClick(cmdAcoustTermOK, [this] { cmdAcoustTermOK_Click(); });
  OnClick(cmdAcoustTermCancel, [this] { cmdAcoustTermCancel_Click(); });
  CmDialog = Host().NewCommonDialog(this);
  FixedBorder();
  // Comes last because it fills the controls and clears the name in CmDialog, all of which must
  // exist by then.
  Form_Load();
}

frmAcoustLoad::~frmAcoustLoad() = default;

void frmAcoustLoad::BuildSide(bool back, QGroupBox* f) {
  QLineEdit* z = MakeBox(f, 180, 390, 1200, 300);
  MakeLabel(f, "MRayls", 1440, 405, 900, 270);
  std::array<QRadioButton*, 2> opt{MakeOption(f, "Real", 2460, 390, 900, 300),
                                   MakeOption(f, "Complex", 3420, 390, 1260, 300)};
  QPushButton* select = MakeButton(f, "Select File", 4800, 345, 1380, 390);
  QLabel* file = MakeLabel(f, "", 180, 930, 6000, 270);
  QLabel* comment = MakeLabel(f, "", 180, 1260, 6000, 270);
  file->hide();
  comment->hide();
  for (int16_t i = 0; i < 2; ++i) {
    // i is captured by value, so each button keeps its own index, 0 for Real and 1 for Complex.
    OnSelect(opt[i], [this, back, i] {
      if (back) OptBackLoad_Click(i);
      else OptFrontLoad_Click(i);
    });
  }
  OnClick(select, [this, back] {
    if (back) CmdLoadBackComplex_Click();
    else CmdLoadFrontComplex_Click();
  });
  // SideOf reads these members, so they must be set before anything asks for a side.
  if (back) {
    txtAcoustBackZ = z, OptBackLoad = opt, CmdLoadBackComplex = select;
    lblRearFilename = file, lblRearCmt = comment;
  } else {
    txtAcoustFrontZ = z, OptFrontLoad = opt, CmdLoadFrontComplex = select;
    lblFrontFilename = file, lblFrontCmt = comment;
  }
}

frmAcoustLoad::Side frmAcoustLoad::SideOf(bool back) const {
  if (back) return {txtAcoustBackZ, OptBackLoad, CmdLoadBackComplex, lblRearFilename, lblRearCmt};
  return {txtAcoustFrontZ, OptFrontLoad, CmdLoadFrontComplex, lblFrontFilename, lblFrontCmt};
}

void frmAcoustLoad::ShowFileLabels(bool back) {
  const AcousticLoads& l = model().design.Loads;
  const Side s = SideOf(back);
  ShowElided(s.file, "File name: " + (back ? l.BackLoadFile : l.FrontLoadFile));
  ShowElided(s.comment, "Comment: " + (back ? l.BackLoadComment : l.FrontLoadComment));
  s.file->show();
  s.comment->show();
}

void frmAcoustLoad::Form_Load() {
  Handler("Form_Load", [&] {
    // Checking an option below fires its click rule. Without this flag, opening the dialog on a
    // complex side could bring up the file dialog.
    FormLoading = true;
    CentreOnScreen();
    const AcousticLoads& l = model().design.Loads;
    // The impedances are kept whole behind texts of at most three decimals.
    Show(txtAcoustFrontZ, Format(l.ZFront / 1e6, "##0.##0"), l.ZFront / 1e6, l.ZFront);
    Show(txtAcoustBackZ, Format(l.ZBack / 1e6, "##0.##0"), l.ZBack / 1e6, l.ZBack);
    for (bool back : {false, true}) {
      const Side s = SideOf(back);
      const bool complexOn = back ? l.BackComplexOn : l.FrontComplexOn;
      s.select->setEnabled(complexOn);
      s.opt[complexOn ? 1 : 0]->setChecked(true);
      if (complexOn) ShowFileLabels(back);
    }
    // A fresh file dialog: the first Select File starts with no name.
    CmDialog->FileName.clear();
    FormLoading = false;
  });
  // Repeated outside the handler in case the body ended early on an error; a flag left true would
  // make OptionClick ignore every later click.
  FormLoading = false;
}

void frmAcoustLoad::OptFrontLoad_Click(int16_t Index) { OptionClick(false, Index); }
void frmAcoustLoad::OptBackLoad_Click(int16_t Index) { OptionClick(true, Index); }

void frmAcoustLoad::OptionClick(bool back, int16_t Index) {
  Handler(back ? "OptBackLoad_Click" : "OptFrontLoad_Click", [&] {
    if (FormLoading) return;
    CheckIndex(Index, 0, 1);
    AcousticLoads& l = model().design.Loads;
    // A reference into the model, so the last accepted option outlives this dialog. Complex asks
    // for a file only when this is not already 1.
    int16_t& last = back ? model().edit.load.LastBackLoadOption : model().edit.load.LastFrontLoadOption;
    const Side s = SideOf(back);
    if (Index == 0) {
      (back ? l.BackComplexOn : l.FrontComplexOn) = false;
      s.file->hide();
      s.comment->hide();
      s.select->setEnabled(false);
      if (back) l.BackLoadFile.clear();
    } else {
      (back ? l.BackComplexOn : l.FrontComplexOn) = true;
      s.select->setEnabled(true);
      // Complex chosen to read a file: when none could be read, the side
      // goes back to Real rather than computing with factors no file gave.
      if (last != 1 && !SelectFile(back)) {
        // This runs the Real rule, which sets last to 0 and the complex flag to false. The return
        // must follow, or the assignment at the end would record 1 for a side that is now Real.
        BackToReal(back);
        return;
      }
      ShowFileLabels(back);
    }
    last = Index;
  });
}

void frmAcoustLoad::BackToReal(bool back) {
  QRadioButton* real = SideOf(back).opt[0];
  // Setting a button that is already checked emits no signal, so the rule is then called directly.
  if (real->isChecked()) OptionClick(back, 0);
  else real->setChecked(true);  // runs the Real option's rule
}

void frmAcoustLoad::CmdLoadFrontComplex_Click() { CmdLoadSide_Click(false); }
void frmAcoustLoad::CmdLoadBackComplex_Click() { CmdLoadSide_Click(true); }

void frmAcoustLoad::CmdLoadSide_Click(bool back) {
  // A side left without any file's factors does not stay complex.
  if (!SelectFile(back) && (back ? model().design.Loads.BackFileSamples
                                 : model().design.Loads.FrontFileSamples) == 0)
    BackToReal(back);
}

bool frmAcoustLoad::SelectFile(bool back) {
  AcousticLoads& l = model().design.Loads;
  // Errors are caught here because the callers need a false result to act on, and
  // CmdLoadSide_Click has no handler of its own.
  try {
    CommonDialog& dlg = *CmDialog;
    dlg.CancelError = false;
    dlg.InitDir = Host().ProgramDir() + "/Acoustic loads";
    dlg.Filter = "Acoustic load Files (*.lac)|*.lac|All Files (*.*)|*.*";
    dlg.FilterIndex = 1;
    dlg.DialogTitle = "File Open";
    // There is no separate branch for a cancelled dialog: the read below gets whatever name
    // FileName then holds.
    dlg.ShowOpen();
    // A file that cannot be read whole is reported and leaves the side's
    // file, comment and factors as they were.
    const bool read = ReadSideLoadFile(l, back, dlg.FileName);
    ShowFileLabels(back);
    if (read) SayLoadSampleCounts(l, model().design.Freq.NFreq, !back, back);
    return read;
  } catch (const VbError& e) {
    MsgBox(DataFileErrorText({e.Number(), e.Description(), 0, {}}, std::string()), vbCritical,
           back ? "Load Back Complex" : "Load Front Complex");
    (back ? l.BackLoadFile : l.FrontLoadFile).clear();
    return false;
  }
}

void frmAcoustLoad::cmdAcoustTermOK_Click() {
  Handler("cmdAcoustTermOK_Click", [&] {
    // Both boxes are checked before either value is stored, so a refusal leaves both impedances
    // unchanged and the dialog open.
    if (!ReadyToCommit({{txtAcoustFrontZ, "Front Medium (Acoustic Load)"},
                        {txtAcoustBackZ, "Rear Medium (Acoustic Backing)"}}))
      return;
    AcousticLoads& l = model().design.Loads;
    // An untouched box showing 1.235 for 1234567.8 Rayl gives back 1234567.8, not 1235000. Both
    // sides are stored before the two calls below, which work on the updated model.
    l.ZFront = Rayl(txtAcoustFrontZ);
    l.ZBack = Rayl(txtAcoustBackZ);
    CmplxLoad(model());
    Host().RecalcDesign();
    Unload(QDialog::Accepted);
  });
}

void frmAcoustLoad::cmdAcoustTermCancel_Click() {
  // Drops only the typed impedances; an option chosen or a file read meanwhile stays in the model.
  Handler("cmdAcoustTermCancel_Click", [&] { Unload(QDialog::Rejected); });
}

}  // namespace trev
