// The excitation dialog on Qt's offscreen platform: one keystroke in a
// tone-burst box to the redrawn preview (the box rule, the burst made again,
// the record scaled and drawn, the preview widget repainted), for a data file
// of 16001 samples and for a tone burst of as many points. Target: at most
// 16 ms per keystroke.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <cmath>
#include <fstream>
#include <memory>
#include <string>

#include "../support/OffscreenProgram.h"
#include "base/MsgBox.h"
#include "editors/ExciteEntry.h"
#include "editors/InputCommands.h"
#include "windows/CommonDialog.h"
#include "windows/MainWindow.h"
#include "windows/PictureBox.h"
#include "windows/ProgramFont.h"

namespace trev {
namespace {

using bench::CountingHost;

QApplication& App() { return bench::OffscreenAppWithFont(); }

// A copy of the staged program folder with a file of 16001 samples in EXCITE.
const std::string& ExciteFolder() {
  static const std::string dir = [] {
    const std::string d = bench::ProgramFolder();
    std::ofstream f(d + "/EXCITE/long.xct", std::ios::binary);
    f << "16001 samples of a chirp\r\n";
    for (int i = 0; i <= 16000; ++i) f << std::sin(1e-5 * i * i) << (i % 8 == 7 ? "\r\n" : ",");
    return d;
  }();
  return dir;
}

// range(0): 2 the data file, 1 a tone burst of 16000 points.
void BM_ExcitePreviewPerKeystroke(benchmark::State& state) {
  App();
  CountingHost host;
  {
    auto w = bench::StartIdle(ExciteFolder());
    auto& open = static_cast<ScriptedCommonDialog&>(w->CMDialog1());
    InstallEditors(*w);
    auto files = std::make_shared<ScriptedCommonDialog>();
    w->NewCommonDialog = [files](QWidget*) -> std::shared_ptr<CommonDialog> { return files; };
    open.AnswerPath(ExciteFolder() + "/DATA/broadband 16000 points 3.5MHz.dat");
    w->FileOpen();
    files->AnswerPath(ExciteFolder() + "/EXCITE/long.xct");

    frmExcite x(*w);
    const int source = static_cast<int>(state.range(0));
    x.optXwfmSource[static_cast<size_t>(source)]->click();
    if (source == 1) x.txtExcitePoints->setText("16000");
    x.show();
    QApplication::processEvents();
    if (w->model().exciteEdit.TempExcitePoints != 16000)
      state.SkipWithError("no 16001-sample record");
    QLineEdit* box = source == 1 ? x.txtExciteCycles : x.txtExciteFreq;
    box->setCursorPosition(box->text().size());
    bool typed = false;
    for (auto _ : state) {
      // One keystroke: a digit, then its deletion, and so on.
      QTest::keyClick(box, typed ? Qt::Key_Backspace : Qt::Key_1);
      typed = !typed;
      x.picExcite->repaint();
    }
    x.hide();
  }
  if (host.boxes != 0) state.SkipWithError("a message box was shown");
}
BENCHMARK(BM_ExcitePreviewPerKeystroke)->Arg(2)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace trev
