#pragma once
// The project file: every design input, the results of the last calculation
// and the excitation, in the item-list text form. Format 4 is written;
// formats 3 and 4 are read.

#include <cstdint>
#include <span>
#include <string>

#include "app/Setup.h"
#include "base/ItemList.h"
#include "model/Model.h"

namespace trev {

// "Trevalon for Windows Version 4.1.0", the first line of every file written.
std::string ProgramVersionLine();

// What the reader needs from the main window. The defaults do nothing, so the
// files can be read and written without a window.
class ProjectFileHost {
 public:
  virtual ~ProjectFileHost() = default;
  // The main window's caption ("Trevalon: " & the file shown).
  virtual std::string Caption() { return std::string(); }
  // Re-dimensions (and so clears) the plot arrays.
  virtual void ClearPlotArrays() {}
  // AmplAuto = FreqAuto = TimeAuto = True.
  virtual void SetAutoScales() {}
  virtual void EnableItems(bool /*enable*/) {}
  virtual void EnableConvolve(int16_t /*exciteType*/) {}
  virtual void UpdateMenu() {}
};

// Reads the design in the file at path into m and prepares it for display.
// Only a regular file no larger than kLargestReadFile is read. The file is
// read into a copy of m, which replaces m only when the whole file has been
// read, so a failure shows the open-error box once and leaves m as it was.
// Failures: a missing file, one that is not a regular file or is too large
// (the second line of the box names the file and the reason); an item of the
// wrong type, an early end, a count beyond the arrays, a time size NTime that
// is no power of two from 256 to 65536 (the transform takes no other), and
// data out of step with the layout: a heading line where the layout has none
// (a heading is one quoted text on its line, its words not compared), data
// after the last item (empty lines aside), a last item without its line end
// (a file cut short). These name the file, the line and the item or what was
// expected ("design.dat, line 19, NFreq: Type mismatch").
// Values the file does not hold keep their previous contents. Returns true
// when the design was read; false also when the revert question is answered No.
bool ReadProjectFile(Model& m, const std::string& path, ProjectFileHost& host,
                     const DisplaySetup& setup, TimeScale& ts);

// The same on a file's text already in memory: everything after the opening
// of the file (the revert question and the clearing of the plot arrays are
// ReadProjectFile's own). The error box names path, when given, with the
// error that stopped the reading.
bool ReadProjectText(Model& m, const std::string& text, ProjectFileHost& host,
                     const DisplaySetup& setup, TimeScale& ts, const std::string& path = {});

// The text WriteProjectFile saves for m (format 4). Raises "Subscript out of
// range" for a design whose counts lie beyond the arrays, and "Invalid
// property value" for a time size the reader refuses.
std::string ProjectFileText(const Model& m);

// What became of a save.
enum class SaveOutcome { Written, Declined, Failed };

// Writes the design of m to the file at path (format 4), asking first when a
// file exists there. The old file is replaced only by a complete new one; a
// failure shows the close-error box, with the file's path and the system's
// reason on its second line, and keeps DesignChanged. Declined: the
// overwrite question was answered No.
SaveOutcome SaveProjectFile(Model& m, const std::string& path);
// The same; true when the file was written.
bool WriteProjectFile(Model& m, const std::string& path);

// The list routines. Each traps its own errors ("ERROR in AryInput of FILES",
// ...). AryOutput writes the heading line, then arr(0..count) one per line;
// AryOutput2 the heading, then one line of a(i), b(i) for i = 0..count.
// AryInput and AryInput2 read the heading item into scratch, then the values.
// A count beyond the arrays raises the subscript error before anything is
// read or written.
void AryOutput(ItemWriter& out, int16_t count, std::span<const double> arr,
               const std::string& heading);
void AryOutput2(ItemWriter& out, int32_t count, std::span<const double> a,
                std::span<const double> b, const std::string& heading);
void AryInput(ItemReader& in, int16_t count, std::span<double> arr, std::string& scratch);
void AryInput2(ItemReader& in, int32_t count, std::span<double> a, std::span<double> b,
               std::string& scratch);

}  // namespace trev
