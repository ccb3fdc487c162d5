#pragma once
// The excitation's working copy and the tone-burst generator.

#include "model/Model.h"
#include "model/TimeScale.h"

namespace trev {

// Committed excitation -> working copy (m.exciteEdit). When no time unit has
// been chosen yet (ts.TimeFactor == 0) it chooses one for the automatic time
// window of TWindow percent of the record. The record's last index
// (TempExcitePoints) is copied only for a tone burst; the burst's point count
// (TempBurstPoints) always, and for a file excitation the file's name, text
// and record (TempFileWfm, TempFilePoints; -1 for any other type). Traps its
// errors ("ERROR in CopyExciteToTemp of frmExcite").
void CopyExciteToTemp(Model& m, float TWindow, TimeScale& ts);

// The tone burst of the working copy into TempWfm(0..TempExcitePoints) at the
// current sample rate; does nothing unless the working type is a tone burst.
// Computed in single precision where the burst parameters are singles. Traps
// its errors ("ERROR in CalcExciteWfm of frmExcite"); a point count beyond
// the record (65535) is reported after clearing the whole record.
void CalcExciteWfm(Model& m);

// The file read last becomes the working record: TempWfm takes TempFileWfm
// and TempExcitePoints its last index (-1 when no file has been read).
void UseFileRecord(ExciteEditState& t);

// Scales the working record TempWfm(0..TempExcitePoints) to unit peak
// magnitude in place (an all-zero record stays as it is); a last index of 0
// becomes 1 first, so that the record spans two samples.
void ScaleExciteWfm(ExciteEditState& t);

// The working copy becomes the committed excitation: the type; the tone-burst
// settings only for a tone burst and the file's name and text only for a
// file, the other group keeping its values; the record 0..TempExcitePoints,
// zero beyond (all zero for an impulse). A record beyond the time arrays is
// the subscript error, raised before anything is committed.
void CopyTempToExcite(Model& m);

// The working record TempWfm(0..x.NExcite) becomes the committed record,
// zero beyond it. A last index beyond the time arrays is the subscript error,
// raised before the record is touched.
void StoreExciteRecord(const ExciteEditState& t, Excitation& x);

}  // namespace trev
