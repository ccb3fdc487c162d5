#pragma once
// The excitation's working copy and the tone-burst generator.

#include "model/Model.h"
#include "model/TimeScale.h"

namespace trev {

// Committed excitation -> working copy (m.exciteEdit). When no time unit has
// been chosen yet (ts.TimeFactor == 0) it chooses one for the automatic time
// window of TWindow percent of the record. The tone-burst point count is
// copied only for a tone burst. Traps its errors ("ERROR in CopyExciteToTemp
// of frmExcite").
void CopyExciteToTemp(Model& m, float TWindow, TimeScale& ts);

// The tone burst of the working copy into TempWfm(0..TempExcitePoints) at the
// current sample rate; does nothing unless the working type is a tone burst.
// Computed in single precision where the burst parameters are singles. Traps
// its errors ("ERROR in CalcExciteWfm of frmExcite"); a point count beyond
// the record (65535) is reported after clearing the whole record.
void CalcExciteWfm(Model& m);

}  // namespace trev
