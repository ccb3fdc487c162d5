#pragma once
// The message-box interface. The application implements it with real dialog
// boxes; tests install a host that records every box and returns scripted
// answers, so no test ever waits on a window.

#include <string>

namespace trev {

// The application title; message boxes that name no title of their own show it.
inline constexpr const char* kApplicationTitle = "Trevalon for Windows";

// Button sets, icons and default buttons, combined by addition as usual.
enum MsgBoxStyle : int {
  vbOKOnly = 0,
  vbOKCancel = 1,
  vbAbortRetryIgnore = 2,
  vbYesNoCancel = 3,
  vbYesNo = 4,
  vbRetryCancel = 5,
  vbCritical = 16,
  vbQuestion = 32,
  vbExclamation = 48,
  vbInformation = 64,
  vbDefaultButton1 = 0,
  vbDefaultButton2 = 256,
  vbDefaultButton3 = 512,
};

// Answers.
enum MsgBoxResult : int {
  vbOK = 1,
  vbCancel = 2,
  vbAbort = 3,
  vbRetry = 4,
  vbIgnore = 5,
  vbYes = 6,
  vbNo = 7,
};

class MessageHost {
 public:
  virtual ~MessageHost() = default;
  // Shows a modal message box and returns the button chosen.
  virtual int MsgBox(const std::string& prompt, int style, const std::string& title) = 0;
};

// The host every routine reports through. There is always one: before the
// application installs its own, boxes go to standard error and are answered
// with the default button.
MessageHost& Messages();
// Installs a host (nullptr restores the built-in one); returns the previous.
MessageHost* SetMessageHost(MessageHost* host);

// Convenience: Messages().MsgBox(...).
inline int MsgBox(const std::string& prompt, int style, const std::string& title) {
  return Messages().MsgBox(prompt, style, title);
}

}  // namespace trev
