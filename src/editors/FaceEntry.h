#pragma once
// The face and back plate editor: one dialog for either side of the plate
// stack, told apart by PlateSide of the working copy (Model::edit.plate).
// Three pages: Thickness (the plate list with relative areas, thicknesses in
// wavelengths at Fd and in millimetres), Material (one plate's record with its
// derived values) and Dispersion (one plate's velocity dispersion file).
//
// The dialog edits the working copy; the plate command commits it after the
// dialog has closed with OK (PlateOK). The side's dispersion slots are edited
// in place and put back from a backup by Cancel and by the close box.
//
// Every record shown passes through the boxes' rules, each number kept whole
// behind its rounded text and each text kept byte for byte; a typed text is
// corrected when its box is left.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "editors/EditorDialog.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace trev {

class CommonDialog;
struct Model;
struct PlateEditState;
struct AcMatlRec;

class frmFaceEntry : public EditorDialog {
 public:
  explicit frmFaceEntry(frmPzMain& host, QWidget* owner = nullptr);
  ~frmFaceEntry() override;

  // The dialog closed through "Open Database": the command shows the
  // acoustic materials browser next.
  bool OpenDatabaseRequested() const { return openDatabase_; }

  // Shows TempMatl(Layer) on the Material page; each value passes through
  // its box's rule, so the record takes the values as shown.
  void AcTextFormat(int16_t Layer);
  // Chooses page Index (0 Thickness, 1 Material, 2 Dispersion) as its button does.
  void CmdView_Click(int16_t Index);
  // Stores the Material page into TempMatl(MatlLayer) and refreshes its row.
  void CopyAcTextToTemp();
  // The derived labels from the Material page's density and velocities.
  void DerivedParas();
  // The Material page button is there only while the side has plates.
  void MatlTabEnable();
  // The dispersion file name and comment of the plate on the Dispersion page.
  void Update_Names();

  // The side's ten dispersion slots put back as they were when the editing
  // session began (Cancel, the close box, an edit left in the browser).
  static void RestoreDispersion(Model& m);

  // Handlers (the row handlers take the row index, plate - 1).
  void CmdFaceNumberUP_Click();
  void CmdFaceNumberDown_Click();
  void CmdMatlLayerUp_Click();
  void CmdMatlLayerDown_Click();
  void CmdLayerUp_Click();
  void CmdLayerDown_Click();
  void chkAcVelDisp_Click();
  void CmdLoadFile_Click();
  void cmdOpenAcousticDB_Click();
  void cmdFaceOK_Click();
  void cmdFaceCancel_Click();
  void txtFaceArea_Change(int Index);
  void txtFaceArea_LostFocus(int Index);
  void txtFaceLambda_GotFocus(int Index);
  void txtFaceLambda_Change(int Index);
  void txtFaceLambda_LostFocus(int Index);
  void txtFaceMM_GotFocus(int Index);
  void txtFaceMM_Change(int Index);
  void txtFaceMM_LostFocus(int Index);

