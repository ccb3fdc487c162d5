/*
 * Writes a design with its results as a project text and reads such a text back into the model.
 * ProjectFileText and ReadItems mirror each other: the same items in the same order, with counts
 * ahead of the lists they size, so a change to one needs its match in the other; ReadItems also
 * accepts the older layout, format 3. Saving builds the whole text before the file is replaced,
 * and reading fills a separate copy that takes the model's place only once the last item is in.
 * List and item routines throw; the routines that open, read or save a project show the messages.
 */
#include "app/ProjectFile.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <sys/stat.h>

#include "app/DataFile.h"
#include "app/Shared.h"
#include "base/NumText.h"
#include "base/VbError.h"
#include "model/Calcs.h"
#include "model/Fft.h"

namespace trev {

namespace {

// The major number does double duty: FormatOfVersionLine takes the first digit of the version
// line's last word as the file format. A major of 3 would make the reader expect no separate
// format item, although the writer puts one in.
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
// The highest index of the waveform, not a number of samples: with kTimeSamples at 65536 it is
// 65535.
constexpr int32_t kMaxNExcite = kTimeSamples - 1;

int32_t CheckedCount(int32_t value, int32_t lo, int32_t hi) {
  CheckIndex(value, lo, hi);
  return value;
}

// The time size is the length of the inverse transform, which takes only a
// power of two from 256 to 65536 (the sizes the time-points dialog offers):
// any other size would give time responses of noise. Both the reader and the
// writer refuse such a design, so every file written reads again.
int32_t TimeSize(int32_t value) {
  constexpr int32_t kMinNTime = 256;
  // A power of two has a single bit set, so value & (value - 1) is 0: 1024 & 1023 gives 0, while
  // 1000 & 999 gives 992 and is refused. The range test comes first and keeps 0 and negative
  // values away from the bit test.
  if (value < kMinNTime || value > kTimeSamples || (value & (value - 1)) != 0)
    throw VbError(ErrInvalidProperty, VbErrorDescription(ErrInvalidProperty) + ": " +
                                          std::to_string(value) + " is not a power of two from " +
                                          std::to_string(kMinNTime) + " to " +
                                          std::to_string(kTimeSamples));
  return value;
}

// Runs before the first item is written. The limits are the ones ReadItems applies while reading;
// they must stay equal, or a design could be saved to a file that does not open again.
void CheckDesignCounts(const Design& d) {
  CheckedCount(d.Piezo.NumPZLayers, 1, kMaxPZLayers);
  CheckedCount(d.Freq.NFreq, kMinNFreq, kMaxFreqIndex);
  TimeSize(d.NTime);
  CheckedCount(d.Face.Num, 0, kMaxPlates);
  CheckedCount(d.Back.Num, 0, kMaxPlates);
  // -1 is the model's "no waveform yet": written as the count and no sample.
  if (d.Excite.ExciteType >= 1) CheckedCount(d.Excite.NExcite, -1, kMaxNExcite);
}

// The list bodies; the public routines wrap them in their error trap. The
// project-file reader and writer call these directly, so that a failing list
// ends the whole read or write with its one message.
// A list's heading; the heading the writer puts there is the example in the
// message when it is missing. Without one (the public routines), any item.
std::string ReadListHeading(ItemReader& in, const char* heading) {
  return heading != nullptr ? in.ReadHeading(heading) : in.ReadString();
}

// Reads the heading into scratch, then count + 1 numbers into arr[0] to arr[count], as count is
// the last index: 3 reads four numbers and -1 none. The check against the array size stands before
// the loop, so a count that is too large fails with no number stored. Each number is read under
// name and its index, for the error message ReadInto builds.
void ReadList(ItemReader& in, int32_t count, std::span<double> arr, std::string& scratch,
              const char* heading = nullptr, const char* name = nullptr) {
  scratch = ReadListHeading(in, heading);
  CheckIndex(count, -1, static_cast<long long>(arr.size()) - 1);
  for (int32_t i = 0; i <= count; ++i) arr[i] = in.ReadDouble(name, i);
}

// The pairs alternate in the file, a[0], b[0], a[1], b[1] and so on, so one pass fills both arrays
// and the shorter one sets the limit for count.
void ReadList2(ItemReader& in, int32_t count, std::span<double> a, std::span<double> b,
               std::string& scratch, const char* heading = nullptr, const char* nameA = nullptr,
               const char* nameB = nullptr) {
  scratch = ReadListHeading(in, heading);
  CheckIndex(count, -1, static_cast<long long>(std::min(a.size(), b.size())) - 1);
  for (int32_t i = 0; i <= count; ++i) {
    a[i] = in.ReadDouble(nameA, i);
    b[i] = in.ReadDouble(nameB, i);
  }
}

// The count is checked before the heading goes out, so a refused list adds nothing to out. Count
// is again the last index: a side without plates, count 0, still writes one number for element 0,
// and ReadList reads it back.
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

// The headings the writer puts in the file; the reader does not compare
// them, and names them in its message where a heading is missing.
const char* const kPiezoLayerPrefix = "[ Piezoelectric layer ";  // & i & " ]"
const char* const kLayersHeading = "[ Number of piezoelectric layers and connectivity ]";
const char* const kPiezoPropertiesHeading = "[ Piezoelectric material properties ]";
const char* const kThicknessHeading = "[ Piezoelectric layer thickness and polarity ]";
const char* const kGeometryHeading = "[ Piezoelectric layer area, shape, and dimensions ]";
const char* const kDispersionSwitchesHeading = "[ Velocity dispersion On/Off in piezo, face, and back layers ]";
const char* const kPointsHeading = "[ Number of points in frequency, time domains ]";
const char* const kTerminationsHeading = "[ Electrical terminations on Tx, Rx ]";
const char* const kLoadsHeading = "[ Acoustic load impedances on front, back faces ]";
const char* const kPlateCountsHeading = "[ Number of face and back layers ]";
const char* const kDispNamesHeading = "Velocity dispersion file names";
const char* const kDispCommentsHeading = "Velocity dispersion comments";
const char* const kDispDataHeading = "Velocity dispersion data";
const char* const kNetworkHeading = "[ Electrical Network ]";
const char* const kExciteTypeHeading = "[ Excitation Waveform Type ]";
const char* const kGeneratorHeading = "[ Function Generator Settings ]";
const char* const kExciteFileHeading = "[ Excitation File ]";
const char* const kExciteDataHeading = "[ Excitation Waveform Data ]";
const char* const kZFrontHeading = "[ Zfront Re, Im ]";
const char* const kZBackHeading = "[ Zback Re, Im ]";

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

// Row k names the pair that ResultPairs puts at place k, and kResultHeadings[k] is its heading.
// One index serves all three, so a change of order has to be made in each.
const char* const kResultNames[6][2] = {{"ZinElecRe", "ZinElecIm"}, {"ZinAcRe", "ZinAcIm"},
                                         {"EffTx", "EffRx"},         {"TxTFRe", "TxTFIm"},
                                         {"RxTFRe", "RxTFIm"},       {"TwoWayRe", "TwoWayIm"}};

const char* const kResultHeadings[6] = {
    "[ Zin Electric Re, Im ]", "[ Zin Acoustic Re, Im ]", "[ Efficiency in Tx, Rx ]",
    "[ Tx TF Re, Im ]",        "[ Rx TF Re, Im ]",        "[ Two-way TF Re, Im ]"};

// Serves the writer's const results and the reader's mutable ones: A becomes a pointer to a const
// or a plain array as r requires. The pairs point into r, which must outlive them.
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
  // The plate records start at 1, while the thickness and area lists after them start at element
  // 0. With Num = 2 the file holds two plate records but three thicknesses and three areas.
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

// Returns the whole file as one text and touches no file itself. A design whose counts are out of
// range raises an error before the first line is made. ReadItems finds an item by its place and
// not by the wording of its heading, so the order of the calls here is the file format.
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
  out.Line(kLayersHeading);
  out.Num(pz.NumPZLayers).Num(pz.PZConnect).Str(pz.PZConnectText).EndLine();
  out.Line(kPiezoPropertiesHeading);
  // Only the layers in use are written. They count from 1, and element 0 is left out here, unlike
  // in WriteList.
  for (int i = 1; i <= pz.NumPZLayers; ++i) {
    const PZMatlRec& r = pz.PZMatl[i];
    out.Line(Numbered(kPiezoLayerPrefix, i));
    out.Str(r.Name).Num(r.LongVel).Num(r.ShearVel).EndLine();
    out.Num(r.Density).Num(r.DielConst).Num(r.Coupling).EndLine();
    out.Num(r.TanDe).Num(r.TanDm).EndLine();
    out.Str(r.Vendor).Str(r.DataSource).EndLine();
  }
  out.Line(kThicknessHeading);
  for (int i = 1; i <= pz.NumPZLayers; ++i) out.Num(pz.PZThick[i]).Num(pz.PZPolarity[i]).EndLine();

