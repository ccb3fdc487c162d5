// The graph on the recording surface: traces clipped at the box, the three
// panels of the excitation-response graphs, the texts around the box and the
// cursor readout; and one picture per plot family rendered for real.

#include "plotting/Graph.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "model/Calcs.h"
#include "model/Fft.h"
#include "model/SweepDesigns.h"
#include "plotting/Labels.h"
#include "plotting/QtSurface.h"
#include "plotting/RecordingSurface.h"
#include "support/RecordingHost.h"

namespace trev {
namespace {

constexpr size_t kBoxAndTicks = 4 + 36;  // AxisDrawOn's lines

struct Hooks : PlotWindowHooks {
  explicit Hooks(DrawingSurface& s) : picture(s) {}
  DrawingSurface& picture;
  int32_t cursorValue = 0;
  std::vector<std::string> captions;
  int cursorClicks = 0;
  DrawingSurface* MainPicture() override { return &picture; }
  int32_t CursorValue() override { return cursorValue; }
  void SetPkAmplCaption(const std::string& t) override { captions.push_back(t); }
  void Cursor1_Click() override { ++cursorClicks; }
};

class GraphFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    Design& d = m_->design;
    d.Freq.FStart = 1e6;
    d.Freq.FStop = 2e6;
    d.Freq.NFreq = 100;
    d.Freq.FreqFactor = 1e6f;
    d.Freq.FreqUnit = "MHz";
    ps_->window.FreqLowerStr = "1.0";
    ps_->window.FreqUpperStr = "2.0";
    ps_->axis.LeftScale = ps_->axis.RightScale = 1.0f;
    setup_.LogRng = 60;
  }
  // The trace lines of the last panel drawn on a fresh surface.
  std::vector<RecordedLine> Trace(const std::vector<double>& left, float min, float max) {
    std::vector<SamplePair> data;
    for (double v : left) data.push_back({v, 0.0});
    ps_->PlotTypeCode = 13;  // one trace
    ps_->axis.LeftMin = min;
    ps_->axis.LeftMax = max;
    ps_->window.AmplAuto = false;
    surface_.Cls();
    surface_.lines.clear();
    SetPanelScale(surface_, SingleGraph);
    PlotItOn(surface_, 0, static_cast<int32_t>(data.size()) - 1, SingleGraph, data, ctx_);
    EXPECT_GE(surface_.lines.size(), kBoxAndTicks);
    return {surface_.lines.begin() + kBoxAndTicks, surface_.lines.end()};
  }
  const RecordedText* FindText(const std::string& t) const {
    for (const auto& r : surface_.texts)
      if (r.text == t) return &r;
    return nullptr;
  }
  // The x at the middle of a recorded text.
  double Middle(const RecordedText& r) { return r.x + surface_.TextWidth(r.text) / 2; }

  test::RecordingHost host_;
  std::unique_ptr<Model> m_ = std::make_unique<Model>();
  std::unique_ptr<PlotState> ps_ = std::make_unique<PlotState>();
  DisplaySetup setup_;
  MemoryFormList list_;
  RecordingSurface surface_{SurfaceKind::MainPicture, 9135, 6375};
  Hooks hooks_{surface_};
  PlotContext ctx_{*ps_, setup_, *m_, list_, hooks_};
};

void ExpectLine(const RecordedLine& l, double x1, double y1, double x2, double y2) {
  EXPECT_NEAR(l.x1, x1, 1e-5);
  EXPECT_NEAR(l.y1, y1, 1e-5);
  EXPECT_NEAR(l.x2, x2, 1e-5);
  EXPECT_NEAR(l.y2, y2, 1e-5);
}

