// Inputs that take the results beyond the range of a double, typed into the
// dialogs: the sweep shows the overflow once and keeps no result that is not
// finite; every plot type then shows no further box, and neither the result
// panels, the statistics, the graph data nor the saved design show anything
// that is not a number.
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <cmath>
#include <fstream>
#include <sstream>

#include "editors/EditorFixture.h"
#include "editors/ElNetEntry.h"
#include "editors/ElecTermEntry.h"
#include "editors/EnterElement.h"
#include "model/SweepBlock.h"
#include "plotting/PlotSelect.h"
#include "reports/TextExports.h"
#include "support/DialogDriving.h"
#include "windows/ResultPanels.h"

namespace trev::test {
namespace {

struct Hostile {
  const char* what;
  const char* tx;  // the terminations typed, or null for an element
  const char* rx;
  int code;  // the matching-network element typed, with its fields
  std::vector<QString> fields;
};
void PrintTo(const Hostile& h, std::ostream* os) { *os << h.what; }

class HostileInputTest : public EditorTest {
 protected:
  // The terminations typed (a null receiver left as it is).
  void Terminations(const char* tx, const char* rx) {
    Drive<frmElecTermEntry>("mnuInputElTerm", [&](frmElecTermEntry& d) {
      Type(d.txtXmtrZ, tx);
      if (rx) Type(d.txtRcvrZ, rx);
      QTest::mouseClick(d.cmdElecOK, Qt::LeftButton);
    });
  }
  // A network of the one element.
  void Element(int code, const std::vector<QString>& fields) {
    OnModal = [code, fields](QDialog& d) {
      if (auto* e = dynamic_cast<frmEnterElement*>(&d)) {
        e->optElSelect[static_cast<size_t>(code)]->click();
        for (size_t i = 0; i < fields.size(); ++i) Type(e->txtElValue[i], fields[i]);
        e->cmdElSelectOK->click();
      } else if (auto* l = dynamic_cast<frmElNetEntry*>(&d)) {
        l->cmdDeleteAll->click();
        l->lstElNet->setCurrentRow(0);
        l->cmdInsert->click();
        l->cmdElnetOK->click();
      }
    };
    w_->MenuItem("mnuInputElNet")->trigger();
  }
  // The measured cells of the result grids (beside the level texts).
  std::vector<std::string> Measured() {
    ResultPanels& p = w_->Panels();
    std::vector<std::string> cells;
    auto take = [&](QTableWidget* grid, int firstRow) {
      for (int r = firstRow; r < grid->rowCount(); ++r)
        for (int c = 1; c < grid->columnCount(); ++c)
          if (grid->item(r, c)) cells.push_back(grid->item(r, c)->text().toStdString());
    };
    take(p.FlexgrdCFBW, 3);
    take(p.FlexgrdPulseWidth, 2);
    return cells;
  }
};

class NonFiniteResultsTest : public HostileInputTest, public ::testing::WithParamInterface<Hostile> {};

INSTANTIATE_TEST_SUITE_P(
    Inputs, NonFiniteResultsTest,
    ::testing::Values(Hostile{"terminations of 1e300 ohm", "1e300", "1e300", 0, {}},
                      Hostile{"series inductor of 1e300 uH", nullptr, nullptr, 3, {"1e300"}},
                      Hostile{"series resistor of 1e200 ohm", nullptr, nullptr, 1, {"1e200"}},
                      Hostile{"transformer of 1e-300:1", nullptr, nullptr, 8, {"1e-300", "1"}},
                      Hostile{"receiver of 1e160 ohm", "50", "1e160", 0, {}}));

TEST_P(NonFiniteResultsTest, OneOverflowBoxAndNothingThatIsNotANumberAfterIt) {
  const Hostile& h = GetParam();
  frmPzMain& w = Open(kTwoLayers);
  boxes_.Clear();
  if (h.tx) Terminations(h.tx, h.rx);
  else Element(h.code, h.fields);
  ASSERT_EQ(boxes_.Titles(), std::vector<std::string>{"ERROR in MainCalc of CALCS"});
  EXPECT_EQ(boxes_.boxes[0].prompt, "Error: 6. Overflow");
  boxes_.Clear();
  for (const FreqArray* a : BlockResultArrays(w.model().results))
    for (int i = 0; i <= kMaxFreqIndex; ++i) ASSERT_TRUE(std::isfinite((*a)[i])) << i;

  for (const PlotTypeInfo& t : kPlotTypes) {
    SCOPED_TRACE(t.code);
    if (!w.ViewItem(t.code)->isEnabled()) continue;
    w.mnuViewItem_Click(t.code);
    EXPECT_TRUE(boxes_.boxes.empty()) << boxes_.boxes.front().title << ": " << boxes_.boxes.front().prompt;
    boxes_.Clear();
    const AxisState& ax = w.plot().axis;
    for (const std::string* s : {&ax.LeftMaxStr, &ax.LeftMinStr, &ax.RightMaxStr, &ax.RightMinStr})
      EXPECT_EQ(s->find("#"), std::string::npos) << *s;
    EXPECT_NE(ax.LeftMax, ax.LeftMin);
    for (const std::string& cell : Measured())
      EXPECT_TRUE(cell.empty() || (std::isdigit(static_cast<unsigned char>(cell[0])) &&
                                   cell.find('#') == std::string::npos))
          << "a width that is negative or no number: " << cell;
    const std::string shown =
        w.Panels().StatisticsText() + w.Panels().lblPkAmpl->text().toStdString();
    EXPECT_EQ(shown.find("#"), std::string::npos) << shown;
    std::string data;
    GraphDataToClipboard(data, w.context());
    EXPECT_EQ(data.find("#"), std::string::npos);
  }

  dlg_->AnswerPath(Data("hostile.dat"));
  ASSERT_TRUE(w.FileSave());
  std::ifstream in(Data("hostile.dat"), std::ios::binary);
  std::stringstream saved;
  saved << in.rdbuf();
  EXPECT_EQ(saved.str().find("1.#"), std::string::npos);
  EXPECT_TRUE(boxes_.boxes.empty());
}

// A transmitter of 1e300 ohm overflows at the first sample, so every result
// holds 0: the excitation responses of that design are zero everywhere and,
// in every display form, measure no centre frequency, bandwidth or pulse
// width (a level that no sample rises above), as the other plots do.
TEST_F(HostileInputTest, ExcitationResponsesOfZeroResultsMeasureNothing) {
  frmPzMain& w = Open(kTwoLayers);
  Terminations("1e300", nullptr);
  ASSERT_EQ(boxes_.Titles(), std::vector<std::string>{"ERROR in MainCalc of CALCS"});
  boxes_.Clear();
  for (const FreqArray* a : BlockResultArrays(w.model().results))
    for (int i = 0; i <= w.model().design.Freq.NFreq; ++i) ASSERT_EQ((*a)[i], 0.0) << i;

  for (int code : {TxExcite, RxExcite, TwoWayExcite}) {
    ASSERT_TRUE(w.ViewItem(code)->isEnabled()) << code;
    w.mnuViewItem_Click(code);
    for (int form = 0; form < w.PlotType->count(); ++form) {
      w.PlotType->setCurrentIndex(form);
      for (const std::string& cell : Measured()) EXPECT_EQ(cell, "") << code << ", form " << form;
    }
  }
  EXPECT_TRUE(boxes_.boxes.empty());
}

}  // namespace
}  // namespace trev::test
