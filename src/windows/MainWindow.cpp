/*
 * Builds the main window, routes its menu and toolbar commands, and keeps the plot, the title box
 * and the enabled state in step with the open design. The constructor makes the state, then the
 * controls, then the menus; Form_Load reads the setup, sizes the window and sets loaded_, before
 * which resize events are ignored. Plot commands store a code in ps_->PlotTypeCode and go through
 * PlotCurrent, which draws on picture_ and asks Picture1 to repaint. EnableItems is the switch
 * between an open design and none, and DesignOpen is the flag the other handlers test. Closing and
 * ending both pass through ConfirmDiscard.
 */
#include "windows/MainWindow.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialog>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <optional>

#include "app/Dsn.h"
#include "base/VbError.h"
#include "plotting/Graph.h"
#include "plotting/Labels.h"
#include "windows/HelpWindow.h"
#include "windows/Icons.h"
#include "windows/MessageBoxHost.h"
#include "windows/PictureBox.h"
#include "windows/PlotCursor.h"
#include "windows/ResultPanels.h"
#include "windows/Startup.h"
#include "windows/Twips.h"
#include "windows/QtText.h"

namespace trev {
namespace {

constexpr const char* kModule = "frmPzMain";
constexpr double kTwips = kTwipsPerScreenPixel;

// The View-menu handler of a plot type ("mnuViewTxZ_Click", "mnuView2WayItem_Click").
std::string ViewHandlerName(const PlotTypeInfo& info) {
  // The two-way types share one handler name, so the range test relies on their codes being
  // consecutive from TwoWayTF to TwoWayExcite. Other types build the name from info.name.
  if (info.code >= TwoWayTF && info.code <= TwoWayExcite) return "mnuView2WayItem_Click";
  return std::string("mnuView") + info.name + "_Click";
}

std::string ViewItemName(const PlotTypeInfo& info) {
  // The index in brackets counts from TwoWayTF, so that type gives "mnuView2WayItem(0)". These
  // names are the keys of items_ and are looked up by MenuItem.
  if (info.code >= TwoWayTF && info.code <= TwoWayExcite)
    return "mnuView2WayItem(" + std::to_string(info.code - TwoWayTF) + ")";
  return std::string("mnuView") + info.name;
}

// Help context ids of the View items: 411.. under Transmit (the transfer
// function submenu is 414), 421.. under Receive, 431.. under Two-Way.
int ViewHelpId(int code) {
  const int family = code / 10, k = code % 10;
  // The extra 1 from k = 4 on leaves room for the submenu's own id: code 13 gives 400 + 10 + 3 =
  // 413, code 14 gives 415, and 414 stays with the transfer function submenu. Under Receive the id
  // skipped is 424 in the same way.
  if (family == 1 || family == 2) return 400 + 10 * family + k + (k >= 4 ? 1 : 0);
  if (family == 3) return 430 + k;
  // Codes of the other families have no topic. With 0, F1 falls back to the menu's topic in
  // eventFilter, and to the contents page if that is 0 too.
  return 0;
}

}  // namespace

// ---- the resize layout ----

HeightAllowance HeightAllowanceOf(int p) {
  // p is the screen height in pixels, and the bounds are inclusive: 540 still gets the small plot
  // font, 541 does not. The twips are added to the picture height, so a tall screen's -200 makes
  // the picture shorter.
  if (p <= 540) return {234, true};
  if (p <= 684) return {140, false};
  if (p <= 897) return {0, false};
  return {-200, false};
}

// Takes the outer size, frame included, in twips, so that it compares directly with the screen
// size. Full screen counts as maximized and is therefore not snapped to a minimum size.
FormResizeInput FormResizeInputOf(const QWidget& window) {
  const QRect screenRect = window.screen()->geometry();
  FormResizeInput in;
  in.width = window.frameGeometry().width() * kTwips;
  in.height = window.frameGeometry().height() * kTwips;
  in.screenWidth = screenRect.width() * kTwips;
  in.screenHeight = screenRect.height() * kTwips;
  in.minimized = window.isMinimized();
  in.maximized = window.isMaximized() || window.isFullScreen();
  return in;
}

// Pure arithmetic on the measured input: it touches no widget, and Form_Resize applies the result.
// All lengths are in twips.
FormLayout FormResizeLayout(const FormResizeInput& in) {
  FormLayout out;
  out.width = in.width;
  out.height = in.height;
  if (!in.minimized && !in.maximized) {
    // A normal window is held to at least half the screen each way: on a screen 12000 high, a
    // height of 3000 becomes 6000 and snapped is set, which tells Form_Resize to resize the real
    // window.
    if (out.height < in.screenHeight / 2) out.height = in.screenHeight / 2;
    if (out.width < in.screenWidth / 2) out.width = in.screenWidth / 2;
    out.snapped = out.height != in.height || out.width != in.width;
  }
  // The allowance depends on the height of the screen, not of the window, so it is turned back
  // into pixels here.
  out.allowance = HeightAllowanceOf(static_cast<int>(std::floor(in.screenHeight / kTwips)));
  out.minimized = in.minimized;
  // A minimized window gets no positions, so a caller must test minimized before using the
  // picture, scroll or text fields.
  if (out.minimized) return out;
  // A window larger than the screen is laid out as if it had the screen's size, which keeps the
  // controls under the picture within reach.
  const float H = static_cast<float>(std::min(out.height, in.screenHeight));
  const float W = static_cast<float>(std::min(out.width, in.screenWidth));
  // Worked through with H = 12000, W = 15000 and an allowance of 0: the picture is 8736.961 high
  // and 11847 wide, scrollTop is 720 + 8736.961 + 98 = 9554.961, and textTop is about 10003.18. In
  // a small window both picture sizes can come out negative; ApplyLayout limits them.
  out.pictureHeight = static_cast<float>(H - 3263.039f + out.allowance.twips);
  out.pictureWidth = W - 3153.0f;
  out.scrollTop = 720.0 + out.pictureHeight + 98.0;
  out.cursorTop = out.scrollTop;
  out.textTop = static_cast<float>(out.cursorTop + 448.222f);
  out.textWidth = out.pictureWidth;
  return out;
}

// ---- the display-form list on the drop-down ----

// The handler runs from currentIndexChanged, which Qt raises once per change
// of the index and not when the index is set to its current value. Clearing
// and filling the list run no handler: the list is filled with the signals
// blocked and left without a selection.
class frmPzMain::ComboFormList final : public PlotFormList {
 public:
  // The list does not own the box. Bind has to come before any other call, since the methods use
  // box_ without a test.
  void Bind(QComboBox* box) { box_ = box; }
  void Clear() override {
    const QSignalBlocker block(box_);
    box_->clear();
  }
  void AddItem(const std::string& text) override {
    const QSignalBlocker block(box_);
    const int before = box_->currentIndex();
    box_->addItem(Q(text));
    // Qt selects the first item by itself when one is added to an empty box, moving the index from
    // -1 to 0. Putting the old index back while signals are still blocked keeps the list
    // unselected and plots nothing.
    if (box_->currentIndex() != before) box_->setCurrentIndex(before);
  }
  int16_t Count() const override { return static_cast<int16_t>(box_->count()); }
  std::string List(int16_t index) const override {
    // An index out of range reads as an empty string here, whereas SetListIndex raises an error
    // for it.
    if (index < 0 || index >= Count()) return {};
    return box_->itemText(index).toStdString();
  }
  int16_t ListIndex() const override { return static_cast<int16_t>(box_->currentIndex()); }
  void SetListIndex(int16_t index) override {
    // -1 is allowed and means no selection. With three items the accepted range is -1 to 2. Unlike
    // filling the list, a change made here does run the plot handler.
    if (index < -1 || index >= Count()) Raise(ErrInvalidProperty);
    box_->setCurrentIndex(index);
  }

