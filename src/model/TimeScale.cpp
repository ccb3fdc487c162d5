/*
 * Sorts a time's magnitude by decimal decade into a display unit and the seconds per unit: 2.5e-6
 * has decade -6 and gives "usec" with 1e-6.
 */
#include "model/TimeScale.h"

#include <cmath>

namespace trev {

void GetTimeScale(double T, TimeScale& ts) {
  double a = std::fabs(T);
  // log10 of zero is minus infinity, which no branch accepts; 1e-38 lands in the psec range.
  if (a == 0.0) a = 1e-38;
  const double e = std::floor(std::log10(a));
  if (e >= -100 && e <= -10) {
    ts.TimeUnit = "psec";
    ts.TimeFactor = 1e-12;
  } else if (e >= -9 && e <= -7) {
    ts.TimeUnit = "nsec";
    ts.TimeFactor = 1e-9;
  } else if (e >= -6 && e <= -4) {
    ts.TimeUnit = "usec";
    ts.TimeFactor = 1e-6;
  } else if (e >= -3 && e <= -1) {
    ts.TimeUnit = "msec";
    ts.TimeFactor = 1e-3;
  } else if (e >= 0 && e <= 100) {
    ts.TimeUnit = "sec";
    ts.TimeFactor = 1.0;
  }
}

}  // namespace trev
