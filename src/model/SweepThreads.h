#pragma once
// The blocks of the frequency sweep computed on several threads.
//
// The samples of a sweep are independent of each other but for two cases:
// a sample where a routine would raise an error goes through SweepSample,
// with its message boxes, and with the layers connected a sample whose
// conversion fails reuses the X of the sample before. So the threads compute
// whole blocks with ComputeBlock alone, which never raises and writes no
// shared scratch, and store the results of the blocks where no sample is
// marked. From the first block that has a marked sample on, the sweep goes on
// on the calling thread, block by block through SweepBlock, exactly as a
// sweep on one thread would: boxes are shown only there, in the same order.

#include <cstdint>

#include "model/Model.h"

namespace trev {

// Most threads a sweep uses, the calling one included.
inline constexpr int kMaxSweepThreads = 8;

// The threads the machine offers a sweep (1..kMaxSweepThreads).
int SweepThreads();

// Computes the blocks 0..count-1 (each of kSweepBlock samples, all below
// NFreq) on up to `threads` threads, the calling one included, and stores
// their results. Returns the block from which the sweep must go on through
// SweepBlock on the calling thread: count when no block has a marked sample;
// otherwise the block before the first that has one (recomputing it gives
// the sweep context the X that sample may reuse), or 0. What the threads
// stored beyond that point is put back as it was, so that a sweep ending
// early at an error leaves the samples after it untouched. The threads are
// started once and wait between sweeps; sweeps from several threads at once
// take their turns.
int32_t SweepBlocksOnThreads(Model& m, int32_t count, double dF, int threads);

}  // namespace trev