 private:
  QComboBox* box_ = nullptr;
};

// ---- construction ----

frmPzMain::frmPzMain(std::string programDir, std::unique_ptr<CommonDialog> dialog)
    : programDir_(std::move(programDir)),
      m_(std::make_unique<Model>()),
      ps_(std::make_unique<PlotState>()),
      picture_(SurfaceKind::MainPicture, 9135, 6375),
      list_(std::make_unique<ComboFormList>()),
      ctx_{*ps_, setup_, *m_, *list_, *this},
      dialog_(std::move(dialog)) {
  // A dialog passed in by the caller is kept; otherwise a Qt one is made. Its help window is
  // created at the first request for help and is a child of this window, which then owns it.
  if (!dialog_) {
    dialog_ = std::make_unique<QtCommonDialog>(this, [this]() -> HelpViewer* {
      if (help_ == nullptr) help_ = new HelpWindow(Q(programDir_ + "/help"), this);
      return help_;
    });
  }
  // QuitProgram, ShowModal and NewCommonDialog are callables held by the window, so ending the
  // program or running a modal dialog can be replaced without touching the handlers that call
  // them.
  QuitProgram = [] { QCoreApplication::exit(0); };
  ShowModal = [](QDialog& d) { return d.exec(); };
  // Each call makes a new dialog for the given parent, but all of them share the one help window
  // in help_. The callables capture this and must not be used after the window is gone.
  NewCommonDialog = [this](QWidget* parent) -> std::shared_ptr<CommonDialog> {
    return std::make_shared<QtCommonDialog>(parent, [this]() -> HelpViewer* {
      if (help_ == nullptr) help_ = new HelpWindow(Q(programDir_ + "/help"), this);
      return help_;
    });
  };
  SetCaption("Trevalon: Untitled");
  BuildControls();
  BuildMenus();
}

frmPzMain::~frmPzMain() {
  // No handler runs while the widgets go: the state they work on goes first.
  PlotType->disconnect(this);
  // A box losing the focus during destruction would otherwise reach txtEdit_LostFocus and write to
  // the title.
  txtEdit->removeEventFilter(this);
  // The cursor and the panels work on controls inside the central widget, so they are released
  // here, before the base class deletes the child widgets.
  cursor_.reset();
  panels_.reset();
  // The override cursor belongs to the application and would outlast this window.
  if (hourglass_) QApplication::restoreOverrideCursor();
}

void frmPzMain::BuildControls() {
  auto* central = new QWidget(this);
  setCentralWidget(central);

  // button points at the window's own member, so the loop below fills cmdFileNew and the rest as
  // it creates them. A tool without a picture shows the text "Input" instead.
  struct Tool {
    QPushButton** button;
    const char* name;
    double left;
    std::optional<ToolbarPicture> picture;
  };
  const Tool tools[] = {
      {&cmdFileNew, "cmdFileNew", 120, ToolbarPicture::FileNew},
      {&cmdFileOpen, "cmdFileOpen", 600, ToolbarPicture::FileOpen},
      {&cmdFileSave, "cmdFileSave", 1080, ToolbarPicture::FileSave},
      {&cmdViewInputs, "cmdViewInputs", 2040, std::nullopt},
      {&cmdCopyToClipboard, "cmdCopyToClipboard", 3000, ToolbarPicture::CopyGraph},
      {&cmdCopyDataToClipboard, "cmdCopyDataToClipboard", 3480, ToolbarPicture::CopyData},
      {&cmdPrintPreview, "cmdPrintPreview", 4440, ToolbarPicture::PrintPreview},
      {&cmdPrintReport, "cmdPrintReport", 4920, ToolbarPicture::PrintReport},
  };
  for (const Tool& t : tools) {
    auto* b = new QPushButton(central);
    b->setObjectName(t.name);
    PlaceTwips(b, t.left, 120, 495, 495);
    if (t.picture) {
      b->setIcon(ToolbarIcon(*t.picture));
      b->setIconSize(QSize(24, 24));
    } else {
      b->setText(QStringLiteral("Input"));
      QFont f = b->font();
      f.setPointSize(7);
      b->setFont(f);
    }
    // With tab focus only, a mouse click on a tool does not take the focus from the title box, so
    // a title being typed is not stored by the click itself. UnsavedChanges picks it up when it
    // matters.
    b->setFocusPolicy(Qt::TabFocus);
    *t.button = b;
  }
  connect(cmdFileNew, &QPushButton::clicked, this, [this] { FileNew(); });
  connect(cmdFileOpen, &QPushButton::clicked, this, [this] { FileOpen(); });
  connect(cmdFileSave, &QPushButton::clicked, this, [this] { FileSave(); });
  connect(cmdCopyToClipboard, &QPushButton::clicked, this, [this] { mnuEditCopyGraph_Click(); });
  connect(cmdViewInputs, &QPushButton::clicked, this, [this] { mnuInputView_Click(); });
  connect(cmdCopyDataToClipboard, &QPushButton::clicked, this, [this] { mnuEditCopyGraphData_Click(); });
  connect(cmdPrintPreview, &QPushButton::clicked, this, [this] { PrintPreview(); });
  connect(cmdPrintReport, &QPushButton::clicked, this, [this] { PrintReport(); });

  LblPlotType = new QLabel(QStringLiteral("Plot Type:"), central);
  PlaceTwips(LblPlotType, 120, 720, 1095, 255);
  PlotType = new QComboBox(central);
  PlotType->setEditable(false);
  PlaceTwips(PlotType, 120, 960, 2655, 315);
  // Bound as soon as the drop-down exists, because ctx_ already refers to this list and the plot
  // code reaches the box through it.
  list_->Bind(PlotType);
  // Choosing an entry of the drop-down goes straight to the plot engine's PlotType_Click, without
  // passing through PlotCurrent.
  connect(PlotType, &QComboBox::currentIndexChanged, this, [this] { PlotType_Click(ctx_); });

  panels_ = std::make_unique<ResultPanels>(central, *ps_, *m_);

  Picture1 = new PictureBox(picture_, central);
  PlaceTwips(Picture1, 2880, 720, 9135, 6375);
  // A double-click on the plot opens the plot scales, one on the
  // attenuation panel the display options.
  Picture1->DblClick = [this] { Picture1_DblClick(); };
  panels_->AttenDoubleClicked = [this] { fraAtten_DblClick(); };

  // The callback reads Picture1 when it is called, so lines the cursor draws on picture_ appear at
  // the next repaint.
  cursor_ = std::make_unique<PlotCursor>(central, ctx_, picture_, [this] { Picture1->update(); });

  txtEdit = new QLineEdit(central);
  txtEdit->setObjectName("txtEdit");
  txtEdit->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  PlaceTwips(txtEdit, 2880, 7680, 9135, 735);
  // The filter is how the window learns that the box has lost the focus; see eventFilter.
  txtEdit->installEventFilter(this);
}

// Without a parent the menu goes on the menu bar. Its menuAction is registered like an ordinary
// item, so menus and items are enabled and given help ids through the same maps. A helpId of 0
// means no topic.
QMenu* frmPzMain::AddMenu(QMenu* parent, const std::string& name, const char* caption, int helpId) {
  QMenu* menu = parent ? parent->addMenu(QString::fromUtf8(caption))
                       : menuBar()->addMenu(QString::fromUtf8(caption));
  menu->setObjectName(Q(name));
  // Lets eventFilter catch F1 while this menu is open.
  menu->installEventFilter(this);
  items_[name] = menu->menuAction();
  helpIds_[menu->menuAction()] = helpId;
  return menu;
}

// The name is the key in items_, so it must be unique; a second item of the same name would
// replace the first in the map. An empty command gives an item that does nothing when chosen.
QAction* frmPzMain::AddItem(QMenu* parent, const std::string& name, const char* caption,
                            int helpId, std::function<void()> command) {
  QAction* a = parent->addAction(QString::fromUtf8(caption));
  a->setObjectName(Q(name));
  items_[name] = a;
  helpIds_[a] = helpId;
  if (command) connect(a, &QAction::triggered, this, std::move(command));
  return a;
}

// Separators are registered too, so that code can reach them by name, as BuildMenus does to hide
// mnuFileArray(0).
void frmPzMain::AddSeparator(QMenu* parent, const std::string& name) {
  QAction* a = parent->addSeparator();
  items_[name] = a;
  helpIds_[a] = 0;
}

void frmPzMain::BuildMenus() {
  // File. Print Preview and Print Report follow the design state.
  mnuFile = AddMenu(nullptr, "mnuFile", "&File", 100);
  AddItem(mnuFile, "mnuFileItem(0)", "&New", 101, [this] { mnuFileItem_Click(0); });
  AddItem(mnuFile, "mnuFileItem(1)", "&Open...", 102, [this] { mnuFileItem_Click(1); });
  AddItem(mnuFile, "mnuFileItem(2)", "Save &As...", 103, [this] { mnuFileItem_Click(2); });
  AddItem(mnuFile, "mnuFileItem(3)", "&Close", 104, [this] { mnuFileItem_Click(3); });
  AddSeparator(mnuFile, "mnuFileItem(4)");
  AddItem(mnuFile, "mnuFileItem(5)", "&Print Preview", 105, [this] { mnuFileItem_Click(5); });
  AddItem(mnuFile, "mnuFileItem(6)", "Print &Report", 106, [this] { mnuFileItem_Click(6); });
  AddSeparator(mnuFile, "mnuFileItem(7)");
  AddItem(mnuFile, "mnuFileItem(8)", "E&xit", 107, [this] { mnuFileItem_Click(8); });
  AddSeparator(mnuFile, "mnuFileArray(0)");
  items_["mnuFileArray(0)"]->setVisible(false);
  for (const char* off : {"mnuFileItem(2)", "mnuFileItem(3)", "mnuFileItem(6)"})
    items_[off]->setEnabled(false);

  mnuEdit = AddMenu(nullptr, "mnuEdit", "&Edit", 200);
  AddItem(mnuEdit, "mnuEditCopyGraph", "Copy &Graph", 201, [this] { mnuEditCopyGraph_Click(); });
  AddItem(mnuEdit, "mnuEditCopyGraphData", "Copy Graph &Data", 202,
          [this] { mnuEditCopyGraphData_Click(); });
  AddItem(mnuEdit, "mnuEditCopyInputs", "Copy &Input Data", 203,
          [this] { mnuEditCopyInputs_Click(); });
  AddItem(mnuEdit, "mnuEditCopyStats", "Copy &Statistics", 204,
          [this] { panels_->mnuEditCopyStats_Click(); });
  AddItem(mnuEdit, "mnuEditSaveGraphData", "Save Graph Data to &File", 205,
          [this] { mnuEditSaveGraphData_Click(); });

  // Input: the editors' commands, installed with the editors.
  mnuInput = AddMenu(nullptr, "mnuInput", "&Input", 300);
  // Wraps a member of EditorCommands as a menu command. editors_ is tested at each click and not
  // when the menu is built, so the commands can be installed later by SetEditorCommands; until
  // then the items do nothing.
  const auto editor = [this](void (EditorCommands::*command)()) {
    return [this, command] {
      if (editors_) (editors_.get()->*command)();
    };
  };
  AddItem(mnuInput, "mnuInputPiezo", "&Piezo layers", 301, editor(&EditorCommands::mnuInputPiezo_Click));
  AddItem(mnuInput, "mnuInputSz", "&Size + shape", 302, editor(&EditorCommands::mnuInputSz_Click));
  AddItem(mnuInput, "mnuInputFP", "&Faceplates", 303, editor(&EditorCommands::mnuInputFP_Click));
  AddItem(mnuInput, "mnuInputBP", "&Backplates", 304, editor(&EditorCommands::mnuInputBP_Click));
  AddItem(mnuInput, "mnuInputLoad", "&Acoustic loads", 305, editor(&EditorCommands::mnuInputLoad_Click));
  AddItem(mnuInput, "mnuInputElTerm", "&Electrical Terminations", 306,
          editor(&EditorCommands::mnuInputElTerm_Click));
  AddItem(mnuInput, "mnuInputElNet", "Electrical &Network", 307,
          editor(&EditorCommands::mnuInputElNet_Click));
  AddItem(mnuInput, "mnuInputFreqPts", "Freq &Limits + Points", 308,
          editor(&EditorCommands::mnuInputFreqPts_Click));
  AddItem(mnuInput, "mnuInputTimePts", "&Time Points", 309,
          editor(&EditorCommands::mnuInputTimePts_Click));
  AddItem(mnuInput, "mnuInputView", "&View Inputs", 310, [this] { mnuInputView_Click(); });

  // View: one item per plot type, in the submenus of the plot families.
  mnuView = AddMenu(nullptr, "mnuView", "&View", 400);
  QMenu* tx = AddMenu(mnuView, "mnuViewTx", "&Transmit/Electric", 410);
  QMenu* rx = AddMenu(mnuView, "mnuViewRx", "&Receive/Acoustic", 420);
  QMenu* twoWay = AddMenu(mnuView, "mnuView2Way", "Two-&Way", 430);
  QMenu* loads = AddMenu(mnuView, "mnuViewAcLoads", "&Acoustic loads", 0);
  QMenu* disp = AddMenu(mnuView, "mnuViewDisp", "&Velocity dispersion", 0);
  QMenu* txTF = nullptr;
  QMenu* rxTF = nullptr;
  // The tens digit of the code picks the family's menu. The order of kPlotTypes matters: TxTFPress
  // must come before TxTFPower, and RxTFPress before RxTFPower, because the first of each pair
  // creates the submenu and the second would find a null parent.
  for (const PlotTypeInfo& info : kPlotTypes) {
    QMenu* parent = nullptr;
    switch (info.code / 10) {
      case 1:
        if (info.code == TxTFPress) txTF = AddMenu(tx, "mnuViewTxTF", "Transmit &Transfer Function", 414);
        parent = info.code == TxTFPress || info.code == TxTFPower ? txTF : tx;
        break;
      case 2:
        if (info.code == RxTFPress) rxTF = AddMenu(rx, "mnuViewRxTF", "Receive &Transfer Function", 424);
        parent = info.code == RxTFPress || info.code == RxTFPower ? rxTF : rx;
        break;
      case 3: parent = twoWay; break;
      case 4: parent = loads; break;
      default: parent = disp; break;
    }
    // Copied so that the menu command holds the code by value.
    const int16_t code = info.code;
    viewItems_[code] = AddItem(parent, ViewItemName(info), info.viewItem, ViewHelpId(code),
                               [this, code] { mnuViewItem_Click(code); });
  }

  // Options: the dialogs come with their own windows.
  mnuOptions = AddMenu(nullptr, "mnuOptions", "&Options", 500);
  AddItem(mnuOptions, "mnuOptionsItem(0)", "&Excitation Waveforms", 501, [this] { mnuOptionsItem_Click(0); });
  AddItem(mnuOptions, "mnuOptionsItem(1)", "&Plot Scales", 502, [this] { mnuOptionsItem_Click(1); });
  AddItem(mnuOptions, "mnuOptionsItem(2)", "&Display Options", 503, [this] { mnuOptionsItem_Click(2); });

  mnuHelp = AddMenu(nullptr, "mnuHelp", "&Help", 0);
  AddItem(mnuHelp, "mnuHelpItem(0)", "&Contents", 0, [this] { mnuHelpItem_Click(0); });
  AddItem(mnuHelp, "mnuHelpItem(1)", "&Search for Help on...", 0, [this] { mnuHelpItem_Click(1); });
  AddSeparator(mnuHelp, "mnuHelpItem(2)");
  AddItem(mnuHelp, "mnuHelpItem(3)", "&About Trevalon...", 0, [this] { mnuHelpItem_Click(3); });

  // These menus have no use without a design; EnableItems turns them on. File and Help stay
  // available throughout.
  for (QMenu* off : {mnuEdit, mnuInput, mnuView, mnuOptions}) off->menuAction()->setEnabled(false);
}

// Fixed items are found by name in items_, which includes the separator mnuFileArray(0). Recent
// files are kept apart in recentItems_ and looked up by their number. An unknown name gives
// nullptr.
QAction* frmPzMain::MenuItem(const std::string& name) const {
  const auto it = items_.find(name);
  if (it != items_.end()) return it->second;
  // Recent-file items: mnuFileArray(1..).
  const std::string prefix = "mnuFileArray(";
  if (name.rfind(prefix, 0) == 0 && name.back() == ')') {
    // atoi stops at the closing bracket: "mnuFileArray(2)" gives 2 and returns recentItems_[1].
    // Text that is no number gives 0 and fails the range test.
    const int index = std::atoi(name.c_str() + prefix.size());
    if (index >= 1 && index <= static_cast<int>(recentItems_.size())) return recentItems_[index - 1];
  }
  return nullptr;
}

int frmPzMain::HelpContextOf(const QAction* item) const {
  // Uses find rather than the index operator, so asking about an unregistered item adds no entry
  // to the map.
  const auto it = helpIds_.find(item);
  return it == helpIds_.end() ? 0 : it->second;
}

QAction* frmPzMain::ViewItem(int code) const {
  const auto it = viewItems_.find(code);
  return it == viewItems_.end() ? nullptr : it->second;
}

// ---- start-up and end ----

void frmPzMain::Form_Load(QWidget* splash) {
  Trap("Form_Load", kModule, [&] {
    if (splash != nullptr) splash->close();
    SetHourglass(true);
    CheckHelpFiles(programDir_);
    dialog_->HelpFile = programDir_ + "/help";
    RegisterDataSources(programDir_);
    // The remembered plot state goes in with its present values and is copied back after the setup
    // has been read. This has to happen before EnableItems(false), which overwrites
    // setup_.PlotTypeCode from ps_ and takes the title font size from setup_.
    PlotStartState start{ps_->LastPlotType, ps_->cursor.CursorBlankLine, ps_->LastListIndex};
    ReadPzSetup(PzSetupPath(programDir_), setup_, start);
    ps_->PlotTypeCode = setup_.PlotTypeCode;
    ps_->LastPlotType = start.LastPlotType;
    ps_->cursor.CursorBlankLine = start.CursorBlankLine;
    ps_->LastListIndex = static_cast<int16_t>(start.LastListIndex);
    RecentFileCount = 0;
    dialog_->CancelError = true;
    EnableItems(false);

    // The outer size: the window frame is known once the window exists.
    winId();
    // The winId call above makes Qt create the native window; without it windowHandle() would be
    // null here.
    const QMargins frame = windowHandle()->frameMargins();
    const QRect screenRect = screen()->geometry();
    // The outer window takes 80 percent of the screen and is centred: on 1920 by 1080 that is 1536
    // by 864, with the top left corner at 192, 108.
    const int height = static_cast<int>(0.8 * screenRect.height());
    const int width = static_cast<int>(0.8 * screenRect.width());
    // resize sets the size inside the frame, so the margins are taken off to make the outer size
    // come out as computed.
    resize(width - frame.left() - frame.right(), height - frame.top() - frame.bottom());
    move(screenRect.x() + screenRect.width() / 2 - width / 2,
         screenRect.y() + screenRect.height() / 2 - height / 2);  // the frame's top left
    // From here on resize and state events lay out the window. Those that came earlier were
    // ignored, so a window already on screen is laid out by hand; a hidden one gets its resize
    // event when it is shown.
    loaded_ = true;
    if (isVisible()) Form_Resize();

    panels_->InitGrids();
    SetHourglass(false);
    for (QPushButton* b : {cmdFileNew, cmdFileOpen, cmdFileSave, cmdViewInputs, cmdCopyToClipboard,
                           cmdCopyDataToClipboard, cmdPrintPreview, cmdPrintReport})
      b->raise();
    for (int c = 0; c < 4; ++c) panels_->FlexgrdCFBW->setColumnWidth(c, TwipsToPixels(585));
    for (int c = 0; c < 2; ++c) panels_->FlexgrdPulseWidth->setColumnWidth(c, TwipsToPixels(585));
  });
}

void frmPzMain::EndProgram() {
  Trap("EndProgram", "FFT", [&] {
    // Cancel in the question, or a save that reports failure, leaves the program running.
    if (!ConfirmDiscard()) return;
    QuitProgram();
  });
}

// Cancel is only ever set to 1 further down, never cleared, so the caller must pass it in as 0.
void frmPzMain::Form_QueryUnload(int16_t& Cancel, int16_t UnloadMode) {
  Trap("Form_QueryUnload", kModule, [&] { DoUnLoadPreCheck(UnloadMode, Cancel); });
}

void frmPzMain::DoUnLoadPreCheck(int16_t& UnloadMode, int16_t& Cancel) {
  Trap("DoUnLoadPreCheck", "PLOTIT", [&] {
    // Only modes 0 and 3 ask about unsaved changes and end the program; any other mode lets the
    // window close without a question.
    if (UnloadMode != 0 && UnloadMode != 3) return;
    if (!ConfirmDiscard()) {
      Cancel = 1;
      return;
    }
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* about = dynamic_cast<frmAbout*>(w)) about->close();
    QuitProgram();
  });
}

