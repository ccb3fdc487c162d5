/*
 * Supplies the shared base of the dialogs: placing controls in twips, connecting rules to their
 * signals, switching pages and closing. Derived constructors build their controls with these
 * helpers, and the connections end with the dialog. Focus rules run from the event filter, which
 * looks them up in two lists. Every way of closing ends in Unload, whose flag lets reject tell the
 * dialog's own closing from the user's Esc or close box.
 */
#include "windows/EditorDialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

#include "app/Shared.h"
#include "windows/MainWindow.h"

namespace trev {

// name is kept as a pointer, not copied, so it must outlive the dialog, as a string literal does.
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

void EditorDialog::CentreOnScreen() {
  QScreen* s = screen() != nullptr ? screen() : QGuiApplication::primaryScreen();
  if (s == nullptr) return;
  const QRect r = s->geometry();
  // Uses the inner size, so the window must have its size by now. A dialog of 361 by 265 pixels on
  // a 1024 by 768 screen at the origin goes to 332, 252.
  move(r.x() + r.width() / 2 - width() / 2, r.y() + r.height() / 2 - height() / 2);
}

void EditorDialog::FixedBorder() { setFixedSize(size()); }

double EditorDialog::ValueOf(const QLineEdit* box) {
  return ConvertToDouble(box->text().toStdString());
}

void EditorDialog::OnChange(QLineEdit* box, std::function<void()> rule) {
  // textChanged also fires for setText, so a rule that writes a different text into its own box
  // runs again from inside itself.
  connect(box, &QLineEdit::textChanged, this, [rule = std::move(rule)] { rule(); });
}

void EditorDialog::OnSelect(QAbstractButton* option, std::function<void()> rule) {
  connect(option, &QAbstractButton::toggled, this, [rule = std::move(rule)](bool on) {
    // Moving from one option to another toggles both; the test keeps the rule of the deselected
    // one from running.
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
    // The lefts are 120, 1455 and 2790 twips, which leaves gaps of 120 between buttons 1215 wide.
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
  // Installing the same filter twice on a control does not double its events, so a control may
  // have both a got-focus and a lost-focus rule.
  w->installEventFilter(this);
  gotFocus_.emplace_back(w, std::move(rule));
}

void EditorDialog::OnLostFocus(QWidget* w, std::function<void()> rule) {
  w->installEventFilter(this);
  lostFocus_.emplace_back(w, std::move(rule));
}

bool EditorDialog::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
    auto& rules = event->type() == QEvent::FocusIn ? gotFocus_ : lostFocus_;
    // A control may have several rules, run in the order they were added. A rule must not add
    // focus rules itself, since growing the list would invalidate this loop. The event then goes
    // on to the control as usual.
    for (auto& [w, rule] : rules)
      if (w == watched) rule();
  }
  return QDialog::eventFilter(watched, event);
}

void EditorDialog::CloseBox() { Unload(QDialog::Rejected); }

void EditorDialog::Unload(int result) {
  // While the flag is set, reject closes the dialog directly. Without it, reject would call
  // CloseBox, which would call Unload again, or run an overriding Cancel in the middle of closing.
  unloading_ = true;
  done(result);
  unloading_ = false;
}

void EditorDialog::reject() {
  // done(Rejected) from Unload comes through here too.
  if (unloading_) {
    QDialog::reject();
    return;
  }
  CloseBox();
}

int FormCount(const std::string& name) {
  int n = 0;
  const QString wanted = QString::fromStdString(name);
  // Hidden windows count too: a dialog is included from its construction until it is destroyed,
  // not just while it is shown.
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == wanted) ++n;
  return n;
}

}  // namespace trev
