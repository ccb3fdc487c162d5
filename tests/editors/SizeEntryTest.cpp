// The element size and shape dialog from the Input menu: the shape options'
// labels, the areas and size texts of OK with its recalculation, and Cancel,
// the close box and an area beyond the range of a double leaving the design
// as it was.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "support/FontFit.h"
#include "editors/EditorFixture.h"
#include "editors/SizeEntry.h"
#include "fuzz/ReaderChecks.h"

namespace trev::test {
namespace {

// The tests drive the real element size dialog through its menu command and compare the design
// before and after it. Size installs a script, triggers the command, and the script plays the user
// on the open dialog: it sets an option, types into the boxes and ends with OK, Cancel or the
// close box. Expectations on widgets therefore sit inside the script, while those on the stored
// geometry, the results and the change flag come after Size returns.
class SizeEntryTest : public EditorTest {
 protected:
  void Size(const std::function<void(frmSizeEntry&)>& play) {
    OnModal = [&](QDialog& d) {
      if (auto* e = dynamic_cast<frmSizeEntry*>(&d)) play(*e);
    };
    w_->MenuItem("mnuInputSz")->trigger();
    // The handler refers to play, which lives only as long as this call, so it must not stay
    // installed.
    OnModal = nullptr;
  }
};

std::string S(const QLineEdit* b) { return b->text().toStdString(); }
std::string S(const QLabel* l) { return l->text().toStdString(); }

TEST_F(SizeEntryTest, ShapeOptionsSetTheLabelsAndTheSecondBox) {
  frmPzMain& w = Open(kSingle);
  ElementGeometry& g = w.model().design.Geometry;
  // The geometry is set before the command runs, because the dialog fills its option and boxes
  // from the design.
  g.PZShape = 1;
  g.PZDim1 = 12.5;
  g.PZDim2 = 3.25;
  Size([&](frmSizeEntry& e) {
    EXPECT_EQ(e.windowTitle().toStdString(), "Element Size and Shape");
    EXPECT_TRUE(e.optCircle->isChecked());
    EXPECT_EQ(e.SelectedShape, 1);
    EXPECT_EQ(S(e.lblPiezoDim1), "Diameter");
    EXPECT_EQ(S(e.lblPiezoDim2), "");
    EXPECT_TRUE(e.txtPiezoDim2->isHidden());
    EXPECT_TRUE(e.lblPiezoUnit2->isHidden());
    EXPECT_EQ(S(e.txtPiezoDim1), "12.5");
    EXPECT_EQ(S(e.txtPiezoDim2), "3.25");  // the disk's hidden box holds the stored value
    QTest::mouseClick(e.optAnnulus, Qt::LeftButton);
    EXPECT_EQ(e.SelectedShape, 2);
    EXPECT_EQ(S(e.lblPiezoDim1), "Outer Diameter");
    EXPECT_EQ(S(e.lblPiezoDim2), "Inner Diameter");
    EXPECT_FALSE(e.txtPiezoDim2->isHidden());
    e.optRect->setChecked(true);
    EXPECT_EQ(S(e.lblPiezoDim1), "Length");
    EXPECT_EQ(S(e.lblPiezoDim2), "Width");
    // Through the disk and back the inner diameter is gone.
    e.optCircle->setChecked(true);
    e.optAnnulus->setChecked(true);
    EXPECT_EQ(S(e.txtPiezoDim2), "");
    for (const auto& f : TextsThatDoNotFit(e)) ADD_FAILURE() << f;
    e.cmdSizeCancel->click();
  });
}

TEST_F(SizeEntryTest, OkStoresAreaAndTextAndRecalculates) {
  struct Case {
    // A pointer to member lets the table name an option before any dialog exists; each row applies
    // it to the dialog it opens.
    QRadioButton* frmSizeEntry::*option;
    const char* dim1;
    const char* dim2;
    double area;
    const char* text;
    double stored1, stored2;
  };
  const Case cases[] = {
      {&frmSizeEntry::optCircle, "10", "", 7.853981633974476e-5, "10 mm disk", 10, 0},
      {&frmSizeEntry::optAnnulus, "5", "10", 5.8904862254808566e-5, "5 x 10 mm annulus", 10, 5},
      {&frmSizeEntry::optRect, "10", "5", 5e-5, "10 x 5 mm rect. bar", 10, 5},
      {&frmSizeEntry::optCircle, "-10", "", 7.853981633974476e-5, "10 mm disk", 10, 0},
      {&frmSizeEntry::optCircle, "0", "", 1e-20, "0 mm disk", 0, 0},
      {&frmSizeEntry::optAnnulus, "7", "7", 1e-20, "7 x 7 mm annulus", 7, 7},
      {&frmSizeEntry::optRect, "12.7", "-0.5", 12.7 * 0.5 / 1e6, "12.7 x 0.5 mm rect. bar", 12.7, 0.5},
  };
  frmPzMain& w = Open(kSingle);
  // One window serves every row, so a row starts from the area its predecessor left.
  double area = w.model().design.Geometry.PZArea;
  for (const Case& c : cases) {
    const double zin = w.model().results.ZinElecRe[100];
    // Cleared for each row, so that the true expected below can only come from this row's OK.
    w.model().file.DesignChanged = false;
    Size([&](frmSizeEntry& e) {
      (e.*c.option)->setChecked(true);
      // The texts follow the option, since choosing a shape can empty the second box.
      e.txtPiezoDim1->setText(c.dim1);
      e.txtPiezoDim2->setText(c.dim2);
      e.cmdSizeOK->click();
    });
    const ElementGeometry& g = w.model().design.Geometry;
    // Exact comparison: 5 and 10 as an annulus give pi/4 * (100 - 25) / 1e6, with the larger
    // diameter stored first though the text keeps the typed order. Signs are dropped, and a zero
    // area becomes 1e-20.
    EXPECT_EQ(g.PZArea, c.area) << c.text;
    EXPECT_EQ(g.ElementSizeText, c.text);
    EXPECT_EQ(g.PZDim1, c.stored1) << c.text;
    EXPECT_EQ(g.PZDim2, c.stored2) << c.text;
    EXPECT_TRUE(w.model().file.DesignChanged) << c.text;
    // The zero disk and the 7 x 7 annulus both have area 1e-20, so between these two rows no
    // change in impedance can be demanded.
    if (c.area != area) {
      EXPECT_NE(w.model().results.ZinElecRe[100], zin) << c.text;
    }
    area = c.area;
  }
  EXPECT_TRUE(boxes_.boxes.empty());
}

TEST_F(SizeEntryTest, ShapeOutsideTheCodesKeepsAreaAndText) {
  frmPzMain& w = Open(kSingle);
  ElementGeometry& g = w.model().design.Geometry;
  g.PZShape = 7;
  // Copies are needed here, as g refers to the live design that OK writes to.
  const double area = g.PZArea;
  const std::string text = g.ElementSizeText;
  Size([&](frmSizeEntry& e) {
    EXPECT_FALSE(e.optCircle->isChecked() || e.optAnnulus->isChecked() || e.optRect->isChecked());
    e.txtPiezoDim1->setText("3");
    e.txtPiezoDim2->setText("-4");
    e.cmdSizeOK->click();
  });
  EXPECT_EQ(g.PZShape, 7);
  EXPECT_EQ(g.PZArea, area);
  EXPECT_EQ(g.ElementSizeText, text);
  // The dimensions are still stored without their sign, even though no shape matches to compute an
  // area.
  EXPECT_EQ(g.PZDim1, 3.0);
  EXPECT_EQ(g.PZDim2, 4.0);
  EXPECT_TRUE(w.model().file.DesignChanged);
}

TEST_F(SizeEntryTest, CancelCloseBoxAndOverflowLeaveTheDesign) {
  frmPzMain& w = Open(kSingle);
  const auto before = std::make_unique<Model>(w.model());
  for (int way = 0; way < 3; ++way) {
    Size([&](frmSizeEntry& e) {
      e.optRect->setChecked(true);
      // 1e200 is itself a valid double, but the rectangle's product of 1e400 lies beyond the limit
      // of about 1.8e308.
      e.txtPiezoDim1->setText(way == 2 ? "1e200" : "20");
      e.txtPiezoDim2->setText(way == 2 ? "1e200" : "20");
      if (way == 0) {
        e.cmdSizeCancel->click();
      } else if (way == 1) {
        e.show();
        e.close();
      } else {
        // Shown first, because isVisible would be false for a dialog never shown.
        e.show();
        e.cmdSizeOK->click();
        EXPECT_TRUE(e.isVisible());  // the dialog stays open after the error
        e.cmdSizeCancel->click();
      }
    });
    EXPECT_TRUE(fuzz::SameFileState(w.model(), *before)) << way;
  }
  // One box over all three ways means that only the overflow reported anything; the assertion also
  // guards the index below.
  ASSERT_EQ(boxes_.boxes.size(), 1u);
  EXPECT_EQ(boxes_.boxes[0].title, "ERROR in cmdSizeOK_Click of frmSizeEntry");
}

}  // namespace
}  // namespace trev::test
