// The design report of the largest design (10 + 10 plates, 20 network
// elements, 16000 frequency samples, full detail) drawn on the preview
// picture at the size a 1920 x 1080 screen gives it and written as a PDF, the
// same report with every text at the 32 767 characters the dialogs, the
// databases and project files let a text reach, and the graph-data text of a
// 65536-sample time plot.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <memory>
#include <string>

#include "../../tests/support/LargestDesign.h"
#include "app/ProjectFile.h"
#include "app/Setup.h"
#include "base/MsgBox.h"
#include "model/Fft.h"
#include "plotting/PlotSelect.h"
#include "plotting/QtSurface.h"
#include "reports/Report.h"
#include "reports/TextExports.h"
#include "support/OffscreenGui.h"

using namespace trev;

namespace {

// Answers every box with its default button, silently.
class QuietHost final : public MessageHost {
 public:
  int MsgBox(const std::string&, int, const std::string&) override { return vbOK; }
};

void App() { bench::OffscreenGuiApp(); }

// The broadband sample with its plates and network filled to the maximum,
// showing plot type code.
struct LargestDesign : PlotWindowHooks, ProjectFileHost {
  explicit LargestDesign(int16_t code) {
    App();
    static QuietHost quiet;
    SetMessageHost(&quiet);
    const std::string program = QCoreApplication::applicationDirPath().toStdString() + "/../program";
    PlotStartState start;
    ReadPzSetup(program + "/PZSETUP", setup, start);
    ps->LastPlotType = start.LastPlotType;
    ps->cursor.CursorBlankLine = start.CursorBlankLine;
    setup.ReportDetail = 1;
    setup.PlotFormSel.fill(1);
    ReadProjectFile(*m, program + "/DATA/broadband 16000 points 3.5MHz.dat", *this, setup, ps->time);
    m->file.FileName = "broadband 16000 points 3.5MHz.dat";
    test::FillLargestDesign(m->design);
    list.Click = [this] { PlotType_Click(ctx); };
    ps->PlotTypeCode = code;
    PlotSelect(ps->PlotTypeCode, ctx);
  }
  void SetAutoScales() override {
    ps->window.AmplAuto = ps->window.FreqAuto = ps->window.TimeAuto = true;
  }

  std::unique_ptr<Model> m = std::make_unique<Model>();
  std::unique_ptr<PlotState> ps = std::make_unique<PlotState>();
  DisplaySetup setup;
  MemoryFormList list;
  PlotContext ctx{*ps, setup, *m, list, *this};
};

// The report of d drawn again and again on the picture of a preview window
// 81.5 % of a 1080-pixel screen high.
void PreviewReport(benchmark::State& state, LargestDesign& d) {
  const double height = 0.815 * 1080 * 15 - 600;
  QtPictureSurface preview(SurfaceKind::PreviewPicture, height * 4695 / 6735, height);
  preview.FontName = "Arial";
  for (auto _ : state) {
    ReportContext r{d.ctx, {}};
    PrintOn(preview, r);
    benchmark::DoNotOptimize(preview.Image().constBits());
  }
}

void BM_FullReportOfTheLargestDesignOnThePreview(benchmark::State& state) {
  LargestDesign d(TwoWayTF);
  PreviewReport(state, d);
}

// Two layers and an excitation file, so that every table column and the
// excitation line print their long texts too; target: under 100 ms.
void BM_FullReportWithEveryText32767CharactersOnThePreview(benchmark::State& state) {
  LargestDesign d(TwoWayExcite);
  d.m->design.Piezo.NumPZLayers = 2;
  d.m->design.Excite.ExciteType = 2;
  test::FillEveryText(*d.m, 32767);
  PreviewReport(state, d);
}

void BM_FullReportOfTheLargestDesignAsPdf(benchmark::State& state) {
  LargestDesign d(TwoWayTF);
  QTemporaryDir tmp;
  const QString file = tmp.path() + "/report.pdf";
  for (auto _ : state) {
    QtPrinterSurface printer(file);
    ReportContext r{d.ctx, {}};
    PrintOn(printer, r);
    printer.EndDoc();
  }
}

void BM_GraphDataTextOfA65536SampleTimePlot(benchmark::State& state) {
  App();
  LargestDesign d(TwoWayTF);
  d.m->design.NTime = kTimeSamples;
  SampleRate(*d.m, d.setup.TWindow, d.ps->time);
  d.ps->PlotTypeCode = TxWfm;
  PlotSelect(d.ps->PlotTypeCode, d.ctx);
  std::string text;
  for (auto _ : state) {
    GraphDataToClipboard(text, d.ctx);
    benchmark::DoNotOptimize(text.data());
  }
  state.counters["lines"] = static_cast<double>(std::count(text.begin(), text.end(), '\n'));
}

}  // namespace

BENCHMARK(BM_FullReportOfTheLargestDesignOnThePreview)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FullReportWithEveryText32767CharactersOnThePreview)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FullReportOfTheLargestDesignAsPdf)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GraphDataTextOfA65536SampleTimePlot)->Unit(benchmark::kMillisecond);
