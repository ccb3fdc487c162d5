#pragma once
// What every input to the file readers must give, whatever its bytes: for
// the project file, either a complete design or the reader's one message with
// the open design untouched; for the setup file, settings within their ranges
// with at most the reader's one box; for an excitation file, either a record within the
// arrays of finite samples that the project file writes and reads back, or the
// reader's one message with the excitation untouched; for a velocity
// dispersion file, either the factors and names it holds, finite and within
// the table, which the project file then writes and reads back the same, or
// the reader's one message with the table untouched. Never anything else,
// never a crash or a hang. Used by the fuzz targets and by the regression test
// that replays what the fuzzers once found.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <type_traits>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <tuple>
#include <unistd.h>

#include "app/ExciteFile.h"
#include "app/DispersionFile.h"
#include "app/LoadFile.h"
#include "app/ProjectFile.h"
#include "app/Setup.h"
#include "base/FileName.h"
#include "base/MsgBox.h"
#include "base/NumText.h"
#include "model/Excite.h"

namespace trev::fuzz {

// Answers every box with its default button and remembers what it showed.
class QuietHost : public MessageHost {
 public:
  int MsgBox(const std::string& prompt, int style, const std::string& title) override {
    ++count;
    lastPrompt = prompt;
    lastTitle = title;
    lastStyle = style;
    return (style & vbDefaultButton2) && (style & 7) == vbYesNo ? vbNo : vbOK;
  }
  int count = 0;
  int lastStyle = 0;
  std::string lastPrompt, lastTitle;
};

// Reads the project file at path into m, quietly; false when it did not read.
inline bool ReadDesignQuietly(Model& m, const std::string& path) {
  QuietHost host;
  MessageHost* previous = SetMessageHost(&host);
  ProjectFileHost window;
  DisplaySetup setup;
  TimeScale ts;
  const bool read = ReadProjectFile(m, path, window, setup, ts);
  SetMessageHost(previous);
  return read;
}

// Reads a shipped sample design of program/DATA into m, quietly; false when
// it did not read.
inline bool ReadSampleDesign(Model& m, const std::string& name) {
  return ReadDesignQuietly(m, std::string(TREV_SOURCE_DIR) + "/program/DATA/" + name);
}

// Reads a project file's text written from a design into m, as the main
// window reads a file (with the message host as it is); false when it did
// not read.
inline bool ReadBack(Model& m, const std::string& text) {
  ProjectFileHost window;
  DisplaySetup setup;
  setup.PlotTypeCode = 11;
  setup.TWindow = 25;
  TimeScale ts;
  return ReadProjectText(m, text, window, setup, ts);
}

// Writes bytes to the scratch file at path; false when it cannot be made.
inline bool WriteScratchFile(const std::string& path, const std::string& bytes) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) return false;
  if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
  return true;
}

