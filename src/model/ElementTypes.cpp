/*
 * Converts matching-network elements between typed numbers, stored SI row values and display text.
 * A constant table, with one entry per type code, drives the editing side: FindElType picks the
 * entry, ElementFieldRule and StoreElement apply its rules on the way into a row, and
 * ElementFieldEntry undoes the unit factor on the way out. ElementText does not consult the table
 * but repeats its column layout and unit factors, so a changed column or unit must be changed in
 * both places. No state is kept between calls.
 */
#include "model/ElementTypes.h"

#include <cmath>

#include "base/NumText.h"

namespace trev {
namespace {

// ElementFieldEntry recognises a field's unit by comparing its factor exactly with these two
// constants, so a field with any other factor is shown in its stored unit.
constexpr double kMicro = 1e-6;  // uH -> H
constexpr double kPico = 1e-12;  // pF -> F

// Filler for unused field slots. Its column 0 is where a row keeps the type code, so it must never
// be stored.
constexpr ElFieldSpec None{"", "", 0, 1.0, 0.0};

// Fields of the three-element circuits 10..16 (and the first three of 13).
constexpr ElFieldSpec CircuitR{"Resistor R", "Ohms", 1, 1.0, 1e-6};
// The last number is in the stored unit: an entry of 0 uH becomes 1e-12 H, which is 1e-6 uH.
constexpr ElFieldSpec CircuitL{"Inductor L", "uH", 2, kMicro, 1e-12};
constexpr ElFieldSpec CircuitCa{"Capacitor Ca", "pF", 3, kPico, 1e-14};
constexpr ElFieldSpec CircuitCb{"Capacitor Cb", "pF", 4, kPico, 1e-14};

constexpr ElTypeSpec Circuit(ElNetType code, const char* option) {
  return {code, option, 3, {CircuitR, CircuitL, CircuitCa, None}};
}

// FindElType uses the code as the index without comparing the entry's own code, so the entries
// must stay in code order with no gaps.
const std::array<ElTypeSpec, kMaxElType + 1> kElTypes = {{
    {ElNetType::Blank, "Blank", 0, {None, None, None, None}},
    {ElNetType::SeriesResistor, "Series R", 1,
     {ElFieldSpec{"Series resistor", "Ohms", 1, 1.0, 1e-6}, None, None, None}},
    {ElNetType::ShuntResistor, "Shunt R", 1,
     {ElFieldSpec{"Shunt resistor", "Ohms", 1, 1.0, 1e-6}, None, None, None}},
    {ElNetType::SeriesInductor, "Series L", 1,
     {ElFieldSpec{"Series inductor", "uH", 1, kMicro, 1e-12}, None, None, None}},
    {ElNetType::ShuntInductor, "Shunt L", 1,
     {ElFieldSpec{"Shunt inductor", "uH", 1, kMicro, 1e-12}, None, None, None}},
    {ElNetType::SeriesCapacitor, "Series C", 1,
     {ElFieldSpec{"Series capacitor", "pF", 1, kPico, 1e-14}, None, None, None}},
    {ElNetType::ShuntCapacitor, "Shunt C", 1,
     {ElFieldSpec{"Shunt capacitor", "pF", 1, kPico, 1e-14}, None, None, None}},
    {ElNetType::CoaxialCable, "Coaxial cable", 4,
     {ElFieldSpec{"Cable impedance", "Ohms", 1, 1.0, 0.01},
      ElFieldSpec{"Length", "Meters", 2, 1.0, 0.0},
      ElFieldSpec{"Attenuation", "dB/kilometer", 3, 1.0, 0.0},
      ElFieldSpec{" Loss frequency", "MHz", 4, 1.0, 1.0}}},
    {ElNetType::IdealTransformer, "Ideal transformer", 2,
     {ElFieldSpec{"Primary winding", "Turns", 1, 1.0, 0.001, true},
      ElFieldSpec{"Secondary winding", "Turns", 2, 1.0, 0.001, true}, None, None}},
    {ElNetType::NonIdealTransformer, "Non-ideal transformer", 4,
     {ElFieldSpec{"Series inductor L (1 of 2)", "uH", 1, kMicro, 1e-12},
      ElFieldSpec{"Shunt resistor R", "Ohms", 2, 1.0, 1.0},
      ElFieldSpec{"Shunt inductor L", "uH", 3, kMicro, 1e-12},
      ElFieldSpec{"Shunt capacitor C", "pF", 4, kPico, 1e-14}}},
    Circuit(ElNetType::SeriesCircuitA, "Series Circuit A"),
    Circuit(ElNetType::SeriesCircuitB, "Series Circuit B"),
    Circuit(ElNetType::SeriesCircuitC, "Series Circuit C"),
    {ElNetType::SeriesCircuitE, "Series Circuit E", 4, {CircuitR, CircuitL, CircuitCa, CircuitCb}},
    Circuit(ElNetType::ShuntCircuitB, "Shunt Circuit B"),
    Circuit(ElNetType::ShuntCircuitC, "Shunt Circuit C"),
    Circuit(ElNetType::ShuntCircuitD, "Shunt Circuit D"),
    {ElNetType::MultiplePiezoLayers, "Multiple Identical Piezoelectric Layers", 1,
     {ElFieldSpec{"Piezoelectric material", "Layers", 2, 1.0, 1.0, false, true}, None, None,
      None}},
}};

// Indexed by code - 10, so code 13 gives "Series E ". The trailing space separates the name from
// the values.
const char* const kCircuitNames[] = {"Series A ", "Series B ", "Series C ", "Series E ",
                                     "Shunt B ",  "Shunt C ",  "Shunt D "};

std::string Num(double x) { return DefaultText(x); }

}  // namespace

const ElTypeSpec* FindElType(int code) {
  if (code < 0 || code > kMaxElType) return nullptr;
  return &kElTypes[static_cast<size_t>(code)];
}

// The zero test comes last because rounding down can itself produce a zero: 0.4 layers becomes 0
// and then 1. Taking the magnitude first makes -2.7 layers 2, not 3.
double ElementFieldRule(const ElFieldSpec& field, double value) {
  double v = field.keepSign ? value : std::fabs(value);
  if (field.wholeNumber) v = std::floor(v);
  if (v == 0.0) v = field.zeroReplacement;
  return v;
}

// The factor is applied before the rule, since the zero replacement is in the stored unit: -10 pF
// is stored as about 1e-11 F, and 0 pF as 1e-14 F.
double StoredElementValue(const ElFieldSpec& field, double typed) {
  // The sign-keeping fields have no factor.
  return ElementFieldRule(field, field.keepSign ? typed : std::fabs(typed) * field.factor);
}

void StoreElement(ElNetRow& row, const ElTypeSpec& type,
                  const std::array<double, kMaxElFields>& values) {
  row[0] = static_cast<double>(type.code);
  for (int i = 0; i < type.fields; ++i) {
    const ElFieldSpec& f = type.field[static_cast<size_t>(i)];
    // Values that already went through StoredElementValue pass unchanged, as applying the rule
    // twice gives the same result as once.
    row[static_cast<size_t>(f.column)] = ElementFieldRule(f, values[static_cast<size_t>(i)]);
  }
  // The table's only field for this code goes to column 2, so without this line column 1 would
  // keep the previous element's value.
  if (type.code == ElNetType::MultiplePiezoLayers) row[1] = 1.0;
}

double ElementFieldValue(const ElNetRow& row, const ElFieldSpec& field) {
  // Column 0 is refused too, so an unused slot reads as 0 rather than as the type code.
  if (field.column < 1 || field.column >= kNetColumns) return 0.0;
  return row[static_cast<size_t>(field.column)];
}

double ElementFieldEntry(const ElNetRow& row, const ElFieldSpec& field) {
  // Back to the entry unit: henry x 1e6, farad x 1e12, the rest as stored.
  const double toEntry = field.factor == kMicro ? 1e6 : field.factor == kPico ? 1e12 : 1.0;
  return ElementFieldValue(row, field) * toEntry;
}

std::string ElementFieldText(const ElNetRow& row, const ElFieldSpec& field) {
  return Num(ElementFieldEntry(row, field));
}

std::string ElementText(const ElNetRow& row, ElementTextForm form) {
  const double code = row[0];
  const double c1 = row[1], c2 = row[2], c3 = row[3], c4 = row[4];
  // Codes 1..6: "Series " for the odd codes, "Shunt " for the even ones.
  const char* side = (code == 1.0 || code == 3.0 || code == 5.0) ? "Series " : "Shunt ";
  // The parentheses build a std::string first; side + "R " alone would add two pointers and not
  // compile.
  if (code == 1.0 || code == 2.0) return side + ("R " + Num(c1) + " Ohms");
  if (code == 3.0 || code == 4.0) return side + ("L " + Num(c1 * 1e6) + " uH");
  if (code == 5.0 || code == 6.0) return side + ("C " + Num(c1 * 1e12) + " pF");
  if (code == 7.0)
    return "Coaxial cable " + Num(c1) + " Ohms " + Num(c2) + " m " + Format(c3, "##0.##") +
           " dB/km at " + Num(c4) + " MHz";
  if (code == 8.0) return "Xfmr " + Num(c1) + ":" + Num(c2) + " turns";
  if (code == 9.0)
    return "Xfmr Lse " + Num(c1 * 1e6) + " uH " + "R " + Num(c2) + " Ohms " + "Lsh " +
           Num(c3 * 1e6) + " uH " + "C " + Num(c4 * 1e12) + " pF";
  if (code >= 10.0 && code <= 16.0) {
    // A code that is not a whole number has no circuit name.
    std::string text = code == std::floor(code) ? kCircuitNames[static_cast<int>(code) - 10] : "";
    text += "R " + Num(c1) + " Ohms " + "L " + Num(c2 * 1e6) + " uH " + "Ca " + Num(c3 * 1e12) +
            " pF";
    if (code == 13.0) text += " Cb " + Num(c4 * 1e12) + " pF";
    return text;
  }
  if (code == 17.0)
    return form == ElementTextForm::Report ? "Piezo " + Num(c2) + " layers"
                                           : "Piezo layers " + Num(c2);
  // Reached by code 0, codes outside the range, and fractional codes below 10 or above 16, such as
  // 1.5.
  return std::string();
}

}  // namespace trev