void frmPzMain::closeEvent(QCloseEvent* event) {
  int16_t cancel = 0;
  // A spontaneous event comes from the window system, such as the close box, and is passed as mode
  // 0. A close() made by the program is passed as 1 and so goes through unasked.
  Form_QueryUnload(cancel, event->spontaneous() ? 0 : 1);
  if (cancel) event->ignore();
  else event->accept();
}

bool frmPzMain::UnsavedChanges() {
  // Without an open design the title box is empty and nothing can be lost, so the fields below are
  // not compared.
  if (!DesignOpen) return false;
  // A title still being typed counts as entered: the question may come
  // from a shortcut or the close box, before the box has lost the focus.
  if (txtEdit->isModified()) txtEdit_LostFocus();
  // The title is compared with the saved one rather than flagged, so typing a new title and then
  // restoring the old one does not count as a change.
  return m_->file.DesignChanged || Title() != m_->file.SavedTitle;
}

// Returns true when the caller may go on. No discards the changes, Cancel stops the command, and
// Yes goes on only if FileSave returns true.
bool frmPzMain::ConfirmDiscard() {
  if (!UnsavedChanges()) return true;
  const int answer = MsgBox(
      "The design has changed since it was last saved. Save it before going on?",
      vbYesNoCancel + vbExclamation, kApplicationTitle);
  if (answer == vbYes) return FileSave();
  return answer == vbNo;
}