// Byte-for-byte comparison of everything of a model that a read of a project
// file may change (memcmp keeps it fast enough for the fuzzer).
class SameState {
 public:
  template <class T, size_t N>
  void operator()(const std::array<T, N>& a, const std::array<T, N>& b) {
    if constexpr (std::is_trivially_copyable_v<T>) {
      same_ = same_ && std::memcmp(a.data(), b.data(), sizeof a) == 0;
    } else {
      for (size_t i = 0; i < N; ++i) (*this)(a[i], b[i]);
    }
  }
  void operator()(const std::string& a, const std::string& b) { same_ = same_ && a == b; }
  template <class T>
    requires std::is_arithmetic_v<T>
  void operator()(T a, T b) {
    same_ = same_ && std::memcmp(&a, &b, sizeof a) == 0;
  }
  void operator()(const PZMatlRec& a, const PZMatlRec& b) {
    (*this)(a.Name, b.Name), (*this)(a.LongVel, b.LongVel), (*this)(a.ShearVel, b.ShearVel);
    (*this)(a.Density, b.Density), (*this)(a.DielConst, b.DielConst);
    (*this)(a.Coupling, b.Coupling), (*this)(a.TanDe, b.TanDe), (*this)(a.TanDm, b.TanDm);
    (*this)(a.Vendor, b.Vendor), (*this)(a.DataSource, b.DataSource);
  }
  void operator()(const AcMatlRec& a, const AcMatlRec& b) {
    (*this)(a.Name, b.Name), (*this)(a.LongVel, b.LongVel), (*this)(a.ShearVel, b.ShearVel);
    (*this)(a.Density, b.Density), (*this)(a.Loss, b.Loss), (*this)(a.LossFreq, b.LossFreq);
    (*this)(a.LossExp, b.LossExp), (*this)(a.Vendor, b.Vendor), (*this)(a.Formula, b.Formula);
    (*this)(a.Comments, b.Comments), (*this)(a.DataSource, b.DataSource);
  }
  void operator()(const PlateSet& a, const PlateSet& b) {
    (*this)(a.Num, b.Num), (*this)(a.Matl, b.Matl), (*this)(a.Thick, b.Thick);
    (*this)(a.Area, b.Area);
  }
  bool Same() const { return same_; }

 private:
  bool same_ = true;
};

inline bool SameFileState(const Model& x, const Model& y) {
  SameState eq;
  const Design& a = x.design;
  const Design& b = y.design;
#define TREV_SAME(field) eq(a.field, b.field)
  TREV_SAME(Title), TREV_SAME(Freq.FStart), TREV_SAME(Freq.FStop), TREV_SAME(Freq.NFreq);
  TREV_SAME(Freq.DesignFreq), TREV_SAME(Freq.DesignFreqText), TREV_SAME(Freq.FreqFactor);
  TREV_SAME(Freq.FreqUnit), TREV_SAME(NTime), TREV_SAME(Piezo.NumPZLayers);
  TREV_SAME(Piezo.PZConnect), TREV_SAME(Piezo.PZConnectText), TREV_SAME(Piezo.PZMatl);
  TREV_SAME(Piezo.PZThick), TREV_SAME(Piezo.PZPolarity), TREV_SAME(Geometry.PZArea);
  TREV_SAME(Geometry.ElementSizeText), TREV_SAME(Geometry.PZShape), TREV_SAME(Geometry.PZDim1);
  TREV_SAME(Geometry.PZDim2), TREV_SAME(Face), TREV_SAME(Back);
  TREV_SAME(Loads.ZFront), TREV_SAME(Loads.ZBack), TREV_SAME(Loads.FrontComplexOn);
  TREV_SAME(Loads.BackComplexOn), TREV_SAME(Loads.FrontLoadFile);
  TREV_SAME(Loads.FrontLoadComment), TREV_SAME(Loads.BackLoadFile);
  TREV_SAME(Loads.BackLoadComment), TREV_SAME(Loads.ZFrontFileRe), TREV_SAME(Loads.ZFrontFileIm);
  TREV_SAME(Loads.ZBackFileRe), TREV_SAME(Loads.ZBackFileIm), TREV_SAME(Loads.FrontFileSamples);
  TREV_SAME(Loads.BackFileSamples), TREV_SAME(Loads.ZLoadFrontRe);
  TREV_SAME(Loads.ZLoadFrontIm), TREV_SAME(Loads.ZLoadBackRe), TREV_SAME(Loads.ZLoadBackIm);
  TREV_SAME(Disp.DispFactor), TREV_SAME(Disp.DispFileName), TREV_SAME(Disp.DispFileComment);
  TREV_SAME(Disp.PZDispersion), TREV_SAME(Disp.FaceDispersion), TREV_SAME(Disp.BackDispersion);
  TREV_SAME(Term.TxTerm), TREV_SAME(Term.RxTerm), TREV_SAME(Net.ElNet);
  TREV_SAME(Atten.AttenEnable), TREV_SAME(Atten.AttenLength), TREV_SAME(Atten.AttenRate);
  TREV_SAME(Atten.AttenFreq), TREV_SAME(Atten.AttenExp);
  TREV_SAME(Excite.ExciteType), TREV_SAME(Excite.BurstShape), TREV_SAME(Excite.ExciteFreq);
  TREV_SAME(Excite.ExciteCycles), TREV_SAME(Excite.ExciteDelay), TREV_SAME(Excite.ExcitePhase);
  TREV_SAME(Excite.ExcitePoints), TREV_SAME(Excite.ExciteFile), TREV_SAME(Excite.ExciteComment);
  TREV_SAME(Excite.ExciteWfm), TREV_SAME(Excite.NExcite);
#undef TREV_SAME
  const ModelResults& r = x.results;
  const ModelResults& q = y.results;
  eq(r.ZinElecRe, q.ZinElecRe), eq(r.ZinElecIm, q.ZinElecIm), eq(r.ZinAcRe, q.ZinAcRe);
  eq(r.ZinAcIm, q.ZinAcIm), eq(r.EffTx, q.EffTx), eq(r.EffRx, q.EffRx), eq(r.TxTFRe, q.TxTFRe);
  eq(r.TxTFIm, q.TxTFIm), eq(r.RxTFRe, q.RxTFRe), eq(r.RxTFIm, q.RxTFIm);
  eq(r.TwoWayRe, q.TwoWayRe), eq(r.TwoWayIm, q.TwoWayIm), eq(r.CalcDateTime, q.CalcDateTime);
  eq(x.file.FileName, y.file.FileName), eq(x.file.VersionLine, y.file.VersionLine);
  eq(x.file.FileVersion, y.file.FileVersion), eq(x.file.DesignChanged, y.file.DesignChanged);
  return eq.Same();
}

