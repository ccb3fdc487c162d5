/*
 * Walks a design field by field and gathers one line of text for each fault, so a test can print
 * exactly which values went bad. DesignFaults makes a fresh DesignCheck, passes it each field with
 * a label, and returns the collected list; an empty list means that every check passed. The checks
 * only read the design and carry on after a fault, so one run reports problems from several
 * fields.
 */
#pragma once
// Checks over a whole design record: the names of the values that are not
// finite, and of the counts that lie outside their arrays. Used by the tests
// that feed hostile input to the dialogs and readers.

#include <cmath>
#include <string>
#include <vector>

#include "model/Design.h"

namespace trev::test {

// The methods append to the shared list in call order, and nothing clears it, so each design needs
// its own object.
class DesignCheck {
 public:
  std::vector<std::string> faults;

  // Infinities and NaN both count as faults; a finite value passes whatever its size or sign.
  void Num(const std::string& name, double v) {
    if (!std::isfinite(v)) faults.push_back(name + " = " + std::to_string(v));
  }
  // Both first and last are inclusive, and the bound N keeps a too large last from reading past
  // the array.
  template <size_t N>
  void Nums(const std::string& name, const std::array<double, N>& a, size_t first, size_t last) {
    for (size_t i = first; i <= last && i < N; ++i)
      if (!std::isfinite(a[i])) {
        faults.push_back(name + "(" + std::to_string(i) + ") = " + std::to_string(a[i]));
        // Stops at the first bad element, so an array filled with NaN gives one message instead of
        // thousands.
        return;
      }
  }
  // Both limits are allowed values.
  void Count(const std::string& name, long long v, long long lo, long long hi) {
    if (v < lo || v > hi) faults.push_back(name + " = " + std::to_string(v) + " outside " +
                                           std::to_string(lo) + ".." + std::to_string(hi));
  }
  void Matl(const std::string& name, const PZMatlRec& m) {
    Num(name + ".LongVel", m.LongVel), Num(name + ".ShearVel", m.ShearVel);
    Num(name + ".Density", m.Density), Num(name + ".DielConst", m.DielConst);
    Num(name + ".Coupling", m.Coupling), Num(name + ".TanDe", m.TanDe);
    Num(name + ".TanDm", m.TanDm);
  }
  void Matl(const std::string& name, const AcMatlRec& m) {
    Num(name + ".LongVel", m.LongVel), Num(name + ".ShearVel", m.ShearVel);
    Num(name + ".Density", m.Density), Num(name + ".Loss", m.Loss);
    Num(name + ".LossFreq", m.LossFreq), Num(name + ".LossExp", m.LossExp);
  }
  void Plates(const std::string& name, const PlateSet& p) {
    Count(name + ".Num", p.Num, 0, kMaxPlates);
    // Goes through all the plate records, not just the first Num, so a bad value in an unused
    // plate is reported and a wrong Num cannot steer the loop.
    for (int i = 1; i <= kMaxPlates; ++i) Matl(name + ".Matl(" + std::to_string(i) + ")", p.Matl[i]);
    Nums(name + ".Thick", p.Thick, 0, kMaxPlates);
    Nums(name + ".Area", p.Area, 0, kMaxPlates);
  }
};

// Every value of the design that is not finite or outside its array.
inline std::vector<std::string> DesignFaults(const Design& d) {
  DesignCheck c;
  c.Num("FStart", d.Freq.FStart), c.Num("FStop", d.Freq.FStop);
  c.Num("DesignFreq", d.Freq.DesignFreq), c.Num("FreqFactor", d.Freq.FreqFactor);
  c.Count("NFreq", d.Freq.NFreq, 2, kMaxFreqIndex);
  c.Count("NTime", d.NTime, 256, kTimeSamples);
  // Clearing the lowest set bit leaves zero only for a power of two: 512 & 511 is 0, but 768 & 767
  // is 512. Zero would pass here, but the range check above reports it.
  if ((d.NTime & (d.NTime - 1)) != 0) c.faults.push_back("NTime is not a power of two");
  c.Count("NumPZLayers", d.Piezo.NumPZLayers, 1, kMaxPZLayers);
  for (int i = 1; i <= kMaxPZLayers; ++i) {
    c.Matl("PZMatl(" + std::to_string(i) + ")", d.Piezo.PZMatl[i]);
    c.Num("PZThick(" + std::to_string(i) + ")", d.Piezo.PZThick[i]);
  }
  c.Num("PZArea", d.Geometry.PZArea), c.Num("PZDim1", d.Geometry.PZDim1);
  c.Num("PZDim2", d.Geometry.PZDim2);
  c.Plates("Face", d.Face), c.Plates("Back", d.Back);
  c.Num("ZFront", d.Loads.ZFront), c.Num("ZBack", d.Loads.ZBack);
  c.Nums("ZFrontFileRe", d.Loads.ZFrontFileRe, 0, kMaxFreqIndex);
  c.Nums("ZFrontFileIm", d.Loads.ZFrontFileIm, 0, kMaxFreqIndex);
  c.Nums("ZBackFileRe", d.Loads.ZBackFileRe, 0, kMaxFreqIndex);
  c.Nums("ZBackFileIm", d.Loads.ZBackFileIm, 0, kMaxFreqIndex);
  c.Nums("ZLoadFrontRe", d.Loads.ZLoadFrontRe, 0, kMaxFreqIndex);
  c.Nums("ZLoadFrontIm", d.Loads.ZLoadFrontIm, 0, kMaxFreqIndex);
  c.Nums("ZLoadBackRe", d.Loads.ZLoadBackRe, 0, kMaxFreqIndex);
  c.Nums("ZLoadBackIm", d.Loads.ZLoadBackIm, 0, kMaxFreqIndex);
  for (int s = 0; s < kDispSlots; ++s)
    c.Nums("DispFactor(" + std::to_string(s) + ")", d.Disp.DispFactor[s], 0, kMaxFreqIndex);
  c.Num("TxTerm", d.Term.TxTerm), c.Num("RxTerm", d.Term.RxTerm);
  // Rows are numbered from 1 and columns from 0; row 0 is not checked.
  for (int r = 1; r <= kMaxNetRows; ++r)
    for (int k = 0; k < kNetColumns; ++k)
      c.Num("ElNet(" + std::to_string(r) + "," + std::to_string(k) + ")", d.Net.ElNet[r][k]);
  c.Num("AttenLength", d.Atten.AttenLength), c.Num("AttenRate", d.Atten.AttenRate);
  c.Num("AttenFreq", d.Atten.AttenFreq), c.Num("AttenExp", d.Atten.AttenExp);
  c.Num("ExciteFreq", d.Excite.ExciteFreq), c.Num("ExciteCycles", d.Excite.ExciteCycles);
  c.Num("ExciteDelay", d.Excite.ExciteDelay), c.Num("ExcitePhase", d.Excite.ExcitePhase);
  // Here -1 is a legal value, unlike for the other counts.
  c.Count("NExcite", d.Excite.NExcite, -1, kTimeSamples - 1);
  c.Nums("ExciteWfm", d.Excite.ExciteWfm, 0, kTimeSamples - 1);
  return c.faults;
}

}  // namespace trev::test