// ---- layout ----

void frmPzMain::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  if (loaded_) Form_Resize();
}

void frmPzMain::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  // Minimising clears the picture, restoring lays out and draws again; the
  // size need not change on either.
  if (loaded_ && event->type() == QEvent::WindowStateChange) {
    const auto* change = static_cast<QWindowStateChangeEvent*>(event);
    // Only entering or leaving the minimized state is handled here. Maximizing changes the size
    // and arrives through resizeEvent.
    if (isMinimized() || (change->oldState() & Qt::WindowMinimized)) Form_Resize();
  }
}

void frmPzMain::Form_Resize() {
  Trap("Form_Resize", kModule, [&] {
    // The cursor's XOR line goes with the picture it was drawn on; the next
    // toggle would otherwise draw it again over a picture that lacks it (the
    // redraw below may not happen, as when the aliasing warning is cancelled).
    if (ps_->cursor.CursorOn) cursor_->Cursor1_Click();
    picture_.Cls();
    const FormLayout layout = FormResizeLayout(FormResizeInputOf(*this));
    if (layout.snapped) {
      // The difference between outer and inner size is the frame, which resize does not count. The
      // call can raise a resize event at once and run Form_Resize nested; this pass then goes on
      // with the layout it already has.
      const int frameW = frameGeometry().width() - width();
      const int frameH = frameGeometry().height() - height();
      resize(TwipsToPixels(layout.width) - frameW, TwipsToPixels(layout.height) - frameH);
    }
    if (layout.allowance.smallPlotFont) {
      picture_.FontSize = 4;
      picture_.FontName = picture_.FontName;
      picture_.FontSize = 4;
    }
    // The layout holds no positions in this state, so the cleared picture is shown and nothing is
    // moved.
    if (layout.minimized) {
      Picture1->update();
      return;
    }
    // The picture must have its new size before anything is drawn on it, so the layout comes
    // before the redraw.
    ApplyLayout(layout);
    RedrawPicture();
  });
}

