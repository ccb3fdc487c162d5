#pragma once
// The fixture of the editor tests: the main window on a temporary program
// folder (support/ProgramFixture.h) with the editor commands installed and
// one scripted common dialog for every editor window.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QTemporaryDir>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "editors/InputCommands.h"
#include "support/ProgramFixture.h"
#include "support/RecordingHost.h"
#include "support/SampleDesigns.h"
#include "windows/CommonDialog.h"
#include "windows/MainWindow.h"
#include "windows/Startup.h"

namespace trev::test {

class EditorTest : public ProgramFixture {
 protected:
  // The editor commands installed, and the editors' common dialog.
  void Started(frmPzMain& w) override {
    InstallEditors(w);
    w.NewCommonDialog = [this](QWidget*) -> std::shared_ptr<CommonDialog> { return editorDialog_; };
  }

  // The common dialog of every editor window (CMDialog, CmDialogX).
  std::shared_ptr<ScriptedCommonDialog> editorDialog_ = std::make_shared<ScriptedCommonDialog>();
};

}  // namespace trev::test