  // Controls.
  std::array<QPushButton*, 3> CmdView{};
  QPushButton* cmdFaceOK = nullptr;
  QPushButton* cmdFaceCancel = nullptr;
  // Thickness page.
  QGroupBox* FrameThick = nullptr;
  QLabel* lblNumAcLayers = nullptr;
  QLineEdit* txtNFace = nullptr;
  QPushButton* CmdFaceNumberUP = nullptr;
  QPushButton* CmdFaceNumberDown = nullptr;
  QCheckBox* chkAcVelDisp = nullptr;
  std::array<QLabel*, 10> lblFaceNum{};
  std::array<QLabel*, 10> lblFaceMatl{};
  std::array<QLineEdit*, 10> txtFaceArea{};
  std::array<QLineEdit*, 10> txtFaceLambda{};
  std::array<QLineEdit*, 10> txtFaceMM{};
  std::array<QLabel*, 10> lblZ{};
  QLabel* lblFdes = nullptr;
  // Material page.
  QGroupBox* FrameMaterial = nullptr;
  QPushButton* cmdOpenAcousticDB = nullptr;
  QLineEdit* txtMatlLayer = nullptr;
  QPushButton* CmdMatlLayerUp = nullptr;
  QPushButton* CmdMatlLayerDown = nullptr;
  QLineEdit* txtAcMatlName = nullptr;
  QLineEdit* txtAcLongVel = nullptr;
  QLineEdit* txtAcShearVel = nullptr;
  QLineEdit* txtAcDensity = nullptr;
  QLineEdit* txtAcLoss = nullptr;
  QLineEdit* txtAcLossFreq = nullptr;
  QLineEdit* txtAcLossExp = nullptr;
  QLineEdit* txtAcVendor = nullptr;
  QLineEdit* txtAcFormula = nullptr;
  QLineEdit* txtAcComments = nullptr;
  QLineEdit* txtAcDataSource = nullptr;
  QLabel* lblLongZ = nullptr;
  QLabel* lblShearZ = nullptr;
  QLabel* lblPoisson = nullptr;
  // Dispersion page.
  QGroupBox* FrameDispersion = nullptr;
  QLabel* Label10 = nullptr;
  QLineEdit* TxtCurrentLayer = nullptr;
  QPushButton* CmdLayerDown = nullptr;
  QPushButton* CmdLayerUp = nullptr;
  QPushButton* CmdLoadFile = nullptr;
  QLabel* LblFilename = nullptr;
  QLabel* LblComment = nullptr;

  // Dialog-level state, afresh at every load.
  int16_t CurrentPage = 0;
  int16_t PreviousPage = 0;
  bool MatlPageActive = false;  // the Material page is stored back when left
  bool MatlLoaded = false;      // the Material page shows a record
  double PoissonRatio = 0.0;    // of the record shown, from DerivedParas

 protected:
  // The close box acts as Cancel.
  void CloseBox() override;

 private:
  void BuildThicknessPage();
  void BuildMaterialPage();
  void BuildDispersionPage();
  void Form_Load();
  // The page-change rule after a page button.
  void tabFaceEntry(int16_t Index);
  // The arrow pictures of the six up/down buttons.
  void SetArrowCaptions();
  // Shows or hides row i (plate i + 1).
  void ShowRow(int i, bool shown);
  // Writes plate k's material name and impedance into its row.
  void ShowRowLabels(int k);
  // A number box's limits: a value below lo (above hi) writes loText (hiText)
  // into the box, whose rule then runs for that text; else the value.
  std::optional<double> LimitedValue(QLineEdit* box, double lo, const std::string& loText, double hi,
                                     const std::string& hiText);
  // The working record of the plate shown on the Material page.
  AcMatlRec& ShownRecord() const;
  // The rules of the Material page's number boxes.
  void txtAcLongVel_Change();
  void txtAcShearVel_Change();
  void txtAcDensity_Change();
  void txtAcLoss_Change();
  void txtAcLossFreq_Change();
  void txtAcLossExp_Change();
  // Rewrites every box of a thickness column in its pattern (leaving a box).
  void RewriteColumn(std::array<QLineEdit*, 10>& column, const char* pattern);
  // The number fields OK reads, with their names.
  std::vector<NumberField> NumberFields();
  // The Material page's number fields; a field on the page not shown is
  // shown by choosing the page.
  std::vector<NumberField> RecordFields();

  PlateEditState& plate() const;
  bool BackSide() const;
  // The dispersion slot of plate p (1..10) of this side.
  int SlotOf(int p) const;
  // The plate chosen on the Dispersion page.
  int DispersionPlate() const;

  std::shared_ptr<CommonDialog> CmDialog;
  bool openDatabase_ = false;
  bool showingRecord_ = false;  // AcTextFormat is writing the Material page
  // The plate whose record the Material page's boxes hold (0 before one is
  // shown, or when its record was replaced); they keep it, and what was
  // typed into them, when the page is left.
  int pageRecord_ = 0;
};

}  // namespace trev
