#include "editors/EnterElement.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <cmath>

#include "app/Shared.h"
#include "windows/MainWindow.h"
#include "windows/QtText.h"

namespace trev {
namespace {

// Layout in twips.
constexpr double kOptionHeight = 255;
constexpr double kRowTop = 300, kRowStep = 330, kRowHeight = 285;

}  // namespace

frmEnterElement::frmEnterElement(frmPzMain& host, QWidget* owner)
    : EditorDialog(host, "frmEnterElement", QStringLiteral("Enter Electrical Element"), 7440,
                   5040, owner ? owner : &host) {
  FixedBorder();
  fraSelect = new QGroupBox(QStringLiteral("Select Element Type"), this);
  Place(fraSelect, 120, 120, 7200, 3000);
  types_ = new QButtonGroup(this);
  types_->setExclusive(true);
  // Left column: codes 1..9 and 17; right column under its heading: the
  // circuits 10..16.
  int left = 0, right = 0;
  lblCircuits = new QLabel(QStringLiteral("HP 4194A Circuits:"), fraSelect);
  Place(lblCircuits, 3960, 300, 3120, kOptionHeight);
  for (int code = 0; code <= kMaxElType; ++code) {
    auto* opt = new QRadioButton(Q(FindElType(code)->option), fraSelect);
    opt->setObjectName(QStringLiteral("optElSelect(%1)").arg(code));
    optElSelect[static_cast<size_t>(code)] = opt;
    types_->addButton(opt, code);
    if (code == 0) {
      opt->setVisible(false);
    } else if (code >= 10 && code <= 16) {
      Place(opt, 3960, 555 + kOptionHeight * right++, 3120, kOptionHeight);
    } else {
      Place(opt, 120, 300 + kOptionHeight * left++, 3720, kOptionHeight);
    }
    OnSelect(opt, [this, code] { optElSelect_Click(code); });
  }

  fraEnterValues = new QGroupBox(QStringLiteral("Enter Element Values"), this);
  Place(fraEnterValues, 120, 3240, 5640, 1680);
  for (size_t i = 0; i < kMaxElFields; ++i) {
    const double top = kRowTop + kRowStep * static_cast<double>(i);
    lblElValue[i] = new QLabel(fraEnterValues);
    Place(lblElValue[i], 120, top, 2640, kRowHeight);
    txtElValue[i] = new QLineEdit(QStringLiteral("0"), fraEnterValues);
    Place(txtElValue[i], 2880, top, 1440, kRowHeight);
    lblElUnit[i] = new QLabel(fraEnterValues);
    Place(lblElUnit[i], 4440, top, 1080, kRowHeight);
  }

  cmdElSelectOK = new QPushButton(QStringLiteral("OK"), this);
  Place(cmdElSelectOK, 5880, 3360, 1440, 375);
  cmdElSelectOK->setDefault(true);
  cmdElSelectCancel = new QPushButton(QStringLiteral("Cancel"), this);
  Place(cmdElSelectCancel, 5880, 3840, 1440, 375);
  OnClick(cmdElSelectOK, [this] { cmdElSelectOK_Click(); });
  OnClick(cmdElSelectCancel, [this] { cmdElSelectCancel_Click(); });

  Form_Load();
}

void frmEnterElement::Form_Load() {
  Handler("Form_Load", [&] {
    CentreOnScreen();
    const NetEditState& n = model().edit.net;
    ElType = 0;
    if (n.ElNetMode == 2) {
      CheckIndex(n.ElNetIndex, 1, kMaxNetRows);
      // The stored code, rounded to a whole number. A code that is no element
      // type (possible only from a project file) has no option: the dialog
      // then shows no type, as for an insert, until one is chosen.
      const double code = std::nearbyint(n.TempElNet.ElNet[static_cast<size_t>(n.ElNetIndex)][0]);
      if (code >= 0.0 && code <= kMaxElType) ElType = static_cast<int16_t>(code);
    }
    // No option is checked yet, so this runs the type's rule, which shows the
    // value frame with the type's rows (none for the hidden Blank option).
    optElSelect[static_cast<size_t>(ElType)]->setChecked(true);
  });
}

void frmEnterElement::optElSelect_Click(int Index) {
  Handler("optElSelect_Click", [&] {
    const ElTypeSpec* type = FindElType(Index);
    if (type == nullptr) Raise(ErrSubscript);
    ElType = static_cast<int16_t>(Index);
    for (QLineEdit* box : txtElValue) SetText(box, "0");
    // The stored values are shown only when the element being changed has
    // this very code.
    const NetEditState& n = model().edit.net;
    const ElNetRow* stored = nullptr;
    if (n.ElNetMode == 2 && n.ElNetIndex >= 1 && n.ElNetIndex <= kMaxNetRows) {
      const ElNetRow& row = n.TempElNet.ElNet[static_cast<size_t>(n.ElNetIndex)];
      if (row[0] == static_cast<double>(Index)) stored = &row;
    }
    for (size_t i = 0; i < kMaxElFields; ++i) {
      const bool shown = static_cast<int>(i) < type->fields;
      if (shown) {
        lblElValue[i]->setText(Q(type->field[i].caption));
        lblElUnit[i]->setText(Q(type->field[i].unit));
        // The stored value stays whole behind its text in the entry unit.
        if (stored != nullptr)
          Show(txtElValue[i], ElementFieldText(*stored, type->field[i]),
               ElementFieldEntry(*stored, type->field[i]), ElementFieldValue(*stored, type->field[i]));
      }
      lblElValue[i]->setVisible(shown);
      txtElValue[i]->setVisible(shown);
      lblElUnit[i]->setVisible(shown);
    }
    fraEnterValues->setVisible(true);
  });
}

void frmEnterElement::cmdElSelectOK_Click() {
  Handler("cmdElSelectOK_Click", [&] {
    const ElTypeSpec* shown = FindElType(ElType);
    std::vector<NumberField> fields;
    for (int i = 0; shown != nullptr && i < shown->fields; ++i)
      fields.push_back({txtElValue[static_cast<size_t>(i)], shown->field[static_cast<size_t>(i)].caption});
    if (!ReadyToCommit(fields)) return;
    NetEditState& n = model().edit.net;
    auto& rows = n.TempElNet.ElNet;
    if (ElType >= 1) {
      CheckIndex(n.ElNetIndex, 1, kMaxNetRows);
      const auto k = static_cast<size_t>(n.ElNetIndex);
      if (n.ElNetMode == 1) {
        // Rows k..19 move down one; what was row 20 is discarded.
        for (size_t i = kMaxNetRows - 1; i >= k; --i) rows[i + 1] = rows[i];
        rows[k].fill(0.0);
      }
      const ElTypeSpec* type = FindElType(ElType);
      if (type == nullptr) Raise(ErrSubscript);
      // A value shown unedited is the one stored; a typed one is in the
      // field's entry unit.
      std::array<double, kMaxElFields> values{};
      for (size_t i = 0; i < static_cast<size_t>(type->fields); ++i) {
        const ElFieldSpec& f = type->field[i];
        values[i] = StoredValueOf(txtElValue[i], [&](double t) { return StoredElementValue(f, t); });
      }
      StoreElement(rows[k], *type, values);
    }
    Unload(QDialog::Accepted);
  });
}

void frmEnterElement::cmdElSelectCancel_Click() {
  Handler("cmdElSelectCancel_Click", [&] { Unload(QDialog::Rejected); });
}

}  // namespace trev
