#pragma once
// The piezoelectric layers dialog: the number of layers and their connection,
// each layer's thickness (in wavelengths at the design frequency or in
// millimetres), polarity and material record, and the velocity dispersion of
// the piezoelectric stack.
//
// It edits the working copy Model::edit.piezo, which the Input command fills
// before it makes the dialog; OK commits it and recalculates. The two
// dispersion slots of the stack (0 and 11) are edited in place and put back
// from the backup by Cancel and by the close box. "Open Database" stores the
// Material page, closes the dialog and has the command show the piezoelectric
// materials browser, which has the command make this dialog again.
//
// A box's rule may write a corrected text back and stores the value in the
// working copy: at once for a value the dialog shows, when the box is left
// for a typed one (the thickness rows, which correct nothing, at every key).
// A record shown keeps its numbers whole behind their rounded texts.

#include <QString>
#include <array>
#include <cstdint>
#include <vector>

#include "editors/EditorDialog.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace trev {

struct PZMatlRec;

class frmPiezoEntry : public EditorDialog {
 public:
  explicit frmPiezoEntry(frmPzMain& host, QWidget* owner = nullptr);
  // The dialog closed through "Open Database": the command shows the
  // piezoelectric materials browser next.
  bool OpenDatabaseRequested() const { return openDatabase_; }

  // Stores the Material page into the record of the layer shown and refreshes
  // the wavelength boxes and name labels of both rows.
  void CopyTextToTemp();
  // Refreshes the derived labels from the Material page (the argument is not used).
  void DerivedParas(int16_t unused);
  // Refreshes the design and resonance frequency labels.
  void FdFpLabels();
  // Shows the working record of Layer on the Material page.
  void PZTextFormat(int16_t Layer);
  // Shows the file name and comment of the stack's dispersion slot.
  void update_Vnames();

  // Handlers (public so that tests can run them as the controls do).
  void CmdView_Click(int16_t Index);
  void optPiezoNum_Click(int16_t Index);
  void optPZConnect_Click(int16_t Index);
  void optPZLayer_Click(int16_t Index);
  void txtPZpolar_Click(int16_t Index);
  void chkPZVelDisp_Click();
  void CmdLoadFile_Click();
  void cmdOpenPiezoDB_Click();
  void cmdPiezoOK_Click();
  void cmdPiezoCancel_Click();
  void txtPZLambda_GotFocus(int16_t Index);
  void txtPZLambda_LostFocus(int16_t Index);
  void txtPZmm_GotFocus(int16_t Index);
  void txtPZmm_LostFocus(int16_t Index);

  // Page buttons and the buttons of every page.
  std::array<QPushButton*, 3> CmdView{};
  QPushButton* cmdPiezoOK = nullptr;
  QPushButton* cmdPiezoCancel = nullptr;

  // Thickness page.
  QGroupBox* FrameThickness = nullptr;
  QGroupBox* fraFrequencies = nullptr;
  QLabel* lblFd = nullptr;
  QLabel* lblFp = nullptr;
  QCheckBox* chkPZVelDisp = nullptr;
  QGroupBox* fraNumPiezoLyr = nullptr;
  std::array<QRadioButton*, 2> optPiezoNum{};
  QGroupBox* fraConnection = nullptr;
  std::array<QRadioButton*, 2> optPZConnect{};
  QLabel* lblNoPzLayers = nullptr;  // "Layer"
  QLabel* lblHeadMaterial = nullptr;
  QLabel* lblHeadLambda = nullptr;
  QLabel* lblHeadMM = nullptr;
  QLabel* lblHeadPolarity = nullptr;
  std::array<QLabel*, 2> lblPiezoNum{};  // "Rear", "Front"
  std::array<QLabel*, 2> lblPZName{};
  std::array<QLineEdit*, 2> txtPZLambda{};
  std::array<QLineEdit*, 2> txtPZmm{};
  std::array<QLineEdit*, 2> txtPZpolar{};

  // Material page.
  QGroupBox* FrameMaterial = nullptr;
  QGroupBox* fraPZLayer = nullptr;
  std::array<QRadioButton*, 2> optPZLayer{};
  QLineEdit* txtPZMatlName = nullptr;
  QLineEdit* txtPZLongVel = nullptr;
  QLineEdit* txtPZShearVel = nullptr;
  QLineEdit* txtPZDensity = nullptr;
  QLineEdit* txtPZDielConst = nullptr;
  QLineEdit* txtPZCoupling = nullptr;
  QLineEdit* txtPZTanDe = nullptr;
  QLineEdit* txtPZTanDm = nullptr;
  QLineEdit* txtPZVendor = nullptr;
  QLineEdit* txtPZDataSource = nullptr;
  QPushButton* cmdOpenPiezoDB = nullptr;
  QGroupBox* fraDerived = nullptr;
  QLabel* lblLongZ = nullptr;
  QLabel* lblShearZ = nullptr;
  QLabel* lblPoisson = nullptr;

  // Dispersion page.
  QGroupBox* FrameDispersion = nullptr;
  QLabel* lblCurrentLayer = nullptr;  // "Current PZT Layer"
  QPushButton* CmdLoadFile = nullptr;
  QLabel* LblFilename = nullptr;
  QLabel* LblComment = nullptr;

  // Dialog-level state, started afresh by every load.
  int16_t CurrentPage = 0;
  int16_t PreviousPage = 0;
  bool MaterialEdited = false;
  bool MaterialShown = false;
  double PoissonRatio = 0.0;

 protected:
  void CloseBox() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildControls();
  void ConnectRules();
  void Form_Load();
  void SSTabPiezoLayer(int16_t Index);

  // The rules of the record boxes and of the thickness rows.
  void txtPZMatlName_Change();
  void txtPZLongVel_Change();
  void txtPZShearVel_Change();
  void txtPZDensity_Change();
  void txtPZDielConst_Change();
  void txtPZCoupling_Change();
  void txtPZTanDe_Change();
  void txtPZTanDm_Change();
  void txtPZVendor_Change();
  void txtPZDataSource_Change();
  void txtPZLambda_Change(int16_t Index);
  void txtPZmm_Change(int16_t Index);

  // The record of the layer shown on the Material page.
  PZMatlRec& Shown();
  // Shows the working thickness of layer (1 or 2) in its millimetre box.
  void ShowThickness(int16_t layer);
  void ShowRow(int16_t row, bool visible);
  // The number fields OK reads, with their names.
  std::vector<NumberField> NumberFields();
  // The Material page's number fields; a field on the page not shown is
  // shown by choosing the page.
  std::vector<NumberField> RecordFields();
  void RestoreDispersion();

  bool openDatabase_ = false;
  bool formatting_ = false;            // PZTextFormat is writing the Material page
  // The layer whose record the Material page's boxes hold (0 before one is
  // shown); they keep it, and what was typed into them, when the page is left.
  int16_t pageRecord_ = 0;
};

}  // namespace trev
