#pragma once
// Sampling rules, the FFT and the time responses.

#include <cstdint>

#include "model/Model.h"

namespace trev {

// Derives m.sampling from the frequency grid; for an excitation-response plot
// (PlotTypeCode 17, 27, 34) with a tone-burst excitation it regenerates the
// burst at the new sample rate. TWindow and ts are the display settings the
// regeneration reads (ts may be set when no time unit was chosen yet).
void SampleRate(Model& m, int16_t PlotTypeCode, float TWindow, TimeScale& ts);

}  // namespace trev
