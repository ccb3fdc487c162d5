#pragma once
// The largest design the report and the exports meet: ten face and ten back
// plates and a matching network of twenty elements of every type, filled into
// a design read from a sample file (its grid and results stay as read).

#include <string>

#include "model/Model.h"

namespace trev::test {

// A matching network of twenty elements: every element type, then again
// from the first; each as the element entry stores it (code 17 with c1 = 1,
// so that a sweep can be run over it).
inline void FillFullNetwork(ElNetTable& net) {
  const ElNetRow rows[17] = {
      {1, 50, 0, 0, 0, 0},        {2, 1000, 0, 0, 0, 0},        {3, 2.2e-6, 0, 0, 0, 0},
      {4, 4.7e-6, 0, 0, 0, 0},    {5, 470e-12, 0, 0, 0, 0},     {6, 100e-12, 0, 0, 0, 0},
      {7, 50, 1.5, 120, 10, 0},   {8, 1, 2, 0, 0, 0},           {9, 1e-6, 5000, 20e-6, 50e-12, 0},
      {10, 100, 1e-6, 1e-10, 0, 0}, {11, 100, 1e-6, 1e-10, 0, 0}, {12, 100, 1e-6, 1e-10, 0, 0},
      {13, 100, 1e-6, 1e-10, 2e-10, 0}, {14, 100, 1e-6, 1e-10, 0, 0}, {15, 100, 1e-6, 1e-10, 0, 0},
      {16, 100, 1e-6, 1e-10, 0, 0}, {17, 1, 3, 0, 0, 0}};
  for (int r = 1; r <= kMaxNetRows; ++r) net.ElNet[r] = rows[(r - 1) % 17];
}

inline void FillLargestDesign(Design& d) {
  for (PlateSet* side : {&d.Face, &d.Back}) {
    const bool face = side == &d.Face;
    side->Num = kMaxPlates;
    for (int k = 1; k <= kMaxPlates; ++k) {
      AcMatlRec& M = side->Matl[k];
      M.Name = std::string(face ? "Matching epoxy grade " : "Backing tungsten epoxy ") +
               std::to_string(k);
      M.LongVel = 2000.0 + 150.0 * k;
      M.ShearVel = 900.0 + 50.0 * k;
      M.Density = 1200.0 + 400.0 * k;
      M.Loss = 2.5f + 0.5f * static_cast<float>(k);
      M.LossFreq = 5.0f;
      M.LossExp = 1.1f;
      side->Thick[k] = (face ? 0.1e-3 : 1e-3) * k;
      side->Area[k] = 1.0;
    }
  }
  FillFullNetwork(d.Net);
}

// Every text of the design and of its file that the report prints, made
// `length` characters long from words of ordinary width, so that the report
// cuts the table cells and wraps the title as it does for real long names.
inline std::string LongText(const std::string& start, size_t length) {
  std::string s = start;
  while (s.size() < length) s += " lead zirconate titanate";
  s.resize(length);
  return s;
}

inline void FillEveryText(Model& m, size_t length) {
  Design& d = m.design;
  d.Title = LongText("Title", length);
  m.file.FileName = LongText("/home/engineer/designs/", length);
  m.file.VersionLine = LongText("Version", length);
  m.results.CalcDateTime = LongText("Calculated", length);
  d.Piezo.PZConnectText = LongText("Connection", length);
  for (int i = 1; i <= kMaxPZLayers; ++i) {
    PZMatlRec& p = d.Piezo.PZMatl[i];
    p.Name = LongText("Piezo", length);
    p.Vendor = LongText("Vendor", length);
    p.DataSource = LongText("Source", length);
  }
  d.Geometry.ElementSizeText = LongText("Size", length);
  for (PlateSet* side : {&d.Face, &d.Back})
    for (int k = 1; k <= kMaxPlates; ++k) {
      AcMatlRec& a = side->Matl[k];
      a.Name = LongText("Plate", length);
      a.Vendor = LongText("Vendor", length);
      a.Formula = LongText("Formula", length);
      a.Comments = LongText("Comments", length);
      a.DataSource = LongText("Source", length);
    }
  d.Excite.ExciteFile = LongText("/home/engineer/EXCITE/", length);
  d.Excite.ExciteComment = LongText("Comment", length);
}

}  // namespace trev::test
