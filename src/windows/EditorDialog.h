#pragma once
// What every dialog of the program shares (the editors and the main window's
// option windows): the main window it edits the design or settings of,
// geometry in twips (15 per pixel), centring on the screen at load, the
// standard error box of its handlers, and the event semantics the rules rely
// on: a text box's rule runs on every change of its text, typed or
// written by the program; an option button's rule runs when it is selected,
// by a click or from code; the close box (and Esc) act as the dialog's Cancel.
//
// A dialog is loaded when it is made: the constructor builds the controls and
// then runs the dialog's Form_Load, so a caller can act on a loaded dialog
// before it shows it modally (through frmPzMain::ShowModal).

#include <QDialog>
#include <QString>
#include <array>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>

#include "base/VbError.h"
#include "windows/Twips.h"

class QAbstractButton;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QWidget;

namespace trev {

class frmPzMain;
struct Model;

class EditorDialog : public QDialog {
 public:
  // name: the window's name ("frmPiezoEntry"), used in error titles and by
  // FormCount. owner: the window it is shown over (the main window by
  // default; null for none). Sizes are the window's inner size in twips.
  EditorDialog(frmPzMain& host, const char* name, const QString& caption, double widthTwips,
               double heightTwips, QWidget* owner);
  ~EditorDialog() override;

  frmPzMain& Host() const { return host_; }
  Model& model() const;
  const char* Name() const { return name_; }

  // Twips to pixels, rounded.
  static int Px(double twips) { return TwipsToPixels(twips); }
  // Places w in its parent at a twips rectangle.
  static void Place(QWidget* w, double left, double top, double width, double height) {
    PlaceTwips(w, left, top, width, height);
  }

  // The number a text box holds: ConvertToDouble of its text (0 for a text
  // that is no number).
  static double ValueOf(const QLineEdit* box);

 protected:
  // Centres the window on its screen.
  void CentreOnScreen();
  // Fixed border: the window keeps its size.
  void FixedBorder();
  // Runs body as the routine of this window: a run-time error shows the
  // standard box "ERROR in <routine> of <window>" and ends the body.
  template <class F>
  bool Handler(const char* routine, F&& body) {
    return Trap(routine, name_, std::forward<F>(body));
  }
  // The rule of a text box: runs on every change of its text.
  void OnChange(QLineEdit* box, std::function<void()> rule);
  // The rule of an option button or check box: runs when it becomes
  // selected (option buttons) or on every change of its state (check boxes).
  void OnSelect(QAbstractButton* option, std::function<void()> rule);
  void OnToggle(QAbstractButton* box, std::function<void(bool checked)> rule);
  void OnClick(QAbstractButton* button, std::function<void()> handler);
  // A command button of the standard size (1095 x 375 twips) at a twips
  // position, running handler when clicked; the default button is pressed by
  // Enter.
  QPushButton* CommandButton(const char* caption, double left, double top, std::function<void()> handler,
                             bool isDefault = false);
  // Object names of controls after the members that hold them ("txtNoPts";
  // an array's elements "optPoints(0)", "optPoints(1)", ...).
  static void NameControls(std::initializer_list<std::pair<QWidget*, const char*>> controls);
  template <class T, size_t N>
  static void NameControls(const std::array<T*, N>& controls, const char* name) {
    for (size_t i = 0; i < N; ++i) NameControl(controls[i], name, static_cast<int>(i));
  }
  // Pages: a row of three command buttons at the top of the window, each
  // running clicked(its index), over page frames of which one is shown at a
  // time (left 120, top 600, the size in twips).
  std::array<QPushButton*, 3> PageButtons(const std::array<const char*, 3>& captions,
                                          std::function<void(int)> clicked);
  QGroupBox* PageFrame(const char* caption, double width, double height);
  // Hides every page, then shows the one of index (none for another index).
  static void ShowPage(const std::array<QGroupBox*, 3>& pages, int index);
  // Focus rules of a control.
  void OnGotFocus(QWidget* w, std::function<void()> rule);
  void OnLostFocus(QWidget* w, std::function<void()> rule);

  // The close box and Esc: the dialog's own Cancel. The default closes the
  // dialog with Rejected; a dialog whose Cancel restores something overrides
  // it to run its Cancel handler.
  virtual void CloseBox();
  // Ends the modal dialog from one of its handlers (OK, Cancel): Unload.
  void Unload(int result = QDialog::Rejected);

  void reject() override;
  static void NameControl(QWidget* w, const char* name, int index);
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  frmPzMain& host_;
  const char* name_;
  bool unloading_ = false;
  std::vector<std::pair<QWidget*, std::function<void()>>> gotFocus_, lostFocus_;
};

// The number of loaded windows named name.
int FormCount(const std::string& name);

}  // namespace trev
