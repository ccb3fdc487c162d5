/*
 * Turns a plot code into data ready to draw and remembers the display form chosen for it.
 * PlotSelect looks up the table row, copies the source into PlotData, applies the row's processing
 * bits and selects an entry in the refilled list. That selection synchronously runs the list's
 * handler, PlotType_Click, which saves the choice, then converts and draws. The handler reads
 * ps.PlotTypeCode, not PlotSelect's argument, so the two must agree beforehand. Both work on the
 * plot state and display setup held in PlotContext.
 */
#include "plotting/PlotSelect.h"

#include "plotting/Graph.h"

#include <algorithm>

#include "base/VbError.h"
#include "model/Chain.h"
#include "model/Fft.h"
#include "plotting/Convert.h"

namespace trev {

namespace {

constexpr const char* kModule = "PLOTIT";

using S = PlotSource;
constexpr uint16_t kPolarOnly = ProcPolar;
// Phase mode needs the magnitude and phase pairs that the polar step produces, so the two bits go
// together.
constexpr uint16_t kTransfer = ProcPolar | ProcPhaseMode;
constexpr uint16_t kOneTrace = ProcPolar | ProcOneTrace;
// No polar bit here: Waveform must receive the real and imaginary parts.
constexpr uint16_t kImpulse = ProcImpulse;
constexpr uint16_t kExcite = ProcImpulse | ProcConvolve;

}  // namespace

// The last field must stay unique among rows that have a slot, or two plot types would overwrite
// each other's remembered form. The power rows 15 and 25 omit the polar step because PowerTransfer
// squares real and imaginary parts. Rows 51 and 53 have slot -1 because their choice is kept in
// FaceSel and BackSel, and row 52 because its list has a single entry.
const std::array<PlotTypeInfo, 23> kPlotTypes{{
    {11, "TxZ", "Electrical &Input Impedance", "Electrical Input Impedance", S::ZinElec, 1, 0, 0,
     0, ImpedanceForms, 0},
    {12, "TxRefl", "Electrical &Reflection Coef", "Voltage Reflection Coefficient - V(refl)/V(inc)",
     S::TxRefl, 1, 0, 0, kPolarOnly, LinLog, 1},
    {13, "TxEff", "Transmit &Efficiency", "Transmit Efficiency - Po(acoustic)/Pi(electric)",
     S::EffTx, 1, 10, 1, kOneTrace, LinLog, 2},
    {14, "TxTFPress", "&Pressure Out/Voltage In", "Transmit Transfer Function - P(Pascals)/V(Tx)",
     S::TxTF, 1, 20, 1, kTransfer, LinLog, 3},
    {15, "TxTFPower", "&Acoustic Power Out/Elec Power In",
     "Transmit Power Transfer Function - Pout(acoust)/Pavail(elec)", S::TxTF, 1, 20, 1,
     ProcTxPower | ProcOneTrace, LinLog, 4},
    {16, "TxWfm", "Transmit &Impulse Response", "Transmit Impulse Response - P(Pascals)/V(Tx)",
     S::TxTF, 1, 20, 1, kImpulse, WaveformViews, 5},
    {17, "TxExcite", "Transmit E&xcitation Response",
     "Transmit Excitation Response - P(Pascals)/V(Tx)", S::TxTF, 1, 20, 1, kExcite, WaveformViews,
     6},
    {21, "RxZ", "Acoustic &Input Impedance", "Acoustical Input Impedance", S::ZinAc, 1, 0, 0, 0,
     ImpedanceForms, 7},
    {22, "RxRefl", "Acoustic &Reflection Coef", "Pressure Reflection Coefficient - P(refl)/P(inc)",
     S::RxRefl, 1, 0, 0, kPolarOnly, LinLog, 8},
    {23, "RxEff", "Receive &Efficiency", "Receive Efficiency - Po(electric)/Pi(acoustic)", S::EffRx,
     1, 10, 1, kOneTrace, LinLog, 9},
    {24, "RxTFPress", "&Voltage Out/Pressure In", "Receive Transfer Function - V(Rx)/P(Pascals)",
     S::RxTF, 2, 20, 1, kTransfer, LinLog, 10},
    {25, "RxTFPower", "&Elec Power Out/Acoustic Power In",
     "Receive Power Transfer Function - Pout(elec)/Pavail(acoust)", S::RxTF, 1, 20, 1,
     ProcRxPower | ProcOneTrace, LinLog, 11},
    {26, "RxWfm", "Receive &Impulse Response", "Receive Impulse Response - V(Rx)/P(Pascals)",
     S::RxTF, 2, 20, 1, kImpulse, WaveformViews, 12},
    {27, "RxExcite", "Receive E&xcitation Response",
     "Receive Excitation Response - V(Rx)/P(Pascals)", S::RxTF, 2, 20, 1, kExcite, WaveformViews,
     13},
    {31, "TwoWayTF", "&Transfer Function", "Two-way Transfer Function - V(Rx)/V(Tx)", S::TwoWay, 1,
     20, 2, kTransfer, LinLog, 14},
    {32, "TwoWayIL", "&Insertion Loss", "Two-way Insertion Loss - V(Rx)/V(Tx)", S::TwoWay, 1, 20, 2,
     kTransfer | ProcInsertionLoss, LinLog, 15},
    {33, "TwoWayWfm", "&Pulse-Echo Impulse Response",
     "Pulse-Echo (Two-way) Impulse Response - V(Rx)/V(Tx)", S::TwoWay, 1, 20, 2, kImpulse,
     WaveformViews, 16},
    {34, "TwoWayExcite", "Pulse-Echo E&xcitation Response",
     "Pulse-Echo (Two-way) Excitation Response - V(Rx)/V(Tx)", S::TwoWay, 1, 20, 2, kExcite,
     WaveformViews, 17},
    {41, "AcFront", "&Front acoustic load", "Front Port Acoustic Load Impedance", S::LoadFront, 1, 0,
     0, 0, ImpedanceForms, 18},
    {42, "AcRear", "&Rear acoustic load", "Rear Port Acoustic Load Impedance", S::LoadBack, 1, 0, 0,
     0, ImpedanceForms, 19},
    {51, "DispFP", "Velocity dispersion in faceplates", "Velocity dispersion in face layer",
     S::DispFace, 1, 0, 0, kOneTrace, FaceLayers, -1},
    {52, "DispPiezo", "Velocity dispersion in piezoelectric layer",
     "Velocity dispersion in piezoelectric layer", S::DispPiezo, 1, 0, 0, kOneTrace, PiezoLayer,
     -1},
    {53, "DispBP", "Velocity dispersion in backplates", "Velocity dispersion in back layer",
     S::DispBack, 1, 0, 0, kOneTrace, BackLayers, -1},
}};

const PlotTypeInfo* FindPlotType(int code) {
  for (const PlotTypeInfo& t : kPlotTypes)
    if (t.code == code) return &t;
  // An unknown code is a normal outcome, so callers test for null before using the row.
  return nullptr;
}

// ---- the in-memory list ----

void MemoryFormList::Clear() {
  items_.clear();
  // Dropping the selection makes the next SetListIndex(0) count as a change, which PlotSelect
  // relies on to get its graph drawn.
  index_ = -1;
}

void MemoryFormList::AddItem(const std::string& text) { items_.push_back(text); }

int16_t MemoryFormList::Count() const { return static_cast<int16_t>(items_.size()); }

std::string MemoryFormList::List(int16_t index) const {
  // A bad index reads as an empty string here, whereas SetListIndex raises an error for it.
  if (index < 0 || index >= Count()) return {};
  return items_[static_cast<size_t>(index)];
}

void MemoryFormList::SetListIndex(int16_t index) {
  // -1 is accepted and removes the selection; an empty list accepts nothing else.
  if (index < -1 || index >= Count()) Raise(ErrInvalidProperty);
  if (index == index_) return;
  // Stored before the callback, because the click handler reads the new choice back through
  // ListIndex().
  index_ = index;
  if (Click) Click();
}

// ---- the display-form lists ----

void PlotTypeLoad(int16_t kind, PlotFormList& list, const Model& m) {
  Trap("PlotTypeLoad", kModule, [&] {
    list.Clear();
    auto add = [&](std::initializer_list<const char*> items) {
      for (const char* s : items) list.AddItem(s);
    };
    auto addLayers = [&](const char* stem, int16_t count) {
      // Entries count plates from 1 while list indices start at 0, hence the offsets of one where
      // FaceSel and BackSel are converted.
      for (int k = 1; k <= count; ++k) list.AddItem(std::string(stem) + " " + std::to_string(k));
    };
    switch (kind) {
      case ImpedanceForms:
        add({"Z, Theta", "Y, Theta", "R + jX", "G + jB", "Log Z, Theta", "Log Y, Theta"});
        break;
      case LinLog: add({"Linear", "Log"}); break;
      case WaveformViews:
        add({"Waveform", "Envelope", "Log Envelope", "Re & Im Waveform", "Envelope & |Waveform|",
             "Log Envelope & |Wfm|", "Waveform & Spectrum", "Envelope & Spectrum",
             "Log Envel & Spectrum"});
        break;
      case FaceLayers: addLayers("Face Layer ", m.design.Face.Num); break;
      case PiezoLayer: add({"Piezo Layer"}); break;
      case BackLayers: addLayers("Back Layer ", m.design.Back.Num); break;
      default: break;
    }
  });
}

// ---- plot selection ----

namespace {

// The reflection coefficient (z - ref)/(z + ref) of one sample.
SamplePair Reflection(double zRe, double zIm, double refRe, double refIm) {
  ComplexPair q;
  double ma = 0.0, mb = 0.0;
  // The quotient is completed below by dividing q by mb. With real values, z = 150 against ref =
  // 50 gives 100 / 200 = 0.5 and an imaginary part of 0.
  CmplxUtil({zRe - refRe, zIm - refIm}, {zRe + refRe, zIm + refIm}, q, ma, mb);
  return {Div(q.re, mb), Div(q.im, mb)};
}

// PlotData(0..n) := the source of the plot type.
void FillSource(const PlotTypeInfo& info, PlotContext& ctx, int32_t n) {
  const Model& m = ctx.m;
  const ModelResults& r = m.results;
  const AcousticLoads& loads = m.design.Loads;
  const double tx = m.design.Term.TxTerm;
  const double k = info.sourceScale;
  auto& data = ctx.ps.arrays.PlotData;
  // Slot 0 serves the piezo layer. Face plates use FaceSel directly and back plates BackSel, whose
  // numbering starts at 12 for the first plate.
  int dispSlot = 0;
  if (info.source == S::DispFace) dispSlot = ctx.setup.FaceSel;
  if (info.source == S::DispBack) dispSlot = ctx.setup.BackSel;
  // The selections come from the display setup, so they are checked before they index the table;
  // other sources pass with 0.
  CheckIndex(dispSlot, 0, kDispSlots - 1);
  const FreqArray& disp = m.design.Disp.DispFactor[static_cast<size_t>(dispSlot)];
  for (int32_t i = 0; i <= n; ++i) {
    SamplePair& p = data[static_cast<size_t>(i)];
    switch (info.source) {
      case S::ZinElec: p = {r.ZinElecRe[i], r.ZinElecIm[i]}; break;
      case S::TxRefl: p = Reflection(r.ZinElecRe[i], r.ZinElecIm[i], tx, 0.0); break;
      case S::EffTx: p = {r.EffTx[i], 0.0}; break;
      // The scale multiplies both parts, so a factor of 2 doubles the magnitude and leaves the
      // phase unchanged.
      case S::TxTF: p = {k * r.TxTFRe[i], k * r.TxTFIm[i]}; break;
      case S::ZinAc: p = {r.ZinAcRe[i], r.ZinAcIm[i]}; break;
      case S::RxRefl:
        // The reference is the front load at the same frequency sample, unlike the electrical
        // case, where one real termination serves the whole band.
        p = Reflection(r.ZinAcRe[i], r.ZinAcIm[i], loads.ZLoadFrontRe[i], loads.ZLoadFrontIm[i]);
        break;
      case S::EffRx: p = {r.EffRx[i], 0.0}; break;
      case S::RxTF: p = {k * r.RxTFRe[i], k * r.RxTFIm[i]}; break;
      case S::TwoWay: p = {r.TwoWayRe[i], r.TwoWayIm[i]}; break;
      case S::LoadFront: p = {loads.ZLoadFrontRe[i], loads.ZLoadFrontIm[i]}; break;
      case S::LoadBack: p = {loads.ZLoadBackRe[i], loads.ZLoadBackIm[i]}; break;
      case S::DispFace:
      case S::DispPiezo:
      case S::DispBack: p = {disp[i], 0.0}; break;
    }
  }
}

// The power transfer functions: left := |PlotData|^2 * factor * Re ZL / floor,
// right := 0. Transmit: factor 4 TxTerm PZArea FaceArea(NumFace) and
// floor max(|ZL|^2, 1e-50); receive: 4e-12 / (RxTerm PZArea FaceArea) and no floor.
void PowerTransfer(PlotContext& ctx, int32_t n, bool transmit) {
  const Design& d = ctx.m.design;
  // Face.Num itself is the index, so the area used is that of the highest-numbered face plate, or
  // entry 0 when there are none.
  CheckIndex(d.Face.Num, 0, kMaxPlates);
  const double faceArea = d.Face.Area[static_cast<size_t>(d.Face.Num)];
  const double factor = transmit
                            ? 4.0 * d.Term.TxTerm * d.Geometry.PZArea * faceArea
                            : Div(4e-12, d.Term.RxTerm * d.Geometry.PZArea * faceArea);
  const AcousticLoads& loads = d.Loads;
  auto& data = ctx.ps.arrays.PlotData;
  for (int32_t i = 0; i <= n; ++i) {
    SamplePair& p = data[static_cast<size_t>(i)];
    // Needs rectangular data; after a polar conversion this would add the squared phase to the
    // squared magnitude.
    const double power = p.re * p.re + p.im * p.im;
    if (transmit) {
      // The floor keeps a zero load from dividing by zero. For p = (3, 4), factor 2 and a load of
      // 5 + 0j, the result is 25 * 2 * 5 / 25 = 10.
      const double zl2 = std::max(
          loads.ZLoadFrontRe[i] * loads.ZLoadFrontRe[i] + loads.ZLoadFrontIm[i] * loads.ZLoadFrontIm[i],
          1e-50);
      p = {power * factor * loads.ZLoadFrontRe[i] / zl2, 0.0};
    } else {
      p = {power * factor * loads.ZLoadFrontRe[i], 0.0};
    }
  }
}

}  // namespace

void PlotSelect(int16_t& code, PlotContext& ctx) {
  PlotState& ps = ctx.ps;
  DisplaySetup& setup = ctx.setup;
  Model& m = ctx.m;
  // One plot change shows its first error only: the conversion, scaling,
  // drawing and measuring that follow one fault would report it again.
  const FirstBoxOnly once;
  Trap("PlotSelect", kModule, [&] {
    // Compared before LastPlotType is overwritten; reselecting the same type keeps the current
    // amplitude scaling.
    if (code != ps.LastPlotType) ps.window.AmplAuto = true;  // a new plot type scales itself
    ps.LastPlotType = code;
    // Defaults for each plot; a row with the one-trace bit clears the right axis again further
    // down.
    ps.axis.RightAxisUsed = true;
    ps.axis.SpectrumShown = false;

    const PlotTypeInfo* info = FindPlotType(code);
    // An unknown code leaves the list, PlotData and title as they were, though LastPlotType
    // already holds it.
    if (info == nullptr) return;
    PlotTypeLoad(info->list, ctx.list, m);

    const int16_t numFace = m.design.Face.Num, numBack = m.design.Back.Num;
    // The design may now have fewer plates than when the choice was stored, so the choice is
    // lowered before it picks a dispersion slot. Three back plates use 12 to 14, hence the limit
    // numBack + 11.
    if (code == DispFP && setup.FaceSel > numFace) setup.FaceSel = numFace;
    if (code == DispBP && setup.BackSel > numBack + 11)
      setup.BackSel = static_cast<int16_t>(numBack + 11);

    const int32_t n = m.design.Freq.NFreq;
    // -1 is allowed and means no samples: the copy and processing loops here then do nothing.
    CheckIndex(n, -1, kMaxFreqIndex);
    FillSource(*info, ctx, n);
    auto& data = ps.arrays.PlotData;
    const uint16_t proc = info->processing;
    // Runs before the polar step, while PlotData still holds the parts as copied from the source.
    if (info->attenDivisor != 0) AttenCalc(ps, m, info->attenDivisor, info->attenPasses);
    if (proc & ProcPolar) PolarConvert(n, data, data);
    if (proc & ProcPhaseMode) PhaseDelay(ps, setup, m);
    // Works on the magnitude left by the polar step: 0.05 becomes 5, and a zero becomes 2.5e99
    // instead of a division by zero.
    if (proc & ProcInsertionLoss)
      for (int32_t i = 0; i <= n; ++i) data[i].re = 0.25 / std::max(data[i].re, 1e-100);
    if (proc & ProcTxPower) PowerTransfer(ctx, n, true);
    if (proc & ProcRxPower) PowerTransfer(ctx, n, false);
    if (proc & ProcOneTrace) ps.axis.RightAxisUsed = false;
    if (proc & ProcImpulse) {
      Waveform(m, data);
      // Cancelled aliasing warning: the list stays refilled but unselected,
      // the previous graph and title stay.
      if (m.time.IFTCancelled) return;
    }
    // Follows Waveform, and is not reached when that step was cancelled.
    if (proc & ProcConvolve) Convolve(m);

    // Raises a selection below the first plate, which would otherwise turn into a negative list
    // index further down.
    if (code == DispFP && setup.FaceSel < 1) setup.FaceSel = 1;
    if (code == DispBP && setup.BackSel < 12) setup.BackSel = 12;
    ps.PlotTitle = info->title;
    if (code == DispFP || code == DispBP) {
      ps.PlotTitle += ' ';
      // BackSel 14 is shown as plate 3.
      ps.PlotTitle += std::to_string(code == DispFP ? setup.FaceSel : setup.BackSel - 11);
    }

    // The list was just refilled (no selection), so this runs PlotType_Click.
    int16_t index = 0;
    // Plot types without a slot start from index 0, which the face and back plate cases then
    // replace.
    if (info->slot >= 0) index = setup.PlotFormSel[static_cast<size_t>(info->slot)];
    if (code == DispFP) index = static_cast<int16_t>(setup.FaceSel - 1);
    if (code == DispBP) index = static_cast<int16_t>(setup.BackSel - 12);
    // The handler runs inside this call, so PlotData, the title and the axis flags must be
    // complete by now. An index beyond the list raises an error and nothing is drawn.
    ctx.list.SetListIndex(index);
  });
}

void PlotType_Click(PlotContext& ctx) {
  PlotState& ps = ctx.ps;
  DisplaySetup& setup = ctx.setup;
  const FirstBoxOnly once;  // a change of display form, as a plot change: its first error only
  Trap("PlotType_Click", "frmPzMain", [&] {
    // The click toggles the cursor, so it is sent only while the cursor is on, and before the
    // graph under it changes.
    if (ps.cursor.CursorOn) ctx.hooks.Cursor1_Click();
    const int16_t L = ctx.list.ListIndex();
    // The index is compared without regard to plot type; a change of type at an equal index gets
    // its automatic scaling from PlotSelect.
    if (L != ps.LastListIndex) {
      ps.window.AmplAuto = true;
      ps.LastListIndex = L;
    }
    ps.FormIndex = L;
    const int16_t code = ps.PlotTypeCode;
    const PlotTypeInfo* info = FindPlotType(code);
    if (info != nullptr && info->slot >= 0) setup.PlotFormSel[static_cast<size_t>(info->slot)] = L;
    // Reverses the offsets used in PlotSelect: index 2 is stored as FaceSel 3 or BackSel 14.
    if (code == DispFP) setup.FaceSel = static_cast<int16_t>(L + 1);
    if (code == DispBP) setup.BackSel = static_cast<int16_t>(L + 12);
    // Written before the conversion, so the choice is handed over for saving even if converting or
    // drawing fails.
    ctx.hooks.writePzSetup();
    // Passing a copy keeps ps.PlotTypeCode from being altered through this argument.
    int16_t current = code;
    PlotConvertDataType(current, ctx);
    ctx.hooks.RefreshResultGrids();
  });
}

}  // namespace trev
