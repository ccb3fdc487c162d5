/*
 * SampleModel turns a SampleSpec, which gives sizes and options, and a seed into a filled model.
 * D, P, F and S compute the values from the seed and a running index, with no random source, so
 * the same arguments build an equal model again. ExpectSameModel then holds a second model against
 * the first with exact equality. Its first argument is the reference, whose counts and excitation
 * type decide how much is compared under Extent::Stored. Differences are recorded as non-fatal
 * failures, so one run shows the differing fields together. A field added to FillDesign goes
 * unchecked until ExpectSameModel compares it too.
 */
#pragma once
// Designs for the file tests and a field-by-field comparison of two models.
//
// Every double of a sample design has at most 9 significant digits and every
// Single at most 5, so both survive their text forms exactly.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "model/Calcs.h"
#include "model/Model.h"

namespace trev::test {

// The counts are used as loop bounds without a check, so they must fit the model's fixed arrays.
// The name has no effect on the model made.
struct SampleSpec {
  const char* name = "";
  int16_t layers = 1;
  int16_t faces = 0;
  int16_t backs = 0;
  bool frontComplex = false;
  bool backComplex = false;
  bool dispersion = false;
  // 1 is a tone burst and 2 a file excitation; the type decides which excitation fields
  // Extent::Stored compares.
  int16_t exciteType = 0;
  // Index of the last waveform sample, so -1 means no samples and 9 means ten. With exciteType 1
  // it also becomes ExcitePoints, so such a spec has to set it.
  int32_t nExcite = -1;
  // Index of the last frequency, not the count: 50 fills entries 0 to 50, which is 51 values.
  int32_t nFreq = 50;
};

// Exact decimals k / 10^p (p <= 9) and k * 10^p.
inline double Dec(long long k, int p) {
  // These powers of ten are exact as doubles, so the one division or multiplication below rounds
  // once and gives the double nearest to the decimal, the same one that correct parsing of its
  // text gives. The table ends at 1e9, so p must lie in -9 to 9.
  static const double tens[] = {1, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};
  return p >= 0 ? static_cast<double>(k) / tens[p] : static_cast<double>(k) * tens[-p];
}
// Never zero: k runs from 1 to 100000000 and p from -1 to 8, so the size lies between 1e-8 and
// 1e9. Each index with i % 3 == 1 is negative, to carry signs through the files. D(1, 2) has k =
// 1015842 and p = 2, giving 10158.42; D(1, 1) has k = 1007923 and p = 1, giving -100792.3. Seed
// and i must not be negative, or the remainders could take p out of the range of Dec.
inline double D(int seed, int i) {
  const long long k = (seed * 1000003LL + i * 7919LL) % 100000000LL + 1;
  return (i % 3 == 1 ? -1 : 1) * Dec(k, (i + seed) % 10 - 1);
}
// Positive, for the values the model takes roots and quotients of.
inline double P(int seed, int i) { return D(seed, i) < 0 ? -D(seed, i) : D(seed, i); }
// Always positive, with k from 1 to 99999 and p from 0 to 5. F(1, 2) has k = 66 and p = 3, giving
// 0.066.
inline float F(int seed, int i) {
  const long long k = (seed * 31LL + i * 17LL) % 99999 + 1;
  return static_cast<float>(Dec(k, (i + seed) % 6));
}
// S("PZT", 3, 8) gives "PZT 3, no. 8". The blanks and the comma are inside the text, so a reader
// that cuts a field at either returns something else and the comparison shows it.
inline std::string S(const char* what, int seed, int i) {
  return std::string(what) + " " + std::to_string(seed) + ", no. " + std::to_string(i);
}

// The order of the statements matters: each ++n takes the next index, so a value inserted here
// shifts the values and signs of those after it. That does no harm to a comparison of two models
// built by this function, but it does to a test that quotes a number.
inline void FillDesign(Model& m, const SampleSpec& s, int seed) {
  Design& d = m.design;
  int n = 0;  // running index of the values
  d.Title = S("Title", seed, ++n);
  // The last digit of the seed becomes the last digit of the minute: seed 12 gives 10:12:00.
  m.results.CalcDateTime = "05-17-2024 10:1" + std::to_string(seed % 10) + ":00";
  // With p negative these are whole multiples: seed 1 gives 200000 to 8000000, that is 0.2 to 8
  // MHz with the factor below. The start stays below the stop for any seed from 0 up.
  d.Freq.FStart = Dec(seed + 1, -5);
  d.Freq.FStop = Dec(seed + 7, -6);
  d.Freq.NFreq = s.nFreq;
  d.Freq.DesignFreq = D(seed, ++n);
  d.Freq.DesignFreqText = S("Fd", seed, ++n);
  d.Freq.FreqFactor = 1e6f;
  d.Freq.FreqUnit = "MHz";
  d.NTime = 4096;

  PiezoLayerSet& pz = d.Piezo;
  pz.NumPZLayers = s.layers;
  pz.PZConnect = s.layers == 2 ? 2 : 0;
  pz.PZConnectText = s.layers == 2 ? "Parallel" : "None";
  for (int L = 1; L <= s.layers; ++L) {
    PZMatlRec& r = pz.PZMatl[L];
    r.Name = S("PZT", seed, ++n);
    r.LongVel = P(seed, ++n);
    r.ShearVel = P(seed, ++n);
    r.Density = P(seed, ++n);
    r.DielConst = P(seed, ++n);
    r.Coupling = P(seed, ++n);
    r.TanDe = P(seed, ++n);
    r.TanDm = P(seed, ++n);
    r.Vendor = S("Vendor", seed, ++n);
    r.DataSource = S("Source", seed, ++n);
    // Seed 1 gives layer 1 a thickness of 0.0002 and layer 2 one of 0.0003, so exchanged layers
    // are noticed; the reversed polarity of layer 2 serves the same end.
    pz.PZThick[L] = Dec(seed + L, 4);
    pz.PZPolarity[L] = L == 2 ? -1 : 1;
  }
  ElementGeometry& g = d.Geometry;
  g.PZArea = P(seed, ++n);
  g.ElementSizeText = S("Size", seed, ++n);
  g.PZShape = static_cast<int16_t>(seed % 3 + 1);
  g.PZDim1 = D(seed, ++n);
  g.PZDim2 = D(seed, ++n);

  // The index n runs on from the face plates to the back plates, so plate 1 of one side differs
  // from plate 1 of the other and mixed-up sides are noticed. Plates count from 1; entry 0 is not
  // set here.
  for (PlateSet* side : {&d.Face, &d.Back}) {
    side->Num = side == &d.Face ? s.faces : s.backs;
    for (int i = 1; i <= side->Num; ++i) {
      AcMatlRec& r = side->Matl[i];
      r.Name = S("Plate", seed, ++n);
      r.LongVel = D(seed, ++n);
      r.ShearVel = D(seed, ++n);
      r.Density = D(seed, ++n);
      r.Loss = F(seed, ++n);
      r.LossFreq = F(seed, ++n);
      r.LossExp = F(seed, ++n);
      r.Vendor = S("Vendor", seed, ++n);
      r.Formula = S("Formula", seed, ++n);
      r.Comments = S("Comment", seed, ++n);
      r.DataSource = S("Source", seed, ++n);
      side->Thick[i] = D(seed, ++n);
      side->Area[i] = D(seed, ++n);
    }
  }

  AcousticLoads& ld = d.Loads;
  ld.ZFront = D(seed, ++n);
  ld.ZBack = D(seed, ++n);
  ld.FrontComplexOn = s.frontComplex;
  ld.BackComplexOn = s.backComplex;
  // n advances only where the complex load is on, so these two switches also change the values of
  // the fields filled further down.
  ld.FrontLoadFile = s.frontComplex ? S("front.lac", seed, ++n) : "blank";
  ld.FrontLoadComment = s.frontComplex ? S("water", seed, ++n) : "none";
  ld.BackLoadFile = s.backComplex ? S("back.lac", seed, ++n) : "blank";
  ld.BackLoadComment = s.backComplex ? S("air", seed, ++n) : "none";
  // Each frequency takes four indices in turn, which keeps the real and imaginary parts of the two
  // sides apart. n itself does not move, so TxTerm below gets the same value as ZFrontFileIm(0),
  // both being D(seed, n + 1).
  for (int i = 0; i <= s.nFreq; ++i) {
    ld.ZFrontFileRe[i] = D(seed, n + 4 * i);
    ld.ZFrontFileIm[i] = D(seed, n + 4 * i + 1);
    ld.ZBackFileRe[i] = D(seed, n + 4 * i + 2);
    ld.ZBackFileIm[i] = D(seed, n + 4 * i + 3);
  }

  DispersionTable& disp = d.Disp;
  // The face switch is the opposite of the other two, so a reader that mixes it up with a
  // neighbour is caught whichever way the spec is set.
  disp.PZDispersion = s.dispersion;
  disp.FaceDispersion = !s.dispersion;
  disp.BackDispersion = s.dispersion;
  for (int k = 0; k < kDispSlots; ++k) {
    disp.DispFileName[k] = s.dispersion ? S("disp.csv", seed, k) : "blank";
    disp.DispFileComment[k] = s.dispersion ? S("measured", seed, k) : "blank";
    // Slot and frequency can be read off the factor: slot 2 at frequency 5 holds 1.002005. Beyond
    // index 999 the numbers run into those of the next slot.
    for (int j = 0; j <= s.nFreq; ++j) disp.DispFactor[k][j] = s.dispersion ? Dec(1000000 + k * 1000 + j, 6) : 1.0;
  }

  d.Term.TxTerm = D(seed, ++n);
  d.Term.RxTerm = D(seed, ++n);
  // Rows 1 to 3 get values and the later ones zeros, so both used and empty network rows occur.
  // Row 0 keeps what the model was constructed with.
  for (int r = 1; r <= kMaxNetRows; ++r)
    for (int c = 0; c < kNetColumns; ++c) d.Net.ElNet[r][c] = r <= 3 ? D(seed, ++n) : 0.0;

  d.Atten.AttenEnable = seed % 2 == 0;
  d.Atten.AttenLength = F(seed, ++n);
  d.Atten.AttenRate = F(seed, ++n);
  d.Atten.AttenFreq = 2.25e6f;
  d.Atten.AttenExp = F(seed, ++n);

  Excitation& ex = d.Excite;
  ex.ExciteType = s.exciteType;
  ex.BurstShape = static_cast<int16_t>(seed % 2 + 1);
  ex.ExciteFreq = 2.5e6f;
  ex.ExciteCycles = F(seed, ++n);
  ex.ExciteDelay = 1.5e-7f;
  ex.ExcitePhase = F(seed, ++n);
  // A tone burst's record spans its point count, as the dialog commits it.
  ex.ExcitePoints = s.exciteType == 1 ? s.nExcite : 1000 + seed;
  ex.ExciteFile = S("burst.xct", seed, ++n);
  ex.ExciteComment = S("a line, with commas", seed, ++n);
  ex.NExcite = s.nExcite;
  // The whole array is cleared first because ExpectSameArray later looks at all of it, past
  // NExcite too.
  ex.ExciteWfm.fill(0.0);
  for (int i = 0; i <= s.nExcite; ++i) ex.ExciteWfm[i] = D(seed, n + i);

  ModelResults& res = m.results;
  FreqArray* arrays[] = {&res.ZinElecRe, &res.ZinElecIm, &res.ZinAcRe, &res.ZinAcIm,
                         &res.EffTx,     &res.EffRx,     &res.TxTFRe,  &res.TxTFIm,
                         &res.RxTFRe,    &res.RxTFIm,    &res.TwoWayRe, &res.TwoWayIm};
  // Each result array has its own seed, so two exchanged arrays differ: with seed 3, EffTx is
  // array 4 and is filled from seed 7. The numbers are a pattern, not a calculation from the
  // design.
  for (int a = 0; a < 12; ++a)
    for (int i = 0; i <= s.nFreq; ++i) (*arrays[a])[i] = D(seed + a, i);

  // What the program holds after any edit: the half-layer entries and the
  // effective loads derived from the inputs.
  PiezoLayers(m);
  // The loads must be complete before this call; an input changed afterwards needs it again.
  CmplxLoad(m);
}

// The caller owns the model. Fields that FillDesign does not set keep their constructed values.
inline std::unique_ptr<Model> SampleModel(const SampleSpec& s, int seed) {
  auto m = std::make_unique<Model>();
  FillDesign(*m, s, seed);
  return m;
}

// How much of two models is compared: what a project file stores (arrays up
// to NFreq, the plates and layers in use, the excitation parts of its type),
// or everything, every array entry and the file state included.
enum class Extent { Stored, Everything };

// The index last is included and is cut to the size of the array; -1 compares nothing. Only the
// first difference is reported, so a wholly wrong array gives one message instead of thousands.
template <class A>
void ExpectSameArray(const char* name, const A& want, const A& got, long long last) {
  for (long long i = 0; i <= last && i < static_cast<long long>(want.size()); ++i) {
    // Written as a negated equality, which also reports a NaN on either side, even when both hold
    // one.
    if (!(want[i] == got[i])) {
      ADD_FAILURE() << name << "(" << i << "): want " << want[i] << ", got " << got[i];
      return;
    }
  }
}

// No tolerance is needed, since the sample values have few enough digits to come back from text
// unchanged.
inline void ExpectSamePZMatl(const PZMatlRec& w, const PZMatlRec& g) {
  EXPECT_EQ(w.Name, g.Name);
  EXPECT_EQ(w.LongVel, g.LongVel);
  EXPECT_EQ(w.ShearVel, g.ShearVel);
  EXPECT_EQ(w.Density, g.Density);
  EXPECT_EQ(w.DielConst, g.DielConst);
  EXPECT_EQ(w.Coupling, g.Coupling);
  EXPECT_EQ(w.TanDe, g.TanDe);
  EXPECT_EQ(w.TanDm, g.TanDm);
  EXPECT_EQ(w.Vendor, g.Vendor);
  EXPECT_EQ(w.DataSource, g.DataSource);
}

inline void ExpectSameAcMatl(const AcMatlRec& w, const AcMatlRec& g) {
  EXPECT_EQ(w.Name, g.Name);
  EXPECT_EQ(w.LongVel, g.LongVel);
  EXPECT_EQ(w.ShearVel, g.ShearVel);
  EXPECT_EQ(w.Density, g.Density);
  EXPECT_EQ(w.Loss, g.Loss);
  EXPECT_EQ(w.LossFreq, g.LossFreq);
  EXPECT_EQ(w.LossExp, g.LossExp);
  EXPECT_EQ(w.Vendor, g.Vendor);
  EXPECT_EQ(w.Formula, g.Formula);
  EXPECT_EQ(w.Comments, g.Comments);
  EXPECT_EQ(w.DataSource, g.DataSource);
}

// Not symmetric: pass the model as built first and the one read back second. If the counts differ,
// that is reported and the comparison goes on with those of want.
inline void ExpectSameModel(const Model& want, const Model& got, Extent extent) {
  const bool all = extent == Extent::Everything;
  const Design& w = want.design;
  const Design& g = got.design;
  const long long nf = all ? kMaxFreqIndex : w.Freq.NFreq;

  EXPECT_EQ(w.Title, g.Title);
  EXPECT_EQ(want.results.CalcDateTime, got.results.CalcDateTime);
  EXPECT_EQ(w.Freq.FStart, g.Freq.FStart);
  EXPECT_EQ(w.Freq.FStop, g.Freq.FStop);
  EXPECT_EQ(w.Freq.NFreq, g.Freq.NFreq);
  EXPECT_EQ(w.Freq.DesignFreq, g.Freq.DesignFreq);
  EXPECT_EQ(w.Freq.DesignFreqText, g.Freq.DesignFreqText);
  EXPECT_EQ(w.Freq.FreqFactor, g.Freq.FreqFactor);
  EXPECT_EQ(w.Freq.FreqUnit, g.Freq.FreqUnit);
  EXPECT_EQ(w.NTime, g.NTime);

  EXPECT_EQ(w.Piezo.NumPZLayers, g.Piezo.NumPZLayers);
  EXPECT_EQ(w.Piezo.PZConnect, g.Piezo.PZConnect);
  EXPECT_EQ(w.Piezo.PZConnectText, g.Piezo.PZConnectText);
  // All layer slots are compared under both extents, so a layer left over in got beyond
  // NumPZLayers is a failure.
  for (int L = 1; L <= kMaxPZLayers; ++L) {
    SCOPED_TRACE("piezo layer " + std::to_string(L));
    ExpectSamePZMatl(w.Piezo.PZMatl[L], g.Piezo.PZMatl[L]);
    EXPECT_EQ(w.Piezo.PZThick[L], g.Piezo.PZThick[L]);
    EXPECT_EQ(w.Piezo.PZPolarity[L], g.Piezo.PZPolarity[L]);
  }
  EXPECT_EQ(w.Geometry.PZArea, g.Geometry.PZArea);
  EXPECT_EQ(w.Geometry.ElementSizeText, g.Geometry.ElementSizeText);
  EXPECT_EQ(w.Geometry.PZShape, g.Geometry.PZShape);
  EXPECT_EQ(w.Geometry.PZDim1, g.Geometry.PZDim1);
  EXPECT_EQ(w.Geometry.PZDim2, g.Geometry.PZDim2);

  for (auto [ws, gs, side] : {std::tuple{&w.Face, &g.Face, "face"}, std::tuple{&w.Back, &g.Back, "back"}}) {
    SCOPED_TRACE(side);
    EXPECT_EQ(ws->Num, gs->Num);
    const int last = all ? kPlateSlots - 1 : ws->Num;
    // The index is capped for Matl alone, while Thick and Area go on to last and start at entry 0.
    // The int{} gives std::min two arguments of one type.
    for (int i = 1; i <= std::min(last, int{kMaxPlates}); ++i) ExpectSameAcMatl(ws->Matl[i], gs->Matl[i]);
    ExpectSameArray("Thick", ws->Thick, gs->Thick, last);
    ExpectSameArray("Area", ws->Area, gs->Area, last);
  }

  const AcousticLoads& wl = w.Loads;
  const AcousticLoads& gl = g.Loads;
  EXPECT_EQ(wl.ZFront, gl.ZFront);
  EXPECT_EQ(wl.ZBack, gl.ZBack);
  EXPECT_EQ(wl.FrontComplexOn, gl.FrontComplexOn);
  EXPECT_EQ(wl.BackComplexOn, gl.BackComplexOn);
  EXPECT_EQ(wl.FrontLoadFile, gl.FrontLoadFile);
  EXPECT_EQ(wl.FrontLoadComment, gl.FrontLoadComment);
  EXPECT_EQ(wl.BackLoadFile, gl.BackLoadFile);
  EXPECT_EQ(wl.BackLoadComment, gl.BackLoadComment);
  ExpectSameArray("ZFrontFileRe", wl.ZFrontFileRe, gl.ZFrontFileRe, nf);
  ExpectSameArray("ZFrontFileIm", wl.ZFrontFileIm, gl.ZFrontFileIm, nf);
  ExpectSameArray("ZBackFileRe", wl.ZBackFileRe, gl.ZBackFileRe, nf);
  ExpectSameArray("ZBackFileIm", wl.ZBackFileIm, gl.ZBackFileIm, nf);
  ExpectSameArray("ZLoadFrontRe", wl.ZLoadFrontRe, gl.ZLoadFrontRe, nf);
  ExpectSameArray("ZLoadFrontIm", wl.ZLoadFrontIm, gl.ZLoadFrontIm, nf);
  ExpectSameArray("ZLoadBackRe", wl.ZLoadBackRe, gl.ZLoadBackRe, nf);
  ExpectSameArray("ZLoadBackIm", wl.ZLoadBackIm, gl.ZLoadBackIm, nf);

  EXPECT_EQ(w.Disp.PZDispersion, g.Disp.PZDispersion);
  EXPECT_EQ(w.Disp.FaceDispersion, g.Disp.FaceDispersion);
  EXPECT_EQ(w.Disp.BackDispersion, g.Disp.BackDispersion);
  for (int k = 0; k < kDispSlots; ++k) {
    SCOPED_TRACE("dispersion slot " + std::to_string(k));
    EXPECT_EQ(w.Disp.DispFileName[k], g.Disp.DispFileName[k]);
    EXPECT_EQ(w.Disp.DispFileComment[k], g.Disp.DispFileComment[k]);
    ExpectSameArray("DispFactor", w.Disp.DispFactor[k], g.Disp.DispFactor[k], nf);
  }

  EXPECT_EQ(w.Term.TxTerm, g.Term.TxTerm);
  EXPECT_EQ(w.Term.RxTerm, g.Term.RxTerm);
  // Here too the extent makes no difference: every row counts, row 0 and the empty ones included.
  for (int r = 0; r <= kMaxNetRows; ++r) ExpectSameArray("ElNet row", w.Net.ElNet[r], g.Net.ElNet[r], kNetColumns - 1);

  EXPECT_EQ(w.Atten.AttenEnable, g.Atten.AttenEnable);
  EXPECT_EQ(w.Atten.AttenLength, g.Atten.AttenLength);
  EXPECT_EQ(w.Atten.AttenRate, g.Atten.AttenRate);
  EXPECT_EQ(w.Atten.AttenFreq, g.Atten.AttenFreq);
  EXPECT_EQ(w.Atten.AttenExp, g.Atten.AttenExp);

  const Excitation& we = w.Excite;
  const Excitation& ge = g.Excite;
  EXPECT_EQ(we.ExciteType, ge.ExciteType);
  EXPECT_EQ(we.BurstShape, ge.BurstShape);
  EXPECT_EQ(we.ExciteFreq, ge.ExciteFreq);
  EXPECT_EQ(we.ExciteCycles, ge.ExciteCycles);
  EXPECT_EQ(we.ExciteDelay, ge.ExciteDelay);
  EXPECT_EQ(we.ExcitePhase, ge.ExcitePhase);
  EXPECT_EQ(we.ExcitePoints, ge.ExcitePoints);
  // FillDesign sets a file name and comment for every type, but a project file stores them only
  // for a file excitation, so for the other types a difference is expected.
  if (all || we.ExciteType == 2) {
    EXPECT_EQ(we.ExciteFile, ge.ExciteFile);
    EXPECT_EQ(we.ExciteComment, ge.ExciteComment);
  }
  // The samples are compared to the end of the array, not just to NExcite, so old samples left
  // behind a shorter waveform are found.
  if (all || we.ExciteType >= 1) {
    EXPECT_EQ(we.NExcite, ge.NExcite);
    // A tone burst's samples are made afresh from its settings when a file is
    // read; those of a file excitation are the file's.
    if (all || we.ExciteType == 2)
      ExpectSameArray("ExciteWfm", we.ExciteWfm, ge.ExciteWfm, kTimeSamples - 1);
  }

  const ModelResults& wr = want.results;
  const ModelResults& gr = got.results;
  ExpectSameArray("ZinElecRe", wr.ZinElecRe, gr.ZinElecRe, nf);
  ExpectSameArray("ZinElecIm", wr.ZinElecIm, gr.ZinElecIm, nf);
  ExpectSameArray("ZinAcRe", wr.ZinAcRe, gr.ZinAcRe, nf);
  ExpectSameArray("ZinAcIm", wr.ZinAcIm, gr.ZinAcIm, nf);
  ExpectSameArray("EffTx", wr.EffTx, gr.EffTx, nf);
  ExpectSameArray("EffRx", wr.EffRx, gr.EffRx, nf);
  ExpectSameArray("TxTFRe", wr.TxTFRe, gr.TxTFRe, nf);
  ExpectSameArray("TxTFIm", wr.TxTFIm, gr.TxTFIm, nf);
  ExpectSameArray("RxTFRe", wr.RxTFRe, gr.RxTFRe, nf);
  ExpectSameArray("RxTFIm", wr.RxTFIm, gr.RxTFIm, nf);
  ExpectSameArray("TwoWayRe", wr.TwoWayRe, gr.TwoWayRe, nf);
  ExpectSameArray("TwoWayIm", wr.TwoWayIm, gr.TwoWayIm, nf);

  EXPECT_EQ(want.file.FileVersion, got.file.FileVersion);
  // These describe the file a model belongs to rather than its design, so a model read back under
  // another name still passes with Extent::Stored.
  if (all) {
    EXPECT_EQ(want.file.FileName, got.file.FileName);
    EXPECT_EQ(want.file.VersionLine, got.file.VersionLine);
    EXPECT_EQ(want.file.DesignChanged, got.file.DesignChanged);
  }
}

}  // namespace trev::test
