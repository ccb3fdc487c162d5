#pragma once
// The texts that the design report and the input-parameter text share: the
// file and excitation lines, the frequency lines, the loads and terminations,
// the rows of the piezoelectric table and of the plate tables. The report
// prints them at its tab stops; the input text joins them with TABs.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/Chars.h"
#include "model/Model.h"

namespace trev {

// ---- lines ----

// "Data file: NEW - Not saved" for a changed design, else "Data file: " + file.
std::string DataFileLine(const Model& m);
// The description of the excitation after its heading: the tone-burst
// settings, the file's name, length and comment, or nothing for an impulse.
std::string ExcitationText(const Design& d, const TimeScale& ts);
// "Design center frequency Fd = ..." and "Frequency range of calculation: ...".
std::string DesignFreqLine(const FreqGrid& f);
std::string FreqRangeLine(const FreqGrid& f);
// "Element area: " + the area in mm^2.
std::string ElementAreaText(const ElementGeometry& g);
// "Rear: " / "Front: " and the load in Rayls up to 10000 Rayl, above in MRayls.
std::string LoadText(const char* side, double Z);
// "Transmitter output = ...Ohms" and "Receiver input = ... Ohms".
std::string TransmitterText(const Terminations& t);
std::string ReceiverText(const Terminations& t);

// ---- the piezoelectric table ----

// One row: a number row (values formatted with pattern) or a text row.
struct PiezoRow {
  std::string label;      // as the report prints it
  std::string textLabel;  // as the input text writes it
  bool isText = false;
  std::array<double, 3> value{};      // layers 1 (rear) and 2 (front)
  std::array<std::string, 3> text{};  // text rows
  const char* pattern = "";
  std::string units;
};

// The table's rows in groups: group 0 is always printed, groups 1..3 only
// with full detail.
inline constexpr int kPiezoGroups = 4;
std::vector<PiezoRow> PiezoTableGroup(const Model& m, int group);

// ---- the plate tables ----

// Cell texts of the three heading rows; `side` fills the first cell of row 0.
std::array<std::string, 12> PlateHeading(int row, const char* side);

// The values of one data row: plate k of a side.
struct PlateRow {
  int16_t k = 0;
  std::string name;
  double shearVel = 0, longVel = 0, impedance = 0;
  float loss = 0, lossFreq = 0, lossExp = 0;
  double area = 0, lambdas = 0, mm = 0;
  std::string last;
};
PlateRow PlateRowOf(const PlateSet& side, int16_t k, double designFreq);

// The nine numbers of a data row from shearVel to mm, each in its pattern.
std::array<std::string, 9> PlateNumberTexts(double shearVel, double longVel, double impedance,
                                            float loss, float lossFreq, float lossExp,
                                            double area, double lambdas, double mm);

}  // namespace trev
