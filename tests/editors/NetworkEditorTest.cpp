// The matching-network list and the element entry, driven through their
// widgets: the stored values of every element type (magnitudes, unit
// factors, zero replacements, the transformer's signs, the layer count's
// rounding), the list texts, change mode, insert and delete at the table's
// limits, and what OK, Cancel and the close box do to the committed design.
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <cmath>
#include <complex>

#include "editors/ElNetEntry.h"
#include "editors/EditorFixture.h"
#include "editors/EnterElement.h"
#include "support/FontFit.h"
#include "support/DialogDriving.h"

namespace trev::test {
namespace {

using Row = ElNetRow;

// Drives the matching-network list and the element dialog it opens, then compares three things:
// the working table being edited, the committed table in the design, and the list texts. A single
// modal callback serves both dialogs; Insert or Change Value in the list script runs the element
// script nested, so the line after the click already sees its outcome. List position p stands for
// table row p + 1, and column 0 of a row holds its element code. Edits land in the working table
// at once and reach the committed one through OK.
class NetworkEditorTest : public EditorTest {
 protected:
  // Opens the network dialog; list runs on it, element on each element
  // dialog it shows.
  void Network(std::function<void(frmElNetEntry&)> list,
               std::function<void(frmEnterElement&)> element = {}) {
    // Both scripts are captured by value, because the handler stays in OnModal after this function
    // has returned. It must be set before the menu item is triggered below.
    OnModal = [list, element](QDialog& d) {
      if (auto* e = dynamic_cast<frmEnterElement*>(&d)) {
        // Calling an empty std::function throws, and tests that stay in the list pass no element
        // script.
        if (element) element(*e);
      } else if (auto* l = dynamic_cast<frmElNetEntry*>(&d)) {
        list(*l);
      }
    };
    // The trigger runs the dialog to its end, so callers can read the tables and results as soon
    // as Network returns.
    w_->MenuItem("mnuInputElNet")->trigger();
  }

  // The element dialog's script: choose the code, type the texts, OK.
  static std::function<void(frmEnterElement&)> Enter(int code, std::vector<QString> texts) {
    // Code and texts are copied into the script, since it runs long after the arguments of Enter
    // are gone.
    return [code, texts](frmEnterElement& e) {
      // The option comes before the typing: choosing a code refills the entry fields, so texts
      // typed earlier would be lost.
      e.optElSelect[static_cast<size_t>(code)]->click();
      // Types as many texts as given, even into rows the code hides, so the list may be longer
      // than the code's fields but not longer than txtElValue.
      for (size_t i = 0; i < texts.size(); ++i) Type(e.txtElValue[i], texts[i]);
      e.cmdElSelectOK->click();
    };
  }

  // Includes the trailing " " item that stands for the place after the last element, so expected
  // lists have to end with it while the table has room.
  static std::vector<std::string> Items(const frmElNetEntry& l) {
    std::vector<std::string> items;
    for (int i = 0; i < l.lstElNet->count(); ++i)
      items.push_back(l.lstElNet->item(i)->text().toStdString());
    return items;
  }

