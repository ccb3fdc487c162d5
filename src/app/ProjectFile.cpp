#include "app/ProjectFile.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <sys/stat.h>

#include "app/Shared.h"
#include "base/NumText.h"
#include "base/VbError.h"
#include "model/Calcs.h"
#include "model/Fft.h"

namespace trev {

namespace {

constexpr int kVersionMajor = 4;
constexpr int kVersionMinor = 1;
constexpr int kVersionRevision = 0;
constexpr float kFormatWritten = 4.0f;

const char* const kOpenErrorText = "Error encountered while trying to open file, please retry.";
const char* const kCloseErrorText = "Error occurred trying to close file.";
const char* const kSaveTitle = "Trevalon Save File";
constexpr int kQuestionStyle = vbYesNo + vbQuestion + vbDefaultButton2;

// Ranges of the counts a file holds. A count outside them would take the
// reader or the writer outside the arrays; both refuse such a design.
constexpr int32_t kMinNFreq = 2;
constexpr int32_t kMinNTime = 2;
constexpr int32_t kMaxNExcite = kTimeSamples - 1;

int32_t CheckedCount(int32_t value, int32_t lo, int32_t hi) {
  CheckIndex(value, lo, hi);
  return value;
}

void CheckDesignCounts(const Design& d) {
  CheckedCount(d.Piezo.NumPZLayers, 1, kMaxPZLayers);
  CheckedCount(d.Freq.NFreq, kMinNFreq, kMaxFreqIndex);
  CheckedCount(d.NTime, kMinNTime, kTimeSamples);
  CheckedCount(d.Face.Num, 0, kMaxPlates);
  CheckedCount(d.Back.Num, 0, kMaxPlates);
  // -1 is the model's "no waveform yet": written as the count and no sample.
  if (d.Excite.ExciteType >= 1) CheckedCount(d.Excite.NExcite, -1, kMaxNExcite);
}

// The list bodies; the public routines wrap them in their error trap. The
// project-file reader and writer call these directly, so that a failing list
// ends the whole read or write with its one message.
void ReadList(ItemReader& in, int32_t count, std::span<double> arr, std::string& scratch) {
  scratch = in.ReadString();
  CheckIndex(count, -1, static_cast<long long>(arr.size()) - 1);
  for (int32_t i = 0; i <= count; ++i) arr[i] = in.ReadDouble();
}

void ReadList2(ItemReader& in, int32_t count, std::span<double> a, std::span<double> b,
               std::string& scratch) {
  scratch = in.ReadString();
  CheckIndex(count, -1, static_cast<long long>(std::min(a.size(), b.size())) - 1);
  for (int32_t i = 0; i <= count; ++i) {
    a[i] = in.ReadDouble();
    b[i] = in.ReadDouble();
  }
}

void WriteList(ItemWriter& out, int32_t count, std::span<const double> arr,
               const std::string& heading) {
  CheckIndex(count, -1, static_cast<long long>(arr.size()) - 1);
  out.Line(heading);
  for (int32_t i = 0; i <= count; ++i) out.Num(arr[i]).EndLine();
}

void WriteList2(ItemWriter& out, int32_t count, std::span<const double> a,
                std::span<const double> b, const std::string& heading) {
  CheckIndex(count, -1, static_cast<long long>(std::min(a.size(), b.size())) - 1);
  out.Line(heading);
  for (int32_t i = 0; i <= count; ++i) out.Num(a[i]).Num(b[i]).EndLine();
}

// One side of the stack: its wording in the headings.
struct SideNames {
  const char* properties;  // "[ Front layer acoustic properties ]"
  const char* plate;       // "[ Face layer "
  const char* thicknesses;
  const char* areas;
};
const SideNames kFaceNames = {"[ Front layer acoustic properties ]", "[ Face layer ",
                              "[ Front layer thicknesses ]", "[ Front layer areas ]"};
const SideNames kBackNames = {"[ Back layer acoustic properties ]", "[ Back layer ",
                              "[ Back layer thicknesses ]", "[ Back layer areas ]"};

const char* const kResultHeadings[6] = {
    "[ Zin Electric Re, Im ]", "[ Zin Acoustic Re, Im ]", "[ Efficiency in Tx, Rx ]",
    "[ Tx TF Re, Im ]",        "[ Rx TF Re, Im ]",        "[ Two-way TF Re, Im ]"};

template <class Results>
auto ResultPairs(Results& r) {
  using A = decltype(&r.ZinElecRe);
  return std::array<std::pair<A, A>, 6>{{{&r.ZinElecRe, &r.ZinElecIm},
                                         {&r.ZinAcRe, &r.ZinAcIm},
                                         {&r.EffTx, &r.EffRx},
                                         {&r.TxTFRe, &r.TxTFIm},
                                         {&r.RxTFRe, &r.RxTFIm},
                                         {&r.TwoWayRe, &r.TwoWayIm}}};
}

std::string Numbered(const char* prefix, int i) { return prefix + std::to_string(i) + " ]"; }

// ---------------------------------------------------------------------------
// Writer

void WriteSide(ItemWriter& out, const PlateSet& side, const SideNames& names) {
  out.Line(names.properties);
  for (int i = 1; i <= side.Num; ++i) {
    const AcMatlRec& r = side.Matl[i];
    out.Line(Numbered(names.plate, i));
    out.Line(r.Name);
    out.Num(r.LongVel).Num(r.ShearVel).Num(r.Density).EndLine();
    out.Num(r.Loss).Num(r.LossFreq).Num(r.LossExp).EndLine();
    out.Line(r.Vendor);
    out.Line(r.Formula);
    out.Line(r.Comments);
    out.Line(r.DataSource);
  }
  WriteList(out, side.Num, side.Thick, names.thicknesses);
  WriteList(out, side.Num, side.Area, names.areas);
}

}  // namespace

std::string ProjectFileText(const Model& m) {
  const Design& d = m.design;
  CheckDesignCounts(d);
  const int32_t nf = d.Freq.NFreq;
  ItemWriter out;
  out.Reserve(static_cast<size_t>(nf + 1) * 22 * 40 + 65536 * 24 + 8192);

  out.Line(ProgramVersionLine());
  out.Str(m.results.CalcDateTime).Str(d.Title).EndLine();
  out.Num(kFormatWritten).EndLine();  // the layout written is always this format
  out.Num(d.Freq.FStart).Num(d.Freq.FStop).EndLine();
  out.Num(d.Freq.FreqFactor).Str(d.Freq.FreqUnit).EndLine();
  out.Num(d.Freq.DesignFreq).Str(d.Freq.DesignFreqText).EndLine();

  const PiezoLayerSet& pz = d.Piezo;
  out.Line("[ Number of piezoelectric layers and connectivity ]");
  out.Num(pz.NumPZLayers).Num(pz.PZConnect).Str(pz.PZConnectText).EndLine();
  out.Line("[ Piezoelectric material properties ]");
  for (int i = 1; i <= pz.NumPZLayers; ++i) {
    const PZMatlRec& r = pz.PZMatl[i];
    out.Line(Numbered("[ Piezoelectric layer ", i));
    out.Str(r.Name).Num(r.LongVel).Num(r.ShearVel).EndLine();
    out.Num(r.Density).Num(r.DielConst).Num(r.Coupling).EndLine();
    out.Num(r.TanDe).Num(r.TanDm).EndLine();
    out.Str(r.Vendor).Str(r.DataSource).EndLine();
  }
  out.Line("[ Piezoelectric layer thickness and polarity ]");
  for (int i = 1; i <= pz.NumPZLayers; ++i) out.Num(pz.PZThick[i]).Num(pz.PZPolarity[i]).EndLine();

  const ElementGeometry& g = d.Geometry;
  out.Line("[ Piezoelectric layer area, shape, and dimensions ]");
  out.Num(g.PZArea).Str(g.ElementSizeText).EndLine();
  out.Num(g.PZShape).Num(g.PZDim1).Num(g.PZDim2).EndLine();

  out.Line("[ Velocity dispersion On/Off in piezo, face, and back layers ]");
  out.Bool(d.Disp.PZDispersion).Bool(d.Disp.FaceDispersion).Bool(d.Disp.BackDispersion).EndLine();
  out.Line("[ Number of points in frequency, time domains ]");
  out.Num(nf).Num(d.NTime).EndLine();
  out.Line("[ Electrical terminations on Tx, Rx ]");
  out.Num(d.Term.TxTerm).Num(d.Term.RxTerm).EndLine();
  out.Line("[ Acoustic load impedances on front, back faces ]");
  out.Num(d.Loads.ZFront).Num(d.Loads.ZBack).EndLine();
  out.Line("[ Number of face and back layers ]");
  out.Num(d.Face.Num).Num(d.Back.Num).EndLine();
  WriteSide(out, d.Face, kFaceNames);
  WriteSide(out, d.Back, kBackNames);

  const AcousticLoads& ld = d.Loads;
  out.Bool(ld.FrontComplexOn).EndLine();
  out.Line(ld.FrontLoadFile);
  out.Line(ld.FrontLoadComment);
  WriteList2(out, nf, ld.ZFrontFileRe, ld.ZFrontFileIm, "[ Zfront Re, Im ]");
  out.Bool(ld.BackComplexOn).EndLine();
  out.Line(ld.BackLoadFile);
  out.Line(ld.BackLoadComment);
  WriteList2(out, nf, ld.ZBackFileRe, ld.ZBackFileIm, "[ Zback Re, Im ]");

  out.Line("Velocity dispersion file names");
  for (const auto& s : d.Disp.DispFileName) out.Line(s);
  out.Line("Velocity dispersion comments");
  for (const auto& s : d.Disp.DispFileComment) out.Line(s);
  out.Line("Velocity dispersion data");
  for (const auto& slot : d.Disp.DispFactor)
    for (int32_t j = 0; j <= nf; ++j) out.Num(slot[j]).EndLine();

  const AttenSettings& at = d.Atten;
  out.Bool(at.AttenEnable).Num(at.AttenLength).Num(at.AttenRate).Num(at.AttenFreq).Num(at.AttenExp)
      .EndLine();

  out.Line("[ Electrical Network ]");
  for (int n = 1; n <= kMaxNetRows; ++n) {
    for (double v : d.Net.ElNet[n]) out.Num(v);
    out.EndLine();
  }

  const auto results = ResultPairs(m.results);
  for (int k = 0; k < 6; ++k)
    WriteList2(out, nf, *results[k].first, *results[k].second, kResultHeadings[k]);

  const Excitation& ex = d.Excite;
  out.Line("[ Excitation Waveform Type ]");
  out.Num(ex.ExciteType).EndLine();
  out.Line("[ Function Generator Settings ]");
  out.Num(ex.BurstShape).Num(ex.ExciteFreq).Num(ex.ExciteCycles).Num(ex.ExciteDelay)
      .Num(ex.ExcitePhase).Num(ex.ExcitePoints).EndLine();
  if (ex.ExciteType == 2) {
    out.Line("[ Excitation File ]");
    out.Str(ex.ExciteFile).Str(ex.ExciteComment).EndLine();
  }
  if (ex.ExciteType >= 1) {
    out.Line("[ Excitation Waveform Data ]");
    out.Num(ex.NExcite).EndLine();
    for (int32_t i = 0; i <= ex.NExcite; ++i) out.Num(ex.ExciteWfm[i]).EndLine();
  }
  return out.TakeText();
}

namespace {

// ---------------------------------------------------------------------------
// Reader

void ReadSide(ItemReader& in, PlateSet& side, std::string& scratch) {
  in.Skip();  // properties heading
  for (int i = 1; i <= side.Num; ++i) {
    AcMatlRec& r = side.Matl[i];
    in.Skip();  // plate heading
    r.Name = in.ReadString();
    r.LongVel = in.ReadDouble();
    r.ShearVel = in.ReadDouble();
    r.Density = in.ReadDouble();
    r.Loss = in.ReadFloat();
    r.LossFreq = in.ReadFloat();
    r.LossExp = in.ReadFloat();
    r.Vendor = in.ReadString();
    r.Formula = in.ReadString();
    r.Comments = in.ReadString();
    r.DataSource = in.ReadString();
  }
  ReadList(in, side.Num, side.Thick, scratch);
  ReadList(in, side.Num, side.Area, scratch);
}

// The format from the version line: the numeric value of the first character
// of its last blank-separated word ("... Version 3.0" gives 3).
float FormatOfVersionLine(const std::string& line) {
  if (line.empty()) Raise(ErrSubscript);
  const auto blank = line.rfind(' ');
  const std::string last = blank == std::string::npos ? line : line.substr(blank + 1);
  return !last.empty() && last[0] >= '0' && last[0] <= '9' ? static_cast<float>(last[0] - '0')
                                                           : 0.0f;
}

// Steps 3 to 10 of a read, into m. Throws VbError on the first fault.
// The part of the model a file holds, and so the part a read replaces.
struct FileParts {
  Design design;
  ModelResults results;
  DesignFileState file;
};

void ReadInto(FileParts& m, const std::string& text) {
  ItemReader in(text);
  std::string scratch;
  Design& d = m.design;

  m.file.VersionLine = in.ReadString();
  m.results.CalcDateTime = in.ReadString();
  d.Title = in.ReadString();
  m.file.FileVersion = FormatOfVersionLine(m.file.VersionLine);
  if (m.file.FileVersion != 3.0f) m.file.FileVersion = in.ReadFloat();
  const bool format3 = m.file.FileVersion == 3.0f;

  d.Freq.FStart = in.ReadDouble();
  d.Freq.FStop = in.ReadDouble();
  d.Freq.FreqFactor = in.ReadFloat();
  d.Freq.FreqUnit = in.ReadString();
  d.Freq.DesignFreq = in.ReadDouble();
  d.Freq.DesignFreqText = in.ReadString();

  PiezoLayerSet& pz = d.Piezo;
  in.Skip();
  pz.NumPZLayers = static_cast<int16_t>(CheckedCount(in.ReadInt16(), 1, kMaxPZLayers));
  pz.PZConnect = in.ReadInt16();
  pz.PZConnectText = in.ReadString();
  in.Skip();
  for (int i = 1; i <= pz.NumPZLayers; ++i) {
    PZMatlRec& r = pz.PZMatl[i];
    in.Skip();
    r.Name = in.ReadString();
    r.LongVel = in.ReadDouble();
    r.ShearVel = in.ReadDouble();
    r.Density = in.ReadDouble();
    r.DielConst = in.ReadDouble();
    r.Coupling = in.ReadDouble();
    r.TanDe = in.ReadDouble();
    r.TanDm = in.ReadDouble();
    r.Vendor = in.ReadString();
    r.DataSource = in.ReadString();
  }
  in.Skip();
  for (int i = 1; i <= pz.NumPZLayers; ++i) {
    pz.PZThick[i] = in.ReadDouble();
    pz.PZPolarity[i] = in.ReadInt16();
  }

  ElementGeometry& g = d.Geometry;
  in.Skip();
  g.PZArea = in.ReadDouble();
  g.ElementSizeText = in.ReadString();
  g.PZShape = in.ReadInt16();
  g.PZDim1 = in.ReadDouble();
  g.PZDim2 = in.ReadDouble();

  in.Skip();
  d.Disp.PZDispersion = in.ReadBool();
  d.Disp.FaceDispersion = in.ReadBool();
  d.Disp.BackDispersion = in.ReadBool();
  in.Skip();
  const int32_t nf = CheckedCount(in.ReadInt32(), kMinNFreq, kMaxFreqIndex);
  d.Freq.NFreq = nf;
  d.NTime = CheckedCount(in.ReadInt32(), kMinNTime, kTimeSamples);
  in.Skip();
  d.Term.TxTerm = in.ReadDouble();
  d.Term.RxTerm = in.ReadDouble();
  in.Skip();
  d.Loads.ZFront = in.ReadDouble();
  d.Loads.ZBack = in.ReadDouble();
  in.Skip();
  d.Face.Num = static_cast<int16_t>(CheckedCount(in.ReadInt16(), 0, kMaxPlates));
  d.Back.Num = static_cast<int16_t>(CheckedCount(in.ReadInt16(), 0, kMaxPlates));
  ReadSide(in, d.Face, scratch);
  ReadSide(in, d.Back, scratch);

  AcousticLoads& ld = d.Loads;
  if (format3) {
    in.Skip();
    ReadList2(in, nf, ld.ZLoadFrontRe, ld.ZLoadFrontIm, scratch);
    in.Skip();
    ReadList2(in, nf, ld.ZLoadBackRe, ld.ZLoadBackIm, scratch);
    ld.FrontComplexOn = ld.BackComplexOn = false;
    ld.FrontLoadFile = ld.BackLoadFile = "blank";
    ld.FrontLoadComment = ld.BackLoadComment = "none";
  } else {
    ld.FrontComplexOn = in.ReadBool();
    ld.FrontLoadFile = in.ReadString();
    ld.FrontLoadComment = in.ReadString();
    ReadList2(in, nf, ld.ZFrontFileRe, ld.ZFrontFileIm, scratch);
    ld.BackComplexOn = in.ReadBool();
    ld.BackLoadFile = in.ReadString();
    ld.BackLoadComment = in.ReadString();
    ReadList2(in, nf, ld.ZBackFileRe, ld.ZBackFileIm, scratch);
    // The file holds the factors of the grid's samples; those beyond it are
    // no file's, not those of the design open before.
    KeepLoadFactors(ld, false, nf + 1);
    KeepLoadFactors(ld, true, nf + 1);
  }
  CmplxLoad(m.design);

  DispersionTable& disp = d.Disp;
  for (auto& slot : disp.DispFactor) slot.fill(1.0);
  disp.DispFileName.fill("blank");
  disp.DispFileComment.fill("blank");
  if (m.file.FileVersion >= 4.0f) {
    in.Skip();
    for (auto& s : disp.DispFileName) s = in.ReadString();
    in.Skip();
    for (auto& s : disp.DispFileComment) s = in.ReadString();
    in.Skip();
    for (auto& slot : disp.DispFactor)
      for (int32_t j = 0; j <= nf; ++j) slot[j] = in.ReadDouble();
  }

  AttenSettings& at = d.Atten;
  at.AttenEnable = in.ReadBool();
  at.AttenLength = in.ReadFloat();
  at.AttenRate = in.ReadFloat();
  at.AttenFreq = in.ReadFloat();
  at.AttenExp = in.ReadFloat();

  in.Skip();
  for (int n = 1; n <= kMaxNetRows; ++n)
    for (double& v : d.Net.ElNet[n]) v = in.ReadDouble();

  const auto results = ResultPairs(m.results);
  for (const auto& [a, b] : results) ReadList2(in, nf, *a, *b, scratch);

  Excitation& ex = d.Excite;
  in.Skip();
  ex.ExciteType = in.ReadInt16();
  in.Skip();
  ex.BurstShape = in.ReadInt16();
  ex.ExciteFreq = in.ReadFloat();
  ex.ExciteCycles = in.ReadFloat();
  ex.ExciteDelay = in.ReadFloat();
  ex.ExcitePhase = in.ReadFloat();
  ex.ExcitePoints = in.ReadInt32();
  if (ex.ExciteType == 2) {
    in.Skip();
    ex.ExciteFile = in.ReadString();
    ex.ExciteComment = in.ReadString();
  }
  if (ex.ExciteType >= 1) {
    in.Skip();
    ex.NExcite = CheckedCount(in.ReadInt32(), -1, kMaxNExcite);
    for (int32_t i = 0; i <= ex.NExcite; ++i) ex.ExciteWfm[i] = in.ReadDouble();
    std::fill(ex.ExciteWfm.begin() + (ex.NExcite + 1), ex.ExciteWfm.end(), 0.0);
  }
}

bool FileOrFolderExists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0;
}

// The reader's one message; a file's path, when known, on its second line
// with the reason the file could not be read.
void ReportOpenError(const std::string& path, const std::string& reason) {
  std::string text = kOpenErrorText;
  if (!path.empty()) text += "\r\n" + FileReasonLine(path, reason);
  MsgBox(text, vbOKOnly + vbExclamation, "Trevalon");
}

}  // namespace

