#pragma once
// The chain-matrix model of the transducer: layer and piezoelectric element
// models, the frequency sweep and the matching-network elements.

#include <cstdint>

#include "model/Model.h"

namespace trev {

// Derived constants of the piezoelectric layers (fills m.piezo).
void PiezoConstants(Model& m);
// Index 0 of the plate thickness and area arrays from the piezoelectric
// layers; for one layer also the placeholder second layer.
void PiezoLayers(Model& m);
// Effective acoustic loads from the constant loads or the load files.
void CmplxLoad(Model& m);

}  // namespace trev
