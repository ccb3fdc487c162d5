#pragma once
// The acoustic loads dialog: the front medium (the load the transducer
// radiates into) and the rear medium (the backing), each a specific acoustic
// impedance typed in MRayl, real, or complex with per-sample factors from a
// load file. OK stores the two impedances and recomputes; the Real/Complex
// choice and the reading of a load file take effect at once.

#include <array>
#include <cstdint>
#include <memory>

#include "editors/EditorDialog.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace trev {

class CommonDialog;

class frmAcoustLoad : public EditorDialog {
 public:
  explicit frmAcoustLoad(frmPzMain& host, QWidget* owner = nullptr);
  ~frmAcoustLoad() override;

  void OptFrontLoad_Click(int16_t Index);
  void OptBackLoad_Click(int16_t Index);
  void CmdLoadFrontComplex_Click();
  void CmdLoadBackComplex_Click();
  void cmdAcoustTermOK_Click();
  void cmdAcoustTermCancel_Click();

  QGroupBox* fraFront = nullptr;
  QLineEdit* txtAcoustFrontZ = nullptr;
  std::array<QRadioButton*, 2> OptFrontLoad{};
  QPushButton* CmdLoadFrontComplex = nullptr;
  QLabel* lblFrontFilename = nullptr;
  QLabel* lblFrontCmt = nullptr;
  QGroupBox* fraBack = nullptr;
  QLineEdit* txtAcoustBackZ = nullptr;
  std::array<QRadioButton*, 2> OptBackLoad{};
  QPushButton* CmdLoadBackComplex = nullptr;
  QLabel* lblRearFilename = nullptr;
  QLabel* lblRearCmt = nullptr;
  QPushButton* cmdAcoustTermOK = nullptr;
  QPushButton* cmdAcoustTermCancel = nullptr;

  bool FormLoading = false;  // the dialog fills itself at load time

 private:
  // The controls of one side.
  struct Side {
    QLineEdit* z;
    std::array<QRadioButton*, 2> opt;
    QPushButton* select;
    QLabel* file;
    QLabel* comment;
  };
  Side SideOf(bool back) const;
  void BuildSide(bool back, QGroupBox* frame);
  void Form_Load();
  void OptionClick(bool back, int16_t Index);
  void CmdLoadSide_Click(bool back);
  // The file dialog and the read of the file chosen; true when a file was
  // read into the side.
  bool SelectFile(bool back);
  // The side's Real option chosen by the program, with its rule.
  void BackToReal(bool back);
  void ShowFileLabels(bool back);

  std::shared_ptr<CommonDialog> CmDialog;
};

}  // namespace trev
