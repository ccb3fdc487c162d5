// Every fixed text of every window the program builds fits its control in the
// program's font: captions, labels, button texts, group titles, grid cells
// and list entries (tests/support/FontFit.h). A window joins the walk with
// one line in kWindows.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTest>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QListWidget>
#include <QTableView>

#include "editors/ElNetEntry.h"
#include "editors/EnterElement.h"
#include "editors/FaceEntry.h"
#include "editors/EditorFixture.h"
#include "editors/PiezoDB.h"
#include "editors/PiezoEntry.h"
#include "editors/AcousticDB.h"
#include "support/FontFit.h"
#include "windows/HelpWindow.h"
#include "windows/MainWindow.h"
#include "windows/ResultPanels.h"

namespace trev {
namespace {

// The windows of the program over a copy of the program folder (the editor
// tests' fixture): the main window started as the program starts it, in the
// states the walk looks at, and the windows it opens. Message boxes are
// recorded, and none may be shown.
class FontFitTest : public test::EditorTest {
 public:
  // The main window with no design open.
  frmPzMain& Main() { return w_ ? *w_ : Start(); }

  // The main window with the sample design `file` opened through File > Open
  // and plot type `code` shown from the View menu, with the load-medium
  // attenuation switched on when asked, so that its panel is filled.
  frmPzMain& MainWith(const char* file, int16_t code, bool attenuation = false) {
    frmPzMain& w = Main();
    if (w.CurrentFile() != Data(file)) {
      dlg_->AnswerPath(Data(file));
      w.FileOpen();
    }
    w.model().design.Atten.AttenEnable = attenuation;
    w.ViewItem(code)->trigger();
    return w;
  }

  // The texts of a window, shown, that do not fit.
  std::vector<std::string> Walk(QWidget& window) {
    window.show();
    QApplication::processEvents();
    return test::TextsThatDoNotFit(window);
  }

  // The texts that do not fit in the modal windows that the main window's
  // menu item opens, each walked while it is shown and then left
  // unconfirmed; the sample design `file` is opened first when given.
  std::vector<std::string> WalkModal(const char* item, const char* file = nullptr) {
    frmPzMain& w = file != nullptr ? MainWith(file, TxZ) : Main();
    std::vector<std::string> misfits;
    bool shown = false;
    OnModal = [&](QDialog& d) {
      shown = true;
      for (std::string& m : Walk(d)) misfits.push_back(std::move(m));
      d.hide();
    };
    w.MenuItem(item)->trigger();
    OnModal = nullptr;
    if (!shown) misfits.push_back(std::string(item) + " opened no window");
    return misfits;
  }

  // The texts that do not fit in the materials browser that the editor of
  // menu item `item` opens through its "Open Database" button (Editor: the
  // editor's class, Browser: the browser's), walked with a table shown.
  template <class Editor, class Browser>
  std::vector<std::string> WalkBrowser(const char* item, const char* file,
                                       QPushButton* Editor::*openDatabase,
                                       std::function<QPushButton*(Browser&)> cancel) {
    frmPzMain& w = MainWith(file, TxZ);
    std::vector<std::string> misfits;
    bool shown = false;
    OnModal = [&](QDialog& d) {
      if (auto* e = dynamic_cast<Editor*>(&d)) {
        if (!shown) {
          e->CmdView_Click(1);
          QTest::mouseClick(e->*openDatabase, Qt::LeftButton);
        } else {
          d.hide();
        }
      } else if (auto* b = dynamic_cast<Browser*>(&d)) {
        shown = true;
        for (std::string& m : Walk(d)) misfits.push_back(std::move(m));
        QTest::mouseClick(cancel(*b), Qt::LeftButton);
      }
    };
    w.MenuItem(item)->trigger();
    OnModal = nullptr;
    if (!shown) misfits.push_back(std::string(item) + " opened no browser");
    return misfits;
  }

