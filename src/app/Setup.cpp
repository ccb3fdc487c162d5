/*
 * Loads and saves the display settings as a plain list of numbers whose order is the only link
 * between ReadPzSetup and writePzSetup. Errors pass through NamingTheFile, which adds the path and
 * reason, and then reach Trap, which reports them; that nesting must stay.
 */
#include "app/Setup.h"

#include "app/Shared.h"
#include "base/ItemList.h"
#include "base/VbError.h"

namespace trev {

namespace {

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

void ReadPzSetup(const std::string& path, DisplaySetup& setup, PlotStartState& plot) {
  Trap("ReadPzSetup", "FILES", [&] {
    NamingTheFile(path, [&](std::string& reason) {
      const std::string text = LoadTextFile(path, &reason);
      ItemReader in(text);
      setup.PlotTypeCode = in.ReadInt16();
      // Takes as many values as PlotFormSel has entries, ignoring the line breaks the writer puts
      // between families.
      for (auto& sel : setup.PlotFormSel) sel = in.ReadInt16();
      setup.FaceSel = in.ReadInt16();
      setup.BackSel = in.ReadInt16();
      setup.ReportDetail = in.ReadInt16();
      setup.PhaseMode = in.ReadInt16();
      setup.FontSizeIndex = in.ReadInt16();
      setup.LogRng = in.ReadDouble();
      setup.TWindow = in.ReadFloat();
      setup.AmplWindow = in.ReadFloat();
    });
    // An error above skips these lines, so plot changes only after a full read.
    plot.LastPlotType = setup.PlotTypeCode;
    plot.CursorBlankLine = std::string(102, ' ');
    plot.LastListIndex = -1;
  });
}

void writePzSetup(const std::string& path, const DisplaySetup& setup) {
  Trap("writePzSetup", "FILES", [&] {
    ItemWriter out;
    out.Num(setup.PlotTypeCode).EndLine();
    // Display forms of the families 1, 2, 3 and 4: 7, 7, 4 and 2 slots.
    size_t slot = 0;
    // The slot index runs on across families: 0-6, 7-13, 14-17, 18-19.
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
      // Turns the false result into an error, so that NamingTheFile can attach the reason.
      if (!SaveFileAtomically(path, out.Text(), &reason)) Raise(ErrPathFileAccess);
    });
  });
}

}  // namespace trev
