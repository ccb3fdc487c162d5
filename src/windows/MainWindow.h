#pragma once
// The main window frmPzMain: menu bar, toolbar buttons, the display-form list,
// the plot picture with the result panels on its left and the cursor row
// under it, and the design comment box. It owns the program's state (the
// design and results, the plot state, the display settings), implements the
// window steps of the plot engine and of the project-file reader, and holds
// the file commands and the recent-file list.
//
// Every handler traps its errors: the standard box "ERROR in <handler> of
// frmPzMain", the file commands their own boxes ("File Open", "File Save",
// "File Close", "Update Menu Error").

#include <QMainWindow>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/ProjectFile.h"
#include "app/Setup.h"
#include "model/Calcs.h"
#include "model/Model.h"
#include "plotting/DisplaySetup.h"
#include "plotting/PlotSelect.h"
#include "plotting/PlotState.h"
#include "plotting/QtSurface.h"
#include "windows/CommonDialog.h"
#include "windows/EditorCommands.h"

class QAction;
class QComboBox;
class QDialog;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;

namespace trev {

class HelpWindow;
class PictureBox;
class PlotCursor;
class ResultPanels;

// ---- the resize layout ----

// The height allowance in twips for a screen p pixels high, and whether the
// plot font goes down to 4 points (screens up to 540 pixels).
struct HeightAllowance {
  double twips;
  bool smallPlotFont;
};
HeightAllowance HeightAllowanceOf(int screenPixelsHigh);

// What Form_Resize needs to know of the window and its screen; sizes in twips.
struct FormResizeInput {
  double width = 0, height = 0;              // the window (outer size)
  double screenWidth = 0, screenHeight = 0;  // the screen it is on
  bool minimized = false;
  bool maximized = false;
};
// The input as a top-level window finds it now: its outer size, the size of
// the screen it is on, minimised, maximised (or full screen).
FormResizeInput FormResizeInputOf(const QWidget& window);

// Where Form_Resize puts the window and its moving controls (twips).
struct FormLayout {
  double width = 0, height = 0;  // the window after the snap to half the screen
  bool snapped = false;          // the window size was changed
  bool minimized = false;        // nothing below is laid out
  HeightAllowance allowance{0, false};
  double pictureWidth = 0, pictureHeight = 0;  // Picture1 (left 2880, top 720)
  double scrollTop = 0;                        // HScroll1
  double cursorTop = 0;                        // Cursor1, FindMax, FindMin
  double textTop = 0, textWidth = 0;           // txtEdit
};
FormLayout FormResizeLayout(const FormResizeInput& in);

// ---- the window ----

class frmPzMain : public QMainWindow, public PlotWindowHooks, public ProjectFileHost {
 public:
  // programDir: the program folder (App.Path). dialog: the common dialog
  // CMDialog1 (null: the Qt dialogs).
  explicit frmPzMain(std::string programDir, std::unique_ptr<CommonDialog> dialog = nullptr);
  ~frmPzMain() override;
  frmPzMain(const frmPzMain&) = delete;
  frmPzMain& operator=(const frmPzMain&) = delete;

  // The start-up steps of the window: help check, data sources, setup file,
  // no design open, 80 % of the screen, centred, result grids. First it
  // unloads the splash window, when there is one.
  void Form_Load(QWidget* splash = nullptr);
  // The layout for the window's size, then the graph or blank axes.
  void Form_Resize();
  // Cancel: set to keep the window open. UnloadMode 0 closed by the user,
  // 1 from code, 3 by the task manager.
  void Form_QueryUnload(int16_t& Cancel, int16_t UnloadMode);
  void DoUnLoadPreCheck(int16_t& UnloadMode, int16_t& Cancel);
  // File > Exit: ends the program (after the unsaved-changes question).
  void EndProgram();

  // File commands and the recent-file list.
  void FileNew();
  void FileOpen();
  bool FileSave();  // Save As; true when the file was written
  void FileClose();
  void mnuFileArray_Click(int16_t Index);
  std::vector<std::string> RecentFiles() const;  // captions of items 1..RecentFileCount

  // Menu commands.
  void mnuFileItem_Click(int16_t Index);
  void mnuHelpItem_Click(int16_t Index);
  void mnuEditCopyGraph_Click();
  void mnuViewItem_Click(int16_t code);  // the View item of plot type code
  void txtEdit_LostFocus();
  // Edit, File and Options commands of the report, export and options windows
  // (MainCommands.cpp), and the toolbar buttons that share them.
  void mnuEditCopyGraphData_Click();
  void mnuEditCopyInputs_Click();
  void mnuEditSaveGraphData_Click();
  void mnuInputView_Click();  // also the toolbar's Input button
  void mnuOptionsItem_Click(int16_t Index);
  void PrintPreview();  // File > Print Preview and its button
  void PrintReport();   // File > Print Report and its button
  void Picture1_DblClick();  // the plot scales, while a design is open
  void fraAtten_DblClick();  // the display options (the panel or one of its labels)
  // The PDF file a report goes to where no printer is set up, as the print
  // dialog first offers it: the design's name with ".pdf" in the DATA folder.
  std::string DefaultReportFile() const;

  // The editor commands of the Input menu and of Options > Excitation
  // Waveforms; none until the program installs them.
  void SetEditorCommands(std::unique_ptr<EditorCommands> commands);
  EditorCommands* Editors() const { return editors_.get(); }
  // Makes the common dialog of an editor window (CMDialog, CmDialogX), shown
  // over parent. Default: the Qt dialogs; tests install scripted ones.
  std::function<std::shared_ptr<CommonDialog>(QWidget* parent)> NewCommonDialog;
  // The recalculation of an editor's OK: line constants, sweep, design marked
  // changed, cursor cleared, the current plot selected again.
  void RecalcDesign();
  // F1 on a highlighted menu item: the help topic of its context id.
  void ShowMenuHelp(QAction* item);