  // A reference into the live model: tests write the starting network through it before opening
  // the dialog, which loads its list from here.
  ElNetTable& Committed() { return w_->model().design.Net; }
  // Still holds the edits after Cancel, which lets tests inspect what was stored without
  // committing it.
  ElNetTable& Working() { return w_->model().edit.net.TempElNet; }
};

// Inserting each code into an empty network: the values stored and the list
// text of the row.
TEST_F(NetworkEditorTest, EveryCodeStoresItsFieldsByItsRule) {
  struct Case {
    int code;
    std::vector<QString> typed;
    Row row;  // c0..c5 expected
    const char* text;
  };
  const Case cases[] = {
      {1, {"-50"}, {1, 50, 0, 0, 0, 0}, "1. Series R 50 Ohms"},
      {2, {"0"}, {2, 1e-6, 0, 0, 0, 0}, "1. Shunt R 1E-06 Ohms"},
      {3, {"0"}, {3, 1e-12, 0, 0, 0, 0}, "1. Series L 1E-06 uH"},
      {4, {"-4.7"}, {4, 4.7 * 1e-6, 0, 0, 0, 0}, "1. Shunt L 4.7 uH"},
      {5, {"0"}, {5, 1e-14, 0, 0, 0, 0}, "1. Series C 0.01 pF"},
      {6, {"100"}, {6, 100 * 1e-12, 0, 0, 0, 0}, "1. Shunt C 100 pF"},
      {7, {"0", "0", "0", "0"}, {7, 0.01, 0, 0, 1, 0},
       "1. Coaxial cable 0.01 Ohms 0 m 0. dB/km at 1 MHz"},
      {7, {"-50", "1.5", "-60.125", "100"}, {7, 50, 1.5, 60.125, 100, 0},
       "1. Coaxial cable 50 Ohms 1.5 m 60.13 dB/km at 100 MHz"},
      {8, {"3", "-2"}, {8, 3, -2, 0, 0, 0}, "1. Xfmr 3:-2 turns"},
      {8, {"-3", "0"}, {8, -3, 0.001, 0, 0, 0}, "1. Xfmr -3:0.001 turns"},
      {9, {"0", "0", "0", "0"}, {9, 1e-12, 1, 1e-12, 1e-14, 0},
       "1. Xfmr Lse 1E-06 uH R 1 Ohms Lsh 1E-06 uH C 0.01 pF"},
      {9, {"2", "-1000", "10", "33"}, {9, 2 * 1e-6, 1000, 10 * 1e-6, 33 * 1e-12, 0},
       "1. Xfmr Lse 2 uH R 1000 Ohms Lsh 10 uH C 33 pF"},
      {10, {"0", "0", "0"}, {10, 1e-6, 1e-12, 1e-14, 0, 0},
       "1. Series A R 1E-06 Ohms L 1E-06 uH Ca 0.01 pF"},
      {11, {"5", "1", "-20"}, {11, 5, 1e-6, 20 * 1e-12, 0, 0},
       "1. Series B R 5 Ohms L 1 uH Ca 20 pF"},
      {12, {"5", "1", "20"}, {12, 5, 1e-6, 20 * 1e-12, 0, 0},
       "1. Series C R 5 Ohms L 1 uH Ca 20 pF"},
      {13, {"0", "0", "0", "0"}, {13, 1e-6, 1e-12, 1e-14, 1e-14, 0},
       "1. Series E R 1E-06 Ohms L 1E-06 uH Ca 0.01 pF Cb 0.01 pF"},
      {14, {"5", "1", "20"}, {14, 5, 1e-6, 20 * 1e-12, 0, 0},
       "1. Shunt B R 5 Ohms L 1 uH Ca 20 pF"},
      {15, {"5", "1", "20"}, {15, 5, 1e-6, 20 * 1e-12, 0, 0},
       "1. Shunt C R 5 Ohms L 1 uH Ca 20 pF"},
      {16, {"5", "1", "20"}, {16, 5, 1e-6, 20 * 1e-12, 0, 0},
       "1. Shunt D R 5 Ohms L 1 uH Ca 20 pF"},
      {17, {"2.7"}, {17, 1, 2, 0, 0, 0}, "1. Piezo layers 2"},
      {17, {"0.4"}, {17, 1, 1, 0, 0, 0}, "1. Piezo layers 1"},
      {17, {"-3.9"}, {17, 1, 3, 0, 0, 0}, "1. Piezo layers 3"},
  };
  Open(kSingle);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::vector<std::string> items;
    Network(
        [&](frmElNetEntry& l) {
          // Empties the working table, so the columns a code does not use are known to be 0 and
          // the new row is number 1.
          l.cmdDeleteAll->click();
          // Delete All leaves nothing selected and Insert disabled; selecting the "No matching
          // network" item enables it again.
          l.lstElNet->setCurrentRow(0);
          l.cmdInsert->click();
          // Read before Cancel, while the dialog and its list are still there.
          items = Items(l);
          l.cmdElnetCancel->click();
        },
        Enter(c.code, c.typed));
    // Cancel discards nothing from the working table, so the inserted row can be checked here
    // while the design stays as it was for the next case.
    const Row& got = Working().ElNet[1];
    for (size_t j = 0; j < got.size(); ++j) EXPECT_DOUBLE_EQ(got[j], c.row[j]) << "column " << j;
    EXPECT_EQ(items, (std::vector<std::string>{c.text, " "}));
  }
  EXPECT_TRUE(boxes_.boxes.empty());
}

TEST_F(NetworkEditorTest, CaptionsUnitsAndShownRowsFollowTheCode) {
  Open(kSingle);
  struct Case {
    int code;
    std::vector<std::pair<const char*, const char*>> rows;
  };
  // The order makes the row count fall and rise again (four rows for code 9, three for 14, four
  // for 13, one for 17), so a row left shown or hidden from the previous code is caught.
  const Case cases[] = {
      {0, {}},
      {3, {{"Series inductor", "uH"}}},
      {6, {{"Shunt capacitor", "pF"}}},
      {7, {{"Cable impedance", "Ohms"}, {"Length", "Meters"}, {"Attenuation", "dB/kilometer"},
           {" Loss frequency", "MHz"}}},
      {8, {{"Primary winding", "Turns"}, {"Secondary winding", "Turns"}}},
      {9, {{"Series inductor L (1 of 2)", "uH"}, {"Shunt resistor R", "Ohms"},
           {"Shunt inductor L", "uH"}, {"Shunt capacitor C", "pF"}}},
      {14, {{"Resistor R", "Ohms"}, {"Inductor L", "uH"}, {"Capacitor Ca", "pF"}}},
      {13, {{"Resistor R", "Ohms"}, {"Inductor L", "uH"}, {"Capacitor Ca", "pF"},
            {"Capacitor Cb", "pF"}}},
      {17, {{"Piezoelectric material", "Layers"}}},
  };
  Network(
      [&](frmElNetEntry& l) {
        l.lstElNet->setCurrentRow(0);
        l.cmdInsert->click();
      },
      [&](frmEnterElement& e) {
        // Insert mode: the Blank option, never shown, and no entry rows.
        EXPECT_FALSE(e.optElSelect[0]->isVisibleTo(&e));
        EXPECT_TRUE(e.optElSelect[0]->isChecked());
        EXPECT_TRUE(e.fraEnterValues->isVisibleTo(&e));
        for (const Case& c : cases) {
          e.optElSelect[static_cast<size_t>(c.code)]->click();
          EXPECT_EQ(e.ElType, c.code);
          for (size_t i = 0; i < kMaxElFields; ++i) {
            const bool shown = i < c.rows.size();
            // isVisibleTo asks whether the row would show if the dialog did, so the answer does
            // not depend on the window being on screen.
            EXPECT_EQ(e.txtElValue[i]->isVisibleTo(&e), shown) << c.code << " row " << i;
            EXPECT_EQ(e.txtElValue[i]->text(), "0");
            // A hidden row has no entry in c.rows, so reading its captions would run past the end.
            if (!shown) continue;
            EXPECT_EQ(e.lblElValue[i]->text().toStdString(), c.rows[i].first);
            EXPECT_EQ(e.lblElUnit[i]->text().toStdString(), c.rows[i].second);
          }
        }
        EXPECT_EQ(e.optElSelect[17]->text(), "Multiple Identical Piezoelectric Layers");
        EXPECT_EQ(e.lblCircuits->text(), "HP 4194A Circuits:");
        e.cmdElSelectCancel->click();
      });
}

TEST_F(NetworkEditorTest, ChangeModeShowsStoredValuesAndKeepsUnusedColumns) {
  Open(kSingle);
  // With the working table cleared, the texts checked below can come only from the committed rows
  // loaded on opening.
  Working().ElNet = {};
  // Code 13 uses c1 to c4; the 99 in column 5 is a marker no field writes, so it shows whether
  // that column survives the change.
  Committed().ElNet[1] = {13, 12.5, 3.3e-6, 47e-12, 2.2e-9, 99};
  Committed().ElNet[2] = {2, 50, 0, 0, 0, 0};
  std::vector<std::string> items;
  Network(
      [&](frmElNetEntry& l) {
        EXPECT_EQ(Items(l), (std::vector<std::string>{
                                "1. Series E R 12.5 Ohms L 3.3 uH Ca 47 pF Cb 2200 pF",
                                "2. Shunt R 50 Ohms", " "}));
        l.lstElNet->setCurrentRow(0);
        l.cmdChangeValue->click();
        items = Items(l);
        EXPECT_FALSE(l.cmdChangeValue->isEnabled());
      },
      [&](frmEnterElement& e) {
        EXPECT_TRUE(e.optElSelect[13]->isChecked());
        const char* shown[] = {"12.5", "3.3", "47", "2200"};
        for (size_t i = 0; i < 4; ++i) EXPECT_EQ(e.txtElValue[i]->text().toStdString(), shown[i]);
        // A code other than the stored one starts from zeros instead of reinterpreting the old
        // values under new captions.
        e.optElSelect[10]->click();
        for (size_t i = 0; i < 3; ++i) EXPECT_EQ(e.txtElValue[i]->text(), "0");
        EXPECT_FALSE(e.txtElValue[3]->isVisibleTo(&e));
        // Back to the stored code: its values again.
        e.optElSelect[13]->click();
        EXPECT_EQ(e.txtElValue[3]->text(), "2200");
        // Switching away again resets the fields, so with 7 typed for R the other two are zeros
        // and get their replacements, 1e-12 and 1e-14.
        e.optElSelect[10]->click();
        Type(e.txtElValue[0], "7");
        e.cmdElSelectOK->click();
      });
  // c4 and column 5 keep what they held; nothing moved.
  const Row want = {10, 7, 1e-12, 1e-14, 2.2e-9, 99};
  // Code 10 has three fields, so c1 to c3 are rewritten while c4 still holds the 2.2e-9 that was
  // code 13's Cb.
  EXPECT_EQ(Working().ElNet[1], want);
  EXPECT_EQ(Working().ElNet[2], Committed().ElNet[2]);
  EXPECT_EQ(items[0], "1. Series A R 7 Ohms L 1E-06 uH Ca 0.01 pF");
}

TEST_F(NetworkEditorTest, ARowOfAnUnknownCodeShowsNoTypeUntilOneIsChosen) {
  Open(kSingle);
  Committed().ElNet = {};
  Committed().ElNet[1] = {23, 1, 2, 3, 4, 5};
  Committed().ElNet[2] = {10.5, 5, 1e-6, 2e-11, 0, 0};
  Network(
      [&](frmElNetEntry& l) {
        // Code 23 gives a bare row number. Code 10.5 lies between two codes: it matches no type
        // name, yet its R, L and Ca values are still listed.
        EXPECT_EQ(Items(l), (std::vector<std::string>{"1. ", "2. R 5 Ohms L 1 uH Ca 20 pF", " "}));
        l.lstElNet->setCurrentRow(0);
        l.cmdChangeValue->click();
        l.lstElNet->setCurrentRow(0);
        l.cmdChangeValue->click();
      },
      [&, n = 0](frmEnterElement& e) mutable {
        EXPECT_TRUE(e.optElSelect[0]->isChecked());
        EXPECT_FALSE(e.txtElValue[0]->isVisibleTo(&e));
        // n counts the element dialogs shown: the first is confirmed with no type, the second
        // picks one.
        if (n++ == 0) {
          e.cmdElSelectOK->click();  // no type: nothing changes
          EXPECT_EQ(Working().ElNet[1], (Row{23, 1, 2, 3, 4, 5}));
        } else {
          Enter(1, {"75"})(e);
        }
      });
  // Code 1 writes c0 and c1; the 2, 3, 4 and 5 of the unknown row remain.
  EXPECT_EQ(Working().ElNet[1], (Row{1, 75, 2, 3, 4, 5}));
  EXPECT_TRUE(boxes_.boxes.empty());
}

// A network of n shunt resistors of 1..n ohms.
void FillNetwork(ElNetTable& t, int n) {
  // Clears column 5 and the rows beyond n too, so nothing carries over from a previous case.
  t.ElNet = {};
  // The resistance equals the original row number, which makes any shift visible: a 6 found in row
  // 5 has moved up by one.
  for (int i = 1; i <= n; ++i) t.ElNet[static_cast<size_t>(i)] = {2, double(i), 0, 0, 0, 0};
}

TEST_F(NetworkEditorTest, InsertAtTheLimitsOfTheTable) {
  Open(kSingle);
  struct Case {
    int elements;
    int position;            // list position selected
    int count;               // list items after the insert
    std::vector<double> ohms;  // c1 of rows 1..20 afterwards (0: empty row)
  };
  // Builds the expected c1 column: the values 1 to n, the new one put in at pos, then padded with
  // zeros to 20 rows. For {5, 50} and n = 19 that is 1 to 5, 50, then 6 to 19.
  auto rows = [](std::initializer_list<std::pair<int, double>> at, int n) {
    std::vector<double> r;
    for (int i = 1; i <= n; ++i) r.push_back(i);
    for (auto [pos, v] : at) r.insert(r.begin() + pos, v);
    r.resize(20, 0.0);
    return r;
  };
  // The item count is the elements plus one blank, up to 20: inserting into 3 gives 4 + 1 = 5,
  // while inserting into 19 fills the table and leaves no blank.
  const Case cases[] = {
      {0, 0, 2, rows({{0, 50}}, 0)},          // "No matching network": row 1
      {3, 3, 5, rows({{3, 50}}, 3)},          // the blank item: appended
      {3, 0, 5, rows({{0, 50}}, 3)},          // before the first
      {19, 19, 20, rows({{19, 50}}, 19)},     // the 20th place: no blank item left
      {20, 5, 20, rows({{5, 50}}, 19)},       // a full network: the 20th goes
      {20, 19, 20, rows({{19, 50}}, 19)},     // at the 20th: it is replaced
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.elements << " elements, position " << c.position);
    FillNetwork(Committed(), c.elements);
    // Marks row 1 in a column that entry does not write, to show that whole rows are shifted and
    // not just the code and values.
    Committed().ElNet[1][5] = c.elements > 0 ? 5.5 : 0.0;  // column 5 moves with its row
    Network(
        [&](frmElNetEntry& l) {
          l.lstElNet->setCurrentRow(c.position);
          EXPECT_TRUE(l.cmdInsert->isEnabled());
          l.cmdInsert->click();
          EXPECT_EQ(l.lstElNet->count(), c.count);
          // An insert drops the selection, so the buttons go dark and a second click cannot insert
          // again by accident.
          EXPECT_EQ(l.ListIndex(), -1);
          EXPECT_FALSE(l.cmdInsert->isEnabled());
          EXPECT_FALSE(l.cmdChangeValue->isEnabled());
          EXPECT_FALSE(l.cmdDelete->isEnabled());
          // OK copies the working table to the design, which is why the checks after the dialog
          // read Committed().
          l.cmdElnetOK->click();
        },
        Enter(2, {"50"}));
    for (size_t i = 1; i <= 20; ++i) {
      EXPECT_EQ(Committed().ElNet[i][1], c.ohms[i - 1]) << "row " << i;
      // An expected resistance of 0 stands for an empty row, whose code must be 0 as well; the
      // rows in use are all shunt resistors, code 2.
      EXPECT_EQ(Committed().ElNet[i][0], c.ohms[i - 1] == 0 ? 0.0 : 2.0) << "row " << i;
    }
    // Inserting at position 0 pushes the marked row to 2; at any later position it stays in row 1.
    // An empty network has no marker.
    const bool moved = c.elements > 0 && c.position == 0;
    EXPECT_EQ(Committed().ElNet[1][5], c.elements > 0 && !moved ? 5.5 : 0.0);
    EXPECT_EQ(Committed().ElNet[2][5], moved ? 5.5 : 0.0);
  }
}