TEST_F(GraphFixture, TracesAreClippedAtTheTopAndBottomOfTheBox) {
  // Inside throughout: one line per step, x = 10 i / n.
  auto in = Trace({2, 4, 6}, 0, 10);
  ASSERT_EQ(in.size(), 2u);
  ExpectLine(in[0], 0, 2, 5, 4);
  ExpectLine(in[1], 5, 4, 10, 6);
  // Entirely above, or jumping from above to below in one step: nothing.
  EXPECT_TRUE(Trace({12, 15, 11}, 0, 10).empty());
  EXPECT_TRUE(Trace({15, -5}, 0, 10).empty());
  // Leaves at the top, re-enters at the bottom: drawn to the top edge, then
  // resumed from the bottom edge at the interpolated crossing.
  auto out = Trace({5, 15, -5, 5}, 0, 10);
  ASSERT_EQ(out.size(), 2u);
  ExpectLine(out[0], 0, 5, 10.0 * 0.5 / 3, 10);
  ExpectLine(out[1], 10.0 * 2.5 / 3, 0, 10, 5);
  // A first sample above the box starts at the top edge's crossing.
  auto first = Trace({15, 5}, 0, 10);
  ASSERT_EQ(first.size(), 1u);
  ExpectLine(first[0], 5, 10, 10, 5);
  // The limits map onto the box: -1..1 puts 0 in the middle.
  auto mapped = Trace({0, 1}, -1, 1);
  ASSERT_EQ(mapped.size(), 1u);
  ExpectLine(mapped[0], 0, 5, 10, 10);
  // A one-sample window draws the box and its labels but no trace.
  EXPECT_TRUE(Trace({5}, 0, 10).empty());
  EXPECT_NE(FindText("Frequency in MHz"), nullptr);
  EXPECT_TRUE(host_.boxes.empty());
}

// A value that is not finite is not drawn: nothing to it or from it, and the
// trace resumes at the next value inside the box. A finite value far beyond
// the box still crosses the edge at a finite point.
TEST_F(GraphFixture, ValuesThatAreNotFiniteLeaveGaps) {
  const double nan = std::nan(""), inf = HUGE_VAL;
  auto gap = Trace({2, 4, nan, 6, 8}, 0, 10);
  ASSERT_EQ(gap.size(), 2u);
  ExpectLine(gap[0], 0, 2, 2.5, 4);
  ExpectLine(gap[1], 7.5, 6, 10, 8);
  EXPECT_TRUE(Trace({inf, 5, -inf}, 0, 10).empty());
  auto far = Trace({5, 1e308, 5}, 0, 10);
  ASSERT_EQ(far.size(), 2u);
  ExpectLine(far[0], 0, 5, 0, 10);
  ExpectLine(far[1], 10, 10, 10, 5);
  EXPECT_TRUE(host_.boxes.empty());
}

// A value exactly at the upper limit lies on the top edge, exactly at 10,
// so a trace along the top is drawn; for these limits 10 / (Max - Min) taken
// first and multiplied after gives 10.000000000000002, outside the box.
TEST_F(GraphFixture, AValueAtTheUpperLimitLiesExactlyOnTheTopEdge) {
  for (const auto& [min, max] : {std::pair{0.0f, 147.0f}, std::pair{-100.0f, 47.0f},
                                 std::pair{0.0f, 281.0f}}) {
    SCOPED_TRACE(testing::Message() << min << ".." << max);
    auto top = Trace({max, max, min}, min, max);
    ASSERT_EQ(top.size(), 2u);
    EXPECT_EQ(top[0].y1, 10.0);
    EXPECT_EQ(top[0].y2, 10.0);
    ExpectLine(top[1], 5, 10, 10, 0);
  }
}

