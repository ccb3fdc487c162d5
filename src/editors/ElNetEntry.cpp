/*
 * Edits a working copy of the electrical matching network as a numbered list. PrintElNet rebuilds
 * the list from the rows of TempElNet, and list position p stands for row p + 1, as rows count
 * from 1. Insert and Change hand mode and row to a modal element dialog through the edit state,
 * while the delete commands change the rows here. After each of these the list is rebuilt, which
 * drops the selection, and the buttons are set to match. The design's own network changes only on
 * OK.
 */
#include "editors/ElNetEntry.h"

#include <QApplication>
#include <QListWidget>
#include <QPushButton>

#include "editors/EnterElement.h"
#include "model/ElementTypes.h"
#include "windows/MainWindow.h"

namespace trev {

frmElNetEntry::frmElNetEntry(frmPzMain& host, QWidget* owner)
    : EditorDialog(host, "frmElNetEntry", QStringLiteral("Electrical Matching Network"), 8400,
                   4680, owner ? owner : &host) {
  FixedBorder();
  // Held in a replaceable function, which may also be empty: cmdDelete_Click tests it before the
  // call.
  Beep = [] { QApplication::beep(); };
  lstElNet = new QListWidget(this);
  lstElNet->setSelectionMode(QAbstractItemView::SingleSelection);
  Place(lstElNet, 120, 120, 6240, 4440);
  auto button = [this](const char* caption, double top) {
    auto* b = new QPushButton(QString::fromUtf8(caption), this);
    Place(b, 6480, top, 1800, 375);
    return b;
  };
  cmdInsert = button("Insert Element", 120);
  cmdChangeValue = button("Change Value", 600);
  cmdDelete = button("Delete Element", 1080);
  cmdDeleteAll = button("Delete All", 1560);
  cmdElnetOK = button("OK", 3720);
  cmdElnetCancel = button("Cancel", 4200);
  cmdElnetOK->setDefault(true);

  // A selection made by a click, by the keys or from code runs the list's
  // rule; clearing the list selects nothing and runs none.
  connect(lstElNet, &QListWidget::itemSelectionChanged, this, [this] {
    if (ListIndex() >= 0) lstElNet_Click();
  });
  OnClick(cmdInsert, [this] { cmdInsert_Click(); });
  OnClick(cmdChangeValue, [this] { cmdChangeValue_Click(); });
  OnClick(cmdDelete, [this] { cmdDelete_Click(); });
  OnClick(cmdDeleteAll, [this] { cmdDeleteAll_Click(); });
  OnClick(cmdElnetOK, [this] { cmdElnetOK_Click(); });
  OnClick(cmdElnetCancel, [this] { cmdElnetCancel_Click(); });

  DisableButtons();
  Form_Load();
}

void frmElNetEntry::Form_Load() {
  Handler("Form_Load", [&] {
    CentreOnScreen();
    PrintElNet();
  });
}

// Goes by the selection and not by Qt's current item, which can exist without being selected.
// Gives -1 when nothing is selected.
int frmElNetEntry::ListIndex() const {
  const QList<QListWidgetItem*> selected = lstElNet->selectedItems();
  return selected.isEmpty() ? -1 : lstElNet->row(selected.front());
}

void frmElNetEntry::PrintElNet() {
  Handler("PrintElNet", [&] {
    lstElNet->clear();
    const auto& rows = model().edit.net.TempElNet.ElNet;
    int i = 1;
    for (; i <= kMaxNetRows; ++i) {
      const ElNetRow& row = rows[static_cast<size_t>(i)];
      // A zero in the first field ends the network, so rows behind such a gap are not listed.
      if (row[0] == 0.0) break;
      lstElNet->addItem(QString::fromStdString(std::to_string(i) + ". " + ElementText(row)));
    }
    // i is now one past the last element. Three elements leave it at 4, and a blank fourth item is
    // added as the place to append; a full network leaves it at kMaxNetRows + 1 and gets no blank.
    if (i == 1) lstElNet->addItem(QStringLiteral("No matching network"));
    else if (i <= kMaxNetRows) lstElNet->addItem(QStringLiteral(" "));
  });
}

void frmElNetEntry::DisableButtons() {
  Handler("DisableButtons", [&] {
    const bool selected = ListIndex() >= 0;
    cmdInsert->setEnabled(selected);
    cmdChangeValue->setEnabled(selected);
    cmdDelete->setEnabled(selected);
  });
}

void frmElNetEntry::DeleteElNet() {
  Handler("DeleteElNet", [&] {
    auto& rows = model().edit.net.TempElNet.ElNet;
    // Starts at 1 because row 0 is not part of the network.
    for (size_t i = 1; i <= kMaxNetRows; ++i) rows[i].fill(0.0);
  });
}

void frmElNetEntry::lstElNet_Click() {
  Handler("lstElNet_Click", [&] {
    const int p = ListIndex();
    const int m = lstElNet->count();
    cmdInsert->setEnabled(p >= 0);
    // The last item (the blank place, "No matching network", or the 20th
    // element of a full network) can be inserted at but not changed.
    const bool element = p >= 0 && p < m - 1;
    cmdChangeValue->setEnabled(element);
    cmdDelete->setEnabled(element);
  });
}

// Mode 1 inserts at the selected place and mode 2 changes the element there. Both values are
// stored before the dialog is built, and the inner block destroys the dialog before the list is
// rebuilt.
void frmElNetEntry::EnterElement(int16_t mode) {
  const int p = ListIndex();
  if (p < 0) return;
  NetEditState& n = model().edit.net;
  n.ElNetMode = mode;
  n.ElNetIndex = static_cast<int16_t>(p + 1);
  {
    frmEnterElement element(Host(), this);
    Host().ShowModal(element);
  }
  PrintElNet();
  DisableButtons();
}

void frmElNetEntry::cmdInsert_Click() {
  Handler("cmdInsert_Click", [&] { EnterElement(1); });
}

void frmElNetEntry::cmdChangeValue_Click() {
  Handler("cmdChangeValue_Click", [&] { EnterElement(2); });
}

void frmElNetEntry::cmdDelete_Click() {
  Handler("cmdDelete_Click", [&] {
    const int p = ListIndex();
    if (p < 0) {
      if (Beep) Beep();
    } else {
      auto& rows = model().edit.net.TempElNet.ElNet;
      // Moves the later rows up by one so that no zero row is left in the middle, which would cut
      // off the elements behind it. For p = 1, row 3 goes to row 2 and so on. The loop stops one
      // short of the last row because it reads i + 1, and the last row is then zeroed.
      for (size_t i = static_cast<size_t>(p) + 1; i < kMaxNetRows; ++i) rows[i] = rows[i + 1];
      rows[kMaxNetRows].fill(0.0);
      PrintElNet();
    }
    DisableButtons();
  });
}

void frmElNetEntry::cmdDeleteAll_Click() {
  Handler("cmdDeleteAll_Click", [&] {
    DeleteElNet();
    PrintElNet();  // the list rebuilt has no selection
    DisableButtons();
  });
}

void frmElNetEntry::cmdElnetOK_Click() {
  Handler("cmdElnetOK_Click", [&] {
    // The whole working network replaces the design's before the recalculation, which would
    // otherwise still use the old elements.
    model().design.Net = model().edit.net.TempElNet;
    Host().RecalcDesign();
    Unload(QDialog::Accepted);
  });
}

// The design's network has not been touched, so there is nothing to restore; the edits simply stay
// in the working copy.
void frmElNetEntry::cmdElnetCancel_Click() {
  Handler("cmdElnetCancel_Click", [&] { Unload(QDialog::Rejected); });
}

}  // namespace trev
