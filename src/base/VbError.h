#pragma once
// Run-time errors and the per-routine error trap.
//
// Every routine that traps its own errors runs its body through Trap(): an
// explicit check inside the body throws VbError with the classic error number,
// Trap catches it, reports "ERROR in <routine> of <module>" with the text
// "Error: <n>. <description>" through the installed message host and returns.
// No error crosses a routine boundary.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <exception>
#include <span>
#include <string>
#include <utility>

#include "base/MsgBox.h"

namespace trev {

enum VbErrNumber : int {
  ErrInvalidCall = 5,
  ErrOverflow = 6,
  ErrSubscript = 9,
  ErrDivisionByZero = 11,
  ErrTypeMismatch = 13,
  ErrFileNotFound = 53,
  ErrInputPastEnd = 62,
  ErrPathFileAccess = 75,
  ErrInvalidProperty = 380,
  ErrCancelSelected = 32755,
};

// The description the classic run time gives for an error number.
std::string VbErrorDescription(int number);

class VbError : public std::exception {
 public:
  explicit VbError(int number) : number_(number), description_(VbErrorDescription(number)) {}
  VbError(int number, std::string description)
      : number_(number), description_(std::move(description)) {}
  int Number() const { return number_; }
  const std::string& Description() const { return description_; }
  const char* what() const noexcept override { return description_.c_str(); }

 private:
  int number_;
  std::string description_;
};

[[noreturn]] void Raise(int number);

// "ERROR in <routine> of <module>"
std::string ErrorTitle(const char* routine, const char* module);
// "Error: <n>. <description>"
std::string ErrorText(const VbError& e);
// The standard error box: OK button, the title and text above.
void ReportError(const char* routine, const char* module, const VbError& e);

// Runs body; a VbError it throws is reported with the standard error box and
// swallowed. Returns true when the body completed.
template <class F>
bool Trap(const char* routine, const char* module, F&& body) {
  try {
    std::forward<F>(body)();
    return true;
  } catch (const VbError& e) {
    ReportError(routine, module, e);
    return false;
  }
}

// While it lives, the first message box with only an OK button goes to the
// host installed before it and every later one is answered with OK without
// being shown: a sweep over thousands of frequency samples reports a run-time
// error once, not at every sample, and one plot change shows its first error
// only. A box that asks a question (any other buttons) is always shown, since
// its answer decides what happens next.
class FirstBoxOnly final : public MessageHost {
 public:
  FirstBoxOnly() : target_(&Messages()), previous_(SetMessageHost(this)) {}
  ~FirstBoxOnly() override { SetMessageHost(previous_); }
  FirstBoxOnly(const FirstBoxOnly&) = delete;
  FirstBoxOnly& operator=(const FirstBoxOnly&) = delete;
  int MsgBox(const std::string& prompt, int style, const std::string& title) override {
    if ((style & 7) != vbOKOnly) return target_->MsgBox(prompt, style, title);
    if (shown_++ > 0) return vbOK;
    return target_->MsgBox(prompt, style, title);
  }
  int Boxes() const { return shown_; }  // OK-only boxes, shown and not shown

 private:
  MessageHost* target_;
  MessageHost* previous_;
  int shown_ = 0;
};

// Checked arithmetic used where the classic run time would raise an error.
inline double Div(double num, double den) {
  if (den == 0.0) Raise(ErrDivisionByZero);
  return num / den;
}

// Whether every value is a finite number. A result that is not is the
// overflow the classic run time raised where it arose; C++ arithmetic gives
// an infinity or a NaN silently instead.
inline bool AllFinite(std::span<const double> values) {
  return std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); });
}

// Throws "Subscript out of range" unless lo <= i <= hi.
inline void CheckIndex(long long i, long long lo, long long hi) {
  if (i < lo || i > hi) Raise(ErrSubscript);
}

}  // namespace trev
