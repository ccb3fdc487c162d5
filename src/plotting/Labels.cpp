/*
 * Writes the texts around the plot box: title, axis captions, limits, quantity names and units,
 * peak amplitudes and the cursor readout. The label routines expect the panel's user scale and the
 * limit texts to be set already; they choose the font size first, because text positions are
 * derived from measured widths and heights. GetAmplLabels puts the names and units into the shared
 * axis state, from which the labels and later the cursor readout take them. The cursor readout
 * shares a line with the frequency texts of the spectrum views, so removing it means printing
 * those texts again.
 */
#include "plotting/Labels.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "base/FileName.h"
#include "base/NumText.h"
#include "base/VbError.h"
#include "plotting/Graph.h"
#include "plotting/PlotMath.h"
#include "plotting/Scale.h"

namespace trev {

namespace {

constexpr const char* kModule = "PLOTIT";
// Printed opaquely over a name or unit to wipe the old one before the new one is written.
const std::string kBlanks = "     ";

// Text centred at x, its top at y.
void Centred(DrawingSurface& T, const std::string& text, float x, float y) {
  // Stays 0 if CenterIt traps an error, so the text is then printed from x = 0.
  float left = 0.0f;
  CenterIt(T, text, x, left);
  PrintAt(T, left, y, text);
}

float HalfHeight(DrawingSurface& T, const std::string& text) {
  // The absolute value makes the result independent of the sign of TextHeight in a scale whose y
  // grows upwards. Since y is the top of a text, adding half its height to a position centres the
  // text there.
  return static_cast<float>(std::abs(T.TextHeight(text)) / 2.0);
}

// The y of the line under the x-axis texts (spectrum texts, cursor readout).
float SecondLine(DrawingSurface& T, const std::string& text) {
  // Derived from the text height, so it follows the font: a height of 0.5 gives y = -0.875, below
  // the first line that starts at -0.2.
  return static_cast<float>(-1.75 * std::abs(T.TextHeight(text)));
}

// "<name> = <20 log10 p, "0.00"> dB re 1 <unit>"; nothing for a peak that is
// not a finite number (a waveform that is not finite everywhere).
std::string PeakText(const char* name, float p, const std::string& unit) {
  if (!std::isfinite(p)) return {};
  // A peak of 10 gives 20.00 dB.
  return std::string(name) + " = " + Format(20.0 * Log10(p), "0.00") + " dB re 1 " + unit;
}

// A cursor value: exponent form with the bare unit for large or tiny values,
// else scaled with the prefix; nothing for a value that is not finite (it is
// not drawn either).
std::string CursorValueText(double value, float scale, const std::string& prefix,
                            const std::string& unit) {
  if (!std::isfinite(value)) return {};
  const double v = Div(value, static_cast<double>(scale));
  // The choice is made on the scaled value, but the exponent form prints the unscaled one, hence
  // without the prefix. For example 0.0025 with scale 0.001 is 2.5 and takes the fixed form; with
  // scale 1 it takes the exponent form. An exact 0 also takes the exponent form.
  if (std::abs(v) >= 1000.0 || std::abs(v) <= 0.01) return Format(value, "0.000E+00") + " " + unit;
  return Format(v, "##0.##0") + " " + prefix + unit;
}

void SetNames(AxisState& ax, const char* ln, const char* lu, const char* rn, const char* ru) {
  ax.LeftName = ln;
  ax.LeftUnit = lu;
  // A null rn marks a quantity without a right value and leaves the right texts untouched. With a
  // name given, ru must not be null either.
  if (rn != nullptr) {
    ax.RightName = rn;
    ax.RightUnit = ru;
  }
}

}  // namespace

double LabelFontSize(const DrawingSurface& Target) {
  switch (Target.Kind()) {
    case SurfaceKind::MainPicture: return 8.0;
    case SurfaceKind::Printer: return 10.0;
    // Proportional to the preview's height and rounded to the nearest whole point: a height of
    // 6735 gives 4, and 13470 gives 8.
    case SurfaceKind::PreviewPicture: return std::floor(4.0 * Target.Height() / 6735.0 + 0.5);
    default: return Target.FontSize;
  }
}

void AxisLabelOn(DrawingSurface& Target, int16_t Mode, PlotContext& ctx) {
  PlotState& ps = ctx.ps;
  const Model& m = ctx.m;
  Trap("AxisLabelOn", kModule, [&] {
    DrawingSurface& T = Target;
    T.FontSize = LabelFontSize(T);
    T.DrawWidth = 1;
    const AxisState& ax = ps.axis;
    const PlotWindow& w = ps.window;
    const int code = ps.PlotTypeCode;
    if (Mode == SingleGraph) Centred(T, ps.PlotTitle, 5.0f, 10.75f);
    // In the scale of panel C the other two panels lie above its box, so the title has to go this
    // high to reach the top of the picture.
    if (Mode == PanelResponse) Centred(T, ps.PlotTitle, 5.0f, 19.91f);

    const std::string freqCaption = "Frequency in " + m.design.Freq.FreqUnit;
    if (IsTimeCode(code)) {
      Centred(T, "Time in " + ps.time.TimeUnit, 5.0f, -0.2f);
      Centred(T, w.TimeLowerStr, 0.0f, -0.2f);
      Centred(T, w.TimeUpperStr, 10.0f, -0.2f);
      if (ax.SpectrumShown) {
        // On the printer with the cursor shown the readout takes the caption's
        // place; the limits keep their own line.
        const bool caption = !(T.Kind() == SurfaceKind::Printer && ps.cursor.CursorOn);
        // The text passed here only supplies a height; the limits are placed on this line even
        // when the caption is left out.
        const float y = SecondLine(T, caption ? freqCaption : w.FreqLowerStr);
        if (caption) Centred(T, freqCaption, 5.0f, y);
        Centred(T, w.FreqLowerStr, 0.0f, y);
        Centred(T, w.FreqUpperStr, 10.0f, y);
      }
    } else {
      Centred(T, freqCaption, 5.0f, -0.2f);
      Centred(T, w.FreqLowerStr, 0.0f, -0.2f);
      Centred(T, w.FreqUpperStr, 10.0f, -0.2f);
    }
    // The cursor routines use this mode to restore the x-axis texts; names, limits and peak
    // captions stay as they are.
    if (Mode == AxisTextsOnly) return;

    // One half height serves all four limit texts, which share the font. With a height of 0.6 the
    // upper text runs from 10.3 to 9.7, centred on the box edge.
    const float h = HalfHeight(T, ax.LeftMaxStr);
    Centred(T, ax.LeftMaxStr, -1.0f, 10.0f + h);
    Centred(T, ax.LeftMinStr, -1.0f, h);
    if (ax.RightAxisUsed) {
      Centred(T, ax.RightMaxStr, 11.0f, 10.0f + h);
      Centred(T, ax.RightMinStr, 11.0f, h);
    }
    int16_t c = ps.PlotTypeCode;
    // Must come before the names are printed and before the peak text is built: it fills the names
    // and units, seen here through the reference ax, and for waveforms also PkAmplUnit.
    GetAmplLabels(c, ctx);
    PrintAt(T, -1.8f, 6.3f, kBlanks);
    PrintAt(T, -1.8f, 4.3f, kBlanks);
    PrintAt(T, 10.2f, 6.3f, kBlanks);
    if (ax.RightAxisUsed) {
      PrintAt(T, 10.2f, 6.3f, kBlanks);
      PrintAt(T, 10.2f, 4.3f, kBlanks);
    }
    Centred(T, ax.LeftName, -1.0f, 6.3f);
    Centred(T, ax.LeftPrefix + ax.LeftUnit, -1.0f, 4.3f);
    if (ax.RightAxisUsed) {
      Centred(T, ax.RightName, 11.0f, 6.3f);
      Centred(T, ax.RightPrefix + ax.RightUnit, 11.0f, 4.3f);
    }

    // The peak texts and captions belong to the main window; drawing a preview or a printout does
    // not change them.
    if (T.Kind() != SurfaceKind::MainPicture) return;
    Measurements& meas = ps.meas;
    const std::string peak = PeakText("Pk Ampl", meas.PeakAmpl, meas.PkAmplUnit);
    if (code == TxWfm || code == RxWfm || code == TwoWayWfm) {
      meas.PkAmplText = peak;
      ctx.hooks.SetPkAmplCaption(peak);
    } else if (IsExcitationCode(code)) {
      const std::string impulse = PeakText("Impulse", meas.ImpulsePeak, meas.PkAmplUnit);
      // The caption takes two lines, while the stored text joins both peaks on one line.
      ctx.hooks.SetPkAmplCaption(peak + "\n" + impulse);
      meas.PkAmplText = peak + " " + impulse;
    } else {
      ctx.hooks.SetPkAmplCaption("");
    }
  });
}

void ExImAxisLabelOn(DrawingSurface& Target, int16_t Mode, PlotContext& ctx) {
  PlotState& ps = ctx.ps;
  const Design& d = ctx.m.design;
  Trap("ExImAxisLabelOn", kModule, [&] {
    DrawingSurface& T = Target;
    T.FontSize = LabelFontSize(T);
    const AxisState& ax = ps.axis;
    // Panels A and B are 29.17 units wide and panel C 14, so one unit there is 2.08 units here:
    // these texts line up with those at -1 and 11 of panel C.
    const float x = Mode == PanelImpulse ? -2.08f : 12.08f;
    const float h = HalfHeight(T, ax.LeftMaxStr);
    Centred(T, ax.LeftMaxStr, x, 10.0f + h);
    Centred(T, ax.LeftMinStr, x, h);
    if (Mode == PanelImpulse) {
      // Only the impulse panel prints the quantity name. The excitation panel shows its own unit,
      // as its values are the drive signal and not the response.
      int16_t c = ps.PlotTypeCode;
      GetAmplLabels(c, ctx);
      PrintAt(T, -1.8f, 6.3f, kBlanks);
      PrintAt(T, -1.8f, 4.3f, kBlanks);
      PrintAt(T, 10.2f, 6.3f, kBlanks);
      Centred(T, ax.LeftName, -2.08f, 6.3f);
      Centred(T, ax.LeftPrefix + ax.LeftUnit, -2.08f, 4.3f);
    } else if (Mode == PanelExcite) {
      const std::string unit = ps.PlotTypeCode == RxExcite ? "MPa" : "Volts";
      Centred(T, unit, 12.08f, 5.0f + HalfHeight(T, unit));
      std::string text;
      // Any other excitation type leaves the text empty, and nothing is printed.
      if (d.Excite.ExciteType == 1)
        text = Format(plotmath::DivF(d.Excite.ExciteFreq, d.Freq.FreqFactor), "0.000 ") +
               d.Freq.FreqUnit;
      else if (d.Excite.ExciteType == 2)
        text = ExtractFileName(d.Excite.ExciteFile);
      // Under the box's top right corner; a file name too wide for the box is
      // cut at its end, so that it does not run over the impulse panel and
      // off the page.
      text = LongestBeginning(T, text, 16, [](double w) { return w <= 9.6; });
      // The text ends at x = 9.8, so the widest one allowed, 9.6, starts at 0.2, just inside the
      // box.
      if (!text.empty())
        PrintAt(T, static_cast<float>(9.8 - T.TextWidth(text)), 9.8f, text);
    }
  });
}

void GetAmplLabels(int16_t code, PlotContext& ctx) {
  PlotState& ps = ctx.ps;
  Trap("GetAmplLabels", kModule, [&] {
    AxisState& ax = ps.axis;
    const int form = ctx.list.ListIndex();
    // Only the transfer functions use these two names. Unwrapped phase is still labelled in
    // degrees, and impedances and reflections keep Theta in every phase mode.
    const bool delay = ctx.setup.PhaseMode == 2;
    const char* phaseName = delay ? "Delay" : "Theta";
    const char* phaseUnit = delay ? "sec" : "Degrees";
    switch (code) {
      case TxZ:
        switch (form) {
          case 0: SetNames(ax, "Z", "Ohms", "Theta", "Degrees"); break;
          case 1: SetNames(ax, "Y", "Siemens", "Theta", "Degrees"); break;
          case 2: SetNames(ax, "R", "Ohms", "X", "Ohms"); break;
          case 3: SetNames(ax, "G", "Siemens", "B", "Siemens"); break;
          case 4: SetNames(ax, "Log Z", "dB", "Theta", "Degrees"); break;
          case 5: SetNames(ax, "Log Y", "dB", "Theta", "Degrees"); break;
          // Here an unknown form blanks the names; for the other plot types it leaves the previous
          // ones standing.
          default: SetNames(ax, "", "", "", ""); break;
        }
        break;
      case RxZ: case AcFront: case AcRear:
        switch (form) {
          case 0: SetNames(ax, "Z", "Rayls", "Theta", "Degrees"); break;
          case 1: SetNames(ax, "Y", "Rayls^-1", "Theta", "Degrees"); break;
          case 2: SetNames(ax, "R", "Rayls", "X", "Rayls"); break;
          case 3: SetNames(ax, "G", "Rayls^-1", "B", "Rayls^-1"); break;
          case 4: SetNames(ax, "Log Z", "dB", "Theta", "Degrees"); break;
          case 5: SetNames(ax, "Log Y", "dB", "Theta", "Degrees"); break;
          default: break;
        }
        break;
      case TxRefl:
        if (form == 0) SetNames(ax, "Vr/Vi", "V/V", "Theta", "Degrees");
        if (form == 1) SetNames(ax, "Vr/Vi", "dB", "Theta", "Degrees");
        break;
      case RxRefl:
        if (form == 0) SetNames(ax, "Pr/Pi", "Pa/Pa", "Theta", "Degrees");
        if (form == 1) SetNames(ax, "Pr/Pi", "dB", "Theta", "Degrees");
        break;
      case TxEff: case RxEff:
        if (form == 0) SetNames(ax, "Po/Pi", "W/W", nullptr, nullptr);
        if (form == 1) SetNames(ax, "Po/Pi", "dB", nullptr, nullptr);
        break;
      case TxTFPower: case RxTFPower:
        if (form == 0) SetNames(ax, "Po/Pav", "W/W", nullptr, nullptr);
        if (form == 1) SetNames(ax, "Po/Pav", "dB", nullptr, nullptr);
        break;
      case TxTFPress:
        if (form == 0) SetNames(ax, "Po/Vi", "Pa/V", phaseName, phaseUnit);
        if (form == 1) SetNames(ax, "Po/Vi", "dB", phaseName, phaseUnit);
        break;
      case RxTFPress:
        if (form == 0) SetNames(ax, "Vo/Pi", "V/MPa", phaseName, phaseUnit);
        if (form == 1) SetNames(ax, "Vo/Pi", "dB V/MPa", phaseName, phaseUnit);
        break;
      case TwoWayTF: case TwoWayIL:
        if (form == 0) SetNames(ax, "Vo/Vi", "V/V", phaseName, phaseUnit);
        if (form == 1) SetNames(ax, "Vo/Vi", "dB", phaseName, phaseUnit);
        break;
      case DispFP: case DispPiezo: case DispBP:
        SetNames(ax, "Velocity", "normalized", nullptr, nullptr);
        break;
      case TxWfm: case TxExcite: case RxWfm: case RxExcite: case TwoWayWfm: case TwoWayExcite: {
        // The family's linear name (with its leading blank), log name and unit.
        const char* linName = " Po/Vi";
        const char* logName = "Po/Vi";
        const char* unit = "Pa/V";
        const char* logUnit = "dB";
        if (code == RxWfm || code == RxExcite) {
          linName = "Vo/Pi";
          logName = "Vo/Pi";
          unit = "V/MPa";
          logUnit = "dB V/MPa";
        } else if (code == TwoWayWfm || code == TwoWayExcite) {
          linName = " Vo/Vi";
          logName = "Vo/Vi";
          unit = "V/V";
        }
        // Leaves the names and PkAmplUnit unchanged for a form outside the nine waveform views.
        if (form < 0 || form > 8) break;
        // The views come in threes and the last of each three is logarithmic. The right trace
        // changes by group: none for 0 to 2, the imaginary part for 3, the envelope for 4 and 5,
        // the spectrum for 6 to 8.
        const bool logView = form == 2 || form == 5 || form == 8;
        ax.LeftName = logView ? logName : linName;
        ax.LeftUnit = logView ? logUnit : unit;
        // The linear unit is kept even in a logarithmic view, because PeakText adds the dB itself:
        // a receive waveform reads "dB re 1 V/MPa".
        ps.meas.PkAmplUnit = unit;
        if (form <= 2) {
          ax.RightName.clear();
          ax.RightUnit.clear();
        } else if (form == 3) {
          ax.RightName = "Im Wfm";
          ax.RightUnit = ax.LeftUnit;
        } else if (form <= 5) {
          ax.RightName = "|Wfm|";
          ax.RightUnit = ax.LeftUnit;
        } else {
          // The spectrum is labelled in dB even when the left trace is linear, so it does not copy
          // the left unit as the other right traces do.
          ax.RightName = logName;
          ax.RightUnit = "dB";
        }
        break;
      }
      default:
        break;
    }
  });
}

void CursorPrint(DrawingSurface& Target, bool Show, PlotContext& ctx) {
  PlotState& ps = ctx.ps;
  const Model& m = ctx.m;
  Trap("CursorPrint", kModule, [&] {
    const AxisState& ax = ps.axis;
    const PlotWindow& w = ps.window;
    std::string position, value;
    if (Show) {
      const int32_t i = ctx.hooks.CursorValue();
      if (IsTimeCode(ps.PlotTypeCode)) {
        // Sample 500 at a rate of 100e6 is 5e-6 seconds; a TimeFactor of 1e-6 turns that into 5.
        const double t = Div(Div(i, m.sampling.TimeSampleRate), ps.time.TimeFactor);
        position = " at " + Format(t, "##0.##0") + " " + ps.time.TimeUnit;
      } else {
        // Interpolates between the window limits: with 1e6 to 5e6 over indices 0 to 400, index 100
        // gives 2e6.
        const double f =
            static_cast<double>(w.FreqLower) +
            static_cast<double>(w.FreqUpper - w.FreqLower) *
                Div(static_cast<double>(i) - w.StartIdx,
                    static_cast<double>(w.StopIdx) - w.StartIdx);
        position = " at " + Format(Div(f, m.design.Freq.FreqFactor), "##0.##0") + " " +
                   m.design.Freq.FreqUnit;
      }
      const TimePairs& v = ps.arrays.PlotValues;
      // An index outside the values raises an error before anything is printed, so the old readout
      // stays.
      CheckIndex(i, 0, static_cast<long long>(v.size()) - 1);
      const SamplePair& p = v[static_cast<size_t>(i)];
      value = CursorValueText(p.re, ax.LeftScale, ax.LeftPrefix, ax.LeftUnit);
      // In the spectrum views the right value at this index belongs to a frequency and not to the
      // cursor's time, so it is left out.
      if (ax.RightAxisUsed && !ax.SpectrumShown) {
        const std::string right = CursorValueText(p.im, ax.RightScale, ax.RightPrefix, ax.RightUnit);
        // The separator appears only between two texts, as a value that is not finite gives none.
        if (!value.empty() && !right.empty()) value += " / ";
        value += right;
      }
    }
    const std::string& blank = ps.cursor.CursorBlankLine;
    const float y = SecondLine(Target, blank);
    // Wipes the previous readout, which may be wider than the new one. With Show off both strings
    // are empty and this is all that happens to the line.
    Centred(Target, blank, 5.0f, y);
    Centred(Target, value + position, 5.0f, y);
    // The wiped line also held the frequency texts, so they are printed again once the cursor is
    // gone.
    if (!Show && ax.SpectrumShown) AxisLabelOn(Target, AxisTextsOnly, ctx);
  });
}

void ClearCursor(PlotContext& ctx) {
  Trap("ClearCursor", kModule, [&] {
    ctx.hooks.EnableCursorButton();
    // Comes before the x-axis texts are redrawn, since removing the readout wipes part of their
    // second line.
    if (ctx.ps.cursor.CursorOn) ctx.hooks.Cursor1_Click();
    if (ctx.ps.axis.SpectrumShown)
      if (DrawingSurface* picture = ctx.hooks.MainPicture())
        AxisLabelOn(*picture, AxisTextsOnly, ctx);
  });
}

}  // namespace trev
