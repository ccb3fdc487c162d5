#pragma once
// The error box of the file commands: instead of the standard box they show
// "The following error occured: ", a line break, "Error # " and the number, a
// line break and the description, with the critical icon and a title naming
// the operation ("File Open", "File Save", ...).

#include <string>
#include <utility>

#include "base/VbError.h"

namespace trev {

std::string FileErrorText(const VbError& e);
void ReportFileError(const char* title, const VbError& e);

// Runs body; a run-time error it raises is reported with the file-command box
// titled title. Returns true when the body completed.
template <class F>
bool TrapFileError(const char* title, F&& body) {
  try {
    std::forward<F>(body)();
    return true;
  } catch (const VbError& e) {
    ReportFileError(title, e);
    return false;
  }
}

}  // namespace trev