TEST_F(NetworkEditorTest, SelectionEnablesTheEditingButtons) {
  Open(kSingle);
  struct Case {
    int elements;
    int position;
    bool change;  // Change Value and Delete Element
  };
  // The last list item allows Insert alone, whether it is the blank (position 3 with 3 elements)
  // or the 20th element of a full network (position 19).
  for (const Case c : {Case{0, 0, false}, Case{3, 0, true}, Case{3, 2, true}, Case{3, 3, false},
                       Case{20, 18, true}, Case{20, 19, false}}) {
    FillNetwork(Committed(), c.elements);
    Network([&](frmElNetEntry& l) {
      EXPECT_FALSE(l.cmdInsert->isEnabled());
      EXPECT_FALSE(l.cmdChangeValue->isEnabled());
      EXPECT_FALSE(l.cmdDelete->isEnabled());
      EXPECT_TRUE(l.cmdDeleteAll->isEnabled());
      EXPECT_EQ(l.lstElNet->count(), c.elements == 20 ? 20 : c.elements + 1);
      QListWidget* list = l.lstElNet;
      // A real click at the item's centre takes the path a user's does; the rectangle is in
      // viewport coordinates, so the event goes to the viewport and not to the list widget.
      QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                        list->visualItemRect(list->item(c.position)).center());
      EXPECT_EQ(l.ListIndex(), c.position);
      EXPECT_TRUE(l.cmdInsert->isEnabled()) << c.elements << "/" << c.position;
      EXPECT_EQ(l.cmdChangeValue->isEnabled(), c.change) << c.elements << "/" << c.position;
      EXPECT_EQ(l.cmdDelete->isEnabled(), c.change) << c.elements << "/" << c.position;
    });
  }
  FillNetwork(Committed(), 0);
  Network([&](frmElNetEntry& l) {
    EXPECT_EQ(Items(l), std::vector<std::string>{"No matching network"});
  });
}

