#pragma once
// The matching-network element types on the editing side: for every type code
// (ElNetType 0..17) the caption of its option, its entry fields with their
// captions and units, how a typed number becomes the stored SI value
// (magnitude, unit factor, replacement of an exact zero), how a stored value
// is shown again in its entry unit, and the text of an element in the network
// list and in the design report.

#include <array>
#include <string>

#include "model/Design.h"

namespace trev {

inline constexpr int kMaxElType = 17;
inline constexpr int kMaxElFields = 4;

// One entry field of an element type.
struct ElFieldSpec {
  const char* caption;
  const char* unit;
  int column;              // the row column it is stored in (1..4)
  double factor;           // stored value = |typed| x factor
  double zeroReplacement;  // used when the stored value is exactly 0; 0: none
  bool keepSign = false;   // stored as typed, sign kept (transformer turns)
  bool wholeNumber = false;  // rounded down to a whole number (layer count)
};

struct ElTypeSpec {
  ElNetType code;
  const char* option;  // caption of the type's option button
  int fields;          // entry fields shown (0..4)
  std::array<ElFieldSpec, kMaxElFields> field;
};

// The table entry of a code 0..17; nullptr for any other code.
const ElTypeSpec* FindElType(int code);

// The value stored for a number typed into field i of a code: the field's
// rule of magnitude, factor, whole number and zero replacement.
double StoredElementValue(const ElFieldSpec& field, double typed);

// The field's rule for a value already in the stored unit (the typed number
// times the field's factor, or a value stored before): magnitude, whole
// number and zero replacement.
double ElementFieldRule(const ElFieldSpec& field, double value);

// Writes the values of the code's fields (values[i] for field i, in the
// stored unit, before the field's rule) into the row, with the code in
// column 0. Columns the code does not use keep what they held; code 17 also
// sets c1 = 1.
void StoreElement(ElNetRow& row, const ElTypeSpec& type,
                  const std::array<double, kMaxElFields>& values);

// A field of an existing element: its stored value, and that value in the
// entry unit (henry x 1e6, farad x 1e12, the rest as stored) with its text
// in the default text form.
double ElementFieldValue(const ElNetRow& row, const ElFieldSpec& field);
double ElementFieldEntry(const ElNetRow& row, const ElFieldSpec& field);
std::string ElementFieldText(const ElNetRow& row, const ElFieldSpec& field);

// The network list's text of a row, without its row number ("Shunt R 50
// Ohms"). The report writes code 17 as "Piezo <n> layers"; the list as
// "Piezo layers <n>". A code that is none of 1..17 gives an empty text.
enum class ElementTextForm { List, Report };
std::string ElementText(const ElNetRow& row, ElementTextForm form = ElementTextForm::List);

}  // namespace trev
