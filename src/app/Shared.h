#pragma once
// Small routines shared by the windows and the file routines.

#include <cstdint>
#include <string>
#include <string_view>

#include "base/FileName.h"

namespace trev {

// The number a dialog's text field holds, read with the decimal separator (and
// digit grouping) of the process's locale. Blanks around the number are
// allowed; an empty or invalid text gives 0. Never shows a message.
double ConvertToDouble(const std::string& text);

// What ReadDecimal made of a text.
enum class DecimalRead { Number, NotNumber, Underflow, Overflow };

// The strict reading of a decimal number behind ConvertToDouble and the data
// files' numbers: blanks around the number allowed, the digit grouping
// dropped, and nothing but digits, signs, exponent letters and the decimal
// separator (no hexadecimal, "inf" or "nan"), read whole. pointDecimal: a
// point as the separator and no grouping, whatever the locale; else the
// process's locale's. value receives the number read (for Underflow the
// nearest small number or 0); Overflow: beyond the range of a double.
DecimalRead ReadDecimal(std::string_view text, bool pointDecimal, double& value);

// True when an ordinary file (not a folder) exists at the path. The path may
// hold the wildcards * and ?; any matching file counts. Empty gives False.
bool FileExists(const std::string& path);

// The n-th field (from 1) of a line delimited by the first character of
// delimiters. A failed search restarts at the first character, so the field
// after the last delimiter is the first one again; the last field runs to the
// end of the line.
std::string GetDelimitedWord(const std::string& line, int32_t n, const std::string& delimiters);

// Replaces the file at path with text in one step: the text goes to a
// temporary file in the same folder, which is renamed over the target only
// when it was written and closed completely. A failure leaves the old file as
// it was and returns false; reason, when given, then receives the system's
// reason ("Permission denied").
bool SaveFileAtomically(const std::string& path, const std::string& text,
                        std::string* reason = nullptr);

// The line of an error box that names the file: its path and, when known,
// the reason ("/home/me/DATA/a.dat: Permission denied").
std::string FileReasonLine(const std::string& path, const std::string& reason);

}  // namespace trev
