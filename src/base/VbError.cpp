/*
 * Turns numbered run-time errors into exceptions and reports them in a standard error box.
 * ReportError builds the box from ErrorText and ErrorTitle, and Messages gives the host for boxes:
 * the installed one or, with none installed, a host that writes to stderr and answers at once, so
 * nothing waits for a click.
 */
#include "base/VbError.h"

#include <cstdio>

namespace trev {

std::string VbErrorDescription(int number) {
  switch (number) {
    case 5: return "Invalid procedure call or argument";
    case 6: return "Overflow";
    case 9: return "Subscript out of range";
    case 11: return "Division by zero";
    case 13: return "Type mismatch";
    case 53: return "File not found";
    case 62: return "Input past end of file";
    case 75: return "Path/File access error";
    case 380: return "Invalid property value";
    case 32755: return "Cancel was selected.";
    default: return "Application-defined or object-defined error";
  }
}

void Raise(int number) { throw VbError(number); }

std::string ErrorTitle(const char* routine, const char* module) {
  return std::string("ERROR in ") + routine + " of " + module;
}

std::string ErrorText(const VbError& e) {
  return "Error: " + std::to_string(e.Number()) + ". " + e.Description();
}

void ReportError(const char* routine, const char* module, const VbError& e) {
  MsgBox(ErrorText(e), vbOKOnly, ErrorTitle(routine, module));
}

namespace {

class StderrHost : public MessageHost {
 public:
  int MsgBox(const std::string& prompt, int style, const std::string& title) override {
    std::fprintf(stderr, "[%s] %s\n", title.c_str(), prompt.c_str());
    // The low three bits hold the button set and the default-button flag lies above them: vbYesNo
    // + vbDefaultButton2 (4 + 256) gives buttons 4 and second true, so the answer is vbNo.
    const int buttons = style & 7;
    const bool second = (style & vbDefaultButton2) != 0;
    switch (buttons) {
      case vbOKCancel: return second ? vbCancel : vbOK;
      case vbYesNo:
      case vbYesNoCancel: return second ? vbNo : vbYes;
      case vbRetryCancel: return second ? vbCancel : vbRetry;
      default: return vbOK;
    }
  }
};

StderrHost g_stderrHost;
MessageHost* g_host = nullptr;

}  // namespace

MessageHost& Messages() { return g_host ? *g_host : g_stderrHost; }

// The host is not owned and must outlive its installation. The result may be null; passing it back
// restores the stderr host.
MessageHost* SetMessageHost(MessageHost* host) {
  MessageHost* prev = g_host;
  g_host = host;
  return prev;
}

}  // namespace trev
