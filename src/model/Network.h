#pragma once
// Chain matrices of the matching-network elements. Each routine writes E
// (s.ElemRe/s.ElemIm) at the current angular frequency s.Omega; the sweep
// appends it. A zero divisor is reported ("ERROR in <name> of CALCS") and E is
// left as far as it was written.

#include "model/Model.h"

namespace trev {

// Codes 1 (series, Z = c1) and 2 (shunt, Y = 1/c1); any other code: identity.
void Rnet(SweepContext& s, double code, double c1);
// Codes 3 (series j w c1) and 4 (shunt -j/(w c1)).
void Lnet(SweepContext& s, double code, double c1);
// Codes 5 (series -j/(w c1)) and 6 (shunt j w c1).
void Cnet(SweepContext& s, double code, double c1);
// Lossy cable: impedance z0 (ohm), length (m), attenuation (dB/km) at attFreq (MHz).
void Coax(SweepContext& s, double z0, double length, double att, double attFreq);
// E of a lossy line of attenuation a (Np), phase (rad) and impedance zc:
// [cosh g, zc sinh g; sinh g / zc, cosh g] with g = a + j phase. Raises the
// overflow and division errors for the caller's trap (a layer line or a cable).
void LossyLine(SweepContext& s, double a, double phase, double zc);
// Ideal transformer N1:N2, E = [N1/N2 0; 0 N2/N1].
void Xfmr(SweepContext& s, double n1, double n2);
// T-section: series Lse, shunt Rsh || Lsh || Csh, series Lse. Appends the first
// two parts itself and leaves the third in E.
void NonIdeal(SweepContext& s, double lse, double rsh, double lsh, double csh);
// Series elements: Z of R, L, C all in parallel.
void SeriesA(SweepContext& s, double r, double l, double c);
// Z of (R + L) in parallel with C.
void SeriesB(SweepContext& s, double r, double l, double c);
// Z of L in series with (R parallel C).
void SeriesC(SweepContext& s, double r, double l, double c);
// Z of (R + L + Ca) in parallel with Cb.
void SeriesE(SweepContext& s, double r, double l, double ca, double cb);
// Shunt elements: Y = 1/(Z of circuit B).
void ShuntB(SweepContext& s, double r, double l, double c);
// Y = 1/(Z of circuit C).
void ShuntC(SweepContext& s, double r, double l, double c);
// Y of the series branch R + L + C.
void ShuntD(SweepContext& s, double r, double l, double c);

// Appends the network rows 1..20 to T, stopping at the first row of code 0.
// A row whose code is none of the element types (outside 1..17, or not whole
// above 6) is skipped: nothing is appended for it.
void AppendNetwork(SweepContext& s, const ElNetTable& net);

}  // namespace trev
