#pragma once
// What every dialog of the program shares (the editors and the main window's
// option windows): the main window it edits the design or settings of,
// geometry in twips (15 per pixel), centring on the screen at load, the
// standard error box of its handlers, and the event semantics the rules rely
// on: a text box's rule runs when its text changes (for a typed text that a
// rule would correct, when the box is left; see below); an option button's
// rule runs when it is selected, by a click or from code; the close box (and
// Esc) act as the dialog's Cancel.
//
// A dialog is loaded when it is made: the constructor builds the controls and
// then runs the dialog's Form_Load, so a caller can act on a loaded dialog
// before it shows it modally (through frmPzMain::ShowModal).
//
// What a text box shows and keeps: the program writes a committed number
// into a box in the box's pattern (Show, SetNumber) and the box keeps the
// number itself behind that text, so that ValueOf reads all its digits
// (and StoredValueOf the number as the design keeps it) until the text
// changes; a rounded text is never read back in place of the number. A rule
// that replaces, limits or completes a box's text (OnEntry) runs at once for
// a text the program writes, but for a text the user types only when the box
// loses the focus or OK is pressed, so that a number is typed key by key
// without a correction of its first keys; a typed text that is no number
// is left as it is, and OK names its field (ReadyToCommit), also on a page
// not shown.

#include <QDialog>
#include <QString>
#include <array>
#include <functional>
#include <initializer_list>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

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

  // The number a text box holds, the one place a dialog reads it: the number
  // the program wrote the box with (Show, SetNumber) while the box still
  // shows that text and the user has not edited it; else ConvertToDouble of
  // its text (0 for a text that is no number).
  static double ValueOf(const QLineEdit* box);
  // The same number in the unit the design keeps it in: the stored value the
  // program wrote the box with, while the box shows it unedited; else
  // fromBox(ValueOf(box)), the number typed converted to that unit.
  template <class F>
  static double StoredValueOf(const QLineEdit* box, F fromBox) {
    double stored = 0.0;
    return KeptStored(box, stored) ? stored : fromBox(ValueOf(box));
  }
  // Whether the box's text is a number (ValueOf reads a text that is none
  // as 0).
  static bool HoldsNumber(const QLineEdit* box);
  // Stores the box's number into field; a box that holds no number leaves
  // the field as it is.
  template <class T>
  static void StoreNumber(T& field, const QLineEdit* box) {
    if (HoldsNumber(box)) field = static_cast<T>(ValueOf(box));
  }

  // The program writes a text that keeps no number behind it, such as a
  // rule's correction: the box's rule runs when the text changes.
  static void SetText(QLineEdit* box, const std::string& text);
  static void SetText(QLineEdit* box, const QString& text);
  static void SetText(QLineEdit* box, const char* text) { SetText(box, std::string(text)); }
  // The program writes a number: text, the number in the box's pattern;
  // value, the number itself in the box's unit; stored, the same number in
  // the unit the design keeps it in. The rule runs when the text changes (a
  // box rewritten in its pattern, a box that follows another, a unit switch).
  static void SetNumber(QLineEdit* box, const std::string& text, double value, double stored);
  static void SetNumber(QLineEdit* box, const std::string& text, double value) {
    SetNumber(box, text, value, value);
  }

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
  // The rule of a text box that stores its value or refreshes what follows
  // from it, and corrects nothing: runs on every change of its text, typed
  // or written by the program.
  void OnChange(QLineEdit* box, std::function<void()> rule);
  // The rule of a number box that may replace, limit or complete its text:
  // runs at once for every text the program writes; for a text the user
  // types, when the box loses the focus or OK is pressed (CommitTyping), and
  // then only when the text is a number.
  void OnEntry(QLineEdit* box, std::function<void()> rule);
  // The program shows a value in a box (at opening, showing a record): as
  // SetText and SetNumber, but the box's rule runs also when the box holds
  // that text already, so every value shown passes through the rule.
  void Show(QLineEdit* box, const std::string& text);
  void Show(QLineEdit* box, const std::string& text, double value, double stored);
  void Show(QLineEdit* box, const std::string& text, double value) { Show(box, text, value, value); }
  // Shows value in the box's pattern, the value kept whole behind its text.
  void ShowNumber(QLineEdit* box, double value, const char* pattern);
  // The rules of the box being typed in run as leaving it does: its entry
  // rule and its lost-focus rules (OK does this first, also when Enter is
  // pressed in a box).
  void CommitTyping();
  // A number field that OK reads (or a move to another record of a page):
  // its box, its name for the message, and what shows it when it is on a
  // page not shown.
  struct NumberField {
    QLineEdit* box;
    std::string name;
    std::function<void()> reveal = {};
  };
  // OK's first step: the first field whose text is no number is named
  // (NamesNoNumber) and OK commits nothing (false); otherwise the typing is
  // committed as leaving the box does (true).
  bool ReadyToCommit(const std::vector<NumberField>& fields);
  // The first field whose text is no number, if any, is shown (its reveal),
  // gets the focus with its text selected, and is named in a message: true.
  // False when every field holds a number. Also what keeps a page on its
  // record when the user asks for another one.
  bool NamesNoNumber(const std::vector<NumberField>& fields);
  // Whether a field's text is no number (nothing is shown or said).
  static bool AnyHoldsNoNumber(const std::vector<NumberField>& fields);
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
  static bool KeptStored(const QLineEdit* box, double& stored);
  static const NumberField* FirstWithoutNumber(const std::vector<NumberField>& fields);
  // Runs the box's rule (when it has one) as a change of its text does.
  void RunRule(QLineEdit* box);
  // Writes text as the program's, running the rule also for a text the box
  // holds already.
  void WriteShown(QLineEdit* box, const QString& text);
  // What leaving w does: the entry rule of a text typed in it, then its
  // lost-focus rules; nothing for a typed text that is no number.
  void LeaveBox(QWidget* w);

  frmPzMain& host_;
  const char* name_;
  bool unloading_ = false;
  std::vector<std::pair<QWidget*, std::function<void()>>> gotFocus_, lostFocus_;
  std::map<const QLineEdit*, std::function<void()>> rules_;
  std::set<QLineEdit*> typed_;  // typed in, the entry rule not yet run
  QWidget* entered_ = nullptr;  // the watched control that has the focus
};

// The number of loaded windows named name.
int FormCount(const std::string& name);

}  // namespace trev
