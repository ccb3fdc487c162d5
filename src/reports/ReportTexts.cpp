/*
 * Builds the wording and number formats that the printed report and the tab-separated text have in
 * common, so both show the same values in the same units. The line functions return finished
 * lines; the table functions return rows and cells as data and leave columns, cutting and line
 * ends to the caller. Values are scaled to display units here, by the factors of the frequency and
 * time settings or by fixed powers of ten. Errors are not trapped, so they reach the trap of the
 * calling routine.
 */
#include "reports/ReportTexts.h"

#include "base/NumText.h"
#include "base/VbError.h"

namespace trev {

// ---- lines ----

std::string DataFileLine(const Model& m) {
  if (m.file.DesignChanged) return "Data file: NEW - Not saved";
  return "Data file: " + m.file.FileName;
}

// Frequency and delay are divided by their display factor first: 2.5e6 with a factor of 1e6 gives
// 2.5. The blank that ends the number patterns separates the value from the word after it.
std::string ExcitationText(const Design& d, const TimeScale& ts) {
  const Excitation& e = d.Excite;
  const FreqGrid& f = d.Freq;
  switch (e.ExciteType) {
    case 1:
      return std::string(e.BurstShape == 1 ? "Sine wave burst " : "Square wave burst ") +
             Format(Div(e.ExciteFreq, f.FreqFactor), "0.#### ") + f.FreqUnit + ", " +
             Format(e.ExciteCycles, "0.#### ") + "cycles, " + "delay: " +
             Format(Div(e.ExciteDelay, ts.TimeFactor), "0.#### ") + ts.TimeUnit + ", " +
             "phase: " + Format(e.ExcitePhase, "0.#### ") + "degrees, " +
             DefaultText(e.ExcitePoints) + " points";
    case 2:
      // The record's count of samples, one more than its last index.
      return "File name: " + e.ExciteFile + " Length: " + DefaultText(e.NExcite + 1) +
             " Comment: " + e.ExciteComment;
    default:
      return {};
  }
}

std::string DesignFreqLine(const FreqGrid& f) {
  return "Design center frequency Fd = " + Format(Div(f.DesignFreq, f.FreqFactor), "0.000 ") +
         f.FreqUnit;
}

std::string FreqRangeLine(const FreqGrid& f) {
  return "Frequency range of calculation: " + Format(Div(f.FStart, f.FreqFactor), "0.000 ") +
         " to " + Format(Div(f.FStop, f.FreqFactor), "0.000 ") + f.FreqUnit;
}

std::string ElementAreaText(const ElementGeometry& g) {
  // The factor turns square metres into square millimetres: 0.0001 gives 100.0000.
  return "Element area: " + Format(g.PZArea * 1e6, "0.0000") + " mm^2";
}

// A load of 415 is written as 415.0 in Rayls, one of 1.5e6 as 1.500 in MRayls. The caller passes
// side with its colon and blank.
std::string LoadText(const char* side, double Z) {
  // 10000 Rayl itself is still written in Rayls.
  if (Z <= 10000.0) return side + Format(Z, "0.0  ") + " Rayls";
  return side + Format(Z / 1e6, "0.000  ") + " MRayls";
}

std::string TransmitterText(const Terminations& t) {
  return "Transmitter output = " + Format(t.TxTerm, "0.0  ") + "Ohms";
}

std::string ReceiverText(const Terminations& t) {
  return "Receiver input = " + Format(t.RxTerm, "0.0") + " Ohms";
}

// ---- the piezoelectric table ----

std::vector<PiezoRow> PiezoTableGroup(const Model& m, int group) {
  // Rows come back in print order with both layers filled in, even for a single-layer element; the
  // row printers decide by the layer count whether the second value is shown. Layers count from 1,
  // so entry 0 of value and text stays unused. A group outside 0..3 gives an empty list, not an
  // error.
  const PiezoLayerSet& pz = m.design.Piezo;
  const FreqGrid& f = m.design.Freq;
  const bool two = pz.NumPZLayers == 2;
  std::vector<PiezoRow> rows;
  // A number row of a value per layer.
  auto number = [&](const char* label, const char* textLabel, auto value, const char* pattern,
                    std::string units) {
    PiezoRow r;
    r.label = label;
    r.textLabel = textLabel;
    for (int i = 1; i <= 2; ++i) r.value[i] = value(i);
    // The row keeps just the pointer, so the pattern must outlive it; the calls below pass string
    // literals.
    r.pattern = pattern;
    r.units = std::move(units);
    rows.push_back(std::move(r));
  };
  auto text = [&](const char* label, auto value, std::string units) {
    PiezoRow r;
    r.label = r.textLabel = label;
    r.isText = true;
    for (int i = 1; i <= 2; ++i) r.text[i] = value(i);
    r.units = std::move(units);
    rows.push_back(std::move(r));
  };
  auto matl = [&](int i) -> const PZMatlRec& { return pz.PZMatl[i]; };
  switch (group) {
    case 0:
      // Metres to millimetres: 0.0005 is shown as 0.50000.
      number("Thickness", "Thickness", [&](int i) { return pz.PZThick[i] * 1000.0; }, "0.00000",
             "mm");
      number("Parallel frequency Fp", "Parallel frequency Fp",
             [&](int i) { return Div(m.piezo.PzFr[i], f.FreqFactor); }, "0.00000", f.FreqUnit);
      text("Material", [&](int i) { return matl(i).Name; }, "");
      // With two layers, the units column of this row carries the connection text. A polarity
      // value other than 1 shows as minus.
      text(two ? "Polarity & connection" : "Polarity",
           [&](int i) { return std::string(pz.PZPolarity[i] == 1 ? "+" : "-"); },
           two ? pz.PZConnectText : "");
      break;
    case 1:
      // Density times velocity gives Rayls, scaled to MRayls: 7500 * 4000 * 1e-6 = 30.000.
      number("Longitudinal impedance", "Longititudinal impedance",
             [&](int i) { return matl(i).Density * matl(i).LongVel * 1e-6; }, "0.000", "MRayls");
      number("Longitudinal velocity", "Longitudinal velocity",
             [&](int i) { return matl(i).LongVel; }, "0.0", "m/sec");
      number("Shear velocity", "Shear velocity", [&](int i) { return matl(i).ShearVel; }, "0.0",
             "m/sec");
      number("Density", "Density", [&](int i) { return matl(i).Density; }, "0.0", "kg/m^3");
      break;
    case 2:
      // Farads to picofarads: 1.2e-9 is shown as 1200.0.
      number("Clamped capacitance Co", "Clamped capacit. Co",
             [&](int i) { return m.piezo.PzC0[i] * 1e12; }, "0.0", "pF");
      number("Clamped dielectric const.", "Clamped dielectric const.",
             [&](int i) { return matl(i).DielConst; }, "0.00", "E33s");
      number("Thickness coupling kt", "Thickness coupling kt",
             [&](int i) { return matl(i).Coupling; }, "0.0000", "");
      break;
    case 3:
      number("Electrical loss tangent", "Electrical loss tangent",
             [&](int i) { return matl(i).TanDe; }, "0.0000", "tan de");
      number("Mechanical loss tangent", "Mechanical loss tangent",
             [&](int i) { return matl(i).TanDm; }, "0.0000", "tan dm");
      text("Vendor", [&](int i) { return matl(i).Vendor; }, "");
      text("Data source", [&](int i) { return matl(i).DataSource; }, "");
      break;
    default:
      break;
  }
  return rows;
}

// ---- the plate tables ----

std::array<std::string, 12> PlateHeading(int row, const char* side) {
  static constexpr const char* kRows[3][12] = {
      {"", "MATL", "SHEAR", "LONG.", "LONG", "LOSS", "LOSS", "LOSS", "REL.", "THICK", "THICK", ""},
      {"PLATE", "NAME", "VEL.", "VEL.", "IMPED.", "ALPHA", "AT F", "   N", "AREA", "Lambdas", "  ",
       ""},
      {"No.", "", "m/sec", "m/sec", "MRayls", "dB/cm", "MHz", "", "", "At Fd", "  mm", ""},
  };
  // A row outside 0..2 raises here, before the table is indexed.
  CheckIndex(row, 0, 2);
  std::array<std::string, 12> cells;
  for (int i = 0; i < 12; ++i) cells[i] = kRows[row][i];
  if (row == 0) cells[0] = side;
  return cells;
}

// Derives one table row from plate k, counted from 1; a k beyond kMaxPlates raises before an array
// is read. The field last is left empty, so the twelfth column stays blank.
PlateRow PlateRowOf(const PlateSet& side, int16_t k, double designFreq) {
  CheckIndex(k, 1, kMaxPlates);
  const AcMatlRec& M = side.Matl[k];
  const double t = side.Thick[k];
  PlateRow r;
  r.k = k;
  r.name = M.Name;
  r.shearVel = M.ShearVel;
  r.longVel = M.LongVel;
  r.impedance = M.Density * M.LongVel / 1e6;
  r.loss = M.Loss;
  r.lossFreq = M.LossFreq;
  r.lossExp = M.LossExp;
  r.area = side.Area[k];
  // Thickness in wavelengths at the design frequency: 0.0002 m at 5 MHz and 2500 m/s gives 1000 /
  // 2500 = 0.4.
  r.lambdas = Div(designFreq * t, M.LongVel);
  r.mm = t * 1000.0;
  return r;
}

std::array<std::string, 9> PlateNumberTexts(double shearVel, double longVel, double impedance,
                                            float loss, float lossFreq, float lossExp,
                                            double area, double lambdas, double mm) {
  // Callers rely on this order: TPNum puts entry i at stop 2 + i and the text export writes the
  // entries in sequence, so a reordering here would put numbers under the wrong headings.
  return {Format(shearVel, "0.0"),   Format(longVel, "0.0"),  Format(impedance, "0.000"),
          Format(loss, "0.000"),     Format(lossFreq, "0.000"), Format(lossExp, "0.00"),
          Format(area, "0.000"),     Format(lambdas, "0.00000"), Format(mm, "0.00000")};
}

}  // namespace trev