// Reads bytes as a project file into work. Returns an empty text when the
// outcome is one of the two allowed ones, else what went wrong. work must hold
// the same state as before; after a successful read it holds the new design
// (the caller restores it).
inline std::string CheckProjectInput(const std::string& bytes, Model& work, const Model& before,
                                     bool& read) {
  QuietHost host;
  MessageHost* previous = SetMessageHost(&host);
  ProjectFileHost window;
  DisplaySetup setup;
  setup.PlotTypeCode = 11;
  setup.TWindow = 25;
  TimeScale ts;
  std::string fault;
  read = ReadProjectText(work, bytes, window, setup, ts);
  if (!read) {
    if (host.count != 1 || host.lastTitle != "Trevalon")
      fault = "a failed read did not show the reader's one message";
    else if (!SameFileState(work, before))
      fault = "a failed read changed the open design";
  } else {
    const Design& d = work.design;
    if (d.Piezo.NumPZLayers < 1 || d.Piezo.NumPZLayers > 2 || d.Freq.NFreq < 2 ||
        d.Freq.NFreq > kMaxFreqIndex || d.NTime < 2 || d.NTime > kTimeSamples ||
        d.Face.Num < 0 || d.Face.Num > kMaxPlates || d.Back.Num < 0 || d.Back.Num > kMaxPlates ||
        d.Excite.NExcite < -1 || d.Excite.NExcite > kTimeSamples - 1) {
      fault = "a read design holds a count beyond the arrays";
    } else if (d.NTime < 256 || (d.NTime & (d.NTime - 1)) != 0) {
      fault = "a read design holds a time size that is no power of two from 256 to 65536";
    } else {
      // A complete design can be written, and what is written reads again.
      try {
        const std::string text = ProjectFileText(work);
        auto again = std::make_unique<Model>(work);
        host.count = 0;
        if (!ReadProjectText(*again, text, window, setup, ts))
          fault = "a design read from a file does not read back after writing";
      } catch (const std::exception&) {
        fault = "a design read from a file cannot be written";
      }
    }
  }
  SetMessageHost(previous);
  return fault;
}

