/*
 * Edits the plates on one side of the design, face or back, on three pages: thickness and area,
 * material record, and velocity dispersion. The change rules of the boxes write at once into the
 * working state that plate() returns, whose arrays count plates from 1 while the rows of widgets
 * count from 0. Dispersion data is different: it goes straight into the design's table, so
 * Form_Load takes a backup that Cancel puts back. ThickEntryMode decides which of the two
 * thickness columns drives the other. A visit to the materials browser closes the dialog as
 * rejected, but the working state and the backup stay in the model for the next opening.
 */
#include "editors/FaceEntry.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPolygonF>
#include <QPushButton>
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <numbers>
#include <optional>

#include "app/DispersionFile.h"
#include "app/Shared.h"
#include "base/NumText.h"
#include "editors/EditorWidgets.h"
#include "model/Model.h"
#include "windows/CommonDialog.h"
#include "windows/MainWindow.h"

namespace trev {

namespace {

// The record a plate gets when the count goes up.
AcMatlRec BlankPlate() {
  // The velocities must satisfy the rule of the shear box, which allows at most 0.7071 of the
  // longitudinal velocity: 1000 against 2000 is a ratio of 0.5, a Poisson's ratio of 1/3. The loss
  // frequency must not be zero, because cmdFaceOK_Click takes its replacement for a zero from this
  // record.
  AcMatlRec r;
  r.Name = "Blank";
  r.LongVel = 2000.0;
  r.ShearVel = 1000.0;
  r.Density = 1000.0;
  r.Loss = 0.0f;
  r.LossFreq = 1.0f;
  r.LossExp = 1.0f;
  r.Vendor = "Blank";
  r.Formula = "Blank";
  r.Comments = "None";
  r.DataSource = "Blank";
  return r;
}

// A filled triangle pointing up or down, in the colour of button text.
QIcon ArrowIcon(bool up, const QColor& colour) {
  // A new pixmap has undefined contents, so it is cleared to transparent before the triangle is
  // painted; otherwise the corners around the arrow could show garbage.
  QPixmap pm(10, 6);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(colour);
  const QPolygonF tri = up ? QPolygonF({QPointF(0, 6), QPointF(10, 6), QPointF(5, 0)})
                           : QPolygonF({QPointF(0, 0), QPointF(10, 0), QPointF(5, 6)});
  p.drawPolygon(tri);
  return QIcon(pm);
}

// The dispersion slot of plate p (1..10) of the face or the back side.
int PlateSlot(bool back, int p) { return back ? kMaxPlates + 1 + p : p; }

// A thickness box's millimetres as the plate's thickness in metres.
double Metres(const QLineEdit* mm) {
  // The conversion turns 2.5 into 0.0025. Form_Load, txtFaceLambda_Change and RewriteColumn also
  // hand a thickness box its value in metres beside the millimetres.
  return EditorDialog::StoredValueOf(mm, [](double v) { return v / 1000.0; });
}

// Twips of the layout.
constexpr double kRowTop = 1170, kRowStep = 360, kRowHeight = 300;
// Both grids must fit page frames 5700 high: the eleven material rows end at 360 + 390 * 10 + 300
// = 4560, the ten thickness rows at 1170 + 360 * 9 + 300 = 4710.
constexpr double kMatTop = 360, kMatStep = 390;

}  // namespace

// The button index is also the page index that CmdView_Click and ShowPage use, so the order of
// kPages must match the order of the frames there. Form_Load comes last because it fills boxes and
// switches pages, which needs the widgets of all three pages to exist.
frmFaceEntry::frmFaceEntry(frmPzMain& host, QWidget* owner)
    : EditorDialog(host, "frmFaceEntry", QString(), 10500, 6990, owner) {
  static const char* const kPages[] = {"Thickness", "Material", "Dispersion"};
  for (int i = 0; i < 3; ++i) {
    CmdView[i] = MakeButton(this, kPages[i], 120 + 1380.0 * i, 120, 1350, 360);
    OnClick(CmdView[i], [this, i] { CmdView_Click(static_cast<int16_t>(i)); });
  }
  FrameThick = PageFrame("Thickness", 10260, 5700);
  FrameMaterial = PageFrame("Material", 10260, 5700);
  FrameDispersion = PageFrame("Dispersion", 10260, 5700);
  BuildThicknessPage();
  BuildMaterialPage();
  BuildDispersionPage();
  cmdFaceOK = MakeButton(this, "OK", 7500, 6450, 1350, 390);
  cmdFaceCancel = MakeButton(this, "Cancel", 8940, 6450, 1350, 390);
  cmdFaceOK->setDefault(true);
  OnClick(cmdFaceOK, [this] { cmdFaceOK_Click(); });
  OnClick(cmdFaceCancel, [this] { cmdFaceCancel_Click(); });
  CmDialog = Host().NewCommonDialog(this);
  FixedBorder();
  Form_Load();
}

frmFaceEntry::~frmFaceEntry() = default;

// Builds all ten rows once and hides them. Changing the plate count later only shows or hides
// rows, so the handlers, each holding its zero-based row index, stay valid for the life of the
// dialog.
void frmFaceEntry::BuildThicknessPage() {
  QWidget* f = FrameThick;
  lblNumAcLayers = MakeLabel(f, "", 180, 360, 1950, 270);
  txtNFace = MakeBox(f, 2190, 330, 540, 300);
  txtNFace->setReadOnly(true);
  CmdFaceNumberUP = MakeButton(f, "", 2760, 330, 270, 150);
  CmdFaceNumberDown = MakeButton(f, "", 2760, 480, 270, 150);
  OnClick(CmdFaceNumberUP, [this] { CmdFaceNumberUP_Click(); });
  OnClick(CmdFaceNumberDown, [this] { CmdFaceNumberDown_Click(); });
  chkAcVelDisp = new QCheckBox(QStringLiteral("Velocity dispersion"), f);
  Place(chkAcVelDisp, 3600, 330, 2100, 300);
  OnToggle(chkAcVelDisp, [this](bool) { chkAcVelDisp_Click(); });
  lblFdes = MakeLabel(f, "", 6000, 360, 4050, 270);
  MakeLabel(f, "No.", 180, 840, 450, 270);
  MakeLabel(f, "Material", 690, 840, 2550, 270);
  MakeLabel(f, "Rel. Area", 3300, 840, 1050, 270);
  MakeLabel(f, "Thickness in Lambdas at Fd", 4410, 840, 2250, 270);
  MakeLabel(f, "Thickness in mm", 6720, 840, 1500, 270);
  MakeLabel(f, "Longit. Z MRayls", 8280, 840, 1650, 270);
  for (int i = 0; i < 10; ++i) {
    const double top = kRowTop + kRowStep * i;
    lblFaceNum[i] = MakeLabel(f, std::to_string(i + 1).c_str(), 180, top + 15, 450, 270);
    lblFaceMatl[i] = MakeLabel(f, "", 690, top + 15, 2550, 270);
    txtFaceArea[i] = MakeBox(f, 3300, top, 1050, kRowHeight);
    txtFaceLambda[i] = MakeBox(f, 4410, top, 1500, kRowHeight);
    txtFaceMM[i] = MakeBox(f, 6720, top, 1500, kRowHeight);
    lblZ[i] = MakeLabel(f, "", 8280, top + 15, 1200, 270);
    OnEntry(txtFaceArea[i], [this, i] { txtFaceArea_Change(i); });
    OnEntry(txtFaceLambda[i], [this, i] { txtFaceLambda_Change(i); });
    OnEntry(txtFaceMM[i], [this, i] { txtFaceMM_Change(i); });
    OnLostFocus(txtFaceArea[i], [this, i] { txtFaceArea_LostFocus(i); });
    OnGotFocus(txtFaceLambda[i], [this, i] { txtFaceLambda_GotFocus(i); });
    OnLostFocus(txtFaceLambda[i], [this, i] { txtFaceLambda_LostFocus(i); });
    OnGotFocus(txtFaceMM[i], [this, i] { txtFaceMM_GotFocus(i); });
    OnLostFocus(txtFaceMM[i], [this, i] { txtFaceMM_LostFocus(i); });
    ShowRow(i, false);
  }
}

void frmFaceEntry::BuildMaterialPage() {
  QWidget* f = FrameMaterial;
  struct Field {
    const char* label;
    QLineEdit** box;
    bool number;
    const char* unit;
  };
  // Each entry holds the address of a member pointer, through which the loop below stores the new
  // box. The position in the table is the row on the page.
  const Field fields[] = {
      {"Material name", &txtAcMatlName, false, nullptr},
      {"Longitudinal velocity", &txtAcLongVel, true, "m/sec"},
      {"Shear velocity", &txtAcShearVel, true, "m/sec"},
      {"Density", &txtAcDensity, true, "kg/m^3"},
      {"Loss", &txtAcLoss, true, "dB/cm"},
      {"Loss frequency", &txtAcLossFreq, true, "MHz"},
      {"Loss exponent", &txtAcLossExp, true, nullptr},
      {"Vendor", &txtAcVendor, false, nullptr},
      {"Formula", &txtAcFormula, false, nullptr},
      {"Comments", &txtAcComments, false, nullptr},
      {"Data source", &txtAcDataSource, false, nullptr},
  };
  for (size_t i = 0; i < std::size(fields); ++i) {
    const double top = kMatTop + kMatStep * static_cast<double>(i);
    MakeLabel(f, fields[i].label, 180, top + 15, 1950, 270);
    *fields[i].box = MakeBox(f, 2190, top, fields[i].number ? 1350 : 4500, 300);
    if (fields[i].unit != nullptr) MakeLabel(f, fields[i].unit, 3600, top + 15, 750, 270);
  }
  // The text fields store as they are; the number fields have their rules.
  auto storeText = [this](QLineEdit* box, const char* routine, std::string AcMatlRec::*field) {
    // The handler outlives this function, so it takes its captures by value, the box pointer
    // included; the box must therefore exist before storeText is called. ShownRecord() is looked
    // up at each change, so the text goes to the plate current at that moment.
    OnChange(box, [this, box, routine, field] {
      Handler(routine, [&] { StoreText(ShownRecord().*field, box); });
    });
  };
  storeText(txtAcMatlName, "txtAcMatlName_Change", &AcMatlRec::Name);
  storeText(txtAcVendor, "txtAcVendor_Change", &AcMatlRec::Vendor);
  storeText(txtAcFormula, "txtAcFormula_Change", &AcMatlRec::Formula);
  storeText(txtAcComments, "txtAcComments_Change", &AcMatlRec::Comments);
  storeText(txtAcDataSource, "txtAcDataSource_Change", &AcMatlRec::DataSource);
  OnEntry(txtAcLongVel, [this] { txtAcLongVel_Change(); });
  OnEntry(txtAcShearVel, [this] { txtAcShearVel_Change(); });
  OnEntry(txtAcDensity, [this] { txtAcDensity_Change(); });
  OnEntry(txtAcLoss, [this] { txtAcLoss_Change(); });
  OnEntry(txtAcLossFreq, [this] { txtAcLossFreq_Change(); });
  OnEntry(txtAcLossExp, [this] { txtAcLossExp_Change(); });

  MakeLabel(f, "Current layer", 7050, 375, 1350, 270);
  txtMatlLayer = MakeBox(f, 8460, 330, 540, 300);
  txtMatlLayer->setReadOnly(true);
  CmdMatlLayerUp = MakeButton(f, "", 9030, 330, 270, 150);
  CmdMatlLayerDown = MakeButton(f, "", 9030, 480, 270, 150);
  OnClick(CmdMatlLayerUp, [this] { CmdMatlLayerUp_Click(); });
  OnClick(CmdMatlLayerDown, [this] { CmdMatlLayerDown_Click(); });
  cmdOpenAcousticDB = MakeButton(f, "Open Database", 7050, 900, 1800, 390);
  OnClick(cmdOpenAcousticDB, [this] { cmdOpenAcousticDB_Click(); });
  QGroupBox* derived = MakeFrame(f, "Derived parameters", 7050, 1650, 3060, 1380);
  lblLongZ = MakeLabel(derived, "", 120, 300, 2850, 270);
  lblShearZ = MakeLabel(derived, "", 120, 630, 2850, 270);
  lblPoisson = MakeLabel(derived, "", 120, 960, 2850, 270);
}

void frmFaceEntry::BuildDispersionPage() {
  QWidget* f = FrameDispersion;
  Label10 = MakeLabel(f, "", 180, 450, 1650, 270);
  TxtCurrentLayer = MakeBox(f, 1890, 420, 540, 300);
  TxtCurrentLayer->setReadOnly(true);
  CmdLayerUp = MakeButton(f, "", 2460, 420, 270, 150);
  CmdLayerDown = MakeButton(f, "", 2460, 570, 270, 150);
  OnClick(CmdLayerUp, [this] { CmdLayerUp_Click(); });
  OnClick(CmdLayerDown, [this] { CmdLayerDown_Click(); });
  CmdLoadFile = MakeButton(f, "Select File", 180, 1050, 1500, 390);
  OnClick(CmdLoadFile, [this] { CmdLoadFile_Click(); });
  LblFilename = MakeLabel(f, "", 180, 1650, 9900, 270);
  LblComment = MakeLabel(f, "", 180, 2010, 9900, 270);
}

// The working state belongs to the model and not to the dialog, which is why it survives closing
// the dialog for the materials browser.
PlateEditState& frmFaceEntry::plate() const { return model().edit.plate; }

// Any side text other than "Back" counts as the face.
bool frmFaceEntry::BackSide() const { return plate().PlateSide == "Back"; }

int frmFaceEntry::SlotOf(int p) const {
  // The check comes before the mapping because a plate number of 0 would still give a slot: 0 on
  // the face, 11 on the back with ten plates a side. Valid face plates use slots 1 to 10, back
  // plates 12 to 21.
  CheckIndex(p, 1, kMaxPlates);
  return PlateSlot(BackSide(), p);
}

int frmFaceEntry::DispersionPlate() const {
  // The text of TxtCurrentLayer is where the Dispersion page keeps its current plate, so the box
  // must be written before a method that works on that plate is called.
  return static_cast<int>(std::lround(ValueOf(TxtCurrentLayer)));
}

void frmFaceEntry::SetArrowCaptions() {
  const QColor c = palette().color(QPalette::ButtonText);
  const QIcon up = ArrowIcon(true, c), down = ArrowIcon(false, c);
  for (QPushButton* b : {CmdFaceNumberUP, CmdMatlLayerUp, CmdLayerUp}) b->setIcon(up);
  for (QPushButton* b : {CmdFaceNumberDown, CmdMatlLayerDown, CmdLayerDown}) b->setIcon(down);
}

void frmFaceEntry::ShowRow(int i, bool shown) {
  for (QWidget* w : std::initializer_list<QWidget*>{lblFaceNum[i], lblFaceMatl[i], txtFaceArea[i],
                                                    txtFaceLambda[i], txtFaceMM[i], lblZ[i]})
    w->setVisible(shown);
}

// Takes the plate number counted from 1, while the labels count from 0. The impedance is density
// times longitudinal velocity in MRayl: 1000 kg/m^3 * 2000 m/s / 1e6 shows as 2.00. It has to be
// called again after either value or the name changes.
void frmFaceEntry::ShowRowLabels(int k) {
  const AcMatlRec& r = plate().TempMatl[k];
  lblFaceMatl[k - 1]->setText(QString::fromStdString(r.Name));
  lblZ[k - 1]->setText(QString::fromStdString(Format(r.Density * r.LongVel / 1e6, "#0.00")));
}

// ---- opening ----

void frmFaceEntry::Form_Load() {
  Handler("Form_Load", [&] {
    CentreOnScreen();
    PlateEditState& t = plate();
    Model& m = model();
    const Design& d = m.design;
    setWindowTitle(QString::fromStdString(t.PlateSide + "plate Entry"));
    // The mode must be set before the rows are filled: the millimetre rule then computes the
    // wavelength boxes, and the wavelength rule ignores the changes made to its own box.
    m.edit.ThickEntryMode = ThickFromMM;
    MatlPageActive = false;
    MatlLoaded = false;
    // The plate shown on the Material page is one of this side's plates
    // (an earlier opening, of either side, may have left a higher one).
    t.MatlLayer = static_cast<int16_t>(std::clamp<int>(t.MatlLayer, 1, std::max<int>(t.TempNPlates, 1)));
    if (t.ReturnToMatl) {
      // The flag serves one opening only; cleared here, it lets the next ordinary opening start on
      // the Thickness page.
      t.ReturnToMatl = false;
      CmdView_Click(1);
      SetText(txtMatlLayer, DefaultText(t.MatlLayer));
      AcTextFormat(t.MatlLayer);
    } else {
      CmdView_Click(0);
    }
    MatlTabEnable();
    chkAcVelDisp->setChecked(t.TempDispersion);
    CmdView[2]->setEnabled(t.TempDispersion);
    lblNumAcLayers->setText(QString::fromStdString("Number of " + t.PlateSide + "plates"));
    SetText(txtNFace, StrText(static_cast<int32_t>(t.TempNPlates)));
    // A factor of zero would divide the frequency by zero, so it is replaced by 1. With a factor
    // of 1000000, a design frequency of 5000000 is shown as 5.000.
    const double factor = d.Freq.FreqFactor != 0.0f ? d.Freq.FreqFactor : 1.0;
    lblFdes->setText(QString::fromStdString(
        "Design center freq Fd = " + Format(d.Freq.DesignFreq / factor, "0.000 " + d.Freq.FreqUnit)));
    const int n = std::clamp<int>(t.TempNPlates, 0, kMaxPlates);
    for (int k = 1; k <= n; ++k) {
      const int i = k - 1;
      ShowRow(i, true);
      // The last argument is the stored thickness in metres, so the value read back does not
      // depend on the rounding to five decimals. The wavelength box is not written here; the rule
      // of this box fills it.
      Show(txtFaceMM[i], Format(t.TempThick[k] * 1000.0, "#0.00000"), t.TempThick[k] * 1000.0,
           t.TempThick[k]);
      Show(txtFaceArea[i], Format(t.TempArea[k], "#0.0000"), t.TempArea[k]);
      ShowRowLabels(k);
    }
    Label10->setText(BackSide() ? QStringLiteral("Current Backplate")
                                : QStringLiteral("Current Faceplate"));
    // One backup for the whole editing session: a load after a visit to the
    // materials browser keeps the one taken when the session began, so that
    // Cancel puts back what the side had before the command.
    if (!t.DispBackupTaken) {
      // All the slots of the side are saved, not just those of the present plates, because
      // unticking the dispersion box clears every one of them and plates can be added during the
      // session.
      for (int p = 1; p <= kMaxPlates; ++p) BackupDispersion(d.Disp, m.edit.disp, {SlotOf(p)});
      t.DispBackupTaken = true;
    }
    if (t.TempNPlates == 0) chkAcVelDisp->setEnabled(false);
  });
}

// ---- pages ----

void frmFaceEntry::CmdView_Click(int16_t Index) {
  Handler("CmdView_Click", [&] {
    CheckIndex(Index, 0, 2);
    ShowPage({FrameThick, FrameMaterial, FrameDispersion}, Index);
    CurrentPage = Index;
    if (Index == 1) {
      // Only a passing value: tabFaceEntry below replaces it with the plate held in MatlLayer. The
      // Dispersion page, in contrast, really starts again at plate 1, and its box is written
      // before Update_Names reads it.
      SetText(txtMatlLayer, "1");
    } else if (Index == 2) {
      SetText(TxtCurrentLayer, "1");
      Update_Names();
    }
    tabFaceEntry(Index);
  });
}

void frmFaceEntry::tabFaceEntry(int16_t Index) {
  // Runs after each page switch. Entering the Material page loads the boxes from the record, and
  // leaving it stores them back; PreviousPage and MatlPageActive tell which of the two applies.
  Handler("tabFaceEntry", [&] {
    PlateEditState& t = plate();
    if (Index == 1) {
      if (t.MatlLayer == 0) t.MatlLayer = 1;
      SetText(txtMatlLayer, DefaultText(t.MatlLayer));
      // A page left with a box holding no number is shown as it was left:
      // showing the record again would drop the text typed.
      if (pageRecord_ == t.MatlLayer && AnyHoldsNoNumber(RecordFields())) MatlLoaded = true;
      else AcTextFormat(t.MatlLayer);
      MatlPageActive = true;
    } else {
      // The boxes are stored only if the Material page was really in use. On the first call from
      // Form_Load they are still empty, and copying them would replace the texts of the record
      // with blanks.
      if (MatlPageActive && PreviousPage == 1) {
        CopyAcTextToTemp();
        MatlPageActive = false;
      }
      MatlLoaded = false;
    }
    // Updated only after the test above, which needs the page being left.
    PreviousPage = Index;
    SetArrowCaptions();
  });
}

void frmFaceEntry::MatlTabEnable() {
  // With no plates there is no record to edit, so the button of the Material page is hidden, not
  // just disabled.
  Handler("MatlTabEnable", [&] { CmdView[1]->setVisible(plate().TempNPlates >= 1); });
}

// ---- the Material page ----

void frmFaceEntry::AcTextFormat(int16_t Layer) {
  Handler("AcTextFormat", [&] {
    CheckIndex(Layer, 1, kMaxPlates);
    const AcMatlRec r = plate().TempMatl[Layer];  // the boxes' rules write the record
    showingRecord_ = true;
    // Every box's rule runs, also for a text the box holds already.
    Show(txtAcMatlName, r.Name);
    // The longitudinal velocity must be shown before the shear velocity, whose rule limits it by
    // the longitudinal box. If a plate with 6000 and 3000 followed one with 2000, showing the
    // shear value first would cut it to about 1414.
    ShowNumber(txtAcLongVel, r.LongVel, "###0.0");
    ShowNumber(txtAcShearVel, r.ShearVel, "###0.0");
    ShowNumber(txtAcDensity, r.Density, "###0.0");
    ShowNumber(txtAcLoss, r.Loss, "###0.00");
    ShowNumber(txtAcLossFreq, r.LossFreq, "#0.0000");
    ShowNumber(txtAcLossExp, r.LossExp, "#0.0000");
    Show(txtAcVendor, r.Vendor);
    Show(txtAcFormula, r.Formula);
    Show(txtAcComments, r.Comments);
    Show(txtAcDataSource, r.DataSource);
    showingRecord_ = false;
    // Remembers whose record the boxes hold; 0 means no plate's. tabFaceEntry uses it to decide
    // whether typed text can be kept, and NumberFields to decide whether OK has to check these
    // boxes.
    pageRecord_ = Layer;
    DerivedParas();
    MatlLoaded = true;
  });
  // Clears the flag also when the body above ended before its own reset. Left set, it would stop
  // txtAcLongVel_Change from adjusting the shear velocity.
  showingRecord_ = false;
}

void frmFaceEntry::CopyAcTextToTemp() {
  // Writes to the plate numbered MatlLayer, so a caller that moves to another plate must call this
  // before it changes that number.
  Handler("CopyAcTextToTemp", [&] {
    PlateEditState& t = plate();
    const int k = t.MatlLayer;
    CheckIndex(k, 1, kMaxPlates);
    AcMatlRec& r = t.TempMatl[k];
    // A box holding no number leaves the record's value (OK names such a
    // field, also when the page is no longer shown).
    StoreText(r.Name, txtAcMatlName);
    StoreNumber(r.LongVel, txtAcLongVel);
    StoreNumber(r.ShearVel, txtAcShearVel);
    StoreNumber(r.Density, txtAcDensity);
    StoreNumber(r.Loss, txtAcLoss);
    StoreNumber(r.LossFreq, txtAcLossFreq);
    StoreNumber(r.LossExp, txtAcLossExp);
    StoreText(r.Vendor, txtAcVendor);
    StoreText(r.Formula, txtAcFormula);
    StoreText(r.Comments, txtAcComments);
    StoreText(r.DataSource, txtAcDataSource);
    // In this mode the rule of the wavelength box returns at once. Otherwise the SetNumber below
    // would make it convert the wavelengths back and write the thickness again.
    model().edit.ThickEntryMode = ThickFromMM;
    // A new velocity changes the wavelength count, not the millimetres.
    const double lambda =
        Wavelengths(ValueOf(txtFaceMM[k - 1]), model().design.Freq.DesignFreq, r.LongVel);
    SetNumber(txtFaceLambda[k - 1], Format(lambda, "#0.0000"), lambda);
    ShowRowLabels(k);
  });
}

void frmFaceEntry::DerivedParas() {
  Handler("DerivedParas", [&] {
    // The ratio is kept because txtAcLongVel_Change needs the value from before the new velocity
    // to work out the matching shear velocity.
    PoissonRatio = ShowDerivedParameters(ValueOf(txtAcDensity), ValueOf(txtAcLongVel),
                                         ValueOf(txtAcShearVel), lblLongZ, lblShearZ, lblPoisson);
  });
}

void frmFaceEntry::txtAcLongVel_Change() {
  Handler("txtAcLongVel_Change", [&] {
    const double v = ValueOf(txtAcLongVel);
    // The value is not stored on this pass. Rewriting the box changes its text, which runs the
    // rule again with 1.0, and that pass stores it.
    if (v < 1.0) {
      SetText(txtAcLongVel, Format(1.0, "#0.0"));
      return;
    }
    AcMatlRec& r = ShownRecord();
    // The shear velocity follows so that Poisson's ratio stays as it was.
    if (!showingRecord_) {
      // A constant Poisson's ratio means a constant ratio of the velocities: with 2000 and 1000, a
      // new longitudinal velocity of 3000 gives a shear velocity of 1500. This is skipped while a
      // record is being shown, since PoissonRatio then still belongs to the record shown before.
      const double shear = ShearVelocityFor(v, PoissonRatio);
      Show(txtAcShearVel, Format(shear, "#0.0"), shear);
    }
    r.LongVel = v;
    DerivedParas();
  });
}

void frmFaceEntry::txtAcShearVel_Change() {
  Handler("txtAcShearVel_Change", [&] {
    const double v = ValueOf(txtAcShearVel);
    // Poisson's ratio reaches zero when the shear velocity is the longitudinal one divided by the
    // square root of 2, and would be negative above that. For 2000 m/s the limit is about 1414.2.
    const double limit = std::numbers::sqrt2 * 0.5 * ValueOf(txtAcLongVel);
    if (v < 0.0) {
      SetText(txtAcShearVel, Format(0.0, "#0.0"));
      return;
    }
    if (v > limit) {
      SetText(txtAcShearVel, ShearLimitText(limit));
      return;
    }
    ShownRecord().ShearVel = v;
    DerivedParas();
  });
}

std::optional<double> frmFaceEntry::LimitedValue(QLineEdit* box, double lo, const std::string& loText,
                                                double hi, const std::string& hiText) {
  // An empty result means the box was rewritten with the limit and the caller must store nothing;
  // the rewrite runs the rule again, which then stores the limit. A density of 250000 becomes the
  // text 100000, and the second pass returns it. The comparisons are strict, so a limit itself
  // passes and the repetition ends.
  const double v = ValueOf(box);
  if (v < lo) {
    SetText(box, loText);
    return std::nullopt;
  }
  if (v > hi) {
    SetText(box, hiText);
    return std::nullopt;
  }
  return v;
}

AcMatlRec& frmFaceEntry::ShownRecord() const {
  // Returns a reference into the working state, so what a rule assigns takes effect at once,
  // without waiting for the page to be left.
  PlateEditState& t = plate();
  CheckIndex(t.MatlLayer, 1, kMaxPlates);
  return t.TempMatl[t.MatlLayer];
}

void frmFaceEntry::txtAcDensity_Change() {
  Handler("txtAcDensity_Change", [&] {
    if (const auto v = LimitedValue(txtAcDensity, 1.0, "1", 100000.0, "100000")) {
      ShownRecord().Density = *v;
      DerivedParas();
    }
  });
}

void frmFaceEntry::txtAcLoss_Change() {
  // Loss, loss frequency and loss exponent do not enter the derived parameters, so their rules
  // only store the value, narrowed to float, and leave the three labels alone.
  Handler("txtAcLoss_Change", [&] {
    if (const auto v = LimitedValue(txtAcLoss, 0.0, Format(0.0, "#0.00"), 1000.0, Format(1000.0, "#0.00")))
      ShownRecord().Loss = static_cast<float>(*v);
  });
}

void frmFaceEntry::txtAcLossFreq_Change() {
  Handler("txtAcLossFreq_Change", [&] {
    if (const auto v = LimitedValue(txtAcLossFreq, 0.0, Format(0.0, "0.0000"), 100000.0,
                                    Format(100000.0, "#0.0000")))
      ShownRecord().LossFreq = static_cast<float>(*v);
  });
}

void frmFaceEntry::txtAcLossExp_Change() {
  Handler("txtAcLossExp_Change", [&] {
    if (const auto v = LimitedValue(txtAcLossExp, 0.0, Format(0.0, "#0.0000"), 5.0, Format(5.0, "#0.0000")))
      ShownRecord().LossExp = static_cast<float>(*v);
  });
}

// ---- thickness rows ----

void frmFaceEntry::txtFaceLambda_GotFocus(int) { model().edit.ThickEntryMode = ThickFromLambda; }
// The column that has the focus leads. The rule of each column returns unless its own mode is set,
// so writing the computed value into the other column does not start a conversion back.
void frmFaceEntry::txtFaceMM_GotFocus(int) { model().edit.ThickEntryMode = ThickFromMM; }

void frmFaceEntry::txtFaceLambda_Change(int Index) {
  Handler("txtFaceLambda_Change", [&] {
    if (model().edit.ThickEntryMode != ThickFromLambda) return;
    CheckIndex(Index, 0, kMaxPlates - 1);
    const double v = ValueOf(txtFaceLambda[Index]);
    if (v < 0.0) return SetText(txtFaceLambda[Index], Format(0.0, "#0.00000"));
    PlateEditState& t = plate();
    // A quarter wavelength at 5 MHz and 2000 m/s is 0.1 mm, since the wavelength is 0.4 mm; the
    // plate then stores 0.0001 m.
    const double mm = Millimetres(v, model().design.Freq.DesignFreq, t.TempMatl[Index + 1].LongVel);
    SetNumber(txtFaceMM[Index], Format(mm, "#0.00000"), mm, mm / 1000.0);
    // Read back from the box just written, so this must follow SetNumber.
    t.TempThick[Index + 1] = Metres(txtFaceMM[Index]);
  });
}

void frmFaceEntry::txtFaceMM_Change(int Index) {
  Handler("txtFaceMM_Change", [&] {
    if (model().edit.ThickEntryMode != ThickFromMM) return;
    CheckIndex(Index, 0, kMaxPlates - 1);
    const double v = ValueOf(txtFaceMM[Index]);
    if (v < 0.0) return SetText(txtFaceMM[Index], Format(0.0, "#0.00000"));
    PlateEditState& t = plate();
    // The thickness in metres is what the plate keeps; the wavelength count is only shown and is
    // worked out again from the millimetres and the plate's velocity.
    t.TempThick[Index + 1] = Metres(txtFaceMM[Index]);
    const double lambda = Wavelengths(v, model().design.Freq.DesignFreq, t.TempMatl[Index + 1].LongVel);
    SetNumber(txtFaceLambda[Index], Format(lambda, "#0.00000"), lambda);
  });
}

void frmFaceEntry::txtFaceArea_Change(int Index) {
  Handler("txtFaceArea_Change", [&] {
    CheckIndex(Index, 0, kMaxPlates - 1);
    PlateEditState& t = plate();
    const double v = ValueOf(txtFaceArea[Index]);
    t.TempArea[Index + 1] = v;
    if (v < 0.0) {
      // A negative area becomes 1, the value of a new plate, and not 0. A typed 0 passes here and
      // is dealt with only on OK.
      t.TempArea[Index + 1] = 1.0;
      SetText(txtFaceArea[Index], Format(1.0, "#0.0000"));
    }
  });
}

void frmFaceEntry::RewriteColumn(std::array<QLineEdit*, 10>& column, const char* pattern) {
  const int n = std::clamp<int>(plate().TempNPlates, 0, kMaxPlates);
  for (int i = 0; i < n; ++i) {
    QLineEdit* box = column[i];
    // A box holding no number stays as typed (OK names it).
    if (!HoldsNumber(box)) continue;
    const double v = ValueOf(box);
    // The unrounded value goes along with the rounded text, so reformatting is not meant to alter
    // the plate. The address comparison picks out the millimetre column, the one whose boxes also
    // carry metres; Metres reads the box before SetNumber rewrites it, because arguments are
    // evaluated before the call.
    SetNumber(box, Format(v, pattern), v, &column == &txtFaceMM ? Metres(box) : v);
  }
}

void frmFaceEntry::txtFaceArea_LostFocus(int) {
  Handler("txtFaceArea_LostFocus", [&] { RewriteColumn(txtFaceArea, "#0.0000"); });
}

void frmFaceEntry::txtFaceLambda_LostFocus(int) {
  Handler("txtFaceLambda_LostFocus", [&] { RewriteColumn(txtFaceLambda, "#0.00000"); });
}

void frmFaceEntry::txtFaceMM_LostFocus(int) {
  Handler("txtFaceMM_LostFocus", [&] { RewriteColumn(txtFaceMM, "#0.00000"); });
}

// ---- the plate count ----

void frmFaceEntry::CmdFaceNumberUP_Click() {
  Handler("CmdFaceNumberUP_Click", [&] {
    PlateEditState& t = plate();
    const int n = t.TempNPlates + 1;
    // At the maximum the count and the rows stay as they are; only the two enabling steps after
    // this block still run.
    if (n <= kMaxPlates) {
      const int i = n - 1;
      t.TempNPlates = static_cast<int16_t>(n);
      t.TempMatl[n] = BlankPlate();
      // The Material page no longer holds this plate's record.
      if (pageRecord_ == n) pageRecord_ = 0;
      // Set here as well: boxes that already hold these texts run no rule.
      t.TempArea[n] = 1.0;
      t.TempThick[n] = 0.0;
      ShowRow(i, true);
      ShowRowLabels(n);
      Show(txtFaceArea[i], Format(1.0, "#0.0000"));
      Show(txtFaceLambda[i], Format(0.0, "#0.00000"));
      Show(txtFaceMM[i], Format(0.0, "#0.00000"));
      SetText(txtNFace, StrText(static_cast<int32_t>(n)));
      // Also replaces the empty text that CmdFaceNumberDown_Click leaves when the count reaches
      // zero, so that the Dispersion page has a valid plate again.
      SetText(TxtCurrentLayer, "1");
    }
    chkAcVelDisp->setEnabled(true);
    MatlTabEnable();
  });
}

void frmFaceEntry::CmdFaceNumberDown_Click() {
  Handler("CmdFaceNumberDown_Click", [&] {
    PlateEditState& t = plate();
    int n = std::min<int>(t.TempNPlates, kMaxPlates);
    if (n > 0) {
      const int i = n - 1;
      ShowRow(i, false);
    }
    n = n - 1;
    // Pressing the button with no plates gives -1, which is set back to 0 here. Without plates
    // there is nothing to carry dispersion, so the check box is cleared and disabled until a plate
    // is added.
    if (n < 1) {
      n = 0;
      SetText(TxtCurrentLayer, "");
      chkAcVelDisp->setEnabled(false);
      chkAcVelDisp->setChecked(false);
    }
    t.TempNPlates = static_cast<int16_t>(n);
    SetText(txtNFace, StrText(static_cast<int32_t>(n)));
    MatlTabEnable();
  });
}

// ---- plate navigation ----

void frmFaceEntry::CmdMatlLayerUp_Click() {
  Handler("CmdMatlLayerUp_Click", [&] {
    PlateEditState& t = plate();
    if (MatlLoaded && NamesNoNumber(RecordFields())) return;  // the page stays on its plate
    if (MatlLoaded) CopyAcTextToTemp();
    // The order matters: missing numbers are named first, then the boxes are stored under the old
    // plate number, and only then does the number change. If plates were removed while plate 5 was
    // current, Up goes down to the highest one left; with none left it gives 1.
    t.MatlLayer = static_cast<int16_t>(std::max<int>(std::min<int>(t.MatlLayer + 1, t.TempNPlates), 1));
    SetText(txtMatlLayer, DefaultText(t.MatlLayer));
    AcTextFormat(t.MatlLayer);
  });
}

void frmFaceEntry::CmdMatlLayerDown_Click() {
  Handler("CmdMatlLayerDown_Click", [&] {
    PlateEditState& t = plate();
    if (MatlLoaded && NamesNoNumber(RecordFields())) return;  // the page stays on its plate
    if (MatlLoaded) CopyAcTextToTemp();
    t.MatlLayer = static_cast<int16_t>(std::max(t.MatlLayer - 1, 1));
    SetText(txtMatlLayer, DefaultText(t.MatlLayer));
    AcTextFormat(t.MatlLayer);
  });
}

void frmFaceEntry::CmdLayerUp_Click() {
  Handler("CmdLayerUp_Click", [&] {
    // Never below plate 1: plate 0 would be the piezoelectric stack's slot.
    const int p = std::max(std::min<int>(DispersionPlate() + 1, plate().TempNPlates), 1);
    SetText(TxtCurrentLayer, DefaultText(static_cast<int32_t>(p)));
    Update_Names();
  });
}

void frmFaceEntry::CmdLayerDown_Click() {
  Handler("CmdLayerDown_Click", [&] {
    // Stops at plate 1, as the slot check in SlotOf requires.
    const int p = std::max(DispersionPlate() - 1, 1);
    SetText(TxtCurrentLayer, DefaultText(static_cast<int32_t>(p)));
    Update_Names();
  });
}

// ---- the Dispersion page ----

void frmFaceEntry::Update_Names() {
  Handler("Update_Names", [&] {
    ShowDispersionNames(model().design.Disp, SlotOf(DispersionPlate()), LblComment, LblFilename);
  });
}

void frmFaceEntry::chkAcVelDisp_Click() {
  Handler("chkAcVelDisp_Click", [&] {
    PlateEditState& t = plate();
    if (chkAcVelDisp->isChecked()) {
      CmdView[2]->setEnabled(true);
      t.TempDispersion = true;
      return;
    }
    CmdView[2]->setEnabled(false);
    t.TempDispersion = false;
    DispersionTable& disp = model().design.Disp;
    // Unticking empties the design's table at once, for every plate of the side. Ticking the box
    // again does not bring the data back; only Cancel does, from the backup.
    for (int p = 1; p <= kMaxPlates; ++p) ClearDispersion(disp, SlotOf(p));
  });
}

void frmFaceEntry::CmdLoadFile_Click() {
  Handler("CmdLoadFile_Click", [&] {
    const int s = SlotOf(DispersionPlate());
    DispersionTable& disp = model().design.Disp;
    CommonDialog& dlg = *CmDialog;
    // With no error raised on cancel, a cancelled dialog shows only as an empty file name. The
    // name is therefore cleared before ShowOpen, or an earlier path would be taken as a new
    // choice.
    dlg.CancelError = false;
    dlg.InitDir = Host().ProgramDir() + "/Velocity dispersion";
    dlg.Filter = "All Files (*.*)|*.*|Data Files (*.csv)|*.csv";
    dlg.FilterIndex = 2;
    dlg.DialogTitle = "File Open";
    dlg.FileName.clear();
    dlg.ShowOpen();
    const std::string path = dlg.FileName;
    if (path.empty()) {
      // Cancelling the file dialog removes the plate's dispersion data; it does not keep the old
      // data.
      ClearDispersion(disp, s);
      ShowDispersionNames(disp, s, LblComment, LblFilename);
      return;
    }
    // When loading fails, the labels are left as they were.
    if (!LoadDispersionFile(disp, {s}, path, "open velocity dispersion file")) return;
    ShowElided(LblComment, "Comment : " + disp.DispFileComment[s]);
    ShowElided(LblFilename, "FileName : " + disp.DispFileName[s]);
  });
}

// ---- closing ----

void frmFaceEntry::RestoreDispersion(Model& m) {
  // Without a backup from this session, the copy below would overwrite the design's slots with
  // whatever the backup area happens to hold.
  if (!m.edit.plate.DispBackupTaken) return;
  const bool back = m.edit.plate.PlateSide == "Back";
  // Covers the same slots that Form_Load saved. The trev:: qualifier is needed because the plain
  // name would find this member function and not the free one.
  for (int p = 1; p <= kMaxPlates; ++p)
    trev::RestoreDispersion(m.design.Disp, m.edit.disp, {PlateSlot(back, p)});
}

std::vector<EditorDialog::NumberField> frmFaceEntry::RecordFields() {
  const std::pair<QLineEdit*, const char*> record[] = {
      {txtAcLongVel, "Longitudinal velocity"}, {txtAcShearVel, "Shear velocity"},
      {txtAcDensity, "Density"},               {txtAcLoss, "Loss"},
      {txtAcLossFreq, "Loss frequency"},       {txtAcLossExp, "Loss exponent"}};
  auto materialPage = [this] {
    // The page is switched only if it is not already the one in front. isVisibleTo asks about the
    // page within the dialog, so the answer does not depend on the dialog itself being on screen.
    if (!FrameMaterial->isVisibleTo(this)) CmdView_Click(1);
  };
  std::vector<NumberField> fields;
  for (const auto& [box, name] : record) fields.push_back({box, name, materialPage});
  return fields;
}

std::vector<EditorDialog::NumberField> frmFaceEntry::NumberFields() {
  const PlateEditState& t = plate();
  // The Material page's boxes while they hold the record of a plate OK
  // commits, the one the page shows, whether or not the page is shown: a
  // page left with a box holding no number stored only the numbers it held,
  // and keeps the text typed.
  std::vector<NumberField> fields;
  if (pageRecord_ != 0 && pageRecord_ == t.MatlLayer && pageRecord_ <= t.TempNPlates) fields = RecordFields();
  auto thicknessPage = [this] {
    if (!FrameThick->isVisibleTo(this)) CmdView_Click(0);
  };
  for (int i = 0; i < std::clamp<int>(t.TempNPlates, 0, kMaxPlates); ++i) {
    const std::string plate = " (plate " + std::to_string(i + 1) + ")";
    fields.push_back({txtFaceArea[i], "Rel. Area" + plate, thicknessPage});
    fields.push_back({txtFaceLambda[i], "Thickness in Lambdas at Fd" + plate, thicknessPage});
    fields.push_back({txtFaceMM[i], "Thickness in mm" + plate, thicknessPage});
  }
  return fields;
}

void frmFaceEntry::cmdFaceOK_Click() {
  Handler("cmdFaceOK_Click", [&] {
    // Nothing is changed while a listed box holds no number; the dialog stays open.
    if (!ReadyToCommit(NumberFields())) return;
    PlateEditState& t = plate();
    // A relative area or a loss frequency of 0 is within its field's limits,
    // but the model cannot compute such a plate at any frequency sample. A
    // zero area is committed as 1e-20, as the element area of the size
    // dialog; a zero loss frequency, which gives the loss no meaning, as the
    // 1 MHz a new plate starts with.
    for (int k = 1; k <= std::min<int>(t.TempNPlates, kMaxPlates); ++k) {
      if (t.TempArea[k] == 0.0) t.TempArea[k] = 1e-20;
      if (t.TempMatl[k].LossFreq == 0.0f) t.TempMatl[k].LossFreq = BlankPlate().LossFreq;
    }
    // The only design setting written here is the side's dispersion flag, as the dispersion data
    // is already in the table. The plates themselves remain in the working state, with PlateOK
    // marking them as accepted.
    t.PlateOK = true;
    (BackSide() ? model().design.Disp.BackDispersion : model().design.Disp.FaceDispersion) =
        t.TempDispersion;
    Unload(QDialog::Accepted);
  });
}

void frmFaceEntry::cmdFaceCancel_Click() {
  Handler("cmdFaceCancel_Click", [&] {
    // Only the dispersion data needs putting back, because the other edits went to the working
    // state and not to the design.
    RestoreDispersion(model());
    plate().PlateOK = false;
    Unload(QDialog::Rejected);
  });
}

// Closing the window by its frame counts as Cancel, so the dispersion backup is restored here too.
void frmFaceEntry::CloseBox() { cmdFaceCancel_Click(); }

void frmFaceEntry::cmdOpenAcousticDB_Click() {
  // The browser is shown whatever the store of the page does.
  CopyAcTextToTemp();
  // The editor closes without OK: nothing is committed unless it is shown
  // again and closed with OK.
  plate().PlateOK = false;
  // This sets the visit apart from a Cancel, which closes with the same rejected result. The
  // dispersion backup is deliberately not restored: DispBackupTaken stays set, so the next
  // Form_Load keeps the first backup and does not save the edited data over it.
  openDatabase_ = true;
  Unload(QDialog::Rejected);
}

}  // namespace trev