TEST_F(NetworkEditorTest, DeleteRenumbersAndDeleteAllEmpties) {
  Open(kSingle);
  FillNetwork(Committed(), 3);
  Network([&](frmElNetEntry& l) {
    // Removes the 1 ohm row; the 2 and 3 ohm rows move up and are numbered 1 and 2.
    l.lstElNet->setCurrentRow(0);
    l.cmdDelete->click();
    EXPECT_EQ(Items(l), (std::vector<std::string>{"1. Shunt R 2 Ohms", "2. Shunt R 3 Ohms", " "}));
    EXPECT_FALSE(l.cmdDelete->isEnabled());
    // Without a selection: a beep and nothing else.
    int beeps = 0;
    l.Beep = [&] { ++beeps; };
    // The handler is called directly because click() on a disabled button does nothing.
    l.cmdDelete_Click();
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(l.lstElNet->count(), 3);
    l.cmdDeleteAll->click();
    EXPECT_EQ(Items(l), std::vector<std::string>{"No matching network"});
    EXPECT_FALSE(l.cmdInsert->isEnabled());
    for (size_t i = 1; i <= 20; ++i) EXPECT_EQ(Working().ElNet[i], Row{}) << i;
  });
  FillNetwork(Committed(), 20);
  // The marker in the last row shows that a deletion moves the far end of the table too: deleting
  // row 5 brings it to row 19 and leaves row 20 empty.
  Committed().ElNet[20][5] = 5.5;
  Network([&](frmElNetEntry& l) {
    l.lstElNet->setCurrentRow(4);
    l.cmdDelete->click();
    EXPECT_EQ(l.lstElNet->count(), 20);
    // With 19 elements left there is room again, so the blank item returns as the 20th.
    EXPECT_EQ(l.lstElNet->item(19)->text(), " ");
    EXPECT_EQ(l.lstElNet->item(4)->text(), "5. Shunt R 6 Ohms");
    EXPECT_EQ(Working().ElNet[19][5], 5.5);
    EXPECT_EQ(Working().ElNet[20], Row{});
  });
}

