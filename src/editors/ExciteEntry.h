#pragma once
// The excitation dialog frmExcite ("Excitation Waveforms"), opened by
// Options > Excitation Waveforms: the source of the excitation (an impulse, a
// calculated tone burst or a data file), the tone burst's settings, the file
// read, and a preview of the waveform scaled to unit peak. It edits the
// working copy (Model::exciteEdit); OK commits it, enables or disables the
// excitation-response plots and plots again; Cancel commits nothing.
//
// The tone-burst boxes keep the text typed; their rules limit only the value
// used, and every change regenerates the burst and redraws the preview.

#include <QString>
#include <array>
#include <functional>
#include <memory>

#include "editors/EditorDialog.h"
#include "plotting/QtSurface.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace trev {

class CommonDialog;
struct ExciteEditState;
class PictureBox;

class frmExcite : public EditorDialog {
 public:
  explicit frmExcite(frmPzMain& host, QWidget* owner = nullptr);
  ~frmExcite() override;

  void Form_Activate();
  void optXwfmSource_Click(int Index);
  void optSineSquare_Click(int Index);
  void txtExciteFreq_Change();
  void txtExciteCycles_Change();
  void txtExciteDelay_Change();
  void txtExcitePhase_Change();
  void txtExcitePoints_Change();
  // Asks for a file and reads it; a cancelled dialog or a file that cannot be
  // read keeps the file held before. Then previews the file's record.
  void cmdOpenExciteFile_Click();
  void cmdExciteOK_Click();
  void cmdExciteCancel_Click();
  // Scales the working record to unit peak and draws it on picExcite.
  void PreviewExcite();

  QGroupBox* fraSource = nullptr;  // "Waveform source"
  std::array<QRadioButton*, 3> optXwfmSource{};
  QPushButton* cmdOpenExciteFile = nullptr;
  QGroupBox* fraToneBurst = nullptr;
  std::array<QRadioButton*, 2> optSineSquare{};
  QLineEdit* txtExciteFreq = nullptr;
  QLineEdit* txtExciteCycles = nullptr;
  QLineEdit* txtExciteDelay = nullptr;
  QLineEdit* txtExcitePhase = nullptr;
  QLineEdit* txtExcitePoints = nullptr;
  QLabel* lblExFreq = nullptr;
  QLabel* lblExDelay = nullptr;
  QGroupBox* fraExciteFileParas = nullptr;
  QLabel* lblExciteFileName = nullptr;
  QLabel* lblExciteLength = nullptr;
  QLabel* lblExciteFileHeader = nullptr;
  QGroupBox* fraRelated = nullptr;  // "Related parameters"
  QLabel* lblFsample = nullptr;
  QLabel* lblTimePts = nullptr;
  QLabel* lblXPreview = nullptr;
  PictureBox* picExcite = nullptr;
  QPushButton* cmdExciteOK = nullptr;
  QPushButton* cmdExciteCancel = nullptr;

  // The preview's drawing surface.
  QtPictureSurface& PreviewSurface() { return preview_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void Form_Load();
  // The file's record as the working record, previewed, with its labels.
  void ShowFileRecord();
  void ClearPreview();
  // The rule of a tone-burst control: set stores its value into the working
  // copy; then the burst is made again and previewed.
  void BurstRule(const char* routine, const std::function<void(ExciteEditState&)>& set);
  // The magnitude of the number in a box times factor: the setting kept
  // behind the text shown, or the number typed (0 for a text that is none).
  static double Magnitude(const QLineEdit* box, double factor = 1.0);

  QtPictureSurface preview_;
  std::shared_ptr<CommonDialog> CMDialog;
};

}  // namespace trev
