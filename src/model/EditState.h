#pragma once
// The editors' working copies. The Input commands fill them from the committed
// design before they show a dialog; the dialog edits them and its OK (or, for
// the plates, the command after the dialog has closed) copies them back. They
// live for the whole run: each opening of an editor overwrites them, so
// nothing of a cancelled edit reaches the next opening.

#include <array>
#include <cstdint>
#include <string>

#include "model/Design.h"

namespace trev {

// Which thickness box drives the other, in the layer and plate editors.
enum ThickEntry : int16_t { ThickFromLambda = 1, ThickFromMM = 2 };

// The piezoelectric layers dialog's working copy (layers 1..2).
struct PiezoEditState {
  std::array<PZMatlRec, kMaxPZLayers + 1> TempPZMatl{};
  std::array<double, kMaxPZLayers + 1> TempPZThick{};
  std::array<int16_t, kMaxPZLayers + 1> TempPZPolarity{};
  int16_t TempNumPZLayers = 1;
  int16_t TempPZConnect = 0;
  std::string TempPZConnectText;
  bool TempPZDispersion = false;
  int16_t PZMatlLayer = 1;      // the layer shown on the Material page
  bool PZReturnToMatl = false;  // the next opening starts on the Material page
  // The stack's dispersion slots are backed up for the edit under way: the
  // dialog made again after a visit to the materials browser keeps the
  // backup its first opening took.
  bool DispBackupTaken = false;
};

// The plate editor's working copy (plates 1..10 of one side).
struct PlateEditState {
  std::array<AcMatlRec, kMaxPlates + 1> TempMatl{};
  PlateArray TempThick{};
  PlateArray TempArea{};
  int16_t TempNPlates = 0;
  bool TempDispersion = false;
  std::string PlateSide;     // "Face" or "Back"; anything but "Back" counts as the face
  bool PlateOK = false;      // the editor closed with OK
  bool ReturnToMatl = false; // the next opening starts on the Material page
  int16_t MatlLayer = 1;     // the plate shown on the Material page
  // The side's dispersion slots are backed up (in EditState::disp) for this
  // editing session: from the command's copies to the editor's last closing.
  bool DispBackupTaken = false;
};

// The matching-network dialogs' working copy and the element dialog's mode.
struct NetEditState {
  ElNetTable TempElNet{};
  int16_t ElNetMode = 0;   // 1 insert, 2 change
  int16_t ElNetIndex = 0;  // 1-based row
};

// The dispersion slots as they were when a layer or plate dialog was loaded;
// its Cancel puts them back.
struct DispersionBackup {
  std::array<FreqArray, kDispSlots> DispFactorBak{};
  std::array<std::string, kDispSlots> DispFileNameBak{};
  std::array<std::string, kDispSlots> DispFileCommentBak{};
};

// The acoustic loads dialog's memory of the run: the option last clicked on
// each side in any opening (0 Real, 1 Complex).
struct LoadEditState {
  int16_t LastFrontLoadOption = 0;
  int16_t LastBackLoadOption = 0;
};

struct EditState {
  PiezoEditState piezo;
  PlateEditState plate;
  NetEditState net;
  DispersionBackup disp;
  LoadEditState load;
  int16_t ThickEntryMode = ThickFromMM;  // shared by the layer and plate editors
};

}  // namespace trev