  const ElementGeometry& g = d.Geometry;
  out.Line(kGeometryHeading);
  out.Num(g.PZArea).Str(g.ElementSizeText).EndLine();
  out.Num(g.PZShape).Num(g.PZDim1).Num(g.PZDim2).EndLine();

  out.Line(kDispersionSwitchesHeading);
  out.Bool(d.Disp.PZDispersion).Bool(d.Disp.FaceDispersion).Bool(d.Disp.BackDispersion).EndLine();
  out.Line(kPointsHeading);
  out.Num(nf).Num(d.NTime).EndLine();
  out.Line(kTerminationsHeading);
  out.Num(d.Term.TxTerm).Num(d.Term.RxTerm).EndLine();
  out.Line(kLoadsHeading);
  out.Num(d.Loads.ZFront).Num(d.Loads.ZBack).EndLine();
  out.Line(kPlateCountsHeading);
  out.Num(d.Face.Num).Num(d.Back.Num).EndLine();
  WriteSide(out, d.Face, kFaceNames);
  WriteSide(out, d.Back, kBackNames);

  // The loads go out as file factors with their switch, file name and comment. The ZLoad arrays,
  // which format 3 holds in this place, are not written; ReadItems calls CmplxLoad after reading
  // the loads.
  const AcousticLoads& ld = d.Loads;
  out.Bool(ld.FrontComplexOn).EndLine();
  out.Line(ld.FrontLoadFile);
  out.Line(ld.FrontLoadComment);
  WriteList2(out, nf, ld.ZFrontFileRe, ld.ZFrontFileIm, kZFrontHeading);
  out.Bool(ld.BackComplexOn).EndLine();
  out.Line(ld.BackLoadFile);
  out.Line(ld.BackLoadComment);
  WriteList2(out, nf, ld.ZBackFileRe, ld.ZBackFileIm, kZBackHeading);