// Reads bytes as the setup file (through a scratch file at path): whatever
// they hold, the settings end within their ranges, with at most one box (the
// reader's error box, or the notice of a corrected file), and the plot's
// start state is set; the settings then write out and read back the same,
// without a word.
inline std::string CheckSetupInput(const std::string& bytes, const std::string& path) {
  if (!WriteScratchFile(path, bytes)) return std::string();  // nothing to check without one
  QuietHost host;
  MessageHost* previous = SetMessageHost(&host);
  DisplaySetup setup;
  PlotStartState plot;
  plot.LastPlotType = -999;
  plot.LastListIndex = 12345;
  ReadPzSetup(path, setup, plot);
  std::string fault;
  if (host.count > 1) {
    fault = "a setup read showed more than one box";
  } else if (host.count == 1 && host.lastTitle != "ERROR in ReadPzSetup of FILES" &&
             host.lastTitle != kApplicationTitle) {
    fault = "a setup read showed another box than its own";
  } else if (plot.LastPlotType != setup.PlotTypeCode || plot.LastListIndex != -1 ||
             plot.CursorBlankLine != std::string(102, ' ')) {
    fault = "a setup read did not set the plot's start state";
  } else {
    host.count = 0;
    writePzSetup(path, setup);
    DisplaySetup again;
    PlotStartState plot2;
    ReadPzSetup(path, again, plot2);
    if (host.count != 0) {
      fault = "the settings read do not write and read back without a word";
    } else {
      const auto bytesOf = [](const DisplaySetup& d) {
        return std::make_tuple(d.PlotTypeCode, d.PlotFormSel, d.FaceSel, d.BackSel,
                               d.ReportDetail, d.PhaseMode, d.FontSizeIndex,
                               DefaultText(d.LogRng), DefaultText(d.TWindow),
                               DefaultText(d.AmplWindow));
      };
      if (bytesOf(again) != bytesOf(setup)) fault = "the settings read do not read back the same";
    }
  }
  SetMessageHost(previous);
  return fault;
}

// ---- excitation files ----

// Byte-for-byte comparison of the committed excitation and its working copy.
inline bool SameExcitation(const Model& x, const Model& y) {
  SameState eq;
  const Excitation& a = x.design.Excite;
  const Excitation& b = y.design.Excite;
  eq(a.ExciteType, b.ExciteType), eq(a.BurstShape, b.BurstShape), eq(a.ExciteFreq, b.ExciteFreq);
  eq(a.ExciteCycles, b.ExciteCycles), eq(a.ExciteDelay, b.ExciteDelay);
  eq(a.ExcitePhase, b.ExcitePhase), eq(a.ExcitePoints, b.ExcitePoints);
  eq(a.ExciteFile, b.ExciteFile), eq(a.ExciteComment, b.ExciteComment);
  eq(a.ExciteWfm, b.ExciteWfm), eq(a.NExcite, b.NExcite);
  const ExciteEditState& s = x.exciteEdit;
  const ExciteEditState& t = y.exciteEdit;
  eq(s.TempExciteType, t.TempExciteType), eq(s.TempBurstShape, t.TempBurstShape);
  eq(s.TempExciteFreq, t.TempExciteFreq), eq(s.TempExciteCycles, t.TempExciteCycles);
  eq(s.TempExciteDelay, t.TempExciteDelay), eq(s.TempExcitePhase, t.TempExcitePhase);
  eq(s.TempExcitePoints, t.TempExcitePoints), eq(s.TempExciteFile, t.TempExciteFile);
  eq(s.TempExciteComment, t.TempExciteComment), eq(s.TempWfm, t.TempWfm);
  eq(s.LastSource, t.LastSource), eq(s.TempBurstPoints, t.TempBurstPoints);
  eq(s.TempFilePoints, t.TempFilePoints), eq(s.TempFileWfm, t.TempFileWfm);
  return eq.Same();
}

