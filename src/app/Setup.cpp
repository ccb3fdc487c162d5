#include "app/Setup.h"

#include <cfloat>
#include <cmath>
#include <cstdint>

#include "app/Shared.h"
#include "base/ItemList.h"
#include "base/MsgBox.h"
#include "base/VbError.h"
#include "model/Design.h"
#include "plotting/PlotSelect.h"

namespace trev {

namespace {

const char* const kNotRead = "The settings not read take their first-run values.";
const char* const kNotReadOrCorrected =
    "The settings not read, and those outside their ranges, take their first-run values.";
// The file is not written at start-up: it takes the values in use at its next
// write, when a plot is shown.
const char* const kCorrected =
    "Settings outside their ranges take their first-run values in this run; the setup file is "
    "rewritten with them when a plot is next shown:";

// Runs body(reason); a run-time error it raises goes on with a second line in
// its description naming the file and the reason body left.
template <class F>
void NamingTheFile(const std::string& path, F&& body) {
  // Lives outside the try so the handler can read what body stored before it threw.
  std::string reason;
  try {
    body(reason);
  } catch (const VbError& e) {
    throw VbError(e.Number(), e.Description() + "\r\n" + FileReasonLine(path, reason));
  }
}

}  // namespace

std::string PzSetupPath(const std::string& programDir) { return programDir + "/PZSETUP"; }

DisplaySetup FirstRunSetup() {
  DisplaySetup s;
  s.PlotTypeCode = 11;
  s.PlotFormSel = {0, 1, 1, 1, 1, 0, 0,   // 11..17
                   0, 1, 1, 1, 1, 0, 0,   // 21..27
                   1, 1, 0, 0,            // 31..34
                   0, 0};                 // 41, 42
  s.FaceSel = 1;
  s.BackSel = 12;
  s.ReportDetail = 1;
  s.PhaseMode = 0;
  s.FontSizeIndex = 1;
  s.LogRng = 40.0;
  s.TWindow = 5.0f;
  s.AmplWindow = 90.0f;
  return s;
}

namespace {

// The number of entries of a display-form list of fixed length.
int16_t FormCount(FormListKind kind) {
  switch (kind) {
    case ImpedanceForms: return 6;
    case LinLog: return 2;
    case WaveformViews: return 9;
    default: return 1;
  }
}

// value, or the first-run value when value lies outside lo..hi or is not a
// number; corrected tells that it was replaced.
template <class T>
void KeepWithin(T& value, T lo, T hi, T firstRun, bool& corrected) {
  if (value >= lo && value <= hi) return;  // false also for a NaN
  value = firstRun;
  corrected = true;
}

// Replaces each setting outside the range the program keeps it in by its
// first-run value; true when one was replaced.
bool KeepInRange(DisplaySetup& s) {
  const DisplaySetup first = FirstRunSetup();
  bool corrected = false;
  if (FindPlotType(s.PlotTypeCode) == nullptr) {
    s.PlotTypeCode = first.PlotTypeCode;
    corrected = true;
  }
  for (const PlotTypeInfo& t : kPlotTypes) {
    if (t.slot < 0) continue;
    const auto slot = static_cast<size_t>(t.slot);
    KeepWithin<int16_t>(s.PlotFormSel[slot], 0, FormCount(t.list) - 1, first.PlotFormSel[slot],
                        corrected);
  }
  KeepWithin<int16_t>(s.FaceSel, 1, kMaxPlates, first.FaceSel, corrected);
  KeepWithin<int16_t>(s.BackSel, 12, 11 + kMaxPlates, first.BackSel, corrected);
  KeepWithin<int16_t>(s.ReportDetail, 1, 2, first.ReportDetail, corrected);
  KeepWithin<int16_t>(s.PhaseMode, 0, 2, first.PhaseMode, corrected);
  KeepWithin<int16_t>(s.FontSizeIndex, 0, 2, first.FontSizeIndex, corrected);
  // The ranges the plot-scale dialog keeps.
  KeepWithin(s.LogRng, 1.0, 200.0, first.LogRng, corrected);
  KeepWithin(s.TWindow, 0.25f, 99.5f, first.TWindow, corrected);
  KeepWithin(s.AmplWindow, 5.0f, 100.0f, first.AmplWindow, corrected);
  return corrected;
}

}  // namespace

namespace {

// The setup file's values read one by one into fields that hold their
// first-run values: a value that is no number ("NaN", "1e400", letters, a
// quoted text) or a number beyond the range of its field's type is outside
// its range too, so the field keeps its first-run value and the reading goes
// on with the next value. Only a file that ends early stops the reading.
class SetupValues {
 public:
  SetupValues(ItemReader& in, bool& corrected) : in_(in), corrected_(corrected) {}
  void Take(int16_t& field) {
    double v = 0.0;
    if (!Next(v)) return;
    v = std::nearbyint(v);  // half to even, as the integer reads
    if (v >= INT16_MIN && v <= INT16_MAX) field = static_cast<int16_t>(v);
    else corrected_ = true;
  }
  void Take(float& field) {
    double v = 0.0;
    if (!Next(v)) return;
    if (std::isfinite(v) && std::fabs(v) > FLT_MAX) corrected_ = true;
    else field = static_cast<float>(v);
  }
  void Take(double& field) {
    double v = 0.0;
    if (Next(v)) field = v;
  }

