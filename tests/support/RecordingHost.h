#pragma once
// A message host for tests: records every box shown and answers from a script
// (default: the box's default button). Installed for the lifetime of the object.

#include <deque>
#include <string>
#include <vector>

#include "base/MsgBox.h"

namespace trev::test {

struct ShownBox {
  std::string prompt;
  int style;
  std::string title;
};

class RecordingHost : public MessageHost {
 public:
  RecordingHost() { previous_ = SetMessageHost(this); }
  ~RecordingHost() override { SetMessageHost(previous_); }
  RecordingHost(const RecordingHost&) = delete;
  RecordingHost& operator=(const RecordingHost&) = delete;

  // Queues the answer for the next box.
  void Answer(int result) { answers_.push_back(result); }

  int MsgBox(const std::string& prompt, int style, const std::string& title) override {
    boxes.push_back({prompt, style, title});
    if (!answers_.empty()) {
      int a = answers_.front();
      answers_.pop_front();
      return a;
    }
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

  std::vector<std::string> Titles() const {
    std::vector<std::string> t;
    for (const auto& b : boxes) t.push_back(b.title);
    return t;
  }
  void Clear() { boxes.clear(); }

  std::vector<ShownBox> boxes;

 private:
  MessageHost* previous_ = nullptr;
  std::deque<int> answers_;
};

}  // namespace trev::test