TEST_F(NetworkEditorTest, OkWithoutEditsRecalculatesAndCommits) {
  frmPzMain& w = Open(kNetwork);
  const ElNetTable before = Committed();
  // Cleared so that a true flag afterwards can only come from OK.
  w.model().file.DesignChanged = false;
  w.model().results.ZinElecRe[10] = 12345.0;  // a result the sweep rewrites
  Network([&](frmElNetEntry& l) { l.cmdElnetOK->click(); });
  EXPECT_EQ(Committed().ElNet, before.ElNet);
  EXPECT_NE(w.model().results.ZinElecRe[10], 12345.0);
  EXPECT_TRUE(w.model().file.DesignChanged);
  EXPECT_TRUE(boxes_.boxes.empty());
}

TEST_F(NetworkEditorTest, CancelAndTheCloseBoxLeaveTheDesignUntouched) {
  frmPzMain& w = Open(kNetwork);
  const ElNetTable before = Committed();
  // A copy, not a reference, so a recalculation during Cancel would show up as a difference.
  const FreqArray zin = w.model().results.ZinElecRe;
  w.model().file.DesignChanged = false;
  for (const auto& closing : CancelWays(&frmElNetEntry::cmdElnetCancel)) {
    Network(
        [&](frmElNetEntry& l) {
          l.cmdDeleteAll->click();
          l.lstElNet->setCurrentRow(0);
          l.cmdInsert->click();
          // Proves that the edit reached the working table; otherwise an unchanged design
          // afterwards would prove nothing. On failure ASSERT returns from this lambda alone, not
          // from the test.
          ASSERT_EQ(Working().ElNet[1][0], 1.0);
          closing(l);
          EXPECT_EQ(l.result(), QDialog::Rejected);
        },
        Enter(1, {"10"}));
    EXPECT_EQ(Committed().ElNet, before.ElNet);
    EXPECT_EQ(w.model().results.ZinElecRe, zin);
    EXPECT_FALSE(w.model().file.DesignChanged);
  }
}