std::string ProgramVersionLine() {
  return "Trevalon for Windows Version " + std::to_string(kVersionMajor) + "." +
         std::to_string(kVersionMinor) + "." + std::to_string(kVersionRevision);
}

bool ReadProjectFile(Model& m, const std::string& path, ProjectFileHost& host,
                     const DisplaySetup& setup, TimeScale& ts) {
  host.ClearPlotArrays();
  if (host.Caption() == "Trevalon: " + path &&
      MsgBox("Revert to the saved file ?", kQuestionStyle, "File Open") == vbNo)
    return false;

  std::string text;
  std::string reason;
  try {
    text = LoadTextFile(path, &reason);
  } catch (const std::exception&) {
    ReportOpenError(path, reason);
    return false;
  }
  return ReadProjectText(m, text, host, setup, ts, path);
}

bool ReadProjectText(Model& m, const std::string& text, ProjectFileHost& host,
                     const DisplaySetup& setup, TimeScale& ts, const std::string& path) {
  try {
    auto staging = std::unique_ptr<FileParts>(new FileParts{m.design, m.results, m.file});
    ReadInto(*staging, text);
    m.design = std::move(staging->design);
    m.results = std::move(staging->results);
    m.file = std::move(staging->file);
  } catch (const std::exception& e) {
    ReportOpenError(path, e.what());
    return false;
  }

  host.SetAutoScales();
  SampleRate(m, setup.PlotTypeCode, setup.TWindow, ts);
  PiezoConstants(m);
  PiezoLayers(m);
  m.file.DesignChanged = false;
  host.EnableItems(true);
  host.EnableConvolve(m.design.Excite.ExciteType);
  host.UpdateMenu();
  return true;
}