  // ProjectFileHost
  std::string Caption() override;
  void ClearPlotArrays() override;
  void SetAutoScales() override;
  void EnableItems(bool Enable) override;
  void EnableConvolve(int16_t Enable) override;
  void UpdateMenu() override;

  // PlotWindowHooks
  DrawingSurface* MainPicture() override;
  void Cursor1_Click() override;
  void EnableCursorButton() override;
  int32_t CursorValue() override;
  void SetPkAmplCaption(const std::string& text) override;
  void DisplayCFBW() override;
  void DisplayPulseWidth() override;
  void DisplayAtten() override;
  void RefreshResultGrids() override;
  void writePzSetup() override;

  // The recalculation's window steps, bound to this window.
  RecalcHooks MakeRecalcHooks();
  // The hourglass pointer on or off.
  void SetHourglass(bool busy);
  // Plot selection of the current plot type (PlotSelect of PlotTypeCode),
  // shown on the picture.
  void PlotCurrent();

  // State.
  Model& model() { return *m_; }
  PlotState& plot() { return *ps_; }
  DisplaySetup& setup() { return setup_; }
  PlotContext& context() { return ctx_; }
  const std::string& ProgramDir() const { return programDir_; }
  CommonDialog& CMDialog1() { return *dialog_; }
  QtPictureSurface& PictureSurface() { return picture_; }
  ResultPanels& Panels() { return *panels_; }
  PlotCursor& Cursor() { return *cursor_; }
  // CurrentFile and Title of the design.
  std::string& CurrentFile() { return m_->file.FileName; }
  std::string& Title() { return m_->design.Title; }

  bool DesignOpen = false;
  int16_t RecentFileCount = 0;

  // A menu item by its control name ("mnuEdit", "mnuFileItem(2)",
  // "mnuViewTxZ", "mnuView2WayItem(1)", "mnuFileArray(0)"); null if none.
  QAction* MenuItem(const std::string& name) const;
  int HelpContextOf(const QAction* item) const;
  // The View item of a plot type code.
  QAction* ViewItem(int code) const;

  // Ends the program (File > Exit, the close box). Default: closes the
  // application's event loop.
  std::function<void()> QuitProgram;
  // Shows a dialog modally and returns its result. Default: QDialog::exec.
  std::function<int(QDialog&)> ShowModal;

  // Controls.
  QPushButton* cmdFileNew = nullptr;
  QPushButton* cmdFileOpen = nullptr;
  QPushButton* cmdFileSave = nullptr;
  QPushButton* cmdViewInputs = nullptr;
  QPushButton* cmdCopyToClipboard = nullptr;
  QPushButton* cmdCopyDataToClipboard = nullptr;
  QPushButton* cmdPrintPreview = nullptr;
  QPushButton* cmdPrintReport = nullptr;
  QLabel* LblPlotType = nullptr;
  QComboBox* PlotType = nullptr;
  PictureBox* Picture1 = nullptr;
  QLineEdit* txtEdit = nullptr;
  QMenu* mnuFile = nullptr;
  QMenu* mnuEdit = nullptr;
  QMenu* mnuInput = nullptr;
  QMenu* mnuView = nullptr;
  QMenu* mnuOptions = nullptr;
  QMenu* mnuHelp = nullptr;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  class ComboFormList;

  void BuildControls();
  void BuildMenus();
  QMenu* AddMenu(QMenu* parent, const std::string& name, const char* caption, int helpId);
  QAction* AddItem(QMenu* parent, const std::string& name, const char* caption, int helpId,
                   std::function<void()> command = {});
  void AddSeparator(QMenu* parent, const std::string& name);
  void ApplyLayout(const FormLayout& layout);
  void BlankAxes();  // clear the picture, single-graph scale, empty box
  void RedrawPicture();
  // Reads the design at path; on success it is the open design under that
  // name, on failure the previous design, name and caption stay.
  bool OpenDesign(const std::string& path);
  // CMDialog1 set for the design file dialogs: DATA folder, filter, title,
  // the current file's name.
  void SetDialogForDesign(const char* title);
  // A design open with a recalculation or a title not yet saved.
  bool UnsavedChanges();
  // Unsaved changes: asks whether to save first. False: stay (Cancel, or a
  // save that did not write).
  bool ConfirmDiscard();
  void SetCaption(const std::string& text);

  std::string programDir_;
  std::unique_ptr<Model> m_;
  std::unique_ptr<PlotState> ps_;
  DisplaySetup setup_;
  bool setupWriteFailureShown_ = false;  // a failed write of the setup file was said this run
  QtPictureSurface picture_;
  std::unique_ptr<ComboFormList> list_;
  PlotContext ctx_;
  std::unique_ptr<CommonDialog> dialog_;
  std::unique_ptr<ResultPanels> panels_;
  std::unique_ptr<PlotCursor> cursor_;
  std::unique_ptr<EditorCommands> editors_;
  HelpWindow* help_ = nullptr;
  bool loaded_ = false;     // Form_Load has run
  bool hourglass_ = false;  // the override cursor is set
  std::map<std::string, QAction*> items_;
  std::map<const QAction*, int> helpIds_;
  std::map<int, QAction*> viewItems_;
  std::vector<QAction*> recentItems_;  // mnuFileArray(1..)
  std::vector<std::string> recentCaptions_;
};

}  // namespace trev