// The design an excitation file is read into: a shipped sample with a tone
// burst committed, and in the working copy a file read before and the burst
// shown, so that a read that changes anything it must not is seen.
inline std::unique_ptr<Model> ExciteStartModel() {
  auto m = std::make_unique<Model>();
  ReadSampleDesign(*m, "two matching layers 5MHz.dat");
  // A short grid keeps each round trip through the project file quick.
  m->design.Freq.NFreq = 16;
  ExciteEditState& t = m->exciteEdit;
  TimeScale ts;
  CopyExciteToTemp(*m, 25.0f, ts);
  OpenExciteText(t, "earlier.xct", "an earlier file\r\n0.5,-1,0.25\r\n");
  CalcExciteWfm(*m);
  return m;
}

// A string as the project file holds it: a double quote is written as a
// single quote, a line end as a blank.
inline std::string AsWritten(std::string s) {
  for (char& c : s) {
    if (c == '"') c = '\'';
    else if (c == '\r' || c == '\n') c = ' ';
  }
  return s;
}

// Reads bytes as an excitation file chosen in the excitation dialog; when it
// reads, shows it and commits it as the dialog's OK does, writes the design
// and reads it back. Returns an empty text when the outcome is one of the
// two allowed ones, else what went wrong. work must hold the same state as
// before; afterwards its excitation and working copy may differ (the caller
// restores them). scratch: any model, the design read back goes there.
inline std::string CheckExciteInput(const std::string& bytes, Model& work, const Model& before,
                                    Model& scratch) {
  QuietHost host;
  MessageHost* previous = SetMessageHost(&host);
  const std::string path = "/fuzz/input \"1\".xct";
  std::string fault;
  ExciteEditState& t = work.exciteEdit;
  if (!OpenExciteText(t, path, bytes)) {
    if (host.count != 1 || host.lastTitle != "Open Excitation File" ||
        host.lastPrompt.find(path) == std::string::npos)
      fault = "a failed read did not show the reader's one message naming the file";
    else if (!SameExcitation(work, before))
      fault = "a failed read changed the excitation";
  } else if (host.count != 0) {
    fault = "a file read showed a message";
  } else if (t.TempFilePoints < 1 || t.TempFilePoints >= kMaxExciteFileSamples) {
    fault = "a file read holds a record beyond the arrays";
  } else {
    for (int32_t i = 0; i < kTimeSamples && fault.empty(); ++i) {
      const double v = t.TempFileWfm[static_cast<size_t>(i)];
      if (!std::isfinite(v)) fault = "a file read holds a sample that is not finite";
      else if (i > t.TempFilePoints && v != 0.0)
        fault = "a file read left samples beyond its record";
    }
    Model& w = work;
    // Reading a file changes only the working copy's file.
    const Excitation& x0 = w.design.Excite;
    const bool committedSame = x0.NExcite == before.design.Excite.NExcite &&
                               x0.ExciteWfm == before.design.Excite.ExciteWfm &&
                               x0.ExciteFile == before.design.Excite.ExciteFile &&
                               t.TempWfm == before.exciteEdit.TempWfm &&
                               t.TempExcitePoints == before.exciteEdit.TempExcitePoints;
    if (fault.empty() && !committedSame)
      fault = "reading a file changed more than the working copy's file";
    if (fault.empty()) {
      // Shown and committed as the dialog does, then written and read back.
      t.TempExciteType = 2;
      UseFileRecord(t);
      ScaleExciteWfm(t);
      CopyTempToExcite(w);
      const Excitation& x = w.design.Excite;
      for (int32_t i = 0; i <= x.NExcite && fault.empty(); ++i)
        if (!std::isfinite(x.ExciteWfm[static_cast<size_t>(i)]) ||
            std::fabs(x.ExciteWfm[static_cast<size_t>(i)]) > 1.0)
          fault = "a committed file sample is not finite or beyond unit peak";
    }
    if (fault.empty()) {
      try {
        const std::string text = ProjectFileText(w);
        Model* again = &scratch;
        const Excitation& x = w.design.Excite;
        if (!ReadBack(*again, text) || host.count != 0) {
          fault = "a design with a file excitation does not read back after writing";
        } else {
          const Excitation& y = again->design.Excite;
          if (y.ExciteType != 2 || y.NExcite != x.NExcite ||
              y.ExciteFile != AsWritten(x.ExciteFile) ||
              y.ExciteComment != AsWritten(x.ExciteComment))
            fault = "a file excitation reads back other than it was written";
          // Each sample as its text in the file; none beyond the record.
          for (int32_t i = 0; i <= x.NExcite && fault.empty(); ++i) {
            const double a = x.ExciteWfm[static_cast<size_t>(i)],
                         b = y.ExciteWfm[static_cast<size_t>(i)];
            if (DefaultText(a) != DefaultText(b))
              fault = "a file sample reads back other than it was written";
          }
          const auto end = static_cast<std::ptrdiff_t>(x.NExcite + 1);
          if (fault.empty() && !std::all_of(y.ExciteWfm.begin() + end, y.ExciteWfm.end(),
                                            [](double v) { return v == 0.0; }))
            fault = "a file excitation reads back with samples beyond its record";
        }
      } catch (const std::exception&) {
        fault = "a design with a file excitation cannot be written";
      }
    }
  }
  SetMessageHost(previous);
  return fault;
}