 private:
  // The next value into v; false, with the file marked as corrected, when
  // the item is no number. The item is passed over either way.
  bool Next(double& v) {
    try {
      v = in_.ReadDouble();
      return true;
    } catch (const VbError& e) {
      if (e.Number() != ErrTypeMismatch) throw;
      corrected_ = true;
      return false;
    }
  }

  ItemReader& in_;
  bool& corrected_;
};

}  // namespace

void ReadPzSetup(const std::string& path, DisplaySetup& setup, PlotStartState& plot) {
  // What the file does not give, or gives outside its range, is the first
  // run's: the program always starts with settings it can plot with.
  DisplaySetup read = FirstRunSetup();
  bool corrected = false;
  const bool complete = Trap("ReadPzSetup", "FILES", [&] {
    try {
      NamingTheFile(path, [&](std::string& reason) {
        const std::string text = LoadTextFile(path, &reason);
        ItemReader in(text);
        SetupValues values(in, corrected);
        values.Take(read.PlotTypeCode);
        for (auto& sel : read.PlotFormSel) values.Take(sel);
        values.Take(read.FaceSel);
        values.Take(read.BackSel);
        values.Take(read.ReportDetail);
        values.Take(read.PhaseMode);
        values.Take(read.FontSizeIndex);
        values.Take(read.LogRng);
        values.Take(read.TWindow);
        values.Take(read.AmplWindow);
      });
    } catch (const VbError& e) {
      corrected = KeepInRange(read) || corrected;
      throw VbError(e.Number(), e.Description() + "\r\n" +
                                    (corrected ? kNotReadOrCorrected : kNotRead));
    }
  });
  if (complete && (KeepInRange(read) || corrected))
    MsgBox(std::string(kCorrected) + "\r\n" + path, vbOKOnly + vbExclamation, kApplicationTitle);
  setup = read;
  plot.LastPlotType = setup.PlotTypeCode;
  plot.CursorBlankLine = std::string(102, ' ');
  plot.LastListIndex = -1;
}

void writePzSetup(const std::string& path, const DisplaySetup& setup, bool* failureShown) {
  const auto write = [&] {
    ItemWriter out;
    out.Num(setup.PlotTypeCode).EndLine();
    // Display forms of the families 1, 2, 3 and 4: 7, 7, 4 and 2 slots.
    size_t slot = 0;
    for (size_t count : {7, 7, 4, 2}) {
      for (size_t i = 0; i < count; ++i) out.Num(setup.PlotFormSel[slot++]);
      out.EndLine();
    }
    out.Num(setup.FaceSel).Num(setup.BackSel).EndLine();
    out.Num(setup.ReportDetail).Num(setup.PhaseMode).Num(setup.FontSizeIndex).EndLine();
    out.Num(setup.LogRng).EndLine();
    out.Num(setup.TWindow).EndLine();
    out.Num(setup.AmplWindow).EndLine();
    NamingTheFile(path, [&](std::string& reason) {
      if (!SaveFileAtomically(path, out.Text(), &reason)) Raise(ErrPathFileAccess);
    });
  };
  // A failure said before is not said again: the setup file is written at
  // every plot change, and a folder that cannot be written stays so.
  if (failureShown != nullptr && *failureShown) {
    try {
      write();
    } catch (const VbError&) {
    }
    return;
  }
  if (!Trap("writePzSetup", "FILES", write) && failureShown != nullptr) *failureShown = true;
}

}  // namespace trev
