#pragma once
// Choice of the time display unit for a time window.

#include "model/Model.h"

namespace trev {

// Chooses ts.TimeUnit and ts.TimeFactor from the decade of T (seconds):
// e = floor(log10 |T|) (a zero taken as 1e-38); e in -100..-10 "psec",
// -9..-7 "nsec", -6..-4 "usec", -3..-1 "msec", 0..100 "sec". Any other decade
// (or a T that is not a finite number) leaves ts as it was.
void GetTimeScale(double T, TimeScale& ts);

}  // namespace trev
