/*
 * Gives dialogs text boxes that remember the exact number behind a rounded text, and decides when
 * a box's rule runs. Writing a number stores text, value and design-unit value as properties on
 * the box; reading returns them until the text differs or the user edits it. Qt's text signals and
 * an event filter feed one path: program writes run a rule at once, while typed text for an entry
 * rule waits in typed_ until LeaveBox. OK goes through ReadyToCommit, which checks the fields
 * before CommitTyping runs the waiting rules. Closing goes through reject, CloseBox and Unload,
 * with unloading_ preventing a second round.
 */
#include "windows/EditorDialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

#include "app/Shared.h"
#include "base/MsgBox.h"
#include "base/NumText.h"
#include "windows/MainWindow.h"
#include "windows/QtText.h"

namespace trev {
namespace {

// What a box keeps behind its text: the text the program wrote with a
// number, the number in the box's unit and in the design's unit.
constexpr char kKeptText[] = "trevKeptText";
constexpr char kKeptValue[] = "trevKeptValue";
constexpr char kKeptStored[] = "trevKeptStored";
// Marks a box whose textEdited signal is already connected, so repeated writes do not stack
// connections.
constexpr char kKeptWatched[] = "trevKeptWatched";

// The box still shows the text it was written with, unedited.
bool ShowsKept(const QLineEdit* box) {
  // The property is invalid when nothing was written or Forget removed it, which keeps that case
  // apart from a kept empty text. Comparing the texts also catches a direct setText, which does
  // not emit textEdited.
  const QVariant text = box->property(kKeptText);
  return text.isValid() && text.toString() == box->text();
}

void Forget(QLineEdit* box) { box->setProperty(kKeptText, QVariant()); }

void Keep(QLineEdit* box, const QString& text, double value, double stored) {
  if (!box->property(kKeptWatched).toBool()) {
    // Any edit of the user's is a text of its own, also one that ends
    // as the text written.
    QObject::connect(box, &QLineEdit::textEdited, box, [box] { Forget(box); });
    box->setProperty(kKeptWatched, true);
  }
  box->setProperty(kKeptText, text);
  box->setProperty(kKeptValue, value);
  box->setProperty(kKeptStored, stored);
}

}  // namespace

// Only the pointer to name is stored, so the string must outlive the dialog; a literal does.
EditorDialog::EditorDialog(frmPzMain& host, const char* name, const QString& caption,
                           double widthTwips, double heightTwips, QWidget* owner)
    : QDialog(owner), host_(host), name_(name) {
  setObjectName(QString::fromLatin1(name));
  setWindowTitle(caption);
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  resize(Px(widthTwips), Px(heightTwips));
}

EditorDialog::~EditorDialog() = default;

Model& EditorDialog::model() const { return host_.model(); }

// Uses the size without the window frame: a dialog 400 pixels wide on a 1920 pixel screen at x 0
// goes to 960 - 200 = 760.
void EditorDialog::CentreOnScreen() {
  QScreen* s = screen() != nullptr ? screen() : QGuiApplication::primaryScreen();
  if (s == nullptr) return;
  const QRect r = s->geometry();
  move(r.x() + r.width() / 2 - width() / 2, r.y() + r.height() / 2 - height() / 2);
}

// Freezes the size the window has now, so any resize must come before this call.
void EditorDialog::FixedBorder() { setFixedSize(size()); }

// If 2.34567 was written as "2.35", this gives 2.34567; once the user retypes "2.35", it gives
// 2.35.
double EditorDialog::ValueOf(const QLineEdit* box) {
  if (ShowsKept(box)) return box->property(kKeptValue).toDouble();
  return ConvertToDouble(box->text().toStdString());
}

bool EditorDialog::KeptStored(const QLineEdit* box, double& stored) {
  if (!ShowsKept(box)) return false;
  stored = box->property(kKeptStored).toDouble();
  return true;
}

// A number too small to represent still counts as a number; the other failed reads do not.
bool EditorDialog::HoldsNumber(const QLineEdit* box) {
  double v = 0.0;
  const DecimalRead read = ReadDecimal(box->text().toStdString(), false, v);
  return read == DecimalRead::Number || read == DecimalRead::Underflow;
}

// Forgets before writing because setText runs the rules synchronously, and a rule calling ValueOf
// must not get the old number when the new text happens to equal the kept one.
void EditorDialog::SetText(QLineEdit* box, const QString& text) {
  Forget(box);
  box->setText(text);
}

void EditorDialog::SetText(QLineEdit* box, const std::string& text) { SetText(box, Q(text)); }

void EditorDialog::SetNumber(QLineEdit* box, const std::string& text, double value, double stored) {
  const QString t = Q(text);
  // Kept before the text is set, so a rule started by textChanged already reads the new value.
  Keep(box, t, value, stored);
  box->setText(t);
}

void EditorDialog::RunRule(QLineEdit* box) {
  // Cleared before the rule runs, so the box no longer counts as waiting whatever the rule writes.
  typed_.erase(box);
  const auto it = rules_.find(box);
  if (it != rules_.end()) it->second();
}

void EditorDialog::WriteShown(QLineEdit* box, const QString& text) {
  // setText emits no textChanged for an equal text, so the rule is called directly and the
  // modified flag is cleared as setText would do.
  if (box->text() == text) {
    box->setModified(false);
    RunRule(box);
  } else {
    box->setText(text);
  }
}

void EditorDialog::Show(QLineEdit* box, const std::string& text) {
  Forget(box);
  WriteShown(box, Q(text));
}

void EditorDialog::Show(QLineEdit* box, const std::string& text, double value, double stored) {
  const QString t = Q(text);
  Keep(box, t, value, stored);
  WriteShown(box, t);
}

void EditorDialog::ShowNumber(QLineEdit* box, double value, const char* pattern) {
  Show(box, Format(value, pattern), value);
}

// The rule is held twice: the connection serves text changes, the map serves RunRule when the text
// stays the same. The map entry also makes LeaveBox check the box for a number.
void EditorDialog::OnChange(QLineEdit* box, std::function<void()> rule) {
  rules_[box] = rule;
  connect(box, &QLineEdit::textChanged, this, [rule = std::move(rule)] { rule(); });
}

void EditorDialog::OnEntry(QLineEdit* box, std::function<void()> rule) {
  rules_[box] = rule;
  box->installEventFilter(this);
  connect(box, &QLineEdit::textChanged, this, [this, box] {
    // A text the user typed (setText clears the modified flag) waits
    // for the box to be left.
    if (box->isModified()) typed_.insert(box);
    else RunRule(box);
  });
}

void EditorDialog::LeaveBox(QWidget* w) {
  auto* box = qobject_cast<QLineEdit*>(w);
  if (box != nullptr) {
    // The box leaves typed_ even when its text is no number; the loop in CommitTyping relies on
    // this to end. The early return also skips the lost-focus rules.
    const bool typed = typed_.erase(box) > 0;
    // A text that is no number stays as typed, and nothing is made of it
    // (OK names the field).
    if ((typed || rules_.count(box) > 0) && !HoldsNumber(box)) return;
    if (typed) RunRule(box);
  }
  for (auto& [watched, rule] : lostFocus_)
    if (watched == w) rule();
}

void EditorDialog::CommitTyping() {
  // Pressing Enter in a box moves no focus, so no FocusOut has run its rules yet. entered_ is null
  // when the focus is on an unwatched control, and focusWidget stands in.
  if (QWidget* w = entered_ != nullptr ? entered_ : focusWidget()) LeaveBox(w);
  // Boxes left while the window was not active.
  while (!typed_.empty()) LeaveBox(*typed_.begin());
}

// The result points into the caller's vector and is valid only as long as that vector. Fields with
// a null box are skipped.
const EditorDialog::NumberField* EditorDialog::FirstWithoutNumber(const std::vector<NumberField>& fields) {
  for (const NumberField& f : fields)
    if (f.box != nullptr && !HoldsNumber(f.box)) return &f;
  return nullptr;
}

bool EditorDialog::AnyHoldsNoNumber(const std::vector<NumberField>& fields) {
  return FirstWithoutNumber(fields) != nullptr;
}

bool EditorDialog::NamesNoNumber(const std::vector<NumberField>& fields) {
  const NumberField* f = FirstWithoutNumber(fields);
  if (f == nullptr) return false;
  // The page is shown first, since a box on a hidden page cannot take the focus.
  if (f->reveal) f->reveal();
  f->box->setFocus(Qt::OtherFocusReason);
  f->box->selectAll();
  MsgBox("The field \"" + f->name + "\" does not hold a number.\nType a number into it.",
         vbExclamation, windowTitle().toStdString());
  return true;
}

bool EditorDialog::ReadyToCommit(const std::vector<NumberField>& fields) {
  // Checked before committing because LeaveBox passes silently over a text that is no number.
  if (NamesNoNumber(fields)) return false;
  CommitTyping();
  return true;
}

void EditorDialog::OnSelect(QAbstractButton* option, std::function<void()> rule) {
  // toggled also fires for the option being deselected; only the newly selected one runs its rule.
  connect(option, &QAbstractButton::toggled, this, [rule = std::move(rule)](bool on) {
    if (on) rule();
  });
}

void EditorDialog::OnToggle(QAbstractButton* box, std::function<void(bool)> rule) {
  connect(box, &QAbstractButton::toggled, this, [rule = std::move(rule)](bool on) { rule(on); });
}

void EditorDialog::OnClick(QAbstractButton* button, std::function<void()> handler) {
  connect(button, &QAbstractButton::clicked, this, [handler = std::move(handler)] { handler(); });
}

void EditorDialog::NameControls(std::initializer_list<std::pair<QWidget*, const char*>> controls) {
  for (const auto& [w, name] : controls) w->setObjectName(QString::fromLatin1(name));
}

void EditorDialog::NameControl(QWidget* w, const char* name, int index) {
  w->setObjectName(QStringLiteral("%1(%2)").arg(QString::fromLatin1(name)).arg(index));
}

QPushButton* EditorDialog::CommandButton(const char* caption, double left, double top,
                                         std::function<void()> handler, bool isDefault) {
  auto* b = new QPushButton(QString::fromLatin1(caption), this);
  Place(b, left, top, 1095, 375);
  b->setDefault(isDefault);
  OnClick(b, std::move(handler));
  return b;
}

std::array<QPushButton*, 3> EditorDialog::PageButtons(const std::array<const char*, 3>& captions,
                                                      std::function<void(int)> clicked) {
  std::array<QPushButton*, 3> buttons{};
  for (int i = 0; i < 3; ++i) {
    buttons[i] = new QPushButton(QString::fromLatin1(captions[i]), this);
    // Left edges are 120, 1455 and 2790 twips; with a width of 1215 this leaves gaps of 120.
    Place(buttons[i], 120 + 1335.0 * i, 120, 1215, 375);
    OnClick(buttons[i], [clicked, i] { clicked(i); });
  }
  return buttons;
}

QGroupBox* EditorDialog::PageFrame(const char* caption, double width, double height) {
  auto* frame = new QGroupBox(QString::fromLatin1(caption), this);
  Place(frame, 120, 600, width, height);
  return frame;
}

void EditorDialog::ShowPage(const std::array<QGroupBox*, 3>& pages, int index) {
  for (QGroupBox* page : pages) page->setVisible(false);
  if (index >= 0 && index < 3) pages[index]->setVisible(true);
}

void EditorDialog::OnGotFocus(QWidget* w, std::function<void()> rule) {
  w->installEventFilter(this);
  gotFocus_.emplace_back(w, std::move(rule));
}

void EditorDialog::OnLostFocus(QWidget* w, std::function<void()> rule) {
  // Qt keeps a single installation per filter object, so a box that also has an entry rule still
  // delivers its events once.
  w->installEventFilter(this);
  lostFocus_.emplace_back(w, std::move(rule));
}

bool EditorDialog::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusIn && watched->isWidgetType()) {
    entered_ = static_cast<QWidget*>(watched);
    for (auto& [w, rule] : gotFocus_)
      if (w == watched) rule();
  } else if (event->type() == QEvent::FocusOut && watched->isWidgetType()) {
    // The window losing its activation (another window, a message box, a
    // menu) leaves the focus where it is: the box is not left.
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    // entered_ survives these two reasons, so CommitTyping can still find the box.
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
      if (entered_ == watched) entered_ = nullptr;
      LeaveBox(static_cast<QWidget*>(watched));
    }
  }
  // The event is passed on, so the control still handles its own focus change.
  return QDialog::eventFilter(watched, event);
}

void EditorDialog::CloseBox() { Unload(QDialog::Rejected); }

void EditorDialog::Unload(int result) {
  unloading_ = true;
  done(result);
  unloading_ = false;
}

// Esc and the close box arrive here and go to the virtual CloseBox. While Unload runs, the base
// class handles the call instead, so an overridden Cancel is not entered again.
void EditorDialog::reject() {
  // done(Rejected) from Unload comes through here too.
  if (unloading_) {
    QDialog::reject();
    return;
  }
  CloseBox();
}

// Matches the object name set by the constructor; hidden top-level windows count too.
int FormCount(const std::string& name) {
  int n = 0;
  const QString wanted = QString::fromStdString(name);
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == wanted) ++n;
  return n;
}

}  // namespace trev