TEST_F(NetworkEditorTest, ElementCancelAndOkWithoutATypeChangeNothing) {
  Open(kNetwork);
  // The working table is first made equal to the design, so the one copy serves as the reference
  // for the table the dialog edits.
  const ElNetTable before = Working() = Committed();
  Network(
      [&](frmElNetEntry& l) {
        for (int i = 0; i < 2; ++i) {
          l.lstElNet->setCurrentRow(0);
          l.cmdInsert->click();
          EXPECT_EQ(Working().ElNet, before.ElNet);
        }
      },
      [n = 0](frmEnterElement& e) mutable {
        // The first dialog has a type and a value when it is cancelled; the second is confirmed
        // with no type. Neither may touch the table, and both must close.
        if (n++ == 0) {
          e.optElSelect[4]->click();
          Type(e.txtElValue[0], "3");
          e.cmdElSelectCancel->click();
        } else {
          e.cmdElSelectOK->click();  // insert mode, no type chosen
        }
        EXPECT_FALSE(e.isVisible());
      });
}

// |two-way| at the sample nearest the design frequency.
double TwoWayAtFd(Model& m) {
  const FreqGrid& g = m.design.Freq;
  // The samples are evenly spaced, so the index is the fraction of the sweep times NFreq, rounded:
  // for a sweep from 1 to 3 with NFreq 100, a design frequency of 2 gives sample 50. FStop must
  // differ from FStart.
  const auto k =
      static_cast<size_t>(std::lround((g.DesignFreq - g.FStart) / (g.FStop - g.FStart) * g.NFreq));
  return std::abs(std::complex<double>(m.results.TwoWayRe[k], m.results.TwoWayIm[k]));
}

