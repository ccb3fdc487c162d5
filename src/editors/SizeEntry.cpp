#include "editors/SizeEntry.h"

#include <cmath>

#include "app/Shared.h"
#include "base/NumText.h"
#include "editors/EditorWidgets.h"
#include "model/Calcs.h"
#include "windows/MainWindow.h"

namespace trev {

namespace {
// The value of pi the element areas have always been computed with.
constexpr double kPi = 3.14159265358979;

// The area (m^2) and size text of a shape with its dimensions (mm, both
// non-negative); an annular ring's diameters are put in order first, outer
// in dim1. False for a shape outside 1..3 (nothing is set). Raises
// "Overflow" when the area is beyond the range of a double.
bool ElementArea(int16_t shape, double& dim1, double& dim2, double& area, std::string& text) {
  double a = 0.0;
  std::string t;
  switch (shape) {
    case 1:
      a = kPi * ((dim1 / 2000.0) * (dim1 / 2000.0));
      t = DefaultText(dim1) + " mm disk";
      break;
    case 2:
      if (dim1 < dim2) std::swap(dim1, dim2);  // the outer diameter is the larger
      a = kPi * ((dim1 / 2000.0) * (dim1 / 2000.0) - (dim2 / 2000.0) * (dim2 / 2000.0));
      t = DefaultText(dim2) + " x" + StrText(dim1) + " mm annulus";
      break;
    case 3:
      a = dim1 * dim2 / 1e6;
      t = DefaultText(dim1) + " x" + StrText(dim2) + " mm rect. bar";
      break;
    default:
      return false;
  }
  if (!std::isfinite(a)) Raise(ErrOverflow);
  area = a;
  text = std::move(t);
  return true;
}

}  // namespace

frmSizeEntry::frmSizeEntry(frmPzMain& host, QWidget* owner)
    : EditorDialog(host, "frmSizeEntry", QStringLiteral("Element Size and Shape"), 4500, 2475,
                   owner != nullptr ? owner : &host) {
  fraShape = MakeFrame(this, "Element Shape:", 120, 120, 1950, 1380);
  optCircle = MakeOption(fraShape, "Circular Disk", 150, 300, 1680, 300);
  optAnnulus = MakeOption(fraShape, "Annular Ring", 150, 660, 1680, 300);
  optRect = MakeOption(fraShape, "Rectangle", 150, 1020, 1680, 300);
  lblPiezoDim1 = MakeLabel(this, "", 2250, 180, 1800, 270);
  txtPiezoDim1 = MakeBox(this, 2250, 450, 1200, 300);
  lblPiezoUnit1 = MakeLabel(this, "mm", 3510, 465, 600, 270);
  lblPiezoDim2 = MakeLabel(this, "", 2250, 870, 1800, 270);
  txtPiezoDim2 = MakeBox(this, 2250, 1140, 1200, 300);
  lblPiezoUnit2 = MakeLabel(this, "mm", 3510, 1155, 600, 270);
  cmdSizeOK = MakeButton(this, "OK", 900, 1830, 1200, 390);
  cmdSizeCancel = MakeButton(this, "Cancel", 2400, 1830, 1200, 390);
  cmdSizeOK->setDefault(true);
  OnSelect(optCircle, [this] { optCircle_Click(); });
  OnSelect(optAnnulus, [this] { optAnnulus_Click(); });
  OnSelect(optRect, [this] { optRect_Click(); });
  OnClick(cmdSizeOK, [this] { cmdSizeOK_Click(); });
  OnClick(cmdSizeCancel, [this] { cmdSizeCancel_Click(); });
  FixedBorder();
  Form_Load();
}

void frmSizeEntry::Form_Load() {
  Handler("Form_Load", [&] {
    CentreOnScreen();
    const ElementGeometry& g = model().design.Geometry;
    switch (g.PZShape) {
      case 1: optCircle->setChecked(true); break;
      case 2: optAnnulus->setChecked(true); break;
      case 3: optRect->setChecked(true); break;
      default: break;
    }
    SelectedShape = g.PZShape;
    Show(txtPiezoDim1, DefaultText(g.PZDim1), g.PZDim1);
    Show(txtPiezoDim2, DefaultText(g.PZDim2), g.PZDim2);
  });
}

void frmSizeEntry::ShowSecondDimension(bool shown) {
  txtPiezoDim2->setVisible(shown);
  lblPiezoUnit2->setVisible(shown);
}

void frmSizeEntry::optCircle_Click() {
  Handler("optCircle_Click", [&] {
    SelectedShape = 1;
    lblPiezoDim1->setText(QStringLiteral("Diameter"));
    lblPiezoDim2->clear();
    ShowSecondDimension(false);
    SetText(txtPiezoDim2, std::string());
  });
}

void frmSizeEntry::optAnnulus_Click() {
  Handler("optAnnulus_Click", [&] {
    SelectedShape = 2;
    lblPiezoDim1->setText(QStringLiteral("Outer Diameter"));
    lblPiezoDim2->setText(QStringLiteral("Inner Diameter"));
    ShowSecondDimension(true);
  });
}

void frmSizeEntry::optRect_Click() {
  Handler("optRect_Click", [&] {
    SelectedShape = 3;
    lblPiezoDim1->setText(QStringLiteral("Length"));
    lblPiezoDim2->setText(QStringLiteral("Width"));
    ShowSecondDimension(true);
  });
}

void frmSizeEntry::cmdSizeOK_Click() {
  Handler("cmdSizeOK_Click", [&] {
    // The second box of a disk is hidden and holds no dimension of it.
    std::vector<NumberField> fields{{txtPiezoDim1, lblPiezoDim1->text().toStdString()}};
    if (txtPiezoDim2->isVisibleTo(this)) fields.push_back({txtPiezoDim2, lblPiezoDim2->text().toStdString()});
    if (!ReadyToCommit(fields)) return;
    ElementGeometry& g = model().design.Geometry;
    double dim1 = std::fabs(ValueOf(txtPiezoDim1));
    double dim2 = std::fabs(ValueOf(txtPiezoDim2));
    double area = g.PZArea;
    std::string text = g.ElementSizeText;
    // The area is computed before anything is stored: an area beyond the
    // range of a double is reported and leaves the design as it was.
    ElementArea(SelectedShape, dim1, dim2, area, text);
    g.PZShape = SelectedShape;
    g.PZDim1 = dim1;
    g.PZDim2 = dim2;
    g.PZArea = area == 0.0 ? 1e-20 : area;
    g.ElementSizeText = text;
    PiezoConstants(model());
    Host().RecalcDesign();
    Unload(QDialog::Accepted);
  });
}

void frmSizeEntry::cmdSizeCancel_Click() {
  Handler("cmdSizeCancel_Click", [&] { Unload(QDialog::Rejected); });
}

}  // namespace trev