void frmPzMain::ApplyLayout(const FormLayout& layout) {
  // kTwips is one pixel, so the picture never shrinks below that: with W = 3000 the layout gives a
  // width of -153, which becomes one pixel here.
  const double pw = std::max(layout.pictureWidth, kTwips);
  const double ph = std::max(layout.pictureHeight, kTwips);
  PlaceTwips(Picture1, 2880, 720, pw, ph);
  // Converting to pixels and back rounds the surface to whole pixels, so that its size agrees with
  // the widget that shows it.
  picture_.SetSize(TwipsToPixels(pw) * kTwips, TwipsToPixels(ph) * kTwips);
  PlotCursor& c = *cursor_;
  // Only the vertical positions follow the window; the scroll bar and the cursor buttons keep
  // their horizontal places.
  c.HScroll1->move(c.HScroll1->x(), TwipsToPixels(layout.scrollTop));
  for (QWidget* w : {static_cast<QWidget*>(c.Cursor1), static_cast<QWidget*>(c.FindMax),
                     static_cast<QWidget*>(c.FindMin)})
    w->move(w->x(), TwipsToPixels(layout.cursorTop));
  txtEdit->setGeometry(txtEdit->x(), TwipsToPixels(layout.textTop),
                       TwipsToPixels(std::max(layout.textWidth, kTwips)), txtEdit->height());
}

