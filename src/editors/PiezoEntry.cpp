/*
 * Edits the piezoelectric layers on three pages (thickness, material, velocity dispersion) through
 * a working copy in model().edit.piezo. The constructor builds the controls, connects their rules
 * and only then loads the working copy, because loading relies on the rules. Each rule corrects
 * its box and writes to the working copy, while OK checks the numbers, copies the layers in use to
 * the design and recalculates. The dispersion slots are the exception: they are changed in the
 * design at once, and Cancel puts them back from a backup. The lambda and millimetre columns drive
 * each other, with ThickEntryMode telling which one is the source.
 */
#include "editors/PiezoEntry.h"

#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <algorithm>
#include <climits>
#include <cmath>

#include "app/DispersionFile.h"
#include "app/Shared.h"
#include "base/NumText.h"
#include "editors/EditorWidgets.h"
#include "model/Calcs.h"
#include "windows/MainWindow.h"
#include "windows/QtText.h"

namespace trev {
namespace {

constexpr const char* kDispersionTitle = "Open Velocity Dispersion File";
// The stack's two dispersion slots: its front side and its back side.
constexpr int kFrontSlot = 0;
constexpr int kBackSlot = 11;
// The thinnest layer committed, m: 0.00001 mm, the last place of the box.
constexpr double kThinnestLayer = 1e-8;

QString Fmt(double x, const char* pattern) { return Q(Format(x, pattern)); }

// The number a box holds after a number below lo or above hi has been
// replaced by loText or hiText (the write runs the box's rule again).
double Limited(QLineEdit* box, double lo, const std::string& loText, double hi,
               const std::string& hiText) {
  // Both limits are tested on the value read first, and the limits themselves pass. The box is
  // read again at the end, so the caller stores the corrected number: a density of 0.5 is replaced
  // by "1" and 1 is what gets stored.
  const double v = EditorDialog::ValueOf(box);
  if (v < lo) EditorDialog::SetText(box, loText);
  else if (v > hi) EditorDialog::SetText(box, hiText);
  return EditorDialog::ValueOf(box);
}

// A thickness box's millimetres as the layer's thickness in metres.
double Metres(const QLineEdit* mm) {
  // For example 0.25 mm gives 0.00025 m.
  return EditorDialog::StoredValueOf(mm, [](double v) { return v / 1000.0; });
}

// The text of a polarity box: "-" for -1, "+" for +1, nothing else.
QString PolarityText(int16_t p) {
  // Zero gives one space, while a value such as 2 gives an empty text.
  if (p == -1) return QStringLiteral("-");
  if (p == 1) return QStringLiteral("+");
  return p == 0 ? QStringLiteral(" ") : QString();
}

}  // namespace

frmPiezoEntry::frmPiezoEntry(frmPzMain& host, QWidget* owner)
    : EditorDialog(host, "frmPiezoEntry", QStringLiteral("Piezoelectric Layers"), 8700, 5340,
                   owner ? owner : &host) {
  // The order matters: the rules need the controls to exist, and Form_Load checks options whose
  // rules fill and show parts of the pages.
  BuildControls();
  ConnectRules();
  FixedBorder();
  Form_Load();
}

// ---- controls ----

void frmPiezoEntry::BuildControls() {
  // The control makers with the height each kind has in this dialog.
  auto button = [](QWidget* parent, const char* caption, double l, double t, double w) {
    return MakeButton(parent, caption, l, t, w, 375);
  };
  auto label = [](QWidget* parent, const char* text, double l, double t, double w) {
    return MakeLabel(parent, text, l, t, w, 255);
  };
  auto box = [](QWidget* parent, double l, double t, double w) {
    return MakeBox(parent, l, t, w, 315);
  };
  auto option = [](QWidget* parent, const char* caption, double l, double t, double w) {
    return MakeOption(parent, caption, l, t, w, 285);
  };

  const char* pages[] = {"Thickness", "Material", "Dispersion"};
  // The buttons stand 1320 twips apart (120, 1440, 2760) and are 1200 wide, which leaves a gap of
  // 120 between them.
  for (int i = 0; i < 3; ++i) CmdView[i] = button(this, pages[i], 120 + i * 1320, 120, 1200);

  // Thickness page.
  FrameThickness = PageFrame("Thickness", 8460, 4080);
  fraFrequencies = MakeFrame(FrameThickness, "Frequencies", 120, 240, 8220, 840);
  lblFd = label(fraFrequencies, "", 120, 240, 7980);
  lblFp = label(fraFrequencies, "", 120, 510, 7980);
  chkPZVelDisp = new QCheckBox(QStringLiteral("Velocity dispersion"), FrameThickness);
  Place(chkPZVelDisp, 120, 1200, 2400, 285);
  fraNumPiezoLyr = MakeFrame(FrameThickness, "Number of piezoelectric layers:", 120, 1560, 3120, 720);
  optPiezoNum[0] = option(fraNumPiezoLyr, "One", 240, 300, 1000);
  optPiezoNum[1] = option(fraNumPiezoLyr, "Two", 1500, 300, 1000);
  // The user cannot choose a disabled option, but setChecked still works on it, which is how
  // Form_Load shows a two-layer design.
  optPiezoNum[1]->setEnabled(false);
  fraConnection = MakeFrame(FrameThickness, "Electrical connection:", 3480, 1560, 3120, 720);
  optPZConnect[0] = option(fraConnection, "Series", 240, 300, 1100);
  optPZConnect[1] = option(fraConnection, "Parallel", 1500, 300, 1200);
  lblNoPzLayers = label(FrameThickness, "Layer", 120, 2460, 600);
  lblHeadMaterial = label(FrameThickness, "Material", 780, 2460, 2640);
  lblHeadLambda = label(FrameThickness, "Thickness in Lambdas at Fd", 3480, 2460, 2280);
  lblHeadMM = label(FrameThickness, "Thickness in mm", 5820, 2460, 1440);
  lblHeadPolarity = label(FrameThickness, "Polarity +/-", 7320, 2460, 1020);
  // Row 0 is the rear layer, number 1 in the working arrays, and row 1 is the front layer, number
  // 2. Controls count from 0 and layers from 1, hence the "+ 1" and "- 1" in the rules below.
  const char* rows[] = {"Rear", "Front"};
  for (int i = 0; i < 2; ++i) {
    const double top = 2760 + i * 420;
    lblPiezoNum[i] = label(FrameThickness, rows[i], 120, top + 30, 600);
    lblPZName[i] = label(FrameThickness, "", 780, top + 30, 2640);
    txtPZLambda[i] = box(FrameThickness, 3480, top, 1500);
    txtPZmm[i] = box(FrameThickness, 5820, top, 1200);
    txtPZpolar[i] = box(FrameThickness, 7320, top, 600);
    // The sign is changed by a mouse press, which eventFilter passes to txtPZpolar_Click, and not
    // by typing.
    txtPZpolar[i]->setReadOnly(true);
    txtPZpolar[i]->setAlignment(Qt::AlignCenter);
  }

  // Material page.
  FrameMaterial = PageFrame("Material", 8460, 4080);
  const char* names[] = {"Material name",
                         "Longitudinal velocity",
                         "Shear velocity",
                         "Density",
                         "Clamped dielectric constant",
                         "Coupling coefficient kt",
                         "Electrical loss tangent",
                         "Mechanical loss tangent",
                         "Vendor",
                         "Data source"};
  // The boxes are made in the order of the names above and handed to their members by index below,
  // so a field put in the middle shifts the assignments after it.
  std::array<QLineEdit*, 10> record{};
  for (int k = 0; k < 10; ++k) {
    const double top = 300 + k * 360;
    label(FrameMaterial, names[k], 120, top + 30, 2160);
    record[k] = box(FrameMaterial, 2340, top, 1800);
  }
  txtPZMatlName = record[0];
  txtPZLongVel = record[1];
  txtPZShearVel = record[2];
  txtPZDensity = record[3];
  txtPZDielConst = record[4];
  txtPZCoupling = record[5];
  txtPZTanDe = record[6];
  txtPZTanDm = record[7];
  txtPZVendor = record[8];
  txtPZDataSource = record[9];
  // The units line up with rows 1 to 3. Density is row 3: its box is at 300 + 3 * 360 = 1380 and
  // its label 30 lower, at 330 + 1080 = 1410.
  label(FrameMaterial, "m/sec", 4200, 330 + 360, 600);
  label(FrameMaterial, "m/sec", 4200, 330 + 720, 600);
  label(FrameMaterial, "kg/m^3", 4200, 330 + 1080, 600);
  fraPZLayer = MakeFrame(FrameMaterial, "Piezoelectric layer", 4920, 240, 3420, 720);
  optPZLayer[0] = option(fraPZLayer, "Rear", 240, 300, 1200);
  optPZLayer[1] = option(fraPZLayer, "Front", 1680, 300, 1200);
  cmdOpenPiezoDB = button(FrameMaterial, "Open Database", 4920, 1140, 1560);
  fraDerived = MakeFrame(FrameMaterial, "Derived parameters", 4920, 1680, 3420, 1200);
  lblLongZ = label(fraDerived, "", 120, 300, 3180);
  lblShearZ = label(fraDerived, "", 120, 600, 3180);
  lblPoisson = label(fraDerived, "", 120, 900, 3180);

  // Dispersion page.
  FrameDispersion = PageFrame("Dispersion", 8460, 4080);
  lblCurrentLayer = label(FrameDispersion, "Current PZT Layer", 240, 360, 2400);
  CmdLoadFile = button(FrameDispersion, "Select File", 240, 780, 1200);
  LblFilename = label(FrameDispersion, "", 240, 1320, 7980);
  LblComment = label(FrameDispersion, "", 240, 1680, 7980);

  cmdPiezoOK = button(this, "OK", 6165, 4830, 1095);
  cmdPiezoCancel = button(this, "Cancel", 7380, 4830, 1095);
  cmdPiezoOK->setDefault(true);

  // The controls' names, as tests and error reports call them.
  NameControls({{FrameThickness, "FrameThickness"}, {fraFrequencies, "fraFrequencies"},
         {lblFd, "lblFd"}, {lblFp, "lblFp"}, {chkPZVelDisp, "chkPZVelDisp"},
         {fraNumPiezoLyr, "fraNumPiezoLyr"}, {fraConnection, "fraConnection"},
         {lblNoPzLayers, "lblNoPzLayers"}, {FrameMaterial, "FrameMaterial"},
         {fraPZLayer, "fraPZLayer"}, {txtPZMatlName, "txtPZMatlName"},
         {txtPZLongVel, "txtPZLongVel"}, {txtPZShearVel, "txtPZShearVel"},
         {txtPZDensity, "txtPZDensity"}, {txtPZDielConst, "txtPZDielConst"},
         {txtPZCoupling, "txtPZCoupling"}, {txtPZTanDe, "txtPZTanDe"},
         {txtPZTanDm, "txtPZTanDm"}, {txtPZVendor, "txtPZVendor"},
         {txtPZDataSource, "txtPZDataSource"}, {cmdOpenPiezoDB, "cmdOpenPiezoDB"},
         {lblLongZ, "lblLongZ"}, {lblShearZ, "lblShearZ"}, {lblPoisson, "lblPoisson"},
         {FrameDispersion, "FrameDispersion"}, {CmdLoadFile, "CmdLoadFile"},
         {LblFilename, "LblFilename"}, {LblComment, "LblComment"}, {cmdPiezoOK, "cmdPiezoOK"},
         {cmdPiezoCancel, "cmdPiezoCancel"}});
  NameControls(CmdView, "CmdView");
  NameControls(optPiezoNum, "optPiezoNum");
  NameControls(optPZConnect, "optPZConnect");
  NameControls(optPZLayer, "optPZLayer");
  NameControls(lblPiezoNum, "lblPiezoNum");
  NameControls(lblPZName, "lblPZName");
  NameControls(txtPZLambda, "txtPZLambda");
  NameControls(txtPZmm, "txtPZmm");
  NameControls(txtPZpolar, "txtPZpolar");

  // Reading order, page by page, then OK and Cancel.
  QWidget* order[] = {CmdView[0],        CmdView[1],       CmdView[2],      chkPZVelDisp,
                      optPiezoNum[0],    optPiezoNum[1],   optPZConnect[0], optPZConnect[1],
                      txtPZLambda[0],    txtPZmm[0],       txtPZpolar[0],   txtPZLambda[1],
                      txtPZmm[1],        txtPZpolar[1],    optPZLayer[0],   optPZLayer[1],
                      txtPZMatlName,     txtPZLongVel,     txtPZShearVel,   txtPZDensity,
                      txtPZDielConst,    txtPZCoupling,    txtPZTanDe,      txtPZTanDm,
                      txtPZVendor,       txtPZDataSource,  cmdOpenPiezoDB,  CmdLoadFile,
                      cmdPiezoOK,        cmdPiezoCancel};
  // Each call links one control to the one before it, so the chain is complete only when the pairs
  // are linked in sequence.
  for (size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);

  // Hidden until a rule shows them.
  lblNoPzLayers->hide();
  // The page starts in its one-layer state; optPiezoNum_Click(1) brings up the front row and the
  // two row labels.
  ShowRow(1, false);
  lblPiezoNum[0]->hide();
  lblPiezoNum[1]->hide();
  FrameMaterial->hide();
  FrameDispersion->hide();
}

void frmPiezoEntry::ConnectRules() {
  // The index is captured by value, because the rules run long after the loop variable is gone.
  for (int16_t i = 0; i < 3; ++i) OnClick(CmdView[i], [this, i] { CmdView_Click(i); });
  for (int16_t i = 0; i < 2; ++i) {
    OnSelect(optPiezoNum[i], [this, i] { optPiezoNum_Click(i); });
    OnSelect(optPZConnect[i], [this, i] { optPZConnect_Click(i); });
    OnSelect(optPZLayer[i], [this, i] { optPZLayer_Click(i); });
    // The filter sees the arrow keys before the option does, so that it can hold them back.
    optPZLayer[i]->installEventFilter(this);
    // The rows correct nothing: their rules follow every key.
    OnChange(txtPZLambda[i], [this, i] { txtPZLambda_Change(i); });
    OnChange(txtPZmm[i], [this, i] { txtPZmm_Change(i); });
    OnGotFocus(txtPZLambda[i], [this, i] { txtPZLambda_GotFocus(i); });
    OnLostFocus(txtPZLambda[i], [this, i] { txtPZLambda_LostFocus(i); });
    OnGotFocus(txtPZmm[i], [this, i] { txtPZmm_GotFocus(i); });
    OnLostFocus(txtPZmm[i], [this, i] { txtPZmm_LostFocus(i); });
    // A line edit has no click signal of its own, so the press is caught in eventFilter.
    txtPZpolar[i]->installEventFilter(this);
  }
  OnToggle(chkPZVelDisp, [this](bool) { chkPZVelDisp_Click(); });
  OnChange(txtPZMatlName, [this] { txtPZMatlName_Change(); });
  // These rules rewrite the box they read, unlike those of the thickness rows, so they are
  // connected through OnEntry and not through OnChange, which follows every key.
  OnEntry(txtPZLongVel, [this] { txtPZLongVel_Change(); });
  OnEntry(txtPZShearVel, [this] { txtPZShearVel_Change(); });
  OnEntry(txtPZDensity, [this] { txtPZDensity_Change(); });
  OnEntry(txtPZDielConst, [this] { txtPZDielConst_Change(); });
  OnEntry(txtPZCoupling, [this] { txtPZCoupling_Change(); });
  OnEntry(txtPZTanDe, [this] { txtPZTanDe_Change(); });
  OnEntry(txtPZTanDm, [this] { txtPZTanDm_Change(); });
  OnChange(txtPZVendor, [this] { txtPZVendor_Change(); });
  OnChange(txtPZDataSource, [this] { txtPZDataSource_Change(); });
  OnClick(CmdLoadFile, [this] { CmdLoadFile_Click(); });
  OnClick(cmdOpenPiezoDB, [this] { cmdOpenPiezoDB_Click(); });
  OnClick(cmdPiezoOK, [this] { cmdPiezoOK_Click(); });
  OnClick(cmdPiezoCancel, [this] { cmdPiezoCancel_Click(); });
}

bool frmPiezoEntry::eventFilter(QObject* watched, QEvent* event) {
  // Any mouse button flips the sign. The event still goes on to the base class afterwards, so the
  // box handles the press as usual.
  if (event->type() == QEvent::MouseButtonPress) {
    for (int16_t i = 0; i < 2; ++i)
      if (watched == txtPZpolar[i]) txtPZpolar_Click(i);
  } else if (event->type() == QEvent::KeyPress && (watched == optPZLayer[0] || watched == optPZLayer[1])) {
    // An arrow key chooses the other layer and then gives its option the
    // focus, which would take it from a box named by the layer rule: a box
    // holding no number is named before the key moves anything.
    switch (static_cast<QKeyEvent*>(event)->key()) {
      case Qt::Key_Left:
      case Qt::Key_Right:
      case Qt::Key_Up:
      case Qt::Key_Down:
        // Returning true swallows the key, so the option group never sees it and the layer stays
        // as it is. With no record shown on the Material page there is nothing to hold back.
        if (MaterialShown && NamesNoNumber(RecordFields())) return true;
        break;
      default:
        break;
    }
  }
  return EditorDialog::eventFilter(watched, event);
}

void frmPiezoEntry::ShowRow(int16_t row, bool visible) {
  lblPZName[row]->setVisible(visible);
  txtPZLambda[row]->setVisible(visible);
  txtPZmm[row]->setVisible(visible);
  txtPZpolar[row]->setVisible(visible);
}

// Returns a reference, so the box rules write straight into the working record. PZMatlLayer
// chooses the record, so it must name the layer whose values the boxes hold whenever a rule runs.
PZMatlRec& frmPiezoEntry::Shown() {
  PiezoEditState& t = model().edit.piezo;
  CheckIndex(t.PZMatlLayer, 1, kMaxPZLayers);
  return t.TempPZMatl[t.PZMatlLayer];
}

// ---- opening ----

void frmPiezoEntry::Form_Load() {
  // One backup for the whole edit, taken before anything else can fail: a
  // dialog made again after a visit to the materials browser keeps the one
  // taken when the command first opened it, so that Cancel puts back the
  // slots as they were before the edit.
  Handler("Form_Load", [&] {
    Model& m = model();
    if (!m.edit.piezo.DispBackupTaken) {
      BackupDispersion(m.design.Disp, m.edit.disp, {kFrontSlot, kBackSlot});
      // Set only after the backup, so that a backup that fails is not taken for one already made.
      m.edit.piezo.DispBackupTaken = true;
    }
  });
  Handler("Form_Load", [&] {
    Model& m = model();
    PiezoEditState& t = m.edit.piezo;
    CentreOnScreen();
    // A starting value from the rear layer for the shear scaling in txtPZLongVel_Change;
    // DerivedParas replaces it once a record is shown.
    PoissonRatio = Poisson(t.TempPZMatl[1].LongVel, t.TempPZMatl[1].ShearVel);
    CurrentPage = PreviousPage = 0;
    // Millimetres are the source while the boxes are filled: txtPZmm_Change works out the
    // wavelengths from them, and txtPZLambda_Change writes nothing back.
    m.edit.ThickEntryMode = ThickFromMM;
    MaterialEdited = MaterialShown = false;

    // A one-layer design has only its first layer to show: a front layer
    // chosen in an earlier two-layer design would be edited unseen and never
    // committed.
    if (t.TempNumPZLayers != 2 || t.PZMatlLayer < 1 || t.PZMatlLayer > 2) t.PZMatlLayer = 1;
    // The materials browser sets this flag when it closes without a copied record. The Material
    // page then opens on the layer chosen before, whereas the other branch starts at layer 1.
    if (t.PZReturnToMatl) {
      FrameThickness->hide();
      FrameMaterial->show();
      // MaterialShown is still false here, so the option's rule loads the record without first
      // storing the empty boxes over it.
      optPZLayer[t.PZMatlLayer - 1]->setChecked(true);
    } else {
      FrameThickness->show();
      FrameMaterial->hide();
      t.PZMatlLayer = 1;
    }
    FrameDispersion->hide();

    // Any value but 1 checks Parallel, and the option's rule then puts 2 into the working copy.
    // With one layer this does not reach the design, as OK commits 0 and "None" there.
    optPZConnect[t.TempPZConnect == 1 ? 0 : 1]->setChecked(true);
    if (t.TempPZDispersion) chkPZVelDisp->setChecked(true);
    // Set directly, because a check box that stays unchecked does not toggle and so runs no rule.
    CmdView[2]->setEnabled(t.TempPZDispersion);
    FdFpLabels();

    const bool two = t.TempNumPZLayers == 2;
    fraPZLayer->setVisible(two);
    fraConnection->setVisible(two);
    // The option's rule does the rest: for two layers it fills and shows the front row, for one it
    // hides that row.
    optPiezoNum[two ? 1 : 0]->setChecked(true);

    // The second bound keeps a count that is too large from running past the layer arrays. Layer i
    // belongs to control row i - 1.
    for (int16_t i = 1; i <= t.TempNumPZLayers && i <= kMaxPZLayers; ++i) {
      lblPZName[i - 1]->setText(Q(t.TempPZMatl[i].Name));
      ShowThickness(i);
      txtPZpolar[i - 1]->setText(PolarityText(t.TempPZPolarity[i]));
    }

  });
}

// ---- pages ----

void frmPiezoEntry::CmdView_Click(int16_t Index) {
  Handler("CmdView_Click", [&] {
    CheckIndex(Index, 0, 2);
    ShowPage({FrameThickness, FrameMaterial, FrameDispersion}, Index);
    CurrentPage = Index;
    // The names are read again at each visit, since the slots may have been cleared from the
    // Thickness page in the meantime.
    if (Index == 2) update_Vnames();
    // PreviousPage must still name the page being left at this point: SSTabPiezoLayer stores the
    // Material boxes only when it is 1. It moves on afterwards.
    SSTabPiezoLayer(Index);
    PreviousPage = Index;
  });
}

void frmPiezoEntry::SSTabPiezoLayer(int16_t Index) {
  PiezoEditState& t = model().edit.piezo;
  // Going to the Material page loads the boxes from the working record; going to another page
  // stores them if the Material page was the one left.
  if (Index == 1) {
    fraPZLayer->setVisible(t.TempNumPZLayers == 2);
    CheckIndex(t.PZMatlLayer, 1, 2);
    optPZLayer[t.PZMatlLayer - 1]->setChecked(true);
    // A page left with a box holding no number is shown as it was left:
    // showing the record again would drop the text typed.
    if (pageRecord_ == t.PZMatlLayer && AnyHoldsNoNumber(RecordFields())) MaterialShown = true;
    else PZTextFormat(t.PZMatlLayer);
    // Set when the page is shown and not when something is typed, so leaving the page stores its
    // boxes even if they were not changed.
    MaterialEdited = true;
  } else {
    if (MaterialEdited && PreviousPage == 1) {
      CopyTextToTemp();
      MaterialEdited = false;
    }
    // From here on a change of the layer option loads a record without storing the boxes first.
    MaterialShown = false;
  }
}

// ---- the Material page ----

void frmPiezoEntry::PZTextFormat(int16_t Layer) {
  Handler("PZTextFormat", [&] {
    CheckIndex(Layer, 1, kMaxPZLayers);
    // A copy and not a reference: the rules write to the working record through Shown(), so a rule
    // set off by one box could otherwise change a value still waiting to be shown.
    const PZMatlRec r = model().edit.piezo.TempPZMatl[Layer];
    // Keeps txtPZLongVel_Change from scaling the shear velocity, which would replace the record's
    // own value by one computed from the previous record's Poisson's ratio.
    formatting_ = true;
    Show(txtPZMatlName, r.Name);
    ShowNumber(txtPZLongVel, r.LongVel, "###0");
    ShowNumber(txtPZShearVel, r.ShearVel, "###0");
    ShowNumber(txtPZDensity, r.Density, "###0");
    ShowNumber(txtPZDielConst, r.DielConst, "###0.00");
    ShowNumber(txtPZCoupling, r.Coupling, "0.0000");
    ShowNumber(txtPZTanDe, r.TanDe, "0.00000");
    ShowNumber(txtPZTanDm, r.TanDm, "0.00000");
    Show(txtPZVendor, r.Vendor);
    Show(txtPZDataSource, r.DataSource);
    formatting_ = false;
    // Remembers whose values the boxes hold. SSTabPiezoLayer and NumberFields compare it with
    // PZMatlLayer before they rely on the typed text.
    pageRecord_ = Layer;
    DerivedParas(0);
    MaterialShown = true;
  });
  // Repeated outside the handler for a fill that stopped on an error; left true, the flag would
  // switch off the shear scaling for later entries.
  formatting_ = false;
}

void frmPiezoEntry::CopyTextToTemp() {
  Handler("CopyTextToTemp", [&] {
    Model& m = model();
    PiezoEditState& t = m.edit.piezo;
    PZMatlRec& r = Shown();
    StoreText(r.Name, txtPZMatlName);
    // A box holding no number leaves the record's value (OK names such a
    // field, also when the page is no longer shown).
    StoreNumber(r.LongVel, txtPZLongVel);
    StoreNumber(r.ShearVel, txtPZShearVel);
    StoreNumber(r.Density, txtPZDensity);
    StoreNumber(r.DielConst, txtPZDielConst);
    StoreNumber(r.Coupling, txtPZCoupling);
    StoreNumber(r.TanDe, txtPZTanDe);
    StoreNumber(r.TanDm, txtPZTanDm);
    StoreText(r.Vendor, txtPZVendor);
    StoreText(r.DataSource, txtPZDataSource);
    // Must come before the loop: in lambda mode a write to a lambda box makes txtPZLambda_Change
    // compute the millimetres again, which would change the layer's thickness.
    m.edit.ThickEntryMode = ThickFromMM;
    // A new velocity changes the wavelength count, not the millimetres.
    for (int16_t i = 1; i <= kMaxPZLayers; ++i) {
      // At 5 MHz and 4000 m/sec the wavelength is 0.8 mm, so a layer of 0.5 mm counts 0.625. At
      // 5000 m/sec the wavelength is 1 mm and the same layer counts 0.5.
      const double lambda =
          Wavelengths(ValueOf(txtPZmm[i - 1]), m.design.Freq.DesignFreq, t.TempPZMatl[i].LongVel);
      SetNumber(txtPZLambda[i - 1], Format(lambda, "#0.00000"), lambda);
      lblPZName[i - 1]->setText(Q(t.TempPZMatl[i].Name));
    }
  });
}

void frmPiezoEntry::DerivedParas(int16_t) {
  Handler("DerivedParas", [&] {
    // Works from the boxes, not from the record, and keeps the ratio in PoissonRatio for the next
    // change of the longitudinal velocity. The layer argument is not used.
    PoissonRatio = ShowDerivedParameters(ValueOf(txtPZDensity), ValueOf(txtPZLongVel), ValueOf(txtPZShearVel),
                                         lblLongZ, lblShearZ, lblPoisson);
  });
}

void frmPiezoEntry::txtPZMatlName_Change() {
  // Stored at every key; the name beside the thickness row follows when CopyTextToTemp runs.
  Handler("txtPZMatlName_Change", [&] { StoreText(Shown().Name, txtPZMatlName); });
}

void frmPiezoEntry::txtPZLongVel_Change() {
  Handler("txtPZLongVel_Change", [&] {
    // The correction comes first, so that the scaling and the record below work with at least 1
    // m/sec.
    if (ValueOf(txtPZLongVel) < 1.0) SetText(txtPZLongVel, Format(1.0, "#0.0"));
    // The shear velocity scales with the longitudinal one, so that Poisson's
    // ratio stays as it was; a record being shown keeps its own.
    if (!formatting_) {
      // At a constant ratio the two velocities move in proportion: with 4000 and 2000 m/sec, a new
      // longitudinal velocity of 5000 gives a shear velocity of 2500.
      const double shear = ShearVelocityFor(ValueOf(txtPZLongVel), PoissonRatio);
      Show(txtPZShearVel, Format(shear, "#0.0"), shear);
    }
    Shown().LongVel = ValueOf(txtPZLongVel);
    // Runs last because it takes PoissonRatio from both velocity boxes. Run before the shear box
    // was rewritten, it would pair the new longitudinal velocity with the old shear velocity and
    // lose the ratio to be kept.
    DerivedParas(0);
  });
}

void frmPiezoEntry::txtPZShearVel_Change() {
  Handler("txtPZShearVel_Change", [&] {
    // At most the longitudinal velocity divided by the square root of 2
    // (Poisson's ratio not below 0); the limit itself is accepted.
    const double limit = std::max(0.0, std::sqrt(2.0) * 0.5 * ValueOf(txtPZLongVel));
    // At 4000 m/sec longitudinal the limit is about 2828.4, so 2800 stays and 3000 is replaced by
    // the limit.
    const double v = ValueOf(txtPZShearVel);
    if (v < 0.0) {
      SetText(txtPZShearVel, Format(0.0, "#0.0"));
    } else if (v > limit) {
      SetText(txtPZShearVel, ShearLimitText(limit));
    }
    // The box is read again, since one of the branches above may have replaced its number.
    Shown().ShearVel = ValueOf(txtPZShearVel);
    DerivedParas(0);
  });
}

void frmPiezoEntry::txtPZDensity_Change() {
  Handler("txtPZDensity_Change", [&] {
    // Accepts 1 to 100000 kg/m^3, both ends included.
    Shown().Density =
        Limited(txtPZDensity, 1.0, "1", 100000.0, "100000");
    DerivedParas(0);
  });
}

void frmPiezoEntry::txtPZDielConst_Change() {
  Handler("txtPZDielConst_Change", [&] {
    // Accepts 1 to 1000000. DerivedParas is not called here or for the coupling and the loss
    // tangents, because it reads just the density and the two velocities.
    Shown().DielConst =
        Limited(txtPZDielConst, 1.0, Format(1.0, "#0.00"), 1000000.0, Format(1000000.0, "#0.00"));
  });
}

void frmPiezoEntry::txtPZCoupling_Change() {
  Handler("txtPZCoupling_Change", [&] {
    // The upper limit is the largest number below 1 that four decimal places can show. Zero is
    // accepted here and replaced when OK commits the record.
    Shown().Coupling =
        Limited(txtPZCoupling, 0.0, Format(0.0, "#0.0000"), 0.9999, Format(0.9999, "#0.0000"));
  });
}

void frmPiezoEntry::txtPZTanDe_Change() {
  Handler("txtPZTanDe_Change", [&] {
    // Accepts 0 to 1; a zero stays in the working record and becomes 0.00001 in the design.
    Shown().TanDe = Limited(txtPZTanDe, 0.0, Format(0.0, "#0.00000"), 1.0, Format(1.0, "#0.00000"));
  });
}

void frmPiezoEntry::txtPZTanDm_Change() {
  Handler("txtPZTanDm_Change", [&] {
    // Accepts 0 to 1, and a zero is committed as it is, unlike that of the electrical loss
    // tangent.
    Shown().TanDm = Limited(txtPZTanDm, 0.0, Format(0.0, "#0.0000"), 1.0, Format(1.0, "#0.0000"));
  });
}

void frmPiezoEntry::txtPZVendor_Change() {
  Handler("txtPZVendor_Change", [&] { StoreText(Shown().Vendor, txtPZVendor); });
}

void frmPiezoEntry::txtPZDataSource_Change() {
  Handler("txtPZDataSource_Change", [&] { StoreText(Shown().DataSource, txtPZDataSource); });
}

void frmPiezoEntry::optPZLayer_Click(int16_t Index) {
  Handler("optPZLayer_Click", [&] {
    CheckIndex(Index, 0, 1);
    PiezoEditState& t = model().edit.piezo;
    if (MaterialShown) {
      // A box holding no number keeps the page on its layer: the option
      // goes back and the field is named.
      if (AnyHoldsNoNumber(RecordFields())) {
        CheckIndex(t.PZMatlLayer, 1, 2);
        // With its signals blocked, checking the old option again does not run this rule from
        // within itself.
        const QSignalBlocker quiet(optPZLayer[t.PZMatlLayer - 1]);
        optPZLayer[t.PZMatlLayer - 1]->setChecked(true);
        NamesNoNumber(RecordFields());
        return;
      }
      CopyTextToTemp();
    }
    // Changed only after CopyTextToTemp, which stores the boxes into the record PZMatlLayer names.
    // Changed earlier, the rear layer's values would land in the front layer's record.
    t.PZMatlLayer = static_cast<int16_t>(Index + 1);
    PZTextFormat(static_cast<int16_t>(Index + 1));
  });
}

// ---- the Thickness page ----

void frmPiezoEntry::FdFpLabels() {
  Handler("FdFpLabels", [&] {
    const Model& m = model();
    const PiezoEditState& t = m.edit.piezo;
    const FreqGrid& g = m.design.Freq;
    const double factor = g.FreqFactor;
    const QString unit = Q(g.FreqUnit);
    lblFd->setText("Design center freq Fd = " + Fmt(Div(g.DesignFreq, factor), "0.000 ") + unit);
    // The half-wave resonance c/2t of each row.
    std::array<double, 2> fp{};
    for (int i = 0; i < 2; ++i) {
      const double mm = ValueOf(txtPZmm[i]);
      // mm * 0.002 is twice the thickness in metres: 0.5 mm at 4000 m/sec gives 4000 / 0.001 = 4
      // MHz. A thickness of zero or less gives 0 instead of a division by zero.
      fp[i] = mm > 0.0 ? t.TempPZMatl[i + 1].LongVel / (mm * 0.002) : 0.0;
    }
    if (t.TempNumPZLayers == 2) {
      lblFp->setText("Parallel resonant freq Fp(rear) = " + Fmt(fp[0] / factor, "0.000 ") + unit +
                     ", Fp(front) = " + Fmt(fp[1] / factor, "0.000 ") + unit);
    } else {
      lblFp->setText("Parallel resonant freq Fp = " + Fmt(fp[0] / factor, "0.000 ") + unit);
    }
  });
}

void frmPiezoEntry::txtPZLambda_Change(int16_t Index) {
  Handler("txtPZLambda_Change", [&] {
    CheckIndex(Index, 0, 1);
    Model& m = model();
    // In millimetre mode this change comes from txtPZmm_Change, and computing the millimetres back
    // from it would let the two boxes drive each other in a circle.
    if (m.edit.ThickEntryMode == ThickFromLambda) {
      const double v = m.edit.piezo.TempPZMatl[Index + 1].LongVel;
      const double mm = Millimetres(ValueOf(txtPZLambda[Index]), m.design.Freq.DesignFreq, v);
      // The unrounded millimetres and metres are handed over beside the five-place text. For
      // example 0.625 wavelengths at 5 MHz and 4000 m/sec are 0.5 mm.
      SetNumber(txtPZmm[Index], Format(mm, "#0.00000"), mm, mm / 1000.0);
      m.edit.piezo.TempPZThick[Index + 1] = Metres(txtPZmm[Index]);
    }
    FdFpLabels();
  });
}

void frmPiezoEntry::txtPZmm_Change(int16_t Index) {
  Handler("txtPZmm_Change", [&] {
    CheckIndex(Index, 0, 1);
    Model& m = model();
    // The typed thickness is not stored here: txtPZmm_LostFocus puts it into the working copy when
    // the box is left.
    if (m.edit.ThickEntryMode == ThickFromMM) {
      const double v = m.edit.piezo.TempPZMatl[Index + 1].LongVel;
      const double lambda = Wavelengths(ValueOf(txtPZmm[Index]), m.design.Freq.DesignFreq, v);
      SetNumber(txtPZLambda[Index], Format(lambda, "#0.00000"), lambda);
    }
    // Needed in both modes, because the resonant frequency depends on the millimetres whichever
    // box they came from.
    FdFpLabels();
  });
}

void frmPiezoEntry::txtPZLambda_GotFocus(int16_t Index) {
  Handler("txtPZLambda_GotFocus", [&] {
    CheckIndex(Index, 0, 1);
    // The mode changes with the focus, before the first key, so that the first change already runs
    // from wavelengths to millimetres.
    model().edit.ThickEntryMode = ThickFromLambda;
  });
}

void frmPiezoEntry::txtPZmm_GotFocus(int16_t Index) {
  Handler("txtPZmm_GotFocus", [&] {
    CheckIndex(Index, 0, 1);
    // The reverse of the lambda box: from now on typing here sets the wavelengths.
    model().edit.ThickEntryMode = ThickFromMM;
  });
}

// Leaving a thickness box writes the column again in its pattern; a box that
// holds no number is left as typed (OK names it).
void frmPiezoEntry::txtPZLambda_LostFocus(int16_t) {
  Handler("txtPZLambda_LostFocus", [&] {
    const PiezoEditState& t = model().edit.piezo;
    // Every row in use is written again, whichever box was left, so the index is not needed. The
    // bound of 2 is the number of control rows.
    for (int i = 0; i < t.TempNumPZLayers && i < 2; ++i) {
      if (!HoldsNumber(txtPZLambda[i])) continue;
      const double lambda = ValueOf(txtPZLambda[i]);
      SetNumber(txtPZLambda[i], Format(lambda, "#0.00000"), lambda);
    }
  });
}

void frmPiezoEntry::txtPZmm_LostFocus(int16_t) {
  Handler("txtPZmm_LostFocus", [&] {
    PiezoEditState& t = model().edit.piezo;
    for (int i = 0; i < t.TempNumPZLayers && i < 2; ++i) {
      if (!HoldsNumber(txtPZmm[i])) continue;
      const double mm = ValueOf(txtPZmm[i]);
      // Metres reads the box before SetNumber rewrites it, so the thickness handed back is not cut
      // to five places: 0.1234567 mm shows as 0.12346, but 0.0001234567 m goes along with it.
      SetNumber(txtPZmm[i], Format(mm, "#0.00000"), mm, Metres(txtPZmm[i]));
      // A thickness typed in millimetres reaches the working copy here; one typed in wavelengths
      // is stored by txtPZLambda_Change.
      t.TempPZThick[i + 1] = Metres(txtPZmm[i]);
    }
  });
}

// ---- layers, connection, polarity ----

void frmPiezoEntry::optPiezoNum_Click(int16_t Index) {
  Handler("optPiezoNum_Click", [&] {
    PiezoEditState& t = model().edit.piezo;
    // The front layer is only hidden: its material, thickness and polarity stay in the working
    // copy and come back when two layers are shown again.
    if (Index == 0) {
      fraConnection->hide();
      lblNoPzLayers->hide();
      lblPiezoNum[0]->hide();
      lblPiezoNum[1]->hide();
      ShowRow(1, false);
      t.TempNumPZLayers = 1;
      // Without this the Material page could go on editing the front layer, which is no longer in
      // use.
      t.PZMatlLayer = 1;
      FdFpLabels();
    } else if (Index == 1) {
      fraConnection->show();
      lblPZName[1]->setText(Q(t.TempPZMatl[2].Name));
      ShowThickness(2);
      // The front layer keeps the polarity the design holds.
      if (t.TempPZPolarity[2] != 1 && t.TempPZPolarity[2] != -1) t.TempPZPolarity[2] = 1;
      txtPZpolar[1]->setText(PolarityText(t.TempPZPolarity[2]));
      ShowRow(1, true);
      lblPiezoNum[0]->show();
      lblPiezoNum[1]->show();
      // Set before FdFpLabels, which chooses between the one-layer and the two-layer text by this
      // count.
      t.TempNumPZLayers = 2;
      FdFpLabels();
    }
  });
}

void frmPiezoEntry::optPZConnect_Click(int16_t Index) {
  Handler("optPZConnect_Click", [&] {
    PiezoEditState& t = model().edit.piezo;
    // The number and its text are set together because OK copies both to the design; Form_Load
    // goes by the number alone.
    if (Index == 0) {
      t.TempPZConnect = 1;
      t.TempPZConnectText = "Series";
    } else if (Index == 1) {
      t.TempPZConnect = 2;
      t.TempPZConnectText = "Parallel";
    }
  });
}

void frmPiezoEntry::txtPZpolar_Click(int16_t Index) {
  Handler("txtPZpolar_Click", [&] {
    CheckIndex(Index, 0, 1);
    int16_t& p = model().edit.piezo.TempPZPolarity[Index + 1];
    // -32768 has no positive counterpart in 16 bits, so negating it and casting back could not
    // flip the sign.
    if (p == INT16_MIN) Raise(ErrOverflow);
    p = static_cast<int16_t>(-p);
    const QString text = PolarityText(p);
    // A value other than 1 or -1 leaves the text in the box as it was.
    if (p == 1 || p == -1) txtPZpolar[Index]->setText(text);
  });
}

// ---- the Dispersion page ----

void frmPiezoEntry::chkPZVelDisp_Click() {
  Handler("chkPZVelDisp_Click", [&] {
    Model& m = model();
    if (chkPZVelDisp->isChecked()) {
      CmdView[2]->setEnabled(true);
      m.edit.piezo.TempPZDispersion = true;
    } else {
      CmdView[2]->setEnabled(false);
      m.edit.piezo.TempPZDispersion = false;
      // The design's own slots are emptied at once, not at OK. Checking the box again does not
      // bring the data back: a file has to be loaded, or Cancel restores the backup.
      ClearDispersion(m.design.Disp, kFrontSlot);
      ClearDispersion(m.design.Disp, kBackSlot);
    }
  });
}

void frmPiezoEntry::CmdLoadFile_Click() {
  Handler("CmdLoadFile_Click", [&] {
    Model& m = model();
    std::shared_ptr<CommonDialog> dialog = Host().NewCommonDialog(this);
    dialog->InitDir = Host().ProgramDir() + "/Velocity dispersion";
    dialog->Filter = "All Files (*.*)|*.*|Data Files (*.csv)|*.csv";
    // The filter list counts from 1, so 2 is the csv entry.
    dialog->FilterIndex = 2;
    dialog->DialogTitle = "File Open";
    // Cleared so that an empty name after ShowOpen means that no file was chosen; with CancelError
    // off, cancelling raises no error that would tell.
    dialog->FileName.clear();
    dialog->CancelError = false;
    dialog->ShowOpen();
    const std::string path = dialog->FileName;
    // Leaving the file dialog without a file removes the dispersion data from both slots, and the
    // labels are brought up to date.
    if (path.empty()) {
      ClearDispersion(m.design.Disp, kFrontSlot);
      ClearDispersion(m.design.Disp, kBackSlot);
      update_Vnames();
    } else if (LoadDispersionFile(m.design.Disp, {kFrontSlot, kBackSlot}, path,
                                  kDispersionTitle)) {
      update_Vnames();
    }
  });
}

void frmPiezoEntry::update_Vnames() {
  Handler("update_Vnames", [&] {
    // The front slot stands for both, since this dialog loads, clears and restores the two
    // together.
    ShowDispersionNames(model().design.Disp, kFrontSlot, LblComment, LblFilename);
  });
}

void frmPiezoEntry::RestoreDispersion() {
  Model& m = model();
  // The namespace has to be written out: the member function of the same name hides the free
  // function inside the class.
  trev::RestoreDispersion(m.design.Disp, m.edit.disp, {kFrontSlot, kBackSlot});
}

// ---- closing ----

std::vector<EditorDialog::NumberField> frmPiezoEntry::RecordFields() {
  const std::pair<QLineEdit*, const char*> record[] = {
      {txtPZLongVel, "Longitudinal velocity"},
      {txtPZShearVel, "Shear velocity"},
      {txtPZDensity, "Density"},
      {txtPZDielConst, "Clamped dielectric constant"},
      {txtPZCoupling, "Coupling coefficient kt"},
      {txtPZTanDe, "Electrical loss tangent"},
      {txtPZTanDm, "Mechanical loss tangent"}};
  auto materialPage = [this] {
    // isVisibleTo tells whether the page is the one in view even while the dialog itself is
    // hidden. CmdView_Click keeps the typed text, as SSTabPiezoLayer does not reload a record
    // while one of its boxes holds no number.
    if (!FrameMaterial->isVisibleTo(this)) CmdView_Click(1);
  };
  std::vector<NumberField> fields;
  for (const auto& [box, name] : record) fields.push_back({box, name, materialPage});
  return fields;
}

std::vector<EditorDialog::NumberField> frmPiezoEntry::NumberFields() {
  const PiezoEditState& t = model().edit.piezo;
  // The Material page's boxes while they hold the record of the layer it
  // shows, whether or not the page is shown: a page left with a box holding
  // no number stored only the numbers it held, and keeps the text typed.
  std::vector<NumberField> fields;
  // After a change from two layers to one the boxes may still hold the front layer while
  // PZMatlLayer is 1; they are then left out, since their text belongs to a layer that is not
  // committed.
  if (pageRecord_ != 0 && pageRecord_ == t.PZMatlLayer) fields = RecordFields();
  auto thicknessPage = [this] {
    if (!FrameThickness->isVisibleTo(this)) CmdView_Click(0);
  };
  for (int i = 0; i < t.TempNumPZLayers && i < 2; ++i) {
    // The suffix tells the two rows apart in the message; with one layer the row labels are hidden
    // and there is nothing to tell apart.
    const std::string row = t.TempNumPZLayers == 2 ? (i == 0 ? " (Rear)" : " (Front)") : "";
    fields.push_back({txtPZLambda[i], "Thickness in Lambdas at Fd" + row, thicknessPage});
    fields.push_back({txtPZmm[i], "Thickness in mm" + row, thicknessPage});
  }
  return fields;
}

void frmPiezoEntry::ShowThickness(int16_t layer) {
  // The layer counts from 1 and is not checked here, so callers pass a valid one. A thickness of
  // 0.0005 m shows as 0.50000, with the unrounded millimetres and metres handed over as well.
  const double metres = model().edit.piezo.TempPZThick[layer];
  Show(txtPZmm[layer - 1], Format(metres * 1000.0, "#0.00000"), metres * 1000.0, metres);
}

void frmPiezoEntry::cmdPiezoOK_Click() {
  Handler("cmdPiezoOK_Click", [&] {
    // A box still being typed in (Enter pressed in it) is left first, as a
    // click on OK does, so that its typed value is committed.
    if (!ReadyToCommit(NumberFields())) return;
    Model& m = model();
    Design& d = m.design;
    const PiezoEditState& t = m.edit.piezo;
    // Checked before anything is written to the design, because the count bounds the loop over the
    // layer arrays below.
    CheckIndex(t.TempNumPZLayers, 1, kMaxPZLayers);
    d.Piezo.NumPZLayers = t.TempNumPZLayers;
    if (d.Piezo.NumPZLayers == 2) {
      d.Piezo.PZConnect = t.TempPZConnect;
      d.Piezo.PZConnectText = t.TempPZConnectText;
    } else {
      // A single layer has no connection, whatever option is still checked in the hidden frame.
      d.Piezo.PZConnect = 0;
      d.Piezo.PZConnectText = "None";
    }
    // Only the layers in use are copied, so with one layer this loop leaves the design's front
    // layer alone.
    for (int i = 1; i <= d.Piezo.NumPZLayers; ++i) {
      // The layer model needs a positive thickness (it divides by it): a
      // thinner one is committed as the thinnest the box shows.
      d.Piezo.PZThick[i] = std::max(t.TempPZThick[i], kThinnestLayer);
      d.Piezo.PZPolarity[i] = t.TempPZPolarity[i];
      d.Piezo.PZMatl[i] = t.TempPZMatl[i];
      // The layer model divides by the electrical loss tangent and by the
      // coupling: a zero is committed as the last place of its box.
      if (d.Piezo.PZMatl[i].TanDe == 0.0) d.Piezo.PZMatl[i].TanDe = 0.00001;
      if (d.Piezo.PZMatl[i].Coupling == 0.0) d.Piezo.PZMatl[i].Coupling = 0.0001;
    }
    // These calculations take the model, so they follow the loop that commits the layers.
    PiezoConstants(m);
    PiezoLayers(m);
    Host().RecalcDesign();
    d.Disp.PZDispersion = t.TempPZDispersion;
    Unload(QDialog::Accepted);
  });
}

void frmPiezoEntry::cmdPiezoCancel_Click() {
  Handler("cmdPiezoCancel_Click", [&] {
    // Only the dispersion slots need undoing: the other edits are in the working copy, which
    // reaches the design through OK alone.
    RestoreDispersion();
    Unload(QDialog::Rejected);
  });
}

// Closing the window also restores the dispersion slots, as it runs the whole Cancel rule.
void frmPiezoEntry::CloseBox() { cmdPiezoCancel_Click(); }

void frmPiezoEntry::cmdOpenPiezoDB_Click() {
  // Errors are ignored: the page is stored as far as it goes, and the
  // browser is shown in any case.
  CopyTextToTemp();
  // Unlike Cancel, this way out does not restore the dispersion slots, although it closes with the
  // same result code. The edit goes on after the browser, and DispBackupTaken keeps the first
  // backup for a later Cancel.
  openDatabase_ = true;
  Unload(QDialog::Rejected);
}

}  // namespace trev
