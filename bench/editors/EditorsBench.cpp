// The editors on Qt's offscreen platform: opening a materials browser on a
// table of 500 rows to its first paint, and OK in the piezoelectric layers
// dialog of the largest design (16000 samples, 10 + 10 plates, 20 network
// rows) to the redrawn graph.
#include <benchmark/benchmark.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <filesystem>
#include <memory>
#include <string>

#include "../../tests/support/LargestDesign.h"
#include "base/MsgBox.h"
#include "support/OffscreenProgram.h"
#include "editors/AcousticDB.h"
#include "editors/InputCommands.h"
#include "editors/PiezoDB.h"
#include "editors/PiezoEntry.h"
#include "windows/CommonDialog.h"
#include "windows/MainWindow.h"
#include "windows/Startup.h"

namespace fs = std::filesystem;

namespace trev {
namespace {

using bench::CountingHost;

QApplication& App() { return bench::OffscreenApp(); }

// A database file whose first table holds rows materials.
void WriteDatabase(const std::string& path, const QString& columns, const QString& row, int rows) {
  fs::remove(path);
  {
    QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "bench_fixture");
    db.setDatabaseName(QString::fromStdString(path));
    db.open();
    QSqlQuery q(db);
    q.exec("CREATE TABLE \"Large\" " + columns);
    db.transaction();
    for (int i = 0; i < rows; ++i)
      q.exec("INSERT INTO \"Large\" VALUES ('Material " + QString::number(i) + "', " + row + ")");
    db.commit();
    db.close();
  }
  QSqlDatabase::removeDatabase("bench_fixture");
}

// A copy of the staged program folder whose databases hold 500 rows each.
const std::string& ProgramFolder() {
  static QTemporaryDir tmp;
  static const std::string dir = [] {
    const std::string d = bench::CopyProgramFolder(tmp);
    WriteDatabase(d + "/Database/pzmatls.db",
                  "(\"Material\" TEXT, \"Longit vel m/sec\" REAL, \"Shear vel m/sec\" REAL, "
                  "\"Density kg/m^3\" REAL, \"Clamped diel const\" REAL, \"Coupling coef kt\" "
                  "REAL, \"Elec loss tan de\" REAL, \"Mech loss tan dm\" REAL, \"Vendor\" TEXT, "
                  "\"Data source\" TEXT)",
                  "4560, 1750, 7500, 1470, 0.505, 0.02, 0.015, 'generic', 'bench'", 500);
    WriteDatabase(d + "/Database/Acoustic.db",
                  "(\"Material\" TEXT, \"Longit vel m/sec\" REAL, \"Shear vel m/sec\" REAL, "
                  "\"Density kg/m^3\" REAL, \"Loss in dB/cm\" REAL, \"Loss freq MHz\" REAL, "
                  "\"Loss exponent\" REAL, \"Vendor\" TEXT, \"Formula\" TEXT, \"Comments\" TEXT, "
                  "\"Data source\" TEXT)",
                  "2600, 1150, 1170, 2, 1, 1, 'generic', 'epoxy', 'bench row', 'bench'", 500);
    return d;
  }();
  return dir;
}

std::unique_ptr<frmPzMain> StartIdle() {
  auto w = bench::StartIdle(ProgramFolder());
  InstallEditors(*w);
  return w;
}

// The browser made, its first table selected into the grid, shown and painted.
template <class Browser>
void BM_OpenBrowserOn500Rows(benchmark::State& state) {
  App();
  CountingHost host;
  auto w = StartIdle();
  int rows = 0;
  for (auto _ : state) {
    Browser b(*w);
    b.show();
    QApplication::processEvents();
    rows = b.template findChild<QAbstractItemView*>()->model()->rowCount();
    state.PauseTiming();
    b.hide();
    state.ResumeTiming();
  }
  w.reset();
  if (host.boxes != 0 || rows == 0) state.SkipWithError("the table did not open");
}
BENCHMARK(BM_OpenBrowserOn500Rows<frmPiezoDB>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenBrowserOn500Rows<frmAcousticDB>)->Unit(benchmark::kMillisecond);

// OK in the layer dialog of the largest design: the commit, the sweep of
// 16001 samples through 10 + 10 plates and 20 network rows, and the graph
// drawn again.
void BM_PiezoOkLargestDesign(benchmark::State& state) {
  App();
  CountingHost host;
  auto w = StartIdle();
  auto& dialog = static_cast<ScriptedCommonDialog&>(w->CMDialog1());
  dialog.AnswerPath(ProgramFolder() + "/DATA/broadband 16000 points 3.5MHz.dat");
  w->FileOpen();
  Design& d = w->model().design;
  test::FillLargestDesign(d);
  // Twenty series resistors: the report's network holds an element that the
  // sweep cannot compute (a layer-count transformer of 0 turns).
  for (int r = 1; r <= kMaxNetRows; ++r) d.Net.ElNet[r] = {1, 0.1, 0, 0, 0, 0};
  w->RecalcDesign();
  w->ShowModal = [&state](QDialog& dlg) {
    state.ResumeTiming();
    static_cast<frmPiezoEntry&>(dlg).cmdPiezoOK->click();
    QApplication::processEvents();
    state.PauseTiming();
    return dlg.result();
  };
  for (auto _ : state) {
    state.PauseTiming();
    w->Editors()->mnuInputPiezo_Click();
    state.ResumeTiming();
  }
  if (d.Freq.NFreq != 16000 || d.Face.Num != kMaxPlates) state.SkipWithError("not the largest design");
  w.reset();
  if (host.boxes != 0) state.SkipWithError("a message box was shown");
}
BENCHMARK(BM_PiezoOkLargestDesign)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace trev
