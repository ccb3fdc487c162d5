#pragma once
// The two ways the sweep computes a sample, shared by MainCalc (Calcs.cpp) and
// the block-wise path (SweepBlock.cpp).

#include <array>
#include <cstdint>

#include "model/Model.h"

namespace trev {

inline constexpr double kTwoPi = 6.28318530717958;
inline constexpr double kPi = 3.14159265358979;

// Sample i computed on its own, through Tline, TPiezo, AcoustoElec and the
// element routines, with their error boxes. An error of MainCalc's own
// (a zero magnitude in a quotient) is thrown to MainCalc's trap.
void SweepSample(Model& m, int32_t i, double dF);

// Fills the results of sample i from the full chain T in m.sweep.
void StoreResults(Model& m, int32_t i);

// Samples first .. first + count - 1 (count <= kSweepBlock, all below NFreq),
// the same numbers as SweepSample bit for bit, computed stage by stage over
// the whole block (stacks, transducer, network, results) in m.sweepBlock. A
// sample where any routine would raise an error goes through SweepSample
// instead, so its boxes, their order and its partial writes are the same.
// With the layers connected, m.sweep is given the X (and second H or Y
// matrix) of the latest sample, which a following sample whose conversion
// fails reuses; the rest of m.sweep is written only by SweepSample.
void SweepBlock(Model& m, int32_t first, int32_t count, double dF);

// The stages of SweepBlock for the same samples into b alone, the model only
// read: blocks computed this way can run on several threads at once. Returns
// true when no sample is marked; b.Results then holds the results of every
// sample of the block, in the order of BlockResultArrays.
bool ComputeBlock(const Model& m, SweepBlockScratch& b, int32_t first, int32_t count,
                  double dF);

// The result arrays StoreResults fills, in its order.
std::array<FreqArray*, 12> BlockResultArrays(ModelResults& r);

}  // namespace trev
