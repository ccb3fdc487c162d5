#pragma once
// The input listing window frmInputList: the input-parameter text in a
// scrolling text box, with full or partial detail of the piezoelectric table.
// It is modal over the main window; OK and the close box close it. The text
// box follows the window's size; a window smaller than its margins leaves it
// empty-sized rather than negative.
//
// Every handler traps its errors with the box "ERROR in <handler> of frmInputList".

#include <QDialog>
#include <cstdint>
#include <memory>

class QPlainTextEdit;
class QPushButton;

namespace trev {

class DetailOptions;
class frmPzMain;

class frmInputList : public QDialog {
 public:
  // Builds the window over host and loads it (Form_Load).
  explicit frmInputList(frmPzMain& host);
  ~frmInputList() override;

  void Form_Load();
  void Form_Resize();
  void optDetails_Click(int16_t Index);
  void cmdInputListOK_Click();

  QPlainTextEdit* txtInputList = nullptr;
  std::unique_ptr<DetailOptions> details;  // fraDetails, optDetails(0..1)
  QPushButton* cmdInputListOK = nullptr;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void ShowText();

  frmPzMain& host_;
  bool loaded_ = false;
};

}  // namespace trev