void frmPzMain::RedrawPicture() {
  if (DesignOpen) PlotCurrent();
  else BlankAxes();
  Picture1->update();
}

// Draws the empty graph shown when no design is open. The panel scale has to be set before the
// axes, which are drawn in its coordinates.
void frmPzMain::BlankAxes() {
  picture_.Cls();
  SetPanelScale(picture_, SingleGraph);
  AxisDrawOn(picture_);
  Picture1->update();
}

void frmPzMain::PlotCurrent() {
  // Keeps the setup in step with what is plotted, so that the type on show is the one written to
  // the setup file.
  setup_.PlotTypeCode = ps_->PlotTypeCode;
  PlotSelect(ps_->PlotTypeCode, ctx_);
  Picture1->update();
}

// ---- enabling ----

void frmPzMain::SetCaption(const std::string& text) { setWindowTitle(Q(text)); }

void frmPzMain::EnableItems(bool Enable) {
  Trap("EnableItems", kModule, [&] {
    // Set before the title box is cleared or disabled. When a design closes, the box may lose the
    // focus, and txtEdit_LostFocus then sees no open design and keeps the title in memory.
    DesignOpen = Enable;
    Measurements& meas = ps_->meas;
    if (!Enable) {
      SetCaption("Trevalon: Untitled");
      txtEdit->clear();
      // Each flag is cleared before its display call, because the panels work on this same
      // PlotState.
      meas.CFBWEnabled = false;
      DisplayCFBW();
      meas.PulseWidthEnabled = false;
      DisplayPulseWidth();
      meas.AttenApplied = false;
      DisplayAtten();
    } else {
      SetCaption("Trevalon: " + CurrentFile());
      // setText also resets the box's modified mark, so a title shown by the program is not taken
      // for one typed by the user.
      txtEdit->setText(Q(Title()));
    }
    for (const char* name : {"mnuFileItem(2)", "mnuFileItem(3)", "mnuFileItem(5)", "mnuFileItem(6)"})
      items_[name]->setEnabled(Enable);
    for (QMenu* menu : {mnuEdit, mnuInput, mnuView}) menu->menuAction()->setEnabled(Enable);

    const Design& d = m_->design;
    // A dispersion plot of faceplates needs at least one faceplate, and the same goes for
    // backplates below. If the current plot type has just lost its layers, it falls back to
    // DispPiezo so that the next redraw does not ask for it.
    ViewItem(DispFP)->setEnabled(d.Face.Num >= 1);
    if (d.Face.Num < 1 && ps_->PlotTypeCode == DispFP) ps_->PlotTypeCode = DispPiezo;
    ViewItem(DispBP)->setEnabled(d.Back.Num >= 1);
    if (d.Back.Num < 1 && ps_->PlotTypeCode == DispBP) ps_->PlotTypeCode = DispPiezo;
    setup_.PlotTypeCode = ps_->PlotTypeCode;

    mnuOptions->menuAction()->setEnabled(Enable);
    for (QWidget* w : {static_cast<QWidget*>(cmdFileSave), static_cast<QWidget*>(cmdViewInputs),
                       static_cast<QWidget*>(cmdCopyToClipboard),
                       static_cast<QWidget*>(cmdCopyDataToClipboard),
                       static_cast<QWidget*>(cmdPrintPreview), static_cast<QWidget*>(cmdPrintReport),
                       static_cast<QWidget*>(txtEdit)})
      w->setEnabled(Enable);
    QFont font = txtEdit->font();
    // Index 0 gives 8 points and index 2 gives 12. The lower limit is there because Qt refuses a
    // point size of 0 or less, which an index of -4 would give.
    font.setPointSize(std::max(1, 8 + 2 * setup_.FontSizeIndex));
    txtEdit->setFont(font);
    LblPlotType->setEnabled(Enable);
    PlotType->setEnabled(Enable);
    if (!Enable) {
      // Clearing blocks the box's signals, so emptying the list does not start a plot.
      list_->Clear();
      txtEdit->clear();
    }
    cursor_->Cursor1->setEnabled(Enable);
    // The click toggles, hence the test: it turns off a cursor that is on, whether a design is
    // being opened or closed.
    if (ps_->cursor.CursorOn) cursor_->Cursor1_Click();
    cursor_->FindMax->setEnabled(Enable);
    cursor_->FindMin->setEnabled(Enable);
  });
}