TEST_F(GraphFixture, RightTraceIsBlueSolidOnPicturesAndDottedOnThePrinter) {
  std::vector<SamplePair> data{{1, 1}, {2, 2}, {3, 3}};
  ps_->PlotTypeCode = 14;
  ps_->axis.RightAxisUsed = true;
  ps_->axis.LeftMin = ps_->axis.RightMin = 0;
  ps_->axis.LeftMax = ps_->axis.RightMax = 10;
  for (SurfaceKind kind : {SurfaceKind::MainPicture, SurfaceKind::PreviewPicture,
                           SurfaceKind::Printer}) {
    RecordingSurface s(kind, 9135, 6375);
    SetPanelScale(s, SingleGraph);
    PlotItOn(s, 0, 2, SingleGraph, data, ctx_);
    ASSERT_EQ(s.lines.size(), kBoxAndTicks + 4);
    const RecordedLine& left = s.lines[kBoxAndTicks];
    const RecordedLine& right = s.lines[kBoxAndTicks + 2];
    EXPECT_EQ(left.color, RGB(0, 0, 0));
    EXPECT_EQ(left.style, kDrawSolid);
    EXPECT_EQ(right.color, RGB(0, 0, 255));
    EXPECT_EQ(right.style, kind == SurfaceKind::Printer ? kDrawDot : kDrawSolid);
    EXPECT_EQ(s.DrawStyle, kDrawSolid);
    EXPECT_EQ(s.ForeColor, RGB(0, 0, 0));
  }
}

// A time plot's right trace that is a dB record over the frequency samples
// spans the whole box whatever the time window.
TEST_F(GraphFixture, FrequencyRecordOfATimePlotSpansTheWholeBox) {
  m_->design.Freq.NFreq = 4;
  std::vector<SamplePair> data(300, SamplePair{5, 5});
  ps_->PlotTypeCode = 16;
  ps_->axis.RightAxisUsed = ps_->axis.SpectrumShown = true;
  ps_->axis.LeftMin = ps_->axis.RightMin = 0;
  ps_->axis.LeftMax = ps_->axis.RightMax = 10;
  SetPanelScale(surface_, SingleGraph);
  PlotItOn(surface_, 100, 200, SingleGraph, data, ctx_);
  ASSERT_EQ(surface_.lines.size(), kBoxAndTicks + 100 + 4);
  ExpectLine(surface_.lines[kBoxAndTicks + 100], 0, 5, 2.5, 5);
  ExpectLine(surface_.lines.back(), 7.5, 5, 10, 5);
}

// The texts around a frequency graph: title, x caption and limits, left and
// right limits, names and units centred where they belong.
TEST_F(GraphFixture, FrequencyGraphLabels) {
  ps_->PlotTypeCode = 11;
  ps_->PlotTitle = "Electrical Input Impedance";
  list_.AddItem("Z, Theta");
  list_.SetListIndex(0);
  ps_->axis.RightAxisUsed = true;
  ps_->axis.LeftMaxStr = "10.0";
  ps_->axis.LeftMinStr = "0.0";
  ps_->axis.RightMaxStr = "90.0";
  ps_->axis.RightMinStr = "-90.0";
  ps_->axis.LeftPrefix = "K";
  AxisLabelOn(surface_, SingleGraph, ctx_);
  EXPECT_EQ(surface_.FontSize, 8.0);
  const double h = std::abs(surface_.TextHeight("10.0")) / 2;
  struct Expect { const char* text; double x, y; };
  for (const Expect& e : std::vector<Expect>{{"Electrical Input Impedance", 5, 10.75},
                                              {"Frequency in MHz", 5, -0.2},
                                              {"1.0", 0, -0.2},
                                              {"2.0", 10, -0.2},
                                              {"10.0", -1, 10 + h},
                                              {"0.0", -1, h},
                                              {"90.0", 11, 10 + h},
                                              {"-90.0", 11, h},
                                              {"Z", -1, 6.3},
                                              {"KOhms", -1, 4.3},
                                              {"Theta", 11, 6.3},
                                              {"Degrees", 11, 4.3}}) {
    const RecordedText* r = FindText(e.text);
    ASSERT_NE(r, nullptr) << e.text;
    EXPECT_NEAR(Middle(*r), e.x, 1e-4) << e.text;
    EXPECT_NEAR(r->y, e.y, 1e-4) << e.text;
    EXPECT_FALSE(r->transparent) << e.text;
  }
  // The name places are blanked first, opaque.
  int blanks = 0;
  for (const auto& t : surface_.texts) blanks += t.text == "     ";
  EXPECT_EQ(blanks, 5);
  // No peak label outside the impulse and excitation responses.
  EXPECT_EQ(hooks_.captions, std::vector<std::string>{""});
}