  // The element dialog of the network list's Insert, walked with each
  // element type chosen (each shows its own captions and units).
  std::vector<std::string> WalkElementEntry() {
    frmPzMain& w = MainWith(test::kNetwork, TxZ);
    std::vector<std::string> misfits;
    bool shown = false;
    OnModal = [&](QDialog& d) {
      if (auto* list = dynamic_cast<frmElNetEntry*>(&d)) {
        list->lstElNet->setCurrentRow(0);
        QTest::mouseClick(list->cmdInsert, Qt::LeftButton);
        d.hide();
      } else if (auto* e = dynamic_cast<frmEnterElement*>(&d)) {
        shown = true;
        for (QRadioButton* option : e->optElSelect) {
          if (option == nullptr || option->isHidden()) continue;
          option->setChecked(true);
          for (std::string& m : Walk(d))
            misfits.push_back(option->text().toStdString() + ": " + std::move(m));
        }
        d.hide();
      }
    };
    w.MenuItem("mnuInputElNet")->trigger();
    OnModal = nullptr;
    if (!shown) misfits.push_back("the network list opened no element dialog");
    return misfits;
  }

  std::string ProgramDir() const { return dir_; }
  test::RecordingHost& Boxes() { return boxes_; }
};

using test::kBilaminar;  // two piezoelectric layers
using test::kNetwork;    // a matching network
using test::kSingle;     // impulse excitation
using test::kTwoLayers;  // tone burst, face and back plates

struct WindowCase {
  const char* name;
  std::function<std::vector<std::string>(FontFitTest&)> walk;  // the texts that do not fit
};

// Every window the program builds, in each state that shows other texts.
const WindowCase kWindows[] = {
    {"main window, no design", [](FontFitTest& t) { return t.Walk(t.Main()); }},
    {"main window, impedance plot", [](FontFitTest& t) { return t.Walk(t.MainWith(kSingle, TxZ)); }},
    {"main window, transfer function with attenuation",
     [](FontFitTest& t) { return t.Walk(t.MainWith(kSingle, TxTFPress, true)); }},
    {"main window, excitation response",
     [](FontFitTest& t) { return t.Walk(t.MainWith(kTwoLayers, RxExcite)); }},
    {"About box", [](FontFitTest& t) { return t.WalkModal("mnuHelpItem(3)"); }},
    {"Input > Piezo layers", [](FontFitTest& t) { return t.WalkModal("mnuInputPiezo", kBilaminar); }},
    {"Input > Size + shape", [](FontFitTest& t) { return t.WalkModal("mnuInputSz", kTwoLayers); }},
    {"Input > Faceplates", [](FontFitTest& t) { return t.WalkModal("mnuInputFP", kTwoLayers); }},
    {"Input > Backplates", [](FontFitTest& t) { return t.WalkModal("mnuInputBP", kTwoLayers); }},
    {"Input > Acoustic loads", [](FontFitTest& t) { return t.WalkModal("mnuInputLoad", kTwoLayers); }},
    {"Input > Electrical Terminations",
     [](FontFitTest& t) { return t.WalkModal("mnuInputElTerm", kTwoLayers); }},
    {"Input > Electrical Network", [](FontFitTest& t) { return t.WalkModal("mnuInputElNet", kNetwork); }},
    {"Input > Freq Limits + Points",
     [](FontFitTest& t) { return t.WalkModal("mnuInputFreqPts", kTwoLayers); }},
    {"Input > Time Points", [](FontFitTest& t) { return t.WalkModal("mnuInputTimePts", kTwoLayers); }},
    {"File > Print Preview", [](FontFitTest& t) { return t.WalkModal("mnuFileItem(5)", kTwoLayers); }},
    {"Input > View Inputs", [](FontFitTest& t) { return t.WalkModal("mnuInputView", kTwoLayers); }},
    {"Options > Excitation Waveforms",
     [](FontFitTest& t) { return t.WalkModal("mnuOptionsItem(0)", kTwoLayers); }},
    {"Options > Plot Scales, frequency plot",
     [](FontFitTest& t) { return t.WalkModal("mnuOptionsItem(1)", kTwoLayers); }},
    {"Options > Plot Scales, time plot",
     [](FontFitTest& t) {
       t.MainWith(kTwoLayers, TxWfm);
       return t.WalkModal("mnuOptionsItem(1)");
     }},
    {"Options > Display Options",
     [](FontFitTest& t) { return t.WalkModal("mnuOptionsItem(2)", kTwoLayers); }},
    {"network element entry", [](FontFitTest& t) { return t.WalkElementEntry(); }},
    {"piezoelectric materials browser",
     [](FontFitTest& t) {
       return t.WalkBrowser<frmPiezoEntry, frmPiezoDB>("mnuInputPiezo", kSingle,
                                                        &frmPiezoEntry::cmdOpenPiezoDB,
                                                        [](frmPiezoDB& b) { return b.cmdPiezoDBCancel; });
     }},
    {"acoustic materials browser",
     [](FontFitTest& t) {
       return t.WalkBrowser<frmFaceEntry, frmAcousticDB>("mnuInputFP", kTwoLayers,
                                                         &frmFaceEntry::cmdOpenAcousticDB,
                                                         [](frmAcousticDB& b) { return b.cmdAcousticDBCancel; });
     }},
    {"help window",
     [](FontFitTest& t) {
       HelpWindow help(QString::fromStdString(t.ProgramDir() + "/help"));
       return t.Walk(help);
     }},
};

TEST_F(FontFitTest, EveryTextOfEveryWindowFitsItsControl) {
  for (const WindowCase& c : kWindows) {
    SCOPED_TRACE(c.name);
    for (const std::string& misfit : c.walk(*this)) ADD_FAILURE() << misfit;
    for (const auto& b : Boxes().boxes) ADD_FAILURE() << b.title << ": " << b.prompt;
    Boxes().Clear();
  }
}

// The states of the main window in the walk fill the panels it checks.
TEST_F(FontFitTest, TheMainWindowStatesFillThePanelsTheyCheck) {
  const ResultPanels& p = MainWith(kSingle, TxTFPress, true).Panels();
  EXPECT_FALSE(p.FlexgrdCFBW->isHidden());
  EXPECT_FALSE(p.FlexgrdCFBW->item(3, 1)->text().isEmpty());
  EXPECT_FALSE(p.lblAttenRate->isHidden());
  EXPECT_FALSE(p.lblAttenRate->text().isEmpty());
  MainWith(kTwoLayers, RxExcite);
  EXPECT_FALSE(p.lblPkAmpl->isHidden());
  EXPECT_TRUE(p.lblPkAmpl->text().contains('\n')) << p.lblPkAmpl->text().toStdString();
  EXPECT_FALSE(p.FlexgrdPulseWidth->item(2, 1)->text().isEmpty());
}

// The checker itself: each kind of control with a text a little too wide (or
// too high) for it is reported, and the same control a little larger is not.
TEST(FontFit, TheCheckerFindsEachKindOfTextThatDoesNotFit) {
  struct Case {
    const char* name;
    std::function<QWidget*(QWidget* parent, int slack)> make;  // slack: px beyond the text
  };
  const QFontMetrics fm(QApplication::font());
  const QString text = QStringLiteral("Center Freq");
  const int w = fm.horizontalAdvance(text);
  const Case cases[] = {
      {"label",
       [&](QWidget* p, int slack) {
         auto* l = new QLabel(text, p);
         l->setGeometry(0, 0, w + slack, fm.height() + 2);
         return l;
       }},
      {"label cut off by its parent",
       [&](QWidget* p, int slack) {
         auto* frame = new QWidget(p);
         frame->setGeometry(10, 10, 20 + w + slack, 40);
         auto* l = new QLabel(text, frame);
         l->setGeometry(20, 10, w + 40, fm.height() + 2);
         return frame;
       }},
      {"two-line label, height",
       [&](QWidget* p, int slack) {
         auto* l = new QLabel(text + "\n" + text, p);
         const int h = fm.boundingRect(QRect(0, 0, w + 10, 2000), 0, l->text()).height();
         l->setGeometry(0, 0, w + 10, h + slack);
         return l;
       }},
      {"word-wrapped label, height",
       [&](QWidget* p, int slack) {
         auto* l = new QLabel(text + " " + text + " " + text, p);
         l->setWordWrap(true);
         const int h = fm.boundingRect(QRect(0, 0, w + 10, 2000), Qt::TextWordWrap, l->text()).height();
         l->setGeometry(0, 0, w + 10, h + slack);
         return l;
       }},
      {"check box with its indicator",
       [&](QWidget* p, int slack) {
         auto* b = new QCheckBox("&" + text, p);
         const int indicator = b->style()->pixelMetric(QStyle::PM_IndicatorWidth) +
                               b->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing);
         b->setGeometry(0, 0, w + indicator + slack, 24);
         return b;
       }},
      {"option button with its indicator",
       [&](QWidget* p, int slack) {
         auto* b = new QRadioButton(text, p);
         const int indicator = b->style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth) +
                               b->style()->pixelMetric(QStyle::PM_RadioButtonLabelSpacing);
         b->setGeometry(0, 0, w + indicator + slack, 24);
         return b;
       }},
      {"push button",
       [&](QWidget* p, int slack) {
         auto* b = new QPushButton(text, p);
         QStyleOptionButton opt;
         opt.initFrom(b);
         opt.rect = QRect(0, 0, 200, 30);
         const int frame = 200 - b->style()->subElementRect(QStyle::SE_PushButtonContents, &opt, b).width();
         b->setGeometry(0, 0, w + frame + slack, 30);
         return b;
       }},
      {"group box title",
       [&](QWidget* p, int slack) {
         auto* g = new QGroupBox(text, p);
         QStyleOptionGroupBox opt;
         opt.initFrom(g);
         opt.rect = QRect(0, 0, 300, 60);
         opt.text = text;
         opt.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
         const QRect label =
             g->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, g);
         g->setGeometry(0, 0, label.left() + w + slack, 60);
         return g;
       }},
      {"grid cell",
       [&](QWidget* p, int slack) {
         auto* t = new QTableWidget(1, 2, p);
         t->setGeometry(0, 0, 400, 100);
         t->setItem(0, 1, new QTableWidgetItem(text));
         QStyleOptionViewItem opt;
         opt.initFrom(t);
         opt.widget = t;
         const QSize need = t->itemDelegate()->sizeHint(opt, t->model()->index(0, 1));
         t->setColumnWidth(1, need.width() + slack);
         t->setRowHeight(0, need.height() + 2);
         return t;
       }},
      {"combo box entry",
       [&](QWidget* p, int slack) {
         auto* c = new QComboBox(p);
         c->addItems({"Log", text});
         QStyleOptionComboBox opt;
         opt.initFrom(c);
         opt.rect = QRect(0, 0, 300, 24);
         opt.subControls = QStyle::SC_All;
         const int field = c->style()
                               ->subControlRect(QStyle::CC_ComboBox, &opt,
                                                QStyle::SC_ComboBoxEditField, c)
                               .width();
         c->setGeometry(0, 0, 300 - field + w + slack, 24);
         return c;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const int slack : {-2, 2}) {
      QWidget window;
      window.resize(600, 400);
      QWidget* control = c.make(&window, slack);
      const auto misfits = test::TextsThatDoNotFit(window);
      EXPECT_EQ(misfits.size(), slack < 0 ? 1u : 0u) << "slack " << slack;
      // A control the program has hidden shows nothing and is passed over;
      // a page of a stacked widget is one the user turns to and counts.
      if (slack < 0) {
        control->hide();
        EXPECT_TRUE(test::TextsThatDoNotFit(window).empty());
        const QRect place = control->geometry();
        auto* stack = new QStackedWidget(&window);
        stack->setGeometry(place);
        stack->addWidget(new QWidget);
        stack->addWidget(control);
        stack->setCurrentIndex(0);
        control->setGeometry(place);
        EXPECT_EQ(test::TextsThatDoNotFit(window).size(), 1u);
      }
    }
  }
}

}  // namespace
}  // namespace trev