void frmPzMain::EnableConvolve(int16_t Enable) {
  Trap("EnableConvolve", "frmExcite", [&] {
    // Any nonzero Enable turns the three excitation plots on.
    for (int code : {TxExcite, RxExcite, TwoWayExcite}) ViewItem(code)->setEnabled(Enable != 0);
    const int16_t code = ps_->PlotTypeCode;
    // Only the code changes here and nothing is redrawn; the caller has to plot again to show the
    // new type. The subtraction relies on each excitation code directly following that of its
    // impulse response.
    if (Enable == 0 && IsExcitationCode(code)) {
      // The matching impulse-response plot.
      ps_->PlotTypeCode = static_cast<int16_t>(ps_->PlotTypeCode - 1);
      setup_.PlotTypeCode = ps_->PlotTypeCode;
    }
  });
}

// ---- commands ----

void frmPzMain::mnuFileItem_Click(int16_t Index) {
  Trap("mnuFileItem_Click", kModule, [&] {
    // Indexes 4 and 7 are separators and fall through to the default.
    switch (Index) {
      case 0: FileNew(); break;
      case 1: FileOpen(); break;
      case 2: FileSave(); break;
      case 3: FileClose(); break;
      case 5: PrintPreview(); break;
      case 6: PrintReport(); break;
      case 8: EndProgram(); break;
      default: break;
    }
  });
}

void frmPzMain::mnuViewItem_Click(int16_t code) {
  // Looked up outside the trap because the handler's name in the error box is built from the
  // entry. An unknown code is ignored without a message.
  const PlotTypeInfo* info = FindPlotType(code);
  if (info == nullptr) return;
  Trap(ViewHandlerName(*info).c_str(), kModule, [&] {
    ps_->PlotTypeCode = code;
    PlotCurrent();
  });
}

void frmPzMain::mnuHelpItem_Click(int16_t Index) {
  Trap("mnuHelpItem_Click", kModule, [&] {
    switch (Index) {
      case 0:
      case 1:
        CheckHelpFiles(programDir_);
        if (Index == 0) {
          dialog_->HelpCommand = cdlHelpContents;
        } else {
          dialog_->HelpKey.clear();
          dialog_->HelpCommand = cdlHelpPartialKey;
        }
        dialog_->ShowHelp();
        break;
      case 3: {
        frmAbout about(this);
        ShowModal(about);
        break;
      }
      default: break;
    }
  });
}