TEST_F(GraphFixture, TimeGraphLabelsAndThePeakLabel) {
  ps_->PlotTypeCode = 16;
  ps_->time = {"usec", 1e-6};
  ps_->window.TimeLowerStr = "0.0";
  ps_->window.TimeUpperStr = "5.0";
  for (const char* v : {"Waveform", "Envelope", "Log Envelope", "Re & Im Waveform",
                        "Envelope & |Waveform|", "Log Envelope & |Wfm|", "Waveform & Spectrum"})
    list_.AddItem(v);
  list_.SetListIndex(6);
  ps_->axis.SpectrumShown = ps_->axis.RightAxisUsed = true;
  ps_->meas.PeakAmpl = 100.0f;
  AxisLabelOn(surface_, SingleGraph, ctx_);
  const RecordedText* t = FindText("Time in usec");
  ASSERT_NE(t, nullptr);
  EXPECT_NEAR(t->y, -0.2, 1e-6);
  const RecordedText* f = FindText("Frequency in MHz");
  ASSERT_NE(f, nullptr);
  EXPECT_NEAR(f->y, -1.75 * std::abs(surface_.TextHeight("Frequency in MHz")), 1e-5);
  EXPECT_NE(FindText(" Po/Vi"), nullptr);
  EXPECT_NE(FindText("Po/Vi"), nullptr);  // the right name: the family's log name in dB
  EXPECT_EQ(ps_->axis.RightUnit, "dB");
  EXPECT_EQ(hooks_.captions, std::vector<std::string>{"Pk Ampl = 40.00 dB re 1 Pa/V"});
  EXPECT_EQ(ps_->meas.PkAmplText, "Pk Ampl = 40.00 dB re 1 Pa/V");

  // Excitation responses: two lines on the label, one line for the report.
  hooks_.captions.clear();
  ps_->PlotTypeCode = 17;
  ps_->meas.ImpulsePeak = 10.0f;
  AxisLabelOn(surface_, PanelResponse, ctx_);
  EXPECT_EQ(hooks_.captions, std::vector<std::string>{"Pk Ampl = 40.00 dB re 1 Pa/V\n"
                                                      "Impulse = 20.00 dB re 1 Pa/V"});
  EXPECT_EQ(ps_->meas.PkAmplText, "Pk Ampl = 40.00 dB re 1 Pa/V Impulse = 20.00 dB re 1 Pa/V");
  // Mode 5: the x-axis texts alone.
  RecordingSurface x(SurfaceKind::MainPicture, 9135, 6375);
  hooks_.captions.clear();
  AxisLabelOn(x, AxisTextsOnly, ctx_);
  EXPECT_EQ(x.texts.size(), 6u);
  EXPECT_TRUE(hooks_.captions.empty());
}