// The design open before every load file read: a shipped sample with both
// loads complex, as the loads dialog has them when it reads a file, each side
// holding an earlier file's factors (0.5 - 0.25j at every sample), which a
// new file must not leave beyond its own samples.
inline std::unique_ptr<Model> LoadPrior() {
  auto m = std::make_unique<Model>();
  ReadSampleDesign(*m, "single layer 3.5MHz.dat");
  AcousticLoads& l = m->design.Loads;
  l.FrontComplexOn = l.BackComplexOn = true;
  for (FreqArray* a : {&l.ZFrontFileRe, &l.ZBackFileRe}) a->fill(0.5);
  for (FreqArray* a : {&l.ZFrontFileIm, &l.ZBackFileIm}) a->fill(-0.25);
  l.FrontFileSamples = l.BackFileSamples = kFreqSamples;
  return m;
}

// Reads bytes as an acoustic load file into one side of work's design, as
// the loads dialog does. Returns an empty text when the outcome is one of the
// two allowed ones, else what went wrong: a failed read shows its one message
// and leaves the design as it was; a read file has at most 16001 finite
// samples, stored on its side with 1 + 0j beyond them, and the design writes
// out as a project file that reads back with the same loads. The side is complex (the dialog reads
// a file only for a complex side; a real one gets the name "blank" at the
// next recalculation). work must hold the same state as before; after a
// successful read it holds the new loads (the caller restores them).
// scratch: any model, for the read back.
inline std::string CheckLoadInput(const std::string& bytes, bool back, Model& work,
                                  const Model& before, Model& scratch, bool& read) {
  const std::string path = "/fuzz/input.lac";
  if (!(back ? before.design.Loads.BackComplexOn : before.design.Loads.FrontComplexOn))
    return "the side is not complex";
  QuietHost host;
  MessageHost* previous = SetMessageHost(&host);
  std::string fault;
  read = ReadSideLoadText(work.design.Loads, back, path, bytes);
  const AcousticLoads& l = work.design.Loads;
  if (!read) {
    if (host.count != 1 || host.lastTitle != LoadFileErrorTitle(back))
      fault = "a failed read did not show the reader's one message";
    else if (!SameFileState(work, before))
      fault = "a failed read changed the open design";
    SetMessageHost(previous);
    return fault;
  }
  LoadFileData data;
  DataFileError err;
  const FreqArray& re = back ? l.ZBackFileRe : l.ZFrontFileRe;
  const FreqArray& im = back ? l.ZBackFileIm : l.ZFrontFileIm;
  if (host.count != 0) {
    fault = "a read file showed a message";
  } else if (!ParseLoadText(bytes, data, err)) {
    fault = "a file read once does not read again";
  } else if (data.re.size() > static_cast<size_t>(kFreqSamples) || data.im.size() != data.re.size()) {
    fault = "a read file holds more samples than the arrays";
  } else if ((back ? l.BackLoadComment : l.FrontLoadComment) != data.comment ||
             (back ? l.BackLoadFile : l.FrontLoadFile) != path) {
    fault = "a read file's comment or name was not stored";
  } else {
    const size_t count = data.re.size();
    for (size_t i = 0; i < count && fault.empty(); ++i) {
      if (!std::isfinite(data.re[i]) || !std::isfinite(data.im[i]))
        fault = "a read file holds a value that is not finite";
      else if (std::memcmp(&re[i], &data.re[i], sizeof(double)) != 0 ||
               std::memcmp(&im[i], &data.im[i], sizeof(double)) != 0)
        fault = "a read sample was not stored";
    }
    if (fault.empty() && (back ? l.BackFileSamples : l.FrontFileSamples) != static_cast<int32_t>(count))
      fault = "a read file's sample count was not stored";
    for (size_t i = count; i < static_cast<size_t>(kFreqSamples) && fault.empty(); ++i)
      if (re[i] != 1.0 || im[i] != 0.0 || std::signbit(im[i]))
        fault = "a sample the file does not reach holds another factor than 1 + 0j";
  }
  if (fault.empty()) {
    // What was read writes out and reads back: the same comment (in the
    // writer's form of a string), name and samples to the 15 digits written.
    try {
      const std::string text = ProjectFileText(work);
      Model* again = &scratch;
      if (!ReadBack(*again, text)) {
        fault = "a design with a load file read does not read back after writing";
      } else {
        const AcousticLoads& a = again->design.Loads;
        const std::string comment = AsWritten(data.comment);
        const FreqArray& re2 = back ? a.ZBackFileRe : a.ZFrontFileRe;
        const FreqArray& im2 = back ? a.ZBackFileIm : a.ZFrontFileIm;
        if ((back ? a.BackLoadComment : a.FrontLoadComment) != comment ||
            (back ? a.BackLoadFile : a.FrontLoadFile) != path)
          fault = "a load file's comment or name does not read back";
        auto close = [](double x, double y) {
          return std::fabs(x - y) <= 1e-14 * std::fabs(x) + 1e-300;
        };
        for (int32_t i = 0; i <= work.design.Freq.NFreq && fault.empty(); ++i)
          if (!close(re[i], re2[i]) || !close(im[i], im2[i]))
            fault = "a load file's samples do not read back";
      }
    } catch (const std::exception&) {
      fault = "a design with a load file read cannot be written";
    }
  }
  SetMessageHost(previous);
  return fault;
}

