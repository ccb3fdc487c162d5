// Hostile texts typed into every text field of every dialog, the field left,
// then OK: no crash, no run-time error box (each text is decided by its
// field's own rule, or named by OK as no number, which keeps the dialog open
// on that field), and a design that holds only finite values within its
// arrays.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "editors/EditorDialog.h"
#include "support/DialogDriving.h"
#include "editors/EditorFixture.h"
#include "support/DesignChecks.h"

namespace trev::test {
namespace {

// Texts no field may take as anything but what its own rule makes of them.
// (A finite number that is merely huge, such as 1e308, may be refused with a
// message by a dialog or by the model; these may not.)
const QStringList& FieldTexts() {
  static const QStringList texts = {
      "",    "-",   ".",   "+-1", "1e",  "1e309", "-1e309", "nan",  "inf", "1,5",
      QString::fromUtf8("\u0661\u0662\u0663"), "0", "-0", "1e-320", QString(10000, QChar('9')),
      QString::fromLatin1("1\t2\r\n3\x01\x7f", 9),
  };
  return texts;
}

QString Printable(const QString& s) {
  QString out = s.left(12);
  for (QChar& c : out)
    if (c.unicode() < 32 || c.unicode() == 127) c = QChar('?');
  return "\"" + out + (s.size() > 12 ? "...\"" : "\"");
}

QAbstractButton* OkButton(QDialog& d) {
  for (QAbstractButton* b : d.findChildren<QAbstractButton*>()) {
    QString text = b->text();
    text.remove('&');
    if (text == "OK" && b->isEnabled()) return b;
  }
  return nullptr;
}

std::vector<QLineEdit*> Fields(QDialog& d) {
  std::vector<QLineEdit*> fields;
  for (QLineEdit* e : d.findChildren<QLineEdit*>())
    if (e->isEnabled() && !e->isReadOnly()) fields.push_back(e);
  return fields;
}

struct Launcher {
  const char* item;  // the menu item that opens the dialog
};

// The menu item's name in the test output.
void PrintTo(const Launcher& l, std::ostream* os) { *os << l.item; }

class HostileFieldsTest : public EditorTest, public ::testing::WithParamInterface<Launcher> {};

TEST_P(HostileFieldsTest, EveryFieldDecidesEveryTextByItsOwnRule) {
  frmPzMain& w = Open(kTwoLayers);
  const auto opened = std::make_unique<Model>(w.model());
  QAction* item = w.MenuItem(GetParam().item);
  ASSERT_NE(item, nullptr);
  // How many fields the dialog has: the first opening only counts them.
  int fieldCount = 0;
  OnModal = [&](QDialog& d) { fieldCount = static_cast<int>(Fields(d).size()); };
  item->trigger();
  const QStringList& texts = FieldTexts();
  for (int k = 0; k < fieldCount; ++k) {
    for (const QString& text : texts) {
      std::string where;
      bool refused = false;
      bool focusOnNoNumber = false;
      OnModal = [&](QDialog& d) {
        d.show();
        QApplication::setActiveWindow(&d);  // focus moves only in the active window
        std::vector<QLineEdit*> fields = Fields(d);
        if (k < static_cast<int>(fields.size())) {
          QLineEdit* f = fields[k];
          where = d.objectName().toStdString() + "." + f->objectName().toStdString();
          f->setFocus();
          f->selectAll();
          // Keys for short printable texts; the rest as a paste (no key
          // sequence gives a control character or a non-ASCII digit).
          bool keys = text.size() < 20;
          for (QChar c : text) keys = keys && c.unicode() >= 0x20 && c.unicode() < 0x7f;
          if (keys) {
            f->del();
            Keys(f, text);
          } else {
            f->setText(text);
          }
          // Leaving the box runs its rules on the text.
          QTest::keyClick(f, Qt::Key_Tab);
        }
        if (QAbstractButton* ok = OkButton(d)) QTest::mouseClick(ok, Qt::LeftButton);
        refused = d.isVisible();  // refused: the dialog stays open
        auto* focused = qobject_cast<QLineEdit*>(d.focusWidget());
        focusOnNoNumber = focused != nullptr && !EditorDialog::HoldsNumber(focused);
        if (refused) d.reject();
      };
      // Each text meets the opened design, not what earlier texts made of it.
      w.model() = *opened;
      boxes_.Clear();
      item->trigger();
      const std::string label = where + " <- " + Printable(text).toStdString();
      for (const ShownBox& b : boxes_.boxes) {
        EXPECT_EQ(b.title.rfind("ERROR in", 0), std::string::npos)
            << label << ": " << b.title << ": " << b.prompt;
        // A field named as no number holds none and has the focus.
        if (b.prompt.find("\" does not hold a number.") != std::string::npos) {
          EXPECT_TRUE(refused && focusOnNoNumber) << label << ": " << b.prompt;
        }
      }
      for (const std::string& f : DesignFaults(w.model().design)) ADD_FAILURE() << label << ": " << f;
      if (HasFailure()) return;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Dialogs, HostileFieldsTest,
    ::testing::Values(Launcher{"mnuInputPiezo"}, Launcher{"mnuInputSz"}, Launcher{"mnuInputFP"},
                      Launcher{"mnuInputBP"}, Launcher{"mnuInputLoad"}, Launcher{"mnuInputElTerm"},
                      Launcher{"mnuInputFreqPts"}, Launcher{"mnuInputTimePts"},
                      Launcher{"mnuOptionsItem(0)"}, Launcher{"mnuOptionsItem(1)"},
                      Launcher{"mnuOptionsItem(2)"}),
    [](const ::testing::TestParamInfo<Launcher>& info) {
      std::string name = info.param.item;
      for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
      return name;
    });

}  // namespace
}  // namespace trev::test
