#pragma once
// What every input to the two readers of the program's own files must give,
// whatever its bytes: for the project file, either a complete design or the
// reader's one message with the open design untouched; for the setup file,
// either all its values or the reader's error box, never anything else, and
// never a crash or a hang. Used by the fuzz targets and by the regression test
// that replays what the fuzzers once found.

#include <array>
#include <cmath>
#include <cstring>
#include <type_traits>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <unistd.h>

#include "app/LoadFile.h"
#include "app/ProjectFile.h"
#include "app/Setup.h"
#include "base/MsgBox.h"

namespace trev::fuzz {

// Answers every box with its default button and remembers what it showed.
class QuietHost : public MessageHost {
 public:
  int MsgBox(const std::string& prompt, int style, const std::string& title) override {
    ++count;
    lastPrompt = prompt;
    lastTitle = title;
    return (style & vbDefaultButton2) && (style & 7) == vbYesNo ? vbNo : vbOK;
  }
  int count = 0;
  std::string lastPrompt, lastTitle;
};

// Reads a shipped sample design of program/DATA into m without showing its
// boxes; false when it did not read.
inline bool ReadSampleDesign(Model& m, const std::string& sourceDir, const std::string& name) {
  QuietHost host;
  MessageHost* previous = SetMessageHost(&host);
  ProjectFileHost window;
  DisplaySetup setup;
  TimeScale ts;
  const bool read = ReadProjectFile(m, sourceDir + "/program/DATA/" + name, window, setup, ts);
  SetMessageHost(previous);
  return read;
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
  TREV_SAME(Loads.ZBackFileRe), TREV_SAME(Loads.ZBackFileIm), TREV_SAME(Loads.ZLoadFrontRe);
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

// Reads bytes as the setup file (through a scratch file at path).
inline std::string CheckSetupInput(const std::string& bytes, const std::string& path) {
  if (FILE* f = std::fopen(path.c_str(), "wb")) {
    if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
  } else {
    return std::string();  // nothing to check without a scratch file
  }
  QuietHost host;
  MessageHost* previous = SetMessageHost(&host);
  DisplaySetup setup;
  PlotStartState plot;
  plot.LastPlotType = -999;
  plot.LastListIndex = 12345;
  ReadPzSetup(path, setup, plot);
  SetMessageHost(previous);
  if (host.count == 0) {
    if (plot.LastPlotType != setup.PlotTypeCode || plot.LastListIndex != -1 ||
        plot.CursorBlankLine != std::string(102, ' '))
      return "a complete setup read did not set the plot's start state";
  } else if (host.count != 1 || host.lastTitle != "ERROR in ReadPzSetup of FILES") {
    return "a failed setup read did not show its one error box";
  } else if (plot.LastPlotType != -999 || plot.LastListIndex != 12345) {
    return "a failed setup read set the plot's start state";
  }
  return std::string();
}

// Reads bytes as an acoustic load file into one side of work's design, as
// the loads dialog does. Returns an empty text when the outcome is one of the
// two allowed ones, else what went wrong: a failed read shows its one message
// and leaves the design as it was; a read file has at most 16001 finite
// samples, stored on its side, and the design writes out as a project file
// that reads back with the same loads. The side is complex (the dialog reads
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
  const FreqArray& re0 = back ? before.design.Loads.ZBackFileRe : before.design.Loads.ZFrontFileRe;
  const FreqArray& im0 = back ? before.design.Loads.ZBackFileIm : before.design.Loads.ZFrontFileIm;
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
    if (fault.empty() &&
        (std::memcmp(re.data() + count, re0.data() + count, (kFreqSamples - count) * sizeof(double)) ||
         std::memcmp(im.data() + count, im0.data() + count, (kFreqSamples - count) * sizeof(double))))
      fault = "a read file changed samples it does not have";
  }
  if (fault.empty()) {
    // What was read writes out and reads back: the same comment (in the
    // writer's form of a string), name and samples to the 15 digits written.
    try {
      const std::string text = ProjectFileText(work);
      Model* again = &scratch;
      ProjectFileHost window;
      DisplaySetup setup;
      setup.PlotTypeCode = 11;
      setup.TWindow = 25;
      TimeScale ts;
      if (!ReadProjectText(*again, text, window, setup, ts)) {
        fault = "a design with a load file read does not read back after writing";
      } else {
        const AcousticLoads& a = again->design.Loads;
        std::string comment = data.comment;
        for (char& c : comment)
          if (c == '"') c = '\'';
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

}  // namespace trev::fuzz
