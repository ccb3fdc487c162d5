#pragma once
// Plot selection: the table of the 23 plot types, the display-form lists of
// each plot family, the remembered display form per plot type, PlotSelect
// (which prepares PlotData for the chosen plot type and selects its
// remembered form) and the handler of the display-form list.
//
// The list and the window steps the handler needs (cursor, conversion and
// drawing, result grids, setup file) are reached through small interfaces,
// so the window binds its real drop-down and tests use MemoryFormList.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "model/Model.h"
#include "plotting/DisplaySetup.h"
#include "plotting/PlotState.h"
#include "plotting/Surface.h"

namespace trev {

// Which entries the display-form list holds.
enum FormListKind : int16_t {
  ImpedanceForms = 1,  // codes 11, 21, 41, 42
  LinLog = 2,          // codes 12-15, 22-25, 31, 32
  WaveformViews = 3,   // codes 16, 17, 26, 27, 33, 34
  FaceLayers = 4,      // code 51, one entry per face plate
  PiezoLayer = 5,      // code 52
  BackLayers = 6,      // code 53, one entry per back plate
};

// The entries of the three fixed lists, in list order.
enum class ImpedanceForm : int16_t { ZTheta, YTheta, RjX, GjB, LogZTheta, LogYTheta };
enum class LinLogForm : int16_t { Linear, Log };
enum class WaveformView : int16_t {
  Wfm, Envelope, LogEnvelope, ReImWfm, EnvelopeAbsWfm, LogEnvelopeAbsWfm,
  WfmSpectrum, EnvelopeSpectrum, LogEnvelSpectrum,
};

// What is copied into PlotData(0..NFreq) before processing.
enum class PlotSource : int8_t {
  ZinElec, TxRefl, EffTx, TxTF, ZinAc, RxRefl, EffRx, RxTF, TwoWay, LoadFront, LoadBack,
  DispFace, DispPiezo, DispBack,
};

// Processing steps after the copy; they run in the order of the bits.
enum PlotProcessing : uint16_t {
  ProcPolar = 1 << 0,          // (re, im) -> (magnitude, phase in degrees)
  ProcPhaseMode = 1 << 1,      // PhaseDelay: phase, unwrapped phase or group delay
  ProcInsertionLoss = 1 << 2,  // magnitude m -> 0.25 / max(m, 1e-100)
  ProcTxPower = 1 << 3,        // transmit power transfer function
  ProcRxPower = 1 << 4,        // receive power transfer function
  ProcOneTrace = 1 << 5,       // only the left trace is drawn
  ProcImpulse = 1 << 6,        // impulse response (Waveform)
  ProcConvolve = 1 << 7,       // excitation response (Convolve)
};

struct PlotTypeInfo {
  int16_t code;
  const char* name;      // PlotKind enumerator
  const char* viewItem;  // caption of the View-menu command
  // PlotTitle; for 51 and 53 followed by a blank and the plate number.
  const char* title;
  PlotSource source;
  double sourceScale;     // factor of the copied source (2 for the receive pressure)
  int16_t attenDivisor;   // 0: no attenuation step
  int16_t attenPasses;
  uint16_t processing;    // PlotProcessing bits
  FormListKind list;
  int16_t slot;           // PlotFormSel slot; -1 for the dispersion plots
};

extern const std::array<PlotTypeInfo, 23> kPlotTypes;

// The table row of a code; nullptr for a code that is none of the 23.
const PlotTypeInfo* FindPlotType(int code);

// The display-form list. Selecting an index that differs from the current
// one runs the click handler once, synchronously, before SetListIndex
// returns; selecting the current index runs nothing. An index that is not an
// entry (nor -1, no selection) is the invalid-property-value error 380.
class PlotFormList {
 public:
  virtual ~PlotFormList() = default;
  virtual void Clear() = 0;  // no entries, no selection; runs no handler
  virtual void AddItem(const std::string& text) = 0;
  virtual int16_t Count() const = 0;
  virtual std::string List(int16_t index) const = 0;
  virtual int16_t ListIndex() const = 0;
  virtual void SetListIndex(int16_t index) = 0;
};

// The list held in memory, with its click handler as a callback.
class MemoryFormList final : public PlotFormList {
 public:
  std::function<void()> Click;

  void Clear() override;
  void AddItem(const std::string& text) override;
  int16_t Count() const override;
  std::string List(int16_t index) const override;
  int16_t ListIndex() const override { return index_; }
  void SetListIndex(int16_t index) override;

 private:
  std::vector<std::string> items_;
  int16_t index_ = -1;
};

// The main window as the plot engine sees it: its picture, the cursor
// controls, the peak-amplitude label and the result panels. Every step does
// nothing unless the window overrides it, so the engine runs without a window
// (tests, benchmarks).
class PlotWindowHooks {
 public:
  virtual ~PlotWindowHooks() = default;
  // The main window's plot picture (Picture1); nullptr without a window, and
  // the graph is then converted and measured but drawn nowhere.
  virtual DrawingSurface* MainPicture() { return nullptr; }
  // The cursor button's handler: toggles the cursor. The engine calls it only
  // while CursorState::CursorOn is set, to turn the cursor off.
  virtual void Cursor1_Click() {}
  virtual void EnableCursorButton() {}         // Cursor1.Enabled := True
  virtual int32_t CursorValue() { return 0; }  // the cursor scroll bar's value (a sample index)
  virtual void SetPkAmplCaption(const std::string& text) { (void)text; }  // lblPkAmpl
  // The three result panels of the main window, refreshed from Measurements.
  virtual void DisplayCFBW() {}
  virtual void DisplayPulseWidth() {}
  virtual void DisplayAtten() {}
  virtual void RefreshResultGrids() {}  // repaints the CFBW and pulse-width grids
  virtual void writePzSetup() {}        // rewrites the setup file
};

// Everything plot selection and the list handler work on.
struct PlotContext {
  PlotState& ps;
  DisplaySetup& setup;
  Model& m;
  PlotFormList& list;
  PlotWindowHooks& hooks;
};

// Clears the list and appends the entries of `kind`; a kind outside 1..6
// leaves it empty. Traps its errors ("ERROR in PlotTypeLoad of PLOTIT").
void PlotTypeLoad(int16_t kind, PlotFormList& list, const Model& m);

// Builds PlotData for plot type `code` from the results, sets the title,
// refills the list and selects the remembered form (which runs the list's
// handler). Traps its errors ("ERROR in PlotSelect of PLOTIT"). Of the error
// boxes of the whole plot change only the first is shown (FirstBoxOnly).
void PlotSelect(int16_t& code, PlotContext& ctx);

// The click handler of the display-form list: stores the chosen form,
// rewrites the setup file, converts and draws. Traps its errors
// ("ERROR in PlotType_Click of frmPzMain"); shows the first error box only.
void PlotType_Click(PlotContext& ctx);

}  // namespace trev
