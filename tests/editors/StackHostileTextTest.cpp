// Hostile texts typed into every text box of the stack editors, then OK: no
// error box of the editors but the size dialog's area overflow and OK's
// naming of a field that holds no number, and every committed value finite
// and within its field's limits. (The model's own boxes may come: a
// thickness of 1e305 m is within its field's limits, and the model reports
// the attenuation it cannot compute.)
#include <QLineEdit>
#include <QPushButton>
#include <cmath>

#include "editors/AcoustLoad.h"
#include "editors/EditorFixture.h"
#include "editors/FaceEntry.h"
#include "editors/SizeEntry.h"

namespace trev::test {
namespace {

const std::vector<std::string>& HostileTexts() {
  static const std::vector<std::string> texts = {
      "", "-", ".", "+-1", "1e", "1e309", "-1e309", "nan", "inf", "1,5",
      "\u0661\u0662\u0663", std::string(10000, '7'), "0." + std::string(9998, '0') + "1",
      std::string("\x01\x02\t\x7f", 4), "1e308", "-1e308", "1e-320"};
  return texts;
}

class StackHostileTextTest : public EditorTest {
 protected:
  // For every hostile text and every editable box of the dialog the command
  // shows: the text typed into that box, then OK; check runs after each, and
  // the design is put back for the next.
  template <class Dialog>
  void EveryBox(const char* item, void (*ok)(Dialog&), const std::function<void(const std::string&)>& check) {
    int boxes = -1;
    const auto saved = std::make_unique<Design>(w_->model().design);
    for (int b = 0; b != boxes; ++b) {
      for (const std::string& text : HostileTexts()) {
        OnModal = [&](QDialog& d) {
          auto* e = dynamic_cast<Dialog*>(&d);
          if (e == nullptr) return;
          std::vector<QLineEdit*> editable;
          for (QLineEdit* l : e->template findChildren<QLineEdit*>())
            if (!l->isReadOnly()) editable.push_back(l);
          boxes = static_cast<int>(editable.size());
          if (b < boxes) editable[b]->setText(QString::fromStdString(text));
          ok(*e);
        };
        w_->MenuItem(item)->trigger();
        const std::string what = "box " + std::to_string(b) + " text " + text.substr(0, 12);
        check(what);
        for (const auto& x : boxes_.boxes) {
          const bool model = x.title.ends_with(" of CALCS");
          const bool overflow = x.title == "ERROR in cmdSizeOK_Click of frmSizeEntry" &&
                                x.prompt.find("Error: 6.") != std::string::npos;
          // A text that is no number, or a box that follows it (a number
          // of millimetres without a finite count of wavelengths).
          const bool noNumber = x.prompt.rfind("The field \"", 0) == 0 &&
                                x.prompt.find("\" does not hold a number.") != std::string::npos;
          if (!model && !overflow && !noNumber) ADD_FAILURE() << what << ": " << x.title << ": " << x.prompt;
        }
        boxes_.Clear();
        w_->model().design = *saved;
      }
      ASSERT_GT(boxes, 0);
    }
    OnModal = nullptr;
  }
};

TEST_F(StackHostileTextTest, PlateEditor) {
  frmPzMain& w = Open(kSingle);
  {
    const bool back = false;  // the back side runs the same rules
    EveryBox<frmFaceEntry>(
        "mnuInputFP",
        [](frmFaceEntry& e) {
          e.CmdView[1]->click();  // store the Material page when it is left
          e.CmdView[0]->click();
          e.cmdFaceOK->click();
        },
        [&](const std::string& what) {
          const PlateSet& side = back ? w.model().design.Back : w.model().design.Face;
          for (int k = 1; k <= side.Num; ++k) {
            const AcMatlRec& r = side.Matl[k];
            EXPECT_TRUE(std::isfinite(side.Thick[k]) && side.Thick[k] >= 0) << what;
            EXPECT_TRUE(std::isfinite(side.Area[k]) && side.Area[k] >= 0) << what;
            EXPECT_TRUE(r.LongVel >= 1 && std::isfinite(r.LongVel)) << what;
            EXPECT_TRUE(r.ShearVel >= 0 && r.ShearVel <= r.LongVel / std::sqrt(2.0) * (1 + 1e-12)) << what;
            EXPECT_TRUE(r.Density >= 1 && r.Density <= 100000) << what;
            EXPECT_TRUE(r.Loss >= 0 && r.Loss <= 1000) << what;
            EXPECT_TRUE(r.LossFreq >= 0 && r.LossFreq <= 100000) << what;
            EXPECT_TRUE(r.LossExp >= 0 && r.LossExp <= 5) << what;
          }
        });
  }
}

TEST_F(StackHostileTextTest, SizeAndLoads) {
  frmPzMain& w = Open(kSingle);
  const Design& d = w.model().design;
  EveryBox<frmSizeEntry>(
      "mnuInputSz", [](frmSizeEntry& e) { e.cmdSizeOK->click(); },
      [&](const std::string& what) {
        const ElementGeometry& g = d.Geometry;
        EXPECT_TRUE(std::isfinite(g.PZDim1) && g.PZDim1 >= 0) << what;
        EXPECT_TRUE(std::isfinite(g.PZDim2) && g.PZDim2 >= 0) << what;
        EXPECT_TRUE(std::isfinite(g.PZArea) && g.PZArea > 0) << what;
      });
  EveryBox<frmAcoustLoad>(
      "mnuInputLoad", [](frmAcoustLoad& e) { e.cmdAcoustTermOK->click(); },
      [&](const std::string& what) {
        EXPECT_TRUE(std::isfinite(d.Loads.ZFront)) << what;
        EXPECT_TRUE(std::isfinite(d.Loads.ZBack)) << what;
        for (double x : d.Loads.ZLoadFrontRe) ASSERT_TRUE(std::isfinite(x)) << what;
      });
}

}  // namespace
}  // namespace trev::test
