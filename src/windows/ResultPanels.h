#pragma once
// The three result panels on the left of the main window: the grid of centre
// frequency and bandwidth, the grid of pulse widths with the peak-amplitude
// label, and the load-medium attenuation in use. They show the ready-made
// texts of Measurements and are blanked when the graph shown has no such data.
// Also the statistics text that Edit > Copy Statistics puts on the clipboard.
//
// The widgets are children of the parent given (the main window's central
// widget) and owned by it. Every routine traps its errors with the box
// "ERROR in <routine> of frmPzMain".

#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QTableWidget>
#include <QWidget>
#include <functional>
#include <string>

#include "model/Model.h"
#include "plotting/PlotState.h"

namespace trev {

class ResultPanels {
 public:
  // The three panels as children of parent at their design positions.
  ResultPanels(QWidget* parent, PlotState& ps, Model& m);
  ~ResultPanels();
  ResultPanels(const ResultPanels&) = delete;
  ResultPanels& operator=(const ResultPanels&) = delete;

  // Alignment and heading rows of both grids (once, at start-up).
  void InitGrids();
  // Rows 2..5 of the CFBW grid from CFBWTable (or empty), frame and grid by CFBWEnabled.
  void DisplayCFBW();
  // Rows 1..4 of the pulse-width grid (or empty), frame, grid and peak label by PulseWidthEnabled.
  void DisplayPulseWidth();
  // The four attenuation labels from the design's settings, or empty.
  void DisplayAtten();
  // The caption of lblPkAmpl; it may hold a line break.
  void SetPkAmplCaption(const std::string& text);
  void RefreshGrids();                 // repaint both grids
  std::string StatisticsText() const;  // Copy Statistics' text, CR LF line ends, TAB between cells
  void mnuEditCopyStats_Click();       // puts StatisticsText() on the clipboard (plain text)
  std::function<void()> AttenDoubleClicked;  // fraAtten or one of its labels double-clicked

  QGroupBox* fraCFBW;
  QTableWidget* FlexgrdCFBW;
  QGroupBox* fraPulseWidth;
  QTableWidget* FlexgrdPulseWidth;
  QLabel* lblPkAmpl;
  QGroupBox* fraAtten;
  QLabel* lblAttenLength;
  QLabel* lblAttenRate;
  QLabel* lblAttenFreq;
  QLabel* lblAttenExp;

 private:
  PlotState& ps_;
  Model& m_;
  QPointer<QObject> doubleClicks_;  // the attenuation panel's double-click filter
};

}  // namespace trev