TEST_F(NetworkEditorTest, AShuntInductorTuningOutC0RaisesTheTwoWayResponseAtFd) {
  frmPzMain& w = Open(kSingle);
  Model& m = w.model();
  // The comparison needs a design without a network, or the inductor would not be the sole change.
  ASSERT_EQ(m.design.Net.ElNet[1][0], 0.0);
  // Brings the results up to date, so the reference value belongs to the design as it stands.
  w.RecalcDesign();
  const double before = TwoWayAtFd(m);
  const double wd = 2 * M_PI * m.design.Freq.DesignFreq;
  const double c0 = m.piezo.PzC0[1];
  // C0 is a divisor below; a zero would make the inductance infinite.
  ASSERT_GT(c0, 0.0);
  // Parallel resonance, L = 1 / (w^2 C0), times 1e6 for the microhenries the field takes. With 5
  // MHz and 1 nF, w^2 C0 is about 9.87e5 and L about 1.01 uH.
  const double microhenry = 1e6 / (wd * wd * c0);
  Network(
      [&](frmElNetEntry& l) {
        l.lstElNet->setCurrentRow(0);
        l.cmdInsert->click();
        l.cmdElnetOK->click();
      },
      Enter(4, {QString::number(microhenry, 'g', 12)}));
  // The tolerance is one millionth of the expected inductance, wide enough for the 12 digits
  // typed.
  EXPECT_NEAR(m.design.Net.ElNet[1][1], microhenry * 1e-6, 1e-12 * microhenry);
  const double after = TwoWayAtFd(m);
  EXPECT_GT(after, 1.2 * before) << before << " -> " << after;
}

