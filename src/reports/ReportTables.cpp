/*
 * Draws the column tables of the design report on the drawing surface, using the tab stops in
 * r.state.ReportTab as column edges. The piezo and plate blocks set the stops first and then hand
 * their rows to the row routines, which read the same stops and end their own line; a row routine
 * called with another block's stops would misplace its columns. Values and texts come from the
 * shared report-text functions, so this code decides placement, cutting and paging. Piezo groups
 * after the first, plate rows after the first and the network paragraph ask YCheck for room before
 * they are printed.
 */
#include "reports/ReportTables.h"

#include "base/NumText.h"
#include "base/VbError.h"
#include "model/ElementTypes.h"
#include "reports/ReportTexts.h"

namespace trev {
namespace {

constexpr const char* kModule = "PRINTIT";

// The twelve stops of the plate tables.
constexpr std::array<float, 12> kPlateStops{0.15f, 0.7f, 1.8f, 2.6f, 3.4f, 4.2f,
                                            5.0f,  5.8f, 6.6f, 7.4f, 8.2f, 9.0f};

// Prints s cut to the column from x to x + width, without a line break. The
// cut keeps a blank's width free before the next column, so that a long name
// never runs into the value after it.
void Cell(DrawingSurface& T, double x, double width, const std::string& s) {
  T.CurrentX = x;
  std::string cut;
  LimTextWidth(T, width - T.TextWidth(" "), s, cut);
  ReportPrint(T, cut, false);
}

// The width of plate column i: up to the next stop, the last up to the edge.
double PlateColumn(const std::array<float, 12>& tab, int i) {
  // With the plate stops, column 1 is 1.8 - 0.7 = 1.1 wide and column 11 is 10.0 - 9.0 = 1.0. The
  // test on i also keeps tab[12] from being read.
  return (i < 11 ? tab[i + 1] : 10.0f) - tab[i];
}

// Prints the data rows of one side. The first row goes out without a paging check, so no page
// break made here can part it from its headings; from the second row on, room for one line is
// asked for first. A side with Num 0 prints nothing.
void PlateRows(DrawingSurface& T, ReportContext& r, const PlateSet& side) {
  const double fd = r.ctx.m.design.Freq.DesignFreq;
  for (int16_t k = 1; k <= side.Num; ++k) {
    if (k > 1) YCheck(T, r, 1);
    const PlateRow p = PlateRowOf(side, k, fd);
    TPNum(T, r, p.k, p.name, p.shearVel, p.longVel, p.impedance, p.loss, p.lossFreq, p.lossExp,
          p.area, p.lambdas, p.mm, p.last);
  }
}

void PlateHeadings(DrawingSurface& T, ReportContext& r, const char* side) {
  for (int row = 0; row < 3; ++row) TPStr(T, r, PlateHeading(row, side));
}

}  // namespace

void LimTextWidth(DrawingSurface& target, double width, const std::string& s,
                  std::string& result) {
  Trap("LimTextWidth", kModule, [&] {
    // The cut is searched for (from a length that holds most names whole)
    // instead of dropping one character after another.
    result = LongestBeginning(target, s, 16, [&](double w) { return w < width; });
  });
}

// The label is cut to its column by Cell, while the numbers are printed at their stop without that
// cut. With one layer the units move up to stop 2, the place the front value has with two layers,
// and front is ignored.
void TabPrn(DrawingSurface& target, ReportContext& r, const std::string& label, double rear,
            double front, const std::string& units, const std::string& pattern) {
  Trap("TabPrn", kModule, [&] {
    DrawingSurface& T = target;
    const auto& tab = r.state.ReportTab;
    Cell(T, tab[0], tab[1] - tab[0], label);
    T.CurrentX = tab[1];
    ReportPrint(T, Format(rear, pattern), false);
    int unitsStop = 2;
    if (r.ctx.m.design.Piezo.NumPZLayers == 2) {
      T.CurrentX = tab[2];
      ReportPrint(T, Format(front, pattern), false);
      unitsStop = 3;
    }
    T.CurrentX = tab[unitsStop];
    ReportPrint(T, units);
  });
}

// Same stops as TabPrn, so headings and data rows line up, but here the values are free texts and
// are cut to their columns as well.
void TabPrnStr(DrawingSurface& target, ReportContext& r, const std::string& label,
               const std::string& rearText, const std::string& frontText,
               const std::string& units) {
  Trap("TabPrnStr", kModule, [&] {
    DrawingSurface& T = target;
    const auto& tab = r.state.ReportTab;
    Cell(T, tab[0], tab[1] - tab[0], label);
    Cell(T, tab[1], tab[2] - tab[1], rearText);
    int unitsStop = 2;
    if (r.ctx.m.design.Piezo.NumPZLayers == 2) {
      Cell(T, tab[2], tab[3] - tab[2], frontText);
      unitsStop = 3;
    }
    T.CurrentX = tab[unitsStop];
    ReportPrint(T, units);
  });
}

void PrintPiezoParasOn(DrawingSurface& target, ReportContext& r) {
  Trap("PrintPiezoParasOn", kModule, [&] {
    DrawingSurface& T = target;
    const Model& m = r.ctx.m;
    const PiezoLayerSet& pz = m.design.Piezo;
    auto& tab = r.state.ReportTab;
    // These opening lines still use the stops the caller left; the table's own stops are set after
    // them.
    T.CurrentX = tab[0];
    ReportPrint(T, "PIEZOELECTRIC ELEMENT DESCRIPTION");
    if (pz.NumPZLayers == 2) {
      T.CurrentX = tab[1];
      ReportPrint(T, "Connection = " + pz.PZConnectText);
    }
    T.CurrentX = tab[1];
    ReportPrint(T, "Element size: " + m.design.Geometry.ElementSizeText, false);
    PairedAt(T, 4.0);
    ReportPrint(T, ElementAreaText(m.design.Geometry));

    tab[0] = 0.15f;
    tab[1] = 2.0f;
    tab[2] = 4.0f;
    tab[3] = 6.0f;
    if (pz.NumPZLayers != 1) TabPrnStr(T, r, "PARAMETER", "REAR LAYER", "FRONT LAYER", "UNITS");
    else TabPrnStr(T, r, "PARAMETER", "VALUE", "", "UNITS");
    // The row routines trap their own errors, so a failing row is reported and the rows after it
    // are still printed.
    auto rows = [&](const std::vector<PiezoRow>& group) {
      for (const PiezoRow& row : group) {
        if (row.isText) TabPrnStr(T, r, row.label, row.text[1], row.text[2], row.units);
        else TabPrn(T, r, row.label, row.value[1], row.value[2], row.units, row.pattern);
      }
    };
    rows(PiezoTableGroup(m, 0));
    if (r.ctx.setup.ReportDetail != 1) return;
    // Keeps a group together on the printer: for the 4 rows of group 1, YCheck starts a new page
    // when fewer than 6 lines are left.
    for (int g = 1; g < kPiezoGroups; ++g) {
      const std::vector<PiezoRow> group = PiezoTableGroup(m, g);
      YCheck(T, r, static_cast<int16_t>(group.size()));
      rows(group);
    }
  });
}

void TPStr(DrawingSurface& target, ReportContext& r, const std::array<std::string, 12>& s) {
  Trap("TPStr", kModule, [&] {
    const auto& tab = r.state.ReportTab;
    for (int i = 0; i < 12; ++i) Cell(target, tab[i], PlateColumn(tab, i), s[i]);
    // The cells leave the position on the same line; this empty print is what moves on to the next
    // one.
    ReportPrint(target, "");
  });
}

void TPNum(DrawingSurface& target, ReportContext& r, int16_t k, const std::string& name,
           double shearVel, double longVel, double impedance, float loss, float lossFreq,
           float lossExp, double area, double lambdas, double mm, const std::string& last) {
  Trap("TPNum", kModule, [&] {
    DrawingSurface& T = target;
    const auto& tab = r.state.ReportTab;
    T.CurrentX = tab[0];
    ReportPrint(T, DirectInteger(k), false);
    Cell(T, tab[1], PlateColumn(tab, 1), name);
    const auto numbers =
        PlateNumberTexts(shearVel, longVel, impedance, loss, lossFreq, lossExp, area, lambdas, mm);
    // Number i belongs to stop 2 + i: the shear velocity at stop 2, the thickness in mm at stop
    // 10, which leaves stop 11 for the last cell.
    for (int i = 0; i < 9; ++i) {
      T.CurrentX = tab[2 + i];
      ReportPrint(T, numbers[i], false);
    }
    Cell(T, tab[11], PlateColumn(tab, 11), last);
    ReportPrint(T, "");
  });
}

void PrintFacePlatesOn(DrawingSurface& target, ReportContext& r) {
  Trap("PrintFacePlatesOn", kModule, [&] {
    r.state.ReportTab = kPlateStops;
    PlateHeadings(target, r, "FACE");
    PlateRows(target, r, r.ctx.m.design.Face);
  });
}

void PrintBackPlatesOn(DrawingSurface& target, ReportContext& r) {
  Trap("PrintBackPlatesOn", kModule, [&] {
    r.state.ReportTab = kPlateStops;
    // Under a face table the back rows share its headings.
    if (r.ctx.m.design.Face.Num == 0) PlateHeadings(target, r, "BACK");
    else ReportPrint(target, "BACKPLATES");
    PlateRows(target, r, r.ctx.m.design.Back);
  });
}

// The text is emptied before the trap, so a row number outside the valid range leaves it empty
// after the error box, not holding the text of an earlier row.
void GetElNetString(int16_t k, std::string& text, const ElNetTable& net) {
  text.clear();
  Trap("GetElNetString", kModule, [&] {
    CheckIndex(k, 1, kMaxNetRows);
    text = std::to_string(k) + ". " +
           ElementText(net.ElNet[static_cast<size_t>(k)], ElementTextForm::Report);
  });
}

std::string GetElNetString(int16_t k, const ElNetTable& net) {
  std::string text;
  GetElNetString(k, text, net);
  return text;
}

void PrintElNetOn(DrawingSurface& target, ReportContext& r) {
  Trap("PrintElNetOn", kModule, [&] {
    DrawingSurface& T = target;
    const ElNetTable& net = r.ctx.m.design.Net;
    const float t1 = r.state.ReportTab[1];
    // Starts at 2 for a one-line paragraph and grows by one per wrap: two wraps give 4, and YCheck
    // then wants 6 free lines.
    int16_t lines = 2;
    T.CurrentX = t1;
    if (net.ElNet[1][0] == 0) {
      ReportPrint(T, "No electrical matching network");
      return;
    }
    std::string s;
    for (int16_t k = 1; k <= kMaxNetRows && net.ElNet[static_cast<size_t>(k)][0] != 0; ++k) {
      const std::string e = GetElNetString(k, net);
      // Measures the paragraph with the next row joined on. If the widest line exceeds the room
      // from t1 to the right margin (8.0 for t1 = 2.0), the row opens a new line. The same limit
      // holds for the later lines.
      if (ReportTextWidth(T, s + ", " + e) > 10.0 - t1) {
        s += "\r\n" + e;
        ++lines;
      } else {
        s = k > 1 ? s + ", " + e : e;
      }
    }
    YCheck(T, r, lines);
    // The first line at T1 also on a new page; the others from the left edge.
    T.CurrentX = t1;
    ReportPrint(T, s);
  });
}

}  // namespace trev
