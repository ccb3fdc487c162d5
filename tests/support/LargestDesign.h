#pragma once
// The largest design the report and the exports meet: ten face and ten back
// plates and a matching network of twenty elements of every type, filled into
// a design read from a sample file (its grid and results stay as read).

#include <string>

#include "model/Design.h"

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

}  // namespace trev::test