void frmPzMain::ShowMenuHelp(QAction* item) {
  Trap("ShowMenuHelp", kModule, [&] {
    const int id = HelpContextOf(item);
    dialog_->HelpContext = id;
    // An item without a topic opens the contents page instead of asking for topic 0.
    dialog_->HelpCommand = id > 0 ? cdlHelpContext : cdlHelpContents;
    dialog_->ShowHelp();
  });
}

void frmPzMain::mnuEditCopyGraph_Click() {
  Trap("mnuEditCopyGraph_Click", kModule, [&] {
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    // Copies the drawn surface itself, not the widget, so the result does not depend on what
    // covers the window.
    clipboard->setImage(picture_.Image());
  });
}

void frmPzMain::txtEdit_LostFocus() {
  // The box is emptied and disabled (so it loses the focus) when the design
  // closes; that leaves the title of the design in memory alone.
  if (!DesignOpen) return;
  Trap("txtEdit_LostFocus", kModule, [&] { Title() = txtEdit->text().toStdString(); });
}

bool frmPzMain::eventFilter(QObject* watched, QEvent* event) {
  // The title is stored and the event then passes on to the base class, so the box still handles
  // its own loss of focus.
  if (watched == txtEdit && event->type() == QEvent::FocusOut) txtEdit_LostFocus();
  if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1) {
    if (auto* menu = qobject_cast<QMenu*>(watched)) {
      // The highlighted item's topic; an item without one takes its menu's.
      QAction* item = menu->activeAction();
      // For example, F1 on the Acoustic loads submenu, whose id is 0, shows the View topic 400. On
      // an item inside that submenu both ids are 0, so ShowMenuHelp opens the contents page.
      if (item == nullptr || HelpContextOf(item) == 0) item = menu->menuAction();
      ShowMenuHelp(item);
      // Returning true ends the key press here, so the menu does not act on it as well.
      return true;
    }
  }
  return QMainWindow::eventFilter(watched, event);
}

// ---- the window steps of the plot engine and of the file reader ----

std::string frmPzMain::Caption() { return windowTitle().toStdString(); }

// Overwrites the samples with default values but keeps the arrays at their size, so indexes into
// them stay valid.
void frmPzMain::ClearPlotArrays() {
  PlotArrays& a = ps_->arrays;
  std::fill(a.PlotData.begin(), a.PlotData.end(), SamplePair{});
  std::fill(a.PlotValues.begin(), a.PlotValues.end(), SamplePair{});
  std::fill(a.PanelImpulseValues.begin(), a.PanelImpulseValues.end(), SamplePair{});
  std::fill(a.PanelExciteValues.begin(), a.PanelExciteValues.end(), SamplePair{});
}

void frmPzMain::SetAutoScales() {
  ps_->window.AmplAuto = true;
  ps_->window.FreqAuto = true;
  ps_->window.TimeAuto = true;
}

DrawingSurface* frmPzMain::MainPicture() {
  Picture1->update();  // what is drawn now is shown at the next repaint
  return &picture_;
}

void frmPzMain::Cursor1_Click() { cursor_->Cursor1_Click(); }
void frmPzMain::EnableCursorButton() { cursor_->Cursor1->setEnabled(true); }
int32_t frmPzMain::CursorValue() { return cursor_->Value(); }
void frmPzMain::SetPkAmplCaption(const std::string& text) { panels_->SetPkAmplCaption(text); }
void frmPzMain::DisplayCFBW() { panels_->DisplayCFBW(); }
void frmPzMain::DisplayPulseWidth() { panels_->DisplayPulseWidth(); }
void frmPzMain::DisplayAtten() { panels_->DisplayAtten(); }
void frmPzMain::RefreshResultGrids() { panels_->RefreshGrids(); }

void frmPzMain::writePzSetup() {
  // The plot type may have been changed through ps_ alone, so it is copied once more just before
  // writing.
  setup_.PlotTypeCode = ps_->PlotTypeCode;
  ::trev::writePzSetup(PzSetupPath(programDir_), setup_, &setupWriteFailureShown_);
}

// The hooks capture this window and must not outlive it. A plot asked for through them sets the
// current type first, just as a menu command does.
RecalcHooks frmPzMain::MakeRecalcHooks() {
  RecalcHooks hooks;
  hooks.Hourglass = [this](bool busy) { SetHourglass(busy); };
  hooks.ClearCursor = [this] { ClearCursor(ctx_); };
  hooks.PlotSelect = [this](int code) {
    ps_->PlotTypeCode = static_cast<int16_t>(code);
    PlotCurrent();
  };
  // This is a copy made now, which is why RecalcDesign builds new hooks for each run instead of
  // keeping a set.
  hooks.PlotTypeCode = ps_->PlotTypeCode;
  return hooks;
}

void frmPzMain::SetEditorCommands(std::unique_ptr<EditorCommands> commands) {
  // Takes ownership and destroys any earlier commands. The Input menu needs no rebuilding, since
  // its items look at editors_ when clicked.
  editors_ = std::move(commands);
}

void frmPzMain::RecalcDesign() {
  RecalcHooks hooks = MakeRecalcHooks();
  Recalc(*m_, hooks);
}

void frmPzMain::SetHourglass(bool busy) {
  // Qt stacks override cursors, so each one set needs one restore. The flag keeps them paired: two
  // calls with true set one cursor, and the first call with false removes it, even inside a nested
  // busy stretch.
  if (busy == hourglass_) return;
  hourglass_ = busy;
  if (busy) QApplication::setOverrideCursor(Qt::WaitCursor);
  else QApplication::restoreOverrideCursor();
}

}  // namespace trev