TEST_F(GraphFixture, AxisNamesFollowThePlotTypeFormAndPhaseMode) {
  struct Case { int16_t code; int16_t form; int16_t phaseMode; const char* ln; const char* lu;
                const char* rn; const char* ru; };
  const Case cases[] = {
      {11, 3, 0, "G", "Siemens", "B", "Siemens"},
      {21, 4, 0, "Log Z", "dB", "Theta", "Degrees"},
      {41, 1, 0, "Y", "Rayls^-1", "Theta", "Degrees"},
      {22, 0, 0, "Pr/Pi", "Pa/Pa", "Theta", "Degrees"},
      {22, 1, 0, "Pr/Pi", "dB", "Theta", "Degrees"},
      {14, 0, 2, "Po/Vi", "Pa/V", "Delay", "sec"},
      {24, 1, 1, "Vo/Pi", "dB V/MPa", "Theta", "Degrees"},
      {32, 1, 2, "Vo/Vi", "dB", "Delay", "sec"},
      {13, 1, 0, "Po/Pi", "dB", "keep", "keep"},   // one trace: right texts kept
      {52, 0, 0, "Velocity", "normalized", "keep", "keep"},
      {11, 7, 0, "", "", "", ""},                  // no such form
      {27, 5, 0, "Vo/Pi", "dB V/MPa", "|Wfm|", "dB V/MPa"},
      {33, 3, 0, " Vo/Vi", "V/V", "Im Wfm", "V/V"},
  };
  for (const Case& c : cases) {
    list_.Clear();
    for (int i = 0; i <= c.form; ++i) list_.AddItem("form");
    list_.SetListIndex(c.form);
    setup_.PhaseMode = c.phaseMode;
    ps_->axis.RightName = ps_->axis.RightUnit = "keep";
    GetAmplLabels(c.code, ctx_);
    EXPECT_EQ(ps_->axis.LeftName, c.ln) << c.code << " " << c.form;
    EXPECT_EQ(ps_->axis.LeftUnit, c.lu) << c.code << " " << c.form;
    EXPECT_EQ(ps_->axis.RightName, c.rn) << c.code << " " << c.form;
    EXPECT_EQ(ps_->axis.RightUnit, c.ru) << c.code << " " << c.form;
  }
}

TEST_F(GraphFixture, CursorReadoutWritesTheValueAndThePosition) {
  ps_->PlotTypeCode = 11;
  ps_->window.StartIdx = 0;
  ps_->window.StopIdx = 100;
  ps_->window.FreqLower = 1e6f;
  ps_->window.FreqUpper = 2e6f;
  ps_->axis.LeftUnit = "Ohms";
  ps_->axis.RightUnit = "Degrees";
  ps_->axis.RightAxisUsed = true;
  struct Case { double left; float scale; const char* prefix; int32_t at; const char* text; };
  const Case cases[] = {
      {0.0, 1.0f, "", 50, "0.000E+00 Ohms / 0.000E+00 Degrees at 1.5 MHz"},
      {5e6, 1e6f, "M", 100, "5.0 MOhms / 0.000E+00 Degrees at 2.0 MHz"},
      {12.5, 1.0f, "", 0, "12.5 Ohms / 0.000E+00 Degrees at 1.0 MHz"},
      {2500.0, 1.0f, "", 10, "2.500E+03 Ohms / 0.000E+00 Degrees at 1.1 MHz"},
      // A value that is not finite is not drawn, nor written.
      {std::nan(""), 1.0f, "", 20, "0.000E+00 Degrees at 1.2 MHz"},
      {-HUGE_VAL, 1.0f, "", 30, "0.000E+00 Degrees at 1.3 MHz"},
  };
  for (const Case& c : cases) {
    ps_->arrays.PlotValues[static_cast<size_t>(c.at)] = {c.left, 0.0};
    ps_->axis.LeftScale = c.scale;
    ps_->axis.LeftPrefix = c.prefix;
    hooks_.cursorValue = c.at;
    surface_.texts.clear();
    CursorPrint(surface_, true, ctx_);
    ASSERT_EQ(surface_.texts.size(), 2u);
    EXPECT_EQ(surface_.texts[0].text, std::string(102, ' '));
    EXPECT_EQ(surface_.texts[1].text, c.text);
    EXPECT_NEAR(Middle(surface_.texts[1]), 5.0, 1e-4);
    EXPECT_NEAR(surface_.texts[1].y, surface_.texts[0].y, 1e-9);
  }
  // Hiding the readout of a time plot with a dB record reprints its axis texts.
  ps_->PlotTypeCode = 16;
  ps_->axis.SpectrumShown = true;
  surface_.texts.clear();
  CursorPrint(surface_, false, ctx_);
  EXPECT_EQ(surface_.texts[1].text, "");
  EXPECT_NE(FindText("Frequency in MHz"), nullptr);
  EXPECT_TRUE(host_.boxes.empty());
}

