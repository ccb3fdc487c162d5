#pragma once
// The state of the plot shown: plot type and display form, axes, displayed
// window, measurements and the plotted arrays. One object holds it all; the
// application owns one, a test makes a fresh one
// (std::make_unique<PlotState>(): the arrays make it a few MB).
//
// Singles are floats and stay floats: axis limits, frequency window and the
// measurement results are stored and compared in single precision.

#include <array>
#include <cstdint>
#include <string>

#include "model/Design.h"
#include "model/Model.h"

namespace trev {

// Plot type codes; the tens digit is the family (1 transmit, 2 receive,
// 3 two-way, 4 acoustic loads, 5 velocity dispersion).
enum PlotKind : int16_t {
  TxZ = 11, TxRefl = 12, TxEff = 13, TxTFPress = 14, TxTFPower = 15, TxWfm = 16, TxExcite = 17,
  RxZ = 21, RxRefl = 22, RxEff = 23, RxTFPress = 24, RxTFPower = 25, RxWfm = 26, RxExcite = 27,
  TwoWayTF = 31, TwoWayIL = 32, TwoWayWfm = 33, TwoWayExcite = 34,
  AcFront = 41, AcRear = 42,
  DispFP = 51, DispPiezo = 52, DispBP = 53,
};

// Impedance plots: display forms "Z, Theta" .. "Log Y, Theta".
constexpr bool IsImpedanceCode(int code) {
  return code == TxZ || code == RxZ || code == AcFront || code == AcRear;
}
// Plots with the "Linear"/"Log" forms.
constexpr bool IsLinLogCode(int code) {
  return (code >= TxRefl && code <= TxTFPower) || (code >= RxRefl && code <= RxTFPower) ||
         code == TwoWayTF || code == TwoWayIL;
}
// Time plots: impulse and excitation responses, the nine waveform views.
constexpr bool IsTimeCode(int code) {
  return code == TxWfm || code == TxExcite || code == RxWfm || code == RxExcite ||
         code == TwoWayWfm || code == TwoWayExcite;
}
// Excitation responses: the impulse responses convolved with the excitation.
constexpr bool IsExcitationCode(int code) {
  return code == TxExcite || code == RxExcite || code == TwoWayExcite;
}
constexpr bool IsDispersionCode(int code) { return code >= DispFP && code <= DispBP; }

using TimePairs = std::array<SamplePair, kTimeSamples>;

// The two vertical axes of the graph.
struct AxisState {
  // Limits in the units of each trace (dB for logarithmic forms).
  float LeftMax = 0.0f, LeftMin = 0.0f;
  float RightMax = 0.0f, RightMin = 0.0f;
  // Engineering scale factor of each axis, a power of 1000 (1 for dB axes);
  // a value v is labelled v / scale.
  float LeftScale = 1.0f, RightScale = 1.0f;
  // The limits divided by their scale, "##0.##0".
  std::string LeftMaxStr, LeftMinStr, RightMaxStr, RightMinStr;
  std::string LeftPrefix, RightPrefix;  // prefix of each scale factor ("u", "K", ...)
  // Name and unit of each axis.
  std::string LeftName, LeftUnit, RightName, RightUnit;
  bool LogView = false;        // the left trace is in dB
  bool SpectrumShown = false;  // the right trace of a time plot is a dB spectrum over 0..NFreq
  bool RightAxisUsed = false;  // the right trace is drawn
};

// The displayed frequency or time window.
struct PlotWindow {
  float FreqLower = 0.0f, FreqUpper = 0.0f;  // Hz
  std::string FreqLowerStr;                  // "##0.##0" in display units
  std::string FreqUpperStr;                  // "###.##0" in display units
  double TimeLower = 0.0, TimeUpper = 0.0;   // s
  std::string TimeLowerStr, TimeUpperStr, TimeMaxStr;  // "##0.##0" in TimeUnit
  // First and last sample of the window: frequency samples for frequency
  // plots, time samples for time plots.
  int32_t StartIdx = 0, StopIdx = 0;
  bool AmplAuto = false;  // amplitudes scaled automatically, else as entered
  bool FreqAuto = false;  // the window is the whole sampled band
  bool TimeAuto = false;  // the time window is the automatic one
};

// Measurements of the graph last converted, as ready-made texts.
struct Measurements {
  // Centre frequency and bandwidth: rows 0..2 headings, rows 3..5 the levels
  // 0.5, 0.1, 0.01 (level dB, centre frequency, bandwidth, bandwidth in % CF).
  std::array<std::array<std::string, 4>, 6> CFBWTable;
  // Pulse width: rows 0..1 headings, rows 2..4 the levels (level dB, width).
  std::array<std::array<std::string, 2>, 5> PulseWidthTable;
  float PeakAmpl = 0.0f;     // peak of the last waveform measured, plotted unit
  float ImpulsePeak = 0.0f;  // peak of the impulse-response panel
  std::string PkAmplUnit, PkAmplText;
  bool CFBWEnabled = false;        // the CFBW table belongs to the graph shown
  bool PulseWidthEnabled = false;  // the pulse-width table belongs to the graph shown
  bool AttenApplied = false;       // the graph shown is an attenuated response
  // Work array handed to the measurements: a linear magnitude over 0..NFreq
  // or a non-negative waveform over 0..NTime - 1.
  std::array<double, kTimeSamples> CFBWBuffer{};
};

// The level fractions of both measurements.
inline constexpr std::array<float, 3> kMeasureLevels{0.5f, 0.1f, 0.01f};

// The heading rows of the two tables that no measurement rewrites: rows 0
// and 1 of the CFBW table, row 0 of the pulse-width table.
void SetTableHeadings(Measurements& meas);

// The plotted arrays.
struct PlotArrays {
  std::array<SamplePair, kFreqSamples> PlotData{};  // the selected response per frequency sample
  TimePairs PlotValues{};                           // the main graph as plotted
  TimePairs PanelImpulseValues{};                   // small panels of the excitation-response graphs
  TimePairs PanelExciteValues{};
};

// The plot cursor: a vertical line over one sample of the graph with a
// readout of its value. The sample index is the value of the main window's
// cursor scroll bar.
struct CursorState {
  bool CursorOn = false;
  double CursorX = 0.0;  // 0 at the box's left edge, 10 at its right edge
  std::string CursorBlankLine = std::string(102, ' ');  // erases the readout line
};

struct PlotState {
  int16_t PlotTypeCode = 0;   // current plot type (PlotKind)
  int16_t LastPlotType = 0;   // code of the previous selection
  int16_t LastListIndex = 0;  // -1 after the setup file is read
  // Selected index of the display-form list (the display form); -1 when the
  // list has no selection.
  int16_t FormIndex = -1;
  std::string PlotTitle;
  TimeScale time;  // TimeUnit and TimeFactor of the time axis
  AxisState axis;
  PlotWindow window;
  Measurements meas;
  PlotArrays arrays;
  CursorState cursor;
};

}  // namespace trev