  out.Line(kDispNamesHeading);
  for (const auto& s : d.Disp.DispFileName) out.Line(s);
  out.Line(kDispCommentsHeading);
  for (const auto& s : d.Disp.DispFileComment) out.Line(s);
  out.Line(kDispDataHeading);
  // One slot follows another, each with samples 0 to nf: for nf = 1000 a slot takes 1001 lines.
  // Samples beyond the grid are not saved and are 1.0 after a read.
  for (const auto& slot : d.Disp.DispFactor)
    for (int32_t j = 0; j <= nf; ++j) out.Num(slot[j]).EndLine();

  const AttenSettings& at = d.Atten;
  out.Bool(at.AttenEnable).Num(at.AttenLength).Num(at.AttenRate).Num(at.AttenFreq).Num(at.AttenExp)
      .EndLine();

  out.Line(kNetworkHeading);
  // Rows are written in full, used or not, so the file needs no count for the network.
  for (int n = 1; n <= kMaxNetRows; ++n) {
    for (double v : d.Net.ElNet[n]) out.Num(v);
    out.EndLine();
  }

  const auto results = ResultPairs(m.results);
  for (int k = 0; k < 6; ++k)
    WriteList2(out, nf, *results[k].first, *results[k].second, kResultHeadings[k]);

  const Excitation& ex = d.Excite;
  out.Line(kExciteTypeHeading);
  out.Num(ex.ExciteType).EndLine();
  out.Line(kGeneratorHeading);
  out.Num(ex.BurstShape).Num(ex.ExciteFreq).Num(ex.ExciteCycles).Num(ex.ExciteDelay)
      .Num(ex.ExcitePhase).Num(ex.ExcitePoints).EndLine();
  // Type 2 writes the file's name and comment and then the samples as well; type 1 writes the
  // samples alone, and a type below 1 ends the file with the generator settings.
  if (ex.ExciteType == 2) {
    out.Line(kExciteFileHeading);
    out.Str(ex.ExciteFile).Str(ex.ExciteComment).EndLine();
  }
  if (ex.ExciteType >= 1) {
    out.Line(kExciteDataHeading);
    // NExcite is the index of the last sample: -1 is followed by no sample, 0 by one.
    out.Num(ex.NExcite).EndLine();
    for (int32_t i = 0; i <= ex.NExcite; ++i) out.Num(ex.ExciteWfm[i]).EndLine();
  }
  return out.TakeText();
}

namespace {

// ---------------------------------------------------------------------------
// Reader

// One side's names of its items in the reader's messages.
struct SideItems {
  const char* matl[11];  // the fields of a plate's material, in the file's order
  const char* thick;
  const char* area;
};
const SideItems kFaceItems = {{"FaceMatl.Name", "FaceMatl.LongVel", "FaceMatl.ShearVel",
                               "FaceMatl.Density", "FaceMatl.Loss", "FaceMatl.LossFreq",
                               "FaceMatl.LossExp", "FaceMatl.Vendor", "FaceMatl.Formula",
                               "FaceMatl.Comments", "FaceMatl.DataSource"},
                              "FaceThick",
                              "FaceArea"};
const SideItems kBackItems = {{"BackMatl.Name", "BackMatl.LongVel", "BackMatl.ShearVel",
                               "BackMatl.Density", "BackMatl.Loss", "BackMatl.LossFreq",
                               "BackMatl.LossExp", "BackMatl.Vendor", "BackMatl.Formula",
                               "BackMatl.Comments", "BackMatl.DataSource"},
                              "BackThick",
                              "BackArea"};

// Mirrors WriteSide. side.Num must have been range-checked already, since it indexes Matl and
// sizes both lists. Each field is read under its name from items and the plate number, so that an
// error can say which plate it concerns.
void ReadSide(ItemReader& in, PlateSet& side, const SideNames& names, const SideItems& items,
              std::string& scratch) {
  in.ReadHeading(names.properties);
  const auto& f = items.matl;
  for (int i = 1; i <= side.Num; ++i) {
    AcMatlRec& r = side.Matl[i];
    in.ReadHeading(Numbered(names.plate, i));
    r.Name = in.ReadString(f[0], i);
    r.LongVel = in.ReadDouble(f[1], i);
    r.ShearVel = in.ReadDouble(f[2], i);
    r.Density = in.ReadDouble(f[3], i);
    r.Loss = in.ReadFloat(f[4], i);
    r.LossFreq = in.ReadFloat(f[5], i);
    r.LossExp = in.ReadFloat(f[6], i);
    r.Vendor = in.ReadString(f[7], i);
    r.Formula = in.ReadString(f[8], i);
    r.Comments = in.ReadString(f[9], i);
    r.DataSource = in.ReadString(f[10], i);
  }
  ReadList(in, side.Num, side.Thick, scratch, names.thicknesses, items.thick);
  ReadList(in, side.Num, side.Area, scratch, names.areas, items.area);
}

// A count read, which gives the extent of what follows: outside lo..hi it
// would take the reader outside the arrays.
template <class Int>
Int Count(Int value, int32_t lo, int32_t hi) {
  // Both bounds are allowed values, and the count comes back in its own type, 16 or 32 bits. A
  // plate count of 12 with hi = 10 raises "Subscript out of range: 12 is not within 0 to 10".
  if (value < lo || value > hi)
    throw VbError(ErrSubscript, "Subscript out of range: " + std::to_string(value) +
                                    " is not within " + std::to_string(lo) + " to " +
                                    std::to_string(hi));
  return value;
}

// The format from the version line: the numeric value of the first character
// of its last blank-separated word ("... Version 3.0" gives 3).
float FormatOfVersionLine(const std::string& line) {
  if (line.empty()) Raise(ErrSubscript);
  const auto blank = line.rfind(' ');
  const std::string last = blank == std::string::npos ? line : line.substr(blank + 1);
  // A line ending in "4.1.0" gives 4. A last word that does not start with a digit gives 0, and so
  // does a line that ends in a blank, where the last word is empty.
  return !last.empty() && last[0] >= '0' && last[0] <= '9' ? static_cast<float>(last[0] - '0')
                                                           : 0.0f;
}

// The part of the model a file holds, and so the part a read replaces.
struct FileParts {
  Design design;
  ModelResults results;
  DesignFileState file;
};

// Fills m item by item in the writer's order and throws at the first fault, leaving m partly
// overwritten; the caller must therefore pass a copy. Counts are checked as soon as they are read,
// since the loops after them use them as array limits. scratch only takes the list headings, whose
// text is not used.
void ReadItems(ItemReader& in, FileParts& m) {
  std::string scratch;
  Design& d = m.design;

  m.file.VersionLine = in.ReadString("VersionLine");
  m.results.CalcDateTime = in.ReadString("CalcDateTime");
  d.Title = in.ReadString("Title");
  m.file.FileVersion = FormatOfVersionLine(m.file.VersionLine);
  // A version line that gives 3 is followed directly by the frequencies, so reading a format item
  // there would swallow FStart. Otherwise the item decides: "4.1.0" first gives 4, which the
  // stored number then replaces.
  if (m.file.FileVersion != 3.0f) m.file.FileVersion = in.ReadFloat("FileVersion");
  const bool format3 = m.file.FileVersion == 3.0f;

  d.Freq.FStart = in.ReadDouble("FStart");
  d.Freq.FStop = in.ReadDouble("FStop");
  d.Freq.FreqFactor = in.ReadFloat("FreqFactor");
  d.Freq.FreqUnit = in.ReadString("FreqUnit");
  d.Freq.DesignFreq = in.ReadDouble("DesignFreq");
  d.Freq.DesignFreqText = in.ReadString("DesignFreqText");

  PiezoLayerSet& pz = d.Piezo;
  in.ReadHeading(kLayersHeading);
  pz.NumPZLayers = Count(in.ReadInt16("NumPZLayers"), 1, kMaxPZLayers);
  pz.PZConnect = in.ReadInt16("PZConnect");
  pz.PZConnectText = in.ReadString("PZConnectText");
  in.ReadHeading(kPiezoPropertiesHeading);
  for (int i = 1; i <= pz.NumPZLayers; ++i) {
    PZMatlRec& r = pz.PZMatl[i];
    in.ReadHeading(Numbered(kPiezoLayerPrefix, i));
    r.Name = in.ReadString("PZMatl.Name", i);
    r.LongVel = in.ReadDouble("PZMatl.LongVel", i);
    r.ShearVel = in.ReadDouble("PZMatl.ShearVel", i);
    r.Density = in.ReadDouble("PZMatl.Density", i);
    r.DielConst = in.ReadDouble("PZMatl.DielConst", i);
    r.Coupling = in.ReadDouble("PZMatl.Coupling", i);
    r.TanDe = in.ReadDouble("PZMatl.TanDe", i);
    r.TanDm = in.ReadDouble("PZMatl.TanDm", i);
    r.Vendor = in.ReadString("PZMatl.Vendor", i);
    r.DataSource = in.ReadString("PZMatl.DataSource", i);
  }
  in.ReadHeading(kThicknessHeading);
  for (int i = 1; i <= pz.NumPZLayers; ++i) {
    pz.PZThick[i] = in.ReadDouble("PZThick", i);
    pz.PZPolarity[i] = in.ReadInt16("PZPolarity", i);
  }

  ElementGeometry& g = d.Geometry;
  in.ReadHeading(kGeometryHeading);
  g.PZArea = in.ReadDouble("PZArea");
  g.ElementSizeText = in.ReadString("ElementSizeText");
  g.PZShape = in.ReadInt16("PZShape");
  g.PZDim1 = in.ReadDouble("PZDim1");
  g.PZDim2 = in.ReadDouble("PZDim2");

  in.ReadHeading(kDispersionSwitchesHeading);
  d.Disp.PZDispersion = in.ReadBool("PZDispersion");
  d.Disp.FaceDispersion = in.ReadBool("FaceDispersion");
  d.Disp.BackDispersion = in.ReadBool("BackDispersion");
  in.ReadHeading(kPointsHeading);
  // nf is the last frequency index, and the per-frequency lists below hold nf + 1 entries each. A
  // value that did not match the file would shift the items that follow.
  const int32_t nf = Count(in.ReadInt32("NFreq"), kMinNFreq, kMaxFreqIndex);
  d.Freq.NFreq = nf;
  d.NTime = TimeSize(in.ReadInt32("NTime"));
  in.ReadHeading(kTerminationsHeading);
  d.Term.TxTerm = in.ReadDouble("TxTerm");
  d.Term.RxTerm = in.ReadDouble("RxTerm");
  in.ReadHeading(kLoadsHeading);
  d.Loads.ZFront = in.ReadDouble("ZFront");
  d.Loads.ZBack = in.ReadDouble("ZBack");
  in.ReadHeading(kPlateCountsHeading);
  d.Face.Num = Count(in.ReadInt16("NumFace"), 0, kMaxPlates);
  d.Back.Num = Count(in.ReadInt16("NumBack"), 0, kMaxPlates);
  ReadSide(in, d.Face, kFaceNames, kFaceItems, scratch);
  ReadSide(in, d.Back, kBackNames, kBackItems, scratch);

  AcousticLoads& ld = d.Loads;
  // Format 3 has one item ahead of each list that is not kept; without the skip it would be taken
  // for the heading. It has no switch, file name or comment for the loads either, so these get
  // fixed values.
  if (format3) {
    in.Skip();
    ReadList2(in, nf, ld.ZLoadFrontRe, ld.ZLoadFrontIm, scratch, kZFrontHeading,
              "ZLoadFrontRe", "ZLoadFrontIm");
    in.Skip();
    ReadList2(in, nf, ld.ZLoadBackRe, ld.ZLoadBackIm, scratch, kZBackHeading,
              "ZLoadBackRe", "ZLoadBackIm");
    ld.FrontComplexOn = ld.BackComplexOn = false;
    ld.FrontLoadFile = ld.BackLoadFile = "blank";
    ld.FrontLoadComment = ld.BackLoadComment = "none";
  } else {
    ld.FrontComplexOn = in.ReadBool("FrontComplexOn");
    ld.FrontLoadFile = in.ReadString("FrontLoadFile");
    ld.FrontLoadComment = in.ReadString("FrontLoadComment");
    ReadList2(in, nf, ld.ZFrontFileRe, ld.ZFrontFileIm, scratch, kZFrontHeading,
              "ZFrontFileRe", "ZFrontFileIm");
    ld.BackComplexOn = in.ReadBool("BackComplexOn");
    ld.BackLoadFile = in.ReadString("BackLoadFile");
    ld.BackLoadComment = in.ReadString("BackLoadComment");
    ReadList2(in, nf, ld.ZBackFileRe, ld.ZBackFileIm, scratch, kZBackHeading,
              "ZBackFileRe", "ZBackFileIm");
    // The file holds the factors of the grid's samples; those beyond it are
    // no file's, not those of the design open before.
    KeepLoadFactors(ld, false, nf + 1);
    KeepLoadFactors(ld, true, nf + 1);
  }
  // Runs for both formats, once the impedances, switches and grid size have been read. Any
  // earlier, it would work on loads copied from the design open before.
  CmplxLoad(m.design);

  DispersionTable& disp = d.Disp;
  // Set ahead of the format test, so that a format 3 file, which has no dispersion items, ends
  // with factors of 1.0 and not with those of the previous design. In format 4 the loops below
  // overwrite samples 0 to nf and leave 1.0 beyond them.
  for (auto& slot : disp.DispFactor) slot.fill(1.0);
  disp.DispFileName.fill("blank");
  disp.DispFileComment.fill("blank");
  if (m.file.FileVersion >= 4.0f) {
    in.ReadHeading(kDispNamesHeading);
    for (int k = 0; k < kDispSlots; ++k) disp.DispFileName[k] = in.ReadString("DispFileName", k);
    in.ReadHeading(kDispCommentsHeading);
    for (int k = 0; k < kDispSlots; ++k)
      disp.DispFileComment[k] = in.ReadString("DispFileComment", k);
    in.ReadHeading(kDispDataHeading);
    for (int k = 0; k < kDispSlots; ++k)
      for (int32_t j = 0; j <= nf; ++j) disp.DispFactor[k][j] = in.ReadDouble("DispFactor", k, j);
  }

  AttenSettings& at = d.Atten;
  at.AttenEnable = in.ReadBool("AttenEnable");
  at.AttenLength = in.ReadFloat("AttenLength");
  at.AttenRate = in.ReadFloat("AttenRate");
  at.AttenFreq = in.ReadFloat("AttenFreq");
  at.AttenExp = in.ReadFloat("AttenExp");

  in.ReadHeading(kNetworkHeading);
  // The extent comes from the array itself and not from the file: rows from 1, columns from 0.
  for (int n = 1; n <= kMaxNetRows; ++n)
    for (int k = 0; k < static_cast<int>(d.Net.ElNet[n].size()); ++k)
      d.Net.ElNet[n][k] = in.ReadDouble("ElNet", n, k);

  const auto results = ResultPairs(m.results);
  for (int k = 0; k < 6; ++k)
    ReadList2(in, nf, *results[k].first, *results[k].second, scratch, kResultHeadings[k],
              kResultNames[k][0], kResultNames[k][1]);

  Excitation& ex = d.Excite;
  in.ReadHeading(kExciteTypeHeading);
  ex.ExciteType = in.ReadInt16("ExciteType");
  in.ReadHeading(kGeneratorHeading);
  ex.BurstShape = in.ReadInt16("BurstShape");
  ex.ExciteFreq = in.ReadFloat("ExciteFreq");
  ex.ExciteCycles = in.ReadFloat("ExciteCycles");
  ex.ExciteDelay = in.ReadFloat("ExciteDelay");
  ex.ExcitePhase = in.ReadFloat("ExcitePhase");
  ex.ExcitePoints = in.ReadInt32("ExcitePoints");
  // These tests on the type match those in ProjectFileText and must change with them, as nothing
  // else in the file says whether the items are present.
  if (ex.ExciteType == 2) {
    in.ReadHeading(kExciteFileHeading);
    ex.ExciteFile = in.ReadString("ExciteFile");
    ex.ExciteComment = in.ReadString("ExciteComment");
  }
  if (ex.ExciteType >= 1) {
    in.ReadHeading(kExciteDataHeading);
    ex.NExcite = Count(in.ReadInt32("NExcite"), -1, kMaxNExcite);
    for (int32_t i = 0; i <= ex.NExcite; ++i) ex.ExciteWfm[i] = in.ReadDouble("ExciteWfm", i);
    // Clears what the copied design held past the last sample read. With NExcite = -1 the whole
    // array becomes zero; with 65535 the range is empty.
    std::fill(ex.ExciteWfm.begin() + (ex.NExcite + 1), ex.ExciteWfm.end(), 0.0);
  }
  in.ExpectEnd();
}

// Steps 3 to 10 of a read, into m. Throws VbError on the first fault, whose
// description then says where it was found: "line 19, NFreq: Type mismatch".
void ReadInto(FileParts& m, const std::string& text) {
  ItemReader in(text);
  try {
    ReadItems(in, m);
  } catch (const VbError& e) {
    const std::string item = in.ItemName();
    throw VbError(e.Number(), "line " + std::to_string(in.Line()) +
                                  (item.empty() ? std::string() : ", " + item) + ": " +
                                  e.Description());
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

// The same for a file whose content stopped the reading: the second line
// names the file, the line and the item, and what was wrong there.
void ReportContentError(const std::string& path, const std::string& where) {
  MsgBox(std::string(kOpenErrorText) + "\r\n" + (path.empty() ? where : path + ", " + where),
         vbOKOnly + vbExclamation, "Trevalon");
}

}  // namespace

std::string ProgramVersionLine() {
  // The number has to stay the last word after a blank, since FormatOfVersionLine looks for the
  // format there.
  return "Trevalon for Windows Version " + std::to_string(kVersionMajor) + "." +
         std::to_string(kVersionMinor) + "." + std::to_string(kVersionRevision);
}

bool ReadProjectFile(Model& m, const std::string& path, ProjectFileHost& host,
                     const DisplaySetup& setup, TimeScale& ts) {
  host.ClearPlotArrays();
  // The caption tells whether this same file is already open, and only then is the question asked.
  // No, which is the preset button, returns false with the design unchanged.
  if (host.Caption() == "Trevalon: " + path &&
      MsgBox("Revert to the saved file ?", kQuestionStyle, "File Open") == vbNo)
    return false;

  std::string text;
  std::string reason;
  try {
    text = LoadTextFile(path, &reason, kLargestReadFile);
  } catch (const std::exception&) {
    ReportOpenError(path, reason);
    return false;
  }
  return ReadProjectText(m, text, host, setup, ts, path);
}

bool ReadProjectText(Model& m, const std::string& text, ProjectFileHost& host,
                     const DisplaySetup& setup, TimeScale& ts, const std::string& path) {
  try {
    // The copy starts from the open model, so fields the file does not hold keep their values,
    // such as the materials of plates beyond the count. It is moved into m only after ReadInto has
    // returned, so a fault halfway leaves the open design as it was.
    auto staging = std::unique_ptr<FileParts>(new FileParts{m.design, m.results, m.file});
    ReadInto(*staging, text);
    m.design = std::move(staging->design);
    m.results = std::move(staging->results);
    m.file = std::move(staging->file);
  } catch (const VbError& e) {
    ReportContentError(path, e.Description());
    return false;
  } catch (const std::exception& e) {
    ReportOpenError(path, e.what());
    return false;
  }

  // These calls work on the new model and so must follow the assignments above. The time scale ts
  // is not in the file; SampleRate gets the model and the window from setup for it.
  host.SetAutoScales();
  SampleRate(m, setup.TWindow, ts);
  PiezoConstants(m);
  PiezoLayers(m);
  // Cleared after the calculations, so that the design just read counts as unchanged whatever they
  // did to the flag.
  m.file.DesignChanged = false;
  m.file.SavedTitle = m.design.Title;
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
    // ProjectFileText finishes before SaveFileAtomically is entered, so a design it refuses raises
    // its error while the file on disk is still untouched. An exception and a false result end in
    // the same message.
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
  // Reached only after a successful write; when the user declines or the write fails, a changed
  // design still counts as changed.
  m.file.DesignChanged = false;
  m.file.SavedTitle = m.design.Title;
  return SaveOutcome::Written;
}

void AryOutput(ItemWriter& out, int16_t count, std::span<const double> arr,
               const std::string& heading) {
  // The two texts name the routine and its module for the error trap. WriteList checks count
  // before it writes, so a range error leaves out as it was. The 16-bit count limits this routine
  // to a last index of 32767, where AryOutput2 takes 32 bits.
  Trap("AryOutput", "FILES", [&] { WriteList(out, count, arr, heading); });
}

void AryOutput2(ItemWriter& out, int32_t count, std::span<const double> a,
                std::span<const double> b, const std::string& heading) {
  Trap("AryOutput2", "FILES", [&] { WriteList2(out, count, a, b, heading); });
}

void AryInput(ItemReader& in, int16_t count, std::span<double> arr, std::string& scratch) {
  // No heading or item name is passed, so any item will do as the heading, and it comes back in
  // scratch. Numbers read before an error stay in arr.
  Trap("AryInput", "FILES", [&] { ReadList(in, count, arr, scratch); });
}

void AryInput2(ItemReader& in, int32_t count, std::span<double> a, std::span<double> b,
               std::string& scratch) {
  // After an error between the two halves of a pair, a holds one new number more than b.
  Trap("AryInput2", "FILES", [&] { ReadList2(in, count, a, b, scratch); });
}

}  // namespace trev
