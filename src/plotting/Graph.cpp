/*
 * Converts the selected response into its display form and draws it on the main picture, the
 * preview or the printer. A conversion fills the plot arrays and flags; then each panel gets a
 * user scale in which its plot box is 0..10 by 0..10, so the same drawing code serves all
 * surfaces. Within a panel the order is box, amplitude limits, labels, traces, because labels and
 * traces read the limits from the shared axis state. That state holds the limits of one panel at a
 * time, so the three-panel graph saves and restores them.
 */
#include "plotting/Graph.h"

#include <algorithm>
#include <cmath>

#include "base/VbError.h"
#include "plotting/Convert.h"
#include "plotting/Labels.h"
#include "plotting/PlotMath.h"
#include "plotting/Scale.h"

namespace trev {

namespace {

constexpr const char* kModule = "PLOTIT";

constexpr uint32_t kBlack = RGB(0, 0, 0);
constexpr uint32_t kBlue = RGB(0, 0, 255);

// Upper-left and lower-right corner of a graph or panel on each surface.
struct PanelRect {
  // y1 is larger than y2 in all the tables below, so y grows upwards on every surface.
  double x1, y1, x2, y2;
};
struct PanelRects {
  PanelRect main, preview, printer;
};
constexpr PanelRects kSingle{{-2, 11, 12, -2}, {-2.35, 12.65, 12.35, -15.65}, {-2, 11.5, 12, -14.5}};
// The margins line the three boxes up. On the main picture this box starts 4.17 / 29.17 = 0.143 of
// the width from the left, as the panel C box does with 2 / 14; the boxes of panels B and C both
// end at 0.857 (25 / 29.17 and 12 / 14).
constexpr PanelRects kPanelA{{-4.17, 12.5, 25, -20}, {-4.9, 16.63, 25.73, -54.13},
                             {-4.17, 13.75, 25, -51.25}};
constexpr PanelRects kPanelB{{-15, 12.5, 14.17, -20}, {-15.73, 16.63, 14.9, -54.13},
                             {-15, 13.75, 14.17, -51.25}};
constexpr PanelRects kPanelC{{-2, 20.37, 12, -3.7}, {-2.35, 23.43, 12.35, -28.98},
                             {-2, 21.3, 12, -26.85}};

// One trace of Data(s..e), the left (first) or right (second) values, mapped
// from Min..Max onto the box height; clipped at the box's top and bottom.
void DrawTrace(DrawingSurface& T, std::span<const SamplePair> Data, int32_t s, int32_t e,
               bool right, float Min, float Max) {
  const long long n = static_cast<long long>(e) - s;
  if (n < 1) return;
  // The callback does nothing: the call is made only for what ScanChecked itself does with the
  // range and the size, before Data is indexed unchecked below.
  plotmath::ScanChecked(s, e, static_cast<long long>(Data.size()), [](long long, long long) {});
  // The y mapping in double precision of single-precision limits, as
  // (v - Min) * 10 / (Max - Min) in that order: v = Max then maps to exactly
  // 10 (10 / (Max - Min) taken first can give a hair above it).
  const double lo = Min, span = static_cast<double>(Max) - static_cast<double>(Min);
  // Equal limits would silently give infinite or NaN positions, so the error is raised here and
  // reaches the trap of PlotItOn.
  if (span == 0.0) Raise(ErrDivisionByZero);
  // Index i is drawn at x = i / step: with n = 16000 the step is 1600, and i = 800 lands at x =
  // 0.5.
  const float step = static_cast<float>(static_cast<double>(n) / 10.0);  // n / 10 as a Single
  // A value that is not finite is not drawn: the trace has a gap there
  // (v - v is 0 for a finite v and NaN otherwise, so y is then NaN).
  auto y = [&](long long i) {
    const SamplePair& p = Data[static_cast<size_t>(s + i)];
    const double v = right ? p.im : p.re;
    return (v - lo) * 10.0 / span + (v - v);
  };
  // The box edges count as inside but not as strictly inside. A crossing is computed only with one
  // end outside and the other strictly inside, so c - p cannot be 0 there.
  auto inside = [](double v) { return v >= 0.0 && v <= 10.0; };
  auto strictly = [](double v) { return v > 0.0 && v < 10.0; };
  const double nd = static_cast<double>(n);

  // The lines from the current position are collected and drawn a run at a
  // time: a trace of 16001 points is mostly such lines.
  constexpr int kRun = 256;
  double xs[kRun], ys[kRun];
  int pending = 0;
  // Must run before the current position is moved or Line is called: the collected points continue
  // from the current position, and moving it first would start them in the wrong place.
  auto flush = [&] {
    T.LinesTo({xs, static_cast<size_t>(pending)}, {ys, static_cast<size_t>(pending)});
    pending = 0;
  };
  auto lineTo = [&](double x, double v) {
    xs[pending] = x;
    ys[pending] = v;
    if (++pending == kRun) flush();
  };

  double p = y(0);
  T.CurrentX = 0.0;
  // A first value off the box starts on the nearer edge; a gap starts at 0, since comparisons with
  // NaN are false.
  T.CurrentY = inside(p) ? p : (p > 10.0 ? 10.0 : 0.0);
  for (long long i = 1; i <= n; ++i) {
    const double c = y(i);
    const double x = static_cast<double>(i) / static_cast<double>(step);
    if (inside(p) && inside(c)) {  // never a gap: a NaN is inside nothing
      lineTo(x, c);
    } else if (std::isnan(p) || std::isnan(c)) {
      // Nothing to or from a gap; the trace resumes at the next value inside.
      if (std::isnan(p) && inside(c)) {
        flush();
        T.CurrentX = x;
        T.CurrentY = c;
      }
    } else if (!inside(p) && strictly(c)) {
      const double E = p > 10.0 ? 10.0 : 0.0;
      // Linear interpolation of the entry point. With n = 10, i = 5, p = 15 and c = 5, E is 10,
      // the fraction is (5 - 10) / (5 - 15) = 0.5 and xe = 4.5. An infinite p needs no clamp here:
      // the fraction becomes 0 and xe falls on the point itself.
      const double xe = 10.0 * (static_cast<double>(i) - (c - E) / (c - p)) / nd;
      flush();
      T.Line(xe, E, x, c);
    } else if (strictly(p) && !inside(c)) {
      // A finite value so far off the box that its y overflowed is held
      // within 1e300 box heights, so that the crossing stays finite.
      const double E = c > 10.0 ? 10.0 : 0.0;
      const double cc = std::clamp(c, -1e300, 1e300);
      const double xe = 10.0 * (static_cast<double>(i) - (cc - E) / (cc - p)) / nd;
      lineTo(xe, E);
    }
    p = c;
  }
  // Draws the last, incomplete run: 16000 lines make 62 full runs and leave 128.
  flush();
}

}  // namespace

void PlotConvertDataType(int16_t& code, PlotContext& ctx) {
  PlotState& ps = ctx.ps;
  const Model& m = ctx.m;
  Trap("PlotConvertDataType", kModule, [&] {
    GetPlotFreqTimeScale(ps, ctx.setup, m);
    // The flags of the previous plot are cleared first, so that only what this conversion sets is
    // shown.
    ps.axis.LogView = false;
    ps.axis.SpectrumShown = false;
    ps.meas.CFBWEnabled = false;
    ps.meas.PulseWidthEnabled = false;
    ps.meas.AttenApplied = false;
    const int16_t form = ctx.list.ListIndex();
    const TimeResponses& t = m.time;
    TimePairs& values = ps.arrays.PlotValues;
    switch (code) {
      case TxZ: case RxZ: case AcFront: case AcRear:
        ReImConvert(ps, m, form);
        break;
      case TxRefl: case TxTFPress: case RxRefl: case RxTFPress: case TwoWayTF: case TwoWayIL:
        // The last argument is the factor of log10: a ratio of 0.5 gives -6.02 dB with 20 for
        // amplitudes and -3.01 dB with 10 for the power ratios below.
        LinLogConvert(ps, m, form, 20);
        break;
      case TxEff: case TxTFPower: case RxEff: case RxTFPower:
        LinLogConvert(ps, m, form, 10);
        break;
      case TxWfm: case RxWfm: case TwoWayWfm:
        WfmConvert(ps, m, form, code, t.ImpRe, t.ImpIm, t.ImpSpecDb, values);
        break;
      case TxExcite: case RxExcite: case TwoWayExcite:
        WfmConvert(ps, m, form, code, t.ImpRe, t.ImpIm, t.ImpSpecDb,
                   ps.arrays.PanelImpulseValues);
        // Saved at once, because the next WfmConvert calls measure into the same fields. The
        // response is converted last, so its measurements are the ones that remain for display.
        ps.meas.ImpulsePeak = ps.meas.PeakAmpl;
        WfmConvert(ps, m, form, code, m.design.Excite.ExciteWfm, t.ExciteQuad, t.ExciteSpecDb,
                   ps.arrays.PanelExciteValues);
        WfmConvert(ps, m, form, code, t.ExciteRespRe, t.ExciteRespIm, t.ExciteRespSpecDb, values);
        break;
      case DispFP: case DispPiezo: case DispBP:
        VDispConvert(ps, ctx.setup, m);
        break;
      default:
        break;
    }
    // Has to follow the switch, since LinLogConvert, which also serves the reflections, may have
    // set these flags.
    if (code == TxRefl || code == RxRefl) {
      ps.meas.CFBWEnabled = false;
      ps.meas.AttenApplied = false;
    }
    GetPlotFreqTimeScale(ps, ctx.setup, m);
    // Without a main picture the converted values are still left in ps, but nothing is drawn.
    if (DrawingSurface* picture = ctx.hooks.MainPicture()) PlotGraphOn(*picture, ctx);
  });
}

void SetPanelScale(DrawingSurface& Target, int16_t Mode) {
  const PanelRects* rects = nullptr;
  switch (Mode) {
    case SingleGraph: rects = &kSingle; break;
    case PanelImpulse: rects = &kPanelA; break;
    case PanelExcite: rects = &kPanelB; break;
    case PanelResponse: rects = &kPanelC; break;
    // An unknown mode, AxisTextsOnly included, leaves the scale of the surface as it is.
    default: return;
  }
  const PanelRect* r = nullptr;
  switch (Target.Kind()) {
    case SurfaceKind::MainPicture: r = &rects->main; break;
    case SurfaceKind::PreviewPicture: r = &rects->preview; break;
    case SurfaceKind::Printer: r = &rects->printer; break;
    default: return;
  }
  Target.Scale(r->x1, r->y1, r->x2, r->y2);
}

void PlotGraphOn(DrawingSurface& Target, PlotContext& ctx) {
  PlotState& ps = ctx.ps;
  Trap("PlotGraphOn", kModule, [&] {
    if (Target.Kind() == SurfaceKind::MainPicture) {
      ctx.hooks.DisplayCFBW();
      ctx.hooks.DisplayPulseWidth();
      ctx.hooks.DisplayAtten();
    }
    if (Target.Kind() != SurfaceKind::Printer) Target.Cls();
    const PlotWindow& w = ps.window;
    if (!IsExcitationCode(ps.PlotTypeCode)) {
      SetPanelScale(Target, SingleGraph);
      PlotItOn(Target, w.StartIdx, w.StopIdx, SingleGraph, ps.arrays.PlotValues, ctx);
      return;
    }
    AxisState& ax = ps.axis;
    AxisState saved;
    // With fixed limits, the limits for the response are obtained and saved before panels A and B,
    // which are always autoscaled and overwrite them. They are put back before panel C is drawn.
    if (!w.AmplAuto) {
      GetAmplScale(ps, ctx.setup, ctx.m, ps.arrays.PlotValues, w.AmplAuto);
      saved = ax;
    }
    SetPanelScale(Target, PanelImpulse);
    PlotItOn(Target, w.StartIdx, w.StopIdx, PanelImpulse, ps.arrays.PanelImpulseValues, ctx);
    SetPanelScale(Target, PanelExcite);
    PlotItOn(Target, w.StartIdx, w.StopIdx, PanelExcite, ps.arrays.PanelExciteValues, ctx);
    if (!w.AmplAuto) {
      ax.LeftMax = saved.LeftMax;
      ax.LeftMin = saved.LeftMin;
      ax.LeftScale = saved.LeftScale;
      ax.RightMax = saved.RightMax;
      ax.RightMin = saved.RightMin;
      ax.RightScale = saved.RightScale;
    }
    SetPanelScale(Target, PanelResponse);
    PlotItOn(Target, w.StartIdx, w.StopIdx, PanelResponse, ps.arrays.PlotValues, ctx);
  });
}

void PlotItOn(DrawingSurface& Target, int32_t first, int32_t last, int16_t Mode,
              std::span<const SamplePair> Data, PlotContext& ctx) {
  PlotState& ps = ctx.ps;
  Trap("PlotItOn", kModule, [&] {
    const SurfaceKind kind = Target.Kind();
    if (kind != SurfaceKind::Printer && kind != SurfaceKind::PreviewPicture &&
        ps.cursor.CursorOn)
      ctx.hooks.Cursor1_Click();
    AxisDrawOn(Target);
    AxisState& ax = ps.axis;
    switch (Mode) {
      case SingleGraph:
      case PanelResponse:
        GetAmplScale(ps, ctx.setup, ctx.m, Data, ps.window.AmplAuto);
        AxisLabelOn(Target, Mode, ctx);
        break;
      case PanelImpulse:
        GetAmplScale(ps, ctx.setup, ctx.m, Data, true);
        ExImAxisLabelOn(Target, Mode, ctx);
        break;
      case PanelExcite: {
        GetAmplScale(ps, ctx.setup, ctx.m, Data, true);
        // A limit of exactly 1 is widened so that the excitation stays clear of the box edge: with
        // -1.25..1.25 a value of 1 is drawn at (1 + 1.25) * 10 / 2.5 = 9. The right limits and the
        // limit texts are derived again afterwards to match.
        if (ax.LeftMax == 1.0f) ax.LeftMax = 1.25f;
        if (ax.LeftMin == -1.0f) ax.LeftMin = -1.25f;
        WaveformRightLimits(ax, ctx.list.ListIndex(), ctx.setup.LogRng);
        LimitTexts(ax);
        ExImAxisLabelOn(Target, Mode, ctx);
        break;
      }
      default:
        break;
    }
    Target.DrawWidth = 1;
    Target.ForeColor = kBlack;
    DrawTrace(Target, Data, first, last, false, ax.LeftMin, ax.LeftMax);
    if (ax.RightAxisUsed) {
      int32_t s = first, e = last;
      // The right values are then indexed by frequency, not time, so the time window does not
      // apply. DrawTrace stretches either range over the full box width.
      if (ax.SpectrumShown) {
        s = 0;
        e = ctx.m.design.Freq.NFreq;
      }
      Target.DrawStyle = kind == SurfaceKind::Printer ? kDrawDot : kDrawSolid;
      Target.ForeColor = kBlue;
      DrawTrace(Target, Data, s, e, true, ax.RightMin, ax.RightMax);
      Target.DrawStyle = kDrawSolid;
      Target.ForeColor = kBlack;
    }
  });
}

void AxisDrawOn(DrawingSurface& Target) {
  Trap("AxisDrawOn", kModule, [&] {
    Target.DrawWidth = 1;
    Target.DrawMode = kDrawCopyPen;
    Target.DrawStyle = kDrawSolid;
    Target.Box(0, 0, 10, 10);
    // Ticks at 1 to 9 only, as 0 and 10 are the box edges themselves.
    for (int i = 1; i <= 9; ++i) {
      Target.Line(i, 0, i, 0.13);
      Target.Line(i, 10, i, 9.87);
      Target.Line(0, i, 0.1, i);
      Target.Line(10, i, 9.9, i);
    }
  });
}

void CenterIt(DrawingSurface& Target, const std::string& Text, float centre, float& left) {
  Trap("CenterIt", kModule, [&] {
    // The width depends on the font and scale in force, so both must be set before the call. If
    // measuring fails, left keeps the caller's value.
    left = static_cast<float>(centre - Target.TextWidth(Text) / 2.0);
  });
}

void PrintAt(DrawingSurface& Target, float X, float Y, const std::string& Text) {
  Trap("PrintAt", kModule, [&] {
    Target.CurrentX = X;
    Target.CurrentY = Y;
    // The opaque background is what lets strings of blanks erase older text.
    Target.FontTransparent = false;
    Target.Print(Text);
  });
}

}  // namespace trev