bool WriteProjectFile(Model& m, const std::string& path) {
  return SaveProjectFile(m, path) == SaveOutcome::Written;
}

SaveOutcome SaveProjectFile(Model& m, const std::string& path) {
  if (FileOrFolderExists(path) &&
      MsgBox("Overwrite existing file?", kQuestionStyle, kSaveTitle) == vbNo)
    return SaveOutcome::Declined;

  bool saved = false;
  std::string reason;
  try {
    m.file.FileVersion = kFormatWritten;
    saved = SaveFileAtomically(path, ProjectFileText(m), &reason);
  } catch (const std::exception& e) {
    saved = false;
    reason = e.what();
  }
  if (!saved) {
    MsgBox(std::string(kCloseErrorText) + "\r\n" + FileReasonLine(path, reason),
           vbOKOnly + vbExclamation, kSaveTitle);
    return SaveOutcome::Failed;
  }
  m.file.DesignChanged = false;
  return SaveOutcome::Written;
}

void AryOutput(ItemWriter& out, int16_t count, std::span<const double> arr,
               const std::string& heading) {
  Trap("AryOutput", "FILES", [&] { WriteList(out, count, arr, heading); });
}

void AryOutput2(ItemWriter& out, int32_t count, std::span<const double> a,
                std::span<const double> b, const std::string& heading) {
  Trap("AryOutput2", "FILES", [&] { WriteList2(out, count, a, b, heading); });
}

void AryInput(ItemReader& in, int16_t count, std::span<double> arr, std::string& scratch) {
  Trap("AryInput", "FILES", [&] { ReadList(in, count, arr, scratch); });
}

void AryInput2(ItemReader& in, int32_t count, std::span<double> a, std::span<double> b,
               std::string& scratch) {
  Trap("AryInput2", "FILES", [&] { ReadList2(in, count, a, b, scratch); });
}

}  // namespace trev