TEST_F(GraphFixture, ClearCursorEnablesTheButtonAndTurnsAShownCursorOff) {
  struct CursorHooks : Hooks {
    using Hooks::Hooks;
    int enabled = 0;
    void EnableCursorButton() override { ++enabled; }
  } hooks(surface_);
  PlotContext ctx{*ps_, setup_, *m_, list_, hooks};
  ps_->PlotTypeCode = 16;
  ClearCursor(ctx);
  EXPECT_EQ(hooks.enabled, 1);
  EXPECT_EQ(hooks.cursorClicks, 0);
  EXPECT_TRUE(surface_.texts.empty());
  // A shown cursor is turned off; a dB record's axis texts are reprinted.
  ps_->cursor.CursorOn = true;
  ps_->axis.SpectrumShown = true;
  ClearCursor(ctx);
  EXPECT_EQ(hooks.cursorClicks, 1);
  EXPECT_NE(FindText("Frequency in MHz"), nullptr);
  EXPECT_TRUE(host_.boxes.empty());
}

// Excitation-response graphs: panel B widens exact +-1 limits to +-1.25, and
// manual limits reach panel C only.
class PanelFixture : public GraphFixture {
 protected:
  void SetUp() override {
    GraphFixture::SetUp();
    ps_->PlotTypeCode = 17;
    for (const char* v : {"Waveform", "Envelope"}) list_.AddItem(v);
    list_.SetListIndex(0);
    ps_->window.StartIdx = 0;
    ps_->window.StopIdx = 99;
    ps_->time = {"usec", 1e-6};
    m_->design.NTime = 128;
    for (int i = 0; i < 100; ++i) {
      const double s = std::sin(i * 0.3);
      ps_->arrays.PanelImpulseValues[i] = {3.0 * s, 0};
      ps_->arrays.PanelExciteValues[i] = {i == 10 ? 1.0 : (i == 20 ? -1.0 : 0.5 * s), 0};
      ps_->arrays.PlotValues[i] = {0.2 * s, 0};
    }
  }
  // The texts printed centred at x in the scale of a panel (recorded
  // positions are user units; widths are measured in the same scale).
  std::vector<std::string> TextsAt(int16_t panel, double x) {
    SetPanelScale(surface_, panel);
    std::vector<std::string> out;
    for (const auto& t : surface_.texts)
      if (!t.text.empty() && std::abs(Middle(t) - x) < 1e-3) out.push_back(t.text);
    return out;
  }
};

TEST_F(PanelFixture, PanelBWidensExactUnitLimits) {
  ps_->window.AmplAuto = true;
  PlotGraphOn(surface_, ctx_);
  const auto b = TextsAt(PanelExcite, 12.08);
  EXPECT_NE(std::find(b.begin(), b.end(), "1.25"), b.end());
  EXPECT_NE(std::find(b.begin(), b.end(), "-1.25"), b.end());
  EXPECT_NE(std::find(b.begin(), b.end(), "Volts"), b.end());
  // A peak slightly above 1 is scaled as found, not widened.
  ps_->arrays.PanelExciteValues[10] = {1.1, 0};
  PlotGraphOn(surface_, ctx_);
  const auto b2 = TextsAt(PanelExcite, 12.08);
  EXPECT_EQ(std::find(b2.begin(), b2.end(), "1.25"), b2.end());
  EXPECT_TRUE(host_.boxes.empty());
}

