#pragma once
// The chain-matrix model of the transducer: layer and piezoelectric element
// models, the frequency sweep and the matching-network elements.

#include <cstdint>
#include <functional>
#include <string>

#include "model/Model.h"

namespace trev {

// Derived constants of the piezoelectric layers (fills m.piezo).
void PiezoConstants(Model& m);
// Index 0 of the plate thickness and area arrays from the piezoelectric
// layers; for one layer also the placeholder second layer.
void PiezoLayers(Model& m);
// Effective acoustic loads from the constant loads or the load files. A real
// side's file becomes "blank" and its comment "none", and its factors 1 + 0j.
void CmplxLoad(Model& m);
void CmplxLoad(Design& d);
// The factors of one side (back false: the front) that a file gave are those
// of samples 0..count - 1; every later sample becomes 1 + 0j, the typed
// impedance alone. The side's file count becomes count (within 0..16001).
void KeepLoadFactors(AcousticLoads& l, bool back, int32_t count);

// The placeholder second layer of a one-layer design.
void InitPZLayer2(Model& m);
// Line constants of both sides (m.FaceLines, m.BackLines): the half-layers at
// index 0 and the plates 1..N.
void PrelimCalc(Model& m);
// Lossy, dispersive line of dispersion slot idx at the current sample, written
// into E and appended to the running chain.
void Tline(Model& m, int16_t idx, double Z, double Transit, double AttNp, double LossFreqHz,
           float LossExp);
// Electrical section of piezoelectric layer L (1 or 2) at the current sample,
// from its terminals to its centre node; the chain is not touched.
void TPiezo(Model& m, int16_t L, Mat2& Mre, Mat2& Mim);
// The frequency sweep; fills m.results. It runs on the threads SweepThreads
// gives, its message boxes all on the calling thread. A result that is not a
// finite number is the overflow error ("ERROR in MainCalc of CALCS", shown
// once): the sweep ends at that sample, which and every later sample then
// hold 0, so no result is ever infinite or not a number.
void MainCalc(Model& m);
// The same sweep on at most `threads` threads (1: block-wise on the calling
// thread alone); the same bits and boxes whatever the number.
void MainCalcOnThreads(Model& m, int threads);
// The same sweep computed one sample at a time; MainCalc gives the same bits.
void MainCalcBySample(Model& m);
// The back stack as a shunt admittance: T := [1 0; YRear 1] T.
void RearPort(SweepContext& s);
// Appends the piezoelectric section to T and forms the transducer two-port X.
void AcoustoElec(Model& m);
// num = A*ZL + B, den = C*ZL + D of T; out = num*conj(den) and the magnitudes.
void ZinElec(SweepContext& s, double ZLre, double ZLim, ComplexPair& out, double& numMag2,
             double& denMag2, ComplexPair& num, ComplexPair& den);
// numA = D*Z + B, denA = C*Z + A of T; out = numA*conj(denA) and the magnitudes.
void ZinAcoust(SweepContext& s, double Z, ComplexPair& out, double& numMag2, double& denMag2);

// The window steps of a recalculation; an empty member is skipped.
struct RecalcHooks {
  std::function<void(bool busy)> Hourglass;  // true: hourglass, false: default pointer
  std::function<void()> ClearCursor;
  std::function<void(int plotTypeCode)> PlotSelect;
  int PlotTypeCode = 0;  // the plot type shown after the recalculation
};
// Line constants, sweep, design marked changed, cursor cleared, plot redrawn.
void Recalc(Model& m, RecalcHooks& hooks);

// The local date and time as "MM-DD-YYYY hh:mm:ss" (24-hour).
std::string CalcDateTimeNow();

}  // namespace trev
