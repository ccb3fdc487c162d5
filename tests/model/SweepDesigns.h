#pragma once
// Designs shared by the model tests.

#include <memory>

#include "model/Calcs.h"
#include "model/Model.h"

namespace trev::test {

// A PZT plate of 0.5 mm and 1 cm^2, free on both sides (no loads, no plates, no
// network), lossless mechanically, swept over 0.1..3 times its half-wave frequency.
inline std::unique_ptr<Model> FreePlate(int32_t nFreq = 290) {
  auto m = std::make_unique<Model>();
  Design& d = m->design;
  PiezoLayerSet& pz = d.Piezo;
  pz.NumPZLayers = 1;
  pz.PZMatl[1] = PZMatlRec{"PZT", 4350.0, 1700.0, 7750.0, 635.0, 0.49, 1e-5, 0.0, "", ""};
  pz.PZThick[1] = 0.5e-3;
  pz.PZPolarity[1] = 1;
  d.Geometry.PZArea = 1e-4;
  const double fr = 4350.0 / 1e-3;
  d.Freq.FStart = 0.1 * fr;
  d.Freq.FStop = 3.0 * fr;
  d.Freq.NFreq = nFreq;
  for (auto& slot : d.Disp.DispFactor) slot.fill(1.0);
  d.Term.TxTerm = 50.0;
  d.Term.RxTerm = 1000.0;
  PiezoLayers(*m);
  PiezoConstants(*m);
  CmplxLoad(*m);
  return m;
}

// An acoustic plate material: velocity, density, loss dB/cm at 1 MHz with exponent 1.
inline AcMatlRec Plate(double vel, double density, float loss) {
  return AcMatlRec{"", vel, 0.0, density, loss, 1.0f, 1.0f, "", "", "", ""};
}

// The free plate with water in front, a backing and a matching plate, 50 ohm
// source, 1 kohm receiver.
inline std::unique_ptr<Model> LoadedPlate(int32_t nFreq = 200) {
  auto m = FreePlate(nFreq);
  Design& d = m->design;
  d.Loads.ZFront = 1.5e6;
  d.Loads.ZBack = 5e6;
  d.Face.Num = 1;
  d.Face.Matl[1] = Plate(2500.0, 3000.0, 3.0f);
  d.Face.Thick[1] = 0.3e-3;
  d.Face.Area[1] = 1.0;
  d.Back.Num = 1;
  d.Back.Matl[1] = Plate(2000.0, 4000.0, 20.0f);
  d.Back.Thick[1] = 2e-3;
  d.Back.Area[1] = 1.0;
  CmplxLoad(*m);
  return m;
}

}  // namespace trev::test