TEST_F(PanelFixture, ManualLimitsReachPanelCOnly) {
  ps_->window.AmplAuto = false;
  ps_->axis.LeftMax = 2.0f;
  ps_->axis.LeftMin = -2.0f;
  ps_->axis.LeftScale = 1.0f;
  PlotGraphOn(surface_, ctx_);
  EXPECT_EQ(ps_->axis.LeftMax, 2.0f);
  EXPECT_EQ(ps_->axis.LeftMin, -2.0f);
  // Panel A (left of the first box) is autoscaled to its +-3 data; panel C
  // shows the manual limits.
  const auto a = TextsAt(PanelImpulse, -2.08);
  EXPECT_NE(std::find(a.begin(), a.end(), "3.0"), a.end());
  EXPECT_EQ(std::find(a.begin(), a.end(), "2.0"), a.end());
  const auto c = TextsAt(PanelResponse, -1.0);
  EXPECT_NE(std::find(c.begin(), c.end(), "2.0"), c.end());
  EXPECT_NE(std::find(c.begin(), c.end(), "-2.0"), c.end());
  // Three boxes, the picture cleared once, the panels refreshed once.
  EXPECT_EQ(surface_.clears, 1);
  EXPECT_TRUE(host_.boxes.empty());
}

// One real picture per plot family, from a computed design through plot
// selection: the box is drawn and the traces leave pixels inside it.
TEST(GraphPictures, EveryFamilyDrawsItsBoxAndTraces) {
  static int argc = 1;
  static char name[] = "test_plotting";
  static char* argv[] = {name, nullptr};
  if (QGuiApplication::instance() == nullptr) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    new QGuiApplication(argc, argv);
  }
  test::RecordingHost host;
  auto m = test::LoadedPlate(400);
  m->design.Freq.FreqFactor = 1e6f;
  m->design.Freq.FreqUnit = "MHz";
  m->design.NTime = 1024;
  CmplxLoad(*m);
  PrelimCalc(*m);
  MainCalc(*m);
  auto ps = std::make_unique<PlotState>();
  SampleRate(*m, 0.0f, ps->time);
  DisplaySetup setup;
  setup.LogRng = 60;
  setup.TWindow = 50;
  setup.AmplWindow = 100;
  setup.FaceSel = 1;
  setup.BackSel = 12;
  ps->window = {};
  ps->window.AmplAuto = ps->window.FreqAuto = ps->window.TimeAuto = true;
  ps->LastListIndex = -1;
  QtPictureSurface picture(SurfaceKind::MainPicture, 1200 * 15, 800 * 15);
  Hooks hooks(picture);
  MemoryFormList list;
  PlotContext ctx{*ps, setup, *m, list, hooks};
  list.Click = [&] { PlotType_Click(ctx); };
  for (int16_t code : {11, 14, 16, 17, 21, 31, 34, 41, 52}) {
    ps->PlotTypeCode = code;
    PlotSelect(ps->PlotTypeCode, ctx);
    const QImage& img = picture.Image();
    // The box spans 1/7..6/7 of the width and 1/13..11/13 of the height for a
    // single graph; count dark pixels strictly inside the central region.
    const int x0 = img.width() / 7 + 3, x1 = img.width() * 6 / 7 - 3;
    const int y0 = img.height() / 13 + 3, y1 = img.height() * 11 / 13 - 3;
    int inside = 0;
    for (int y = y0; y < y1; y += 1)
      for (int x = x0; x < x1; ++x) inside += img.pixel(x, y) != qRgb(255, 255, 255);
    EXPECT_GT(inside, 200) << code;
    // Single graphs: the box's left edge is a dark column.
    if (code != 17 && code != 34) {
      const int bx = static_cast<int>(std::lround((0 + 2) / 14.0 * (img.width() - 1)));
      int dark = 0;
      for (int y = y0; y < y1; ++y) dark += qGray(img.pixel(bx, y)) < 128;
      EXPECT_GT(dark, (y1 - y0) * 9 / 10) << code;
    }
  }
  EXPECT_TRUE(host.boxes.empty()) << host.boxes[0].title << ": " << host.boxes[0].prompt;
}

}  // namespace
}  // namespace trev
