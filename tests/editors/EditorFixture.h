#pragma once
// The fixture of the editor tests: the window fixture (a started main window
// on a copy of the program folder, scripted dialogs and message boxes, a
// sample design opened, OnModal to drive a modal dialog) with the editor
// commands installed.

#include "editors/InputCommands.h"
#include "support/ProgramFixture.h"

namespace trev::test {

class EditorTest : public ProgramTest {
 protected:
  void Install(frmPzMain& w) override { InstallEditors(w); }
};

}  // namespace trev::test