TEST_F(NetworkEditorTest, EveryCaptionFitsItsControl) {
  Open(kSingle);
  // Code 9 uses all four rows and has long captions, so Change Value opens the element dialog with
  // them already filled.
  Committed().ElNet[1] = {9, 1e-6, 50, 1e-6, 1e-12, 0};
  Network(
      [&](frmElNetEntry& l) {
        // ADD_FAILURE does not stop the test, so one run reports all the texts that do not fit.
        for (const auto& misfit : TextsThatDoNotFit(l)) ADD_FAILURE() << misfit;
        l.lstElNet->setCurrentRow(0);
        l.cmdChangeValue->click();
      },
      [&](frmEnterElement& e) {
        // The longest captions: code 9's rows, then each code's.
        for (const auto& misfit : TextsThatDoNotFit(e)) ADD_FAILURE() << misfit;
        for (int code = 1; code <= kMaxElType; ++code) {
          e.optElSelect[static_cast<size_t>(code)]->click();
          for (const auto& misfit : TextsThatDoNotFit(e)) ADD_FAILURE() << misfit;
        }
      });
}

// Hostile texts in every field of a four-field code and of the layer count:
// each is decided by its field's rule, never by an error; a text that is no
// number is named and inserts nothing.
TEST_F(NetworkEditorTest, HostileTextsGiveFiniteStoredValues) {
  Open(kSingle);
  // Codes 8 and 17 have fewer than four fields; the surplus texts go into their hidden rows.
  for (int code : {7, 8, 9, 13, 17}) {
    for (const QString& text : HostileTexts()) {
      // Emptied per text, so that a box found afterwards belongs to this one.
      boxes_.Clear();
      Network(
          [&](frmElNetEntry& l) {
            l.cmdDeleteAll->click();
            l.lstElNet->setCurrentRow(0);
            l.cmdInsert->click();
          },
          Enter(code, std::vector<QString>(4, text)));
      const Row& r = Working().ElNet[1];
      // A refused text leaves the row that Delete All emptied, so the checks on stored values
      // below do not apply to it.
      if (!boxes_.boxes.empty()) {
        EXPECT_NE(boxes_.boxes[0].prompt.find("does not hold a number"), std::string::npos);
        EXPECT_EQ(r[0], 0.0);  // the network stays empty
        continue;
      }
      EXPECT_EQ(r[0], code);
      for (double v : r)
        EXPECT_TRUE(std::isfinite(v)) << code << " " << text.left(20).toStdString();
      if (code == 17) {
        // The layer count is in c2 and stays at 1 or more, whatever was typed.
        EXPECT_GE(r[2], 1.0);
      }
      if (code == 9) {
        // A single zero among the four fields would make the product 0.
        EXPECT_GT(r[1] * r[2] * r[3] * r[4], 0.0);  // every zero replaced
      }
    }
  }
}

}  // namespace
}  // namespace trev::test