// The title of the message box of a dispersion file the layer dialog cannot read.
inline constexpr const char* kDispersionTitle = "Open Velocity Dispersion File";

inline bool SameDispersion(const DispersionTable& a, const DispersionTable& b) {
  SameState eq;
  eq(a.DispFactor, b.DispFactor), eq(a.DispFileName, b.DispFileName);
  eq(a.DispFileComment, b.DispFileComment), eq(a.PZDispersion, b.PZDispersion);
  eq(a.FaceDispersion, b.FaceDispersion), eq(a.BackDispersion, b.BackDispersion);
  return eq.Same();
}

// The design open before every dispersion read: a shipped sample, with
// factors other than 1.0 in every slot, so that a sample a file does not
// reach is seen to keep its own.
inline std::unique_ptr<Model> DispersionPrior(const std::string& sourceDir) {
  auto prior = std::make_unique<Model>();
  ReadDesignQuietly(*prior, sourceDir + "/program/DATA/single layer 3.5MHz.dat");
  for (auto& slot : prior->design.Disp.DispFactor)
    for (size_t j = 0; j < slot.size(); ++j) slot[j] = 1.0 + 1e-6 * static_cast<double>(j);
  return prior;
}

// Reads bytes as a velocity dispersion file (through a scratch file at path)
// into the piezoelectric stack's two slots of work, as the layer dialog's
// "Select File" does; on success writes the design as a project file and
// reads it back into scratch. work must hold the same state as prior; the
// caller restores it afterwards.
inline std::string CheckDispersionInput(const std::string& bytes, const std::string& path,
                                        Model& work, const Model& prior, Model& scratch) {
  if (!WriteScratchFile(path, bytes)) return std::string();  // nothing to check without one
  constexpr int kSlots[] = {0, 11};
  QuietHost host;
  MessageHost* previous = SetMessageHost(&host);
  const bool read = LoadDispersionFile(work.design.Disp, {0, 11}, path, kDispersionTitle);
  SetMessageHost(previous);
  const DispersionTable& t = work.design.Disp;
  const DispersionTable& before = prior.design.Disp;
  if (!read) {
    if (host.count != 1 || host.lastTitle != kDispersionTitle || !(host.lastStyle & vbCritical))
      return "a failed read did not show the reader's one message";
    if (!SameDispersion(t, before)) return "a failed read changed the dispersion table";
    return std::string();
  }
  if (host.count != 0) return "a read that succeeded showed a message";

  // What was stored is what the file holds, within the table.
  DispersionFileData data;
  DataFileError err;
  if (!ParseDispersionText(bytes, data, err)) return "a stored file does not parse";
  const size_t n = data.factors.size();
  if (n > static_cast<size_t>(kFreqSamples)) return "more factors read than the table holds";
  for (double v : data.factors)
    if (!std::isfinite(v)) return "a read gave a factor that is not finite";
  for (int s = 0; s < kDispSlots; ++s) {
    const bool stack = s == 0 || s == 11;
    SameState eq;
    if (!stack) {
      eq(t.DispFactor[s], before.DispFactor[s]), eq(t.DispFileName[s], before.DispFileName[s]);
      eq(t.DispFileComment[s], before.DispFileComment[s]);
      if (!eq.Same()) return "a read changed a slot other than the stack's";
      continue;
    }
    if (t.DispFileComment[s] != data.comment || t.DispFileName[s] != ExtractFileName(path))
      return "a read stored another comment or name";
    // The samples the file has, then the ones it does not reach, as they were.
    const double* stored = t.DispFactor[s].data();
    if ((n > 0 && std::memcmp(stored, data.factors.data(), n * sizeof(double)) != 0) ||
        std::memcmp(stored + n, before.DispFactor[s].data() + n,
                    (kFreqSamples - n) * sizeof(double)) != 0)
      return "a read stored other factors than the file holds";
  }

  // The design with the factors writes out and reads back the same.
  work.design.Freq.NFreq = static_cast<int32_t>(std::clamp<size_t>(n, 3, kFreqSamples) - 1);
  const int32_t nf = work.design.Freq.NFreq;
  std::string text;
  try {
    text = ProjectFileText(work);
  } catch (const std::exception&) {
    return "a design with the factors read cannot be written";
  }
  previous = SetMessageHost(&host);
  const bool again = ReadBack(scratch, text);
  SetMessageHost(previous);
  if (!again) return "a design with the factors read does not read back after writing";
  // Strings are written with their double quotes as single quotes.
  const std::string written = AsWritten(data.comment);
  const DispersionTable& back = scratch.design.Disp;
  for (int s : kSlots) {
    if (back.DispFileComment[s] != written || back.DispFileName[s] != t.DispFileName[s])
      return "a comment or name read does not read back the same";
    for (int32_t j = 0; j <= nf; ++j)
      if (DefaultText(back.DispFactor[s][j]) != DefaultText(t.DispFactor[s][j]))
        return "a factor read does not read back the same";
  }
  return std::string();
}

}  // namespace trev::fuzz
