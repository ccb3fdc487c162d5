#pragma once
// The fixture of the report tests: a sample design of the program folder read
// into a fresh model, the display settings of the shipped setup file, and a
// plot selected as the main window would (its graph drawn on a recording
// main picture, so the peak label text is set too). Recorded report texts are
// read back as lines.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/ProjectFile.h"
#include "app/Setup.h"
#include "plotting/PlotSelect.h"
#include "plotting/RecordingSurface.h"
#include "reports/Report.h"
#include "support/LargestDesign.h"
#include "support/RecordingHost.h"
#include "support/SampleDesigns.h"

namespace trev::test {

// A4 in twips, for a recording printer.
inline constexpr double kA4Width = 11906, kA4Height = 16838;

// One printed line: the texts at one y, left to right.
struct ReportLine {
  double y;
  std::vector<RecordedText> parts;
  std::string Text() const {
    std::string s;
    for (const auto& p : parts) s += p.text;
    return s;
  }
};

// Each start in turn begins one of the lines, in this order.
inline ::testing::AssertionResult InOrder(const std::vector<std::string>& lines,
                                          const std::vector<std::string>& starts) {
  size_t at = 0;
  for (const std::string& start : starts) {
    while (at < lines.size() && lines[at].rfind(start, 0) != 0) ++at;
    if (at == lines.size())
      return ::testing::AssertionFailure() << "missing or out of order: " << start;
    ++at;
  }
  return ::testing::AssertionSuccess();
}

class ReportFixture : public ::testing::Test {
 protected:
  struct Hooks : PlotWindowHooks {
    RecordingSurface picture{SurfaceKind::MainPicture, 9135, 6375};
    int32_t cursorValue = 0;
    DrawingSurface* MainPicture() override { return &picture; }
    int32_t CursorValue() override { return cursorValue; }
  };
  struct FileHost : ProjectFileHost {
    explicit FileHost(PlotState& p) : ps(p) {}
    PlotState& ps;
    void SetAutoScales() override {
      ps.window.AmplAuto = ps.window.FreqAuto = ps.window.TimeAuto = true;
    }
  };

  void SetUp() override {
    PlotStartState start;
    ReadPzSetup(std::string(TREV_PROGRAM_DIR) + "/PZSETUP", setup_, start);
    ps_->LastPlotType = start.LastPlotType;
    ps_->cursor.CursorBlankLine = start.CursorBlankLine;
    list_.Click = [this] { PlotType_Click(ctx_); };
  }

  // Reads a sample design and shows plot type code.
  void Load(const char* sample, int16_t code = TxZ) {
    FileHost host(*ps_);
    ASSERT_TRUE(ReadProjectFile(*m_, std::string(TREV_PROGRAM_DIR) + "/DATA/" + sample, host,
                                setup_, ps_->time))
        << sample;
    m_->file.FileName = sample;
    Show(code);
  }
  // The largest design on the pulse-echo excitation response, with two
  // layers and an excitation file, so that every table column and the
  // excitation line print their texts, each `length` characters long; full
  // detail.
  void LoadLongTexts(size_t length) {
    Load(kBroadband, TwoWayExcite);
    FillLargestDesign(m_->design);
    m_->design.Piezo.NumPZLayers = 2;
    m_->design.Excite.ExciteType = 2;
    FillEveryText(*m_, length);
    setup_.ReportDetail = 1;
  }
  void Show(int16_t code) {
    ps_->PlotTypeCode = code;
    setup_.PlotTypeCode = code;
    PlotSelect(ps_->PlotTypeCode, ctx_);
  }

  // The report drawn on a fresh recording surface.
  std::unique_ptr<RecordingSurface> Render(SurfaceKind kind) {
    auto s = kind == SurfaceKind::Printer
                 ? std::make_unique<RecordingSurface>(kind, kA4Width, kA4Height)
                 : std::make_unique<RecordingSurface>(kind, 4695, 6735);
    ReportContext r{ctx_, {}};
    PrintOn(*s, r);
    state_ = r.state;
    return s;
  }

  // The texts of the report body (from its first line on), grouped by line.
  static std::vector<ReportLine> Lines(const RecordingSurface& s) {
    std::vector<ReportLine> lines;
    bool body = false;
    for (const RecordedText& t : s.texts) {
      if (t.text == "TREVALON INPUT PARAMETERS") body = true;
      if (!body) continue;
      if (lines.empty() || std::abs(lines.back().y - t.y) > 1e-9) lines.push_back({t.y, {}});
      lines.back().parts.push_back(t);
    }
    return lines;
  }
  static std::vector<std::string> LineTexts(const RecordingSurface& s) {
    std::vector<std::string> out;
    for (const auto& l : Lines(s)) out.push_back(l.Text());
    return out;
  }
  // The first line that begins with start; nullptr when none.
  static const ReportLine* FindLine(const std::vector<ReportLine>& lines,
                                    const std::string& start) {
    for (const auto& l : lines)
      if (l.Text().rfind(start, 0) == 0) return &l;
    return nullptr;
  }
  static bool HasLine(const RecordingSurface& s, const std::string& start) {
    return FindLine(Lines(s), start) != nullptr;
  }

  RecordingHost host_;
  std::unique_ptr<Model> m_ = std::make_unique<Model>();
  std::unique_ptr<PlotState> ps_ = std::make_unique<PlotState>();
  DisplaySetup setup_;
  MemoryFormList list_;
  Hooks hooks_;
  PlotContext ctx_{*ps_, setup_, *m_, list_, hooks_};
  ReportState state_;
};

}  // namespace trev::test
