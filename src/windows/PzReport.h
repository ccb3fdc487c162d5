#pragma once
// The print-preview window frmPzReport: the design report drawn on a
// page-shaped picture, the choice of full or partial detail, and Print. It is
// modal over the main window; the close box acts as Cancel. In the normal
// state the window keeps 81.5 % of the screen height and 51.1 % of its width,
// centred; maximised, the page grows with the window.
//
// Every handler traps its errors with the box "ERROR in <handler> of frmPzReport".

#include <QDialog>
#include <cstdint>
#include <memory>

#include "plotting/QtSurface.h"

class QPushButton;

namespace trev {

class DetailOptions;
class PictureBox;
class frmPzMain;
struct FormResizeInput;

// Where Form_Resize puts the window and its controls (twips).
struct PreviewLayout {
  bool resized = false;  // the window is given the normal-state size (it is more than a pixel off)
  double width = 0, height = 0;
  bool minimized = false;  // nothing below is laid out
  double pictureLeft = 0, pictureWidth = 0, pictureHeight = 0;  // top 120
  double buttonLeft = 0;  // cmdPreviewPrint and cmdPreviewCancel
  double frameLeft = 0;   // fraDetails
};
// The layout for the window and its screen as the main window's resize sees
// them (outer sizes, twips).
PreviewLayout PreviewResizeLayout(const FormResizeInput& in);

class frmPzReport : public QDialog {
 public:
  // Builds the window over host and loads it (Form_Load).
  explicit frmPzReport(frmPzMain& host);
  ~frmPzReport() override;

  void Form_Load();
  void Form_Resize();
  void optDetails_Click(int16_t Index);
  void cmdPreviewPrint_Click();
  void cmdPreviewCancel_Click();

  // The report surface of Picture1.
  QtPictureSurface& PictureSurface() { return preview_; }

  PictureBox* Picture1 = nullptr;
  QPushButton* cmdPreviewPrint = nullptr;
  QPushButton* cmdPreviewCancel = nullptr;
  std::unique_ptr<DetailOptions> details;  // fraDetails, optDetails(0..1)

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void DrawReport();
  // The size and place corrected for the window manager's frame, once it is known.
  void FitFrame();

  frmPzMain& host_;
  QtPictureSurface preview_;
  bool loaded_ = false;
  bool resizing_ = false;  // Form_Resize is giving the window its size
  bool frameKnown_ = false;  // the size has been checked with the window's own frame
};

}  // namespace trev
