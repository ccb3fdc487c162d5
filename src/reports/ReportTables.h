#pragma once
// The column tables of the design report: the piezoelectric element, the
// face and back plates, and the matching network as a wrapped paragraph,
// with the column routines they share. Everything is printed in the page
// units of the report at its tab stops, under its paging rule.
//
// Every routine traps its own errors with the box
// "ERROR in <routine> of PRINTIT" and returns; the report goes on with its
// next block.

#include <array>
#include <cstdint>
#include <string>

#include "reports/Report.h"

namespace trev {

void PrintPiezoParasOn(DrawingSurface& target, ReportContext& r);
void PrintFacePlatesOn(DrawingSurface& target, ReportContext& r);
void PrintBackPlatesOn(DrawingSurface& target, ReportContext& r);
void PrintElNetOn(DrawingSurface& target, ReportContext& r);

// The text of network row k (1..20); a failure keeps what was built.
void GetElNetString(int16_t k, std::string& text, const ElNetTable& net);
std::string GetElNetString(int16_t k, const ElNetTable& net);

// The longest beginning of s whose printed width is less than width.
void LimTextWidth(DrawingSurface& target, double width, const std::string& s, std::string& result);

// A number row and a text row of the piezoelectric table.
void TabPrn(DrawingSurface& target, ReportContext& r, const std::string& label, double rear,
            double front, const std::string& units, const std::string& pattern);
void TabPrnStr(DrawingSurface& target, ReportContext& r, const std::string& label,
               const std::string& rearText, const std::string& frontText,
               const std::string& units);
// A data row and a text row of the plate tables.
void TPNum(DrawingSurface& target, ReportContext& r, int16_t k, const std::string& name,
           double shearVel, double longVel, double impedance, float loss, float lossFreq,
           float lossExp, double area, double lambdas, double mm, const std::string& last);
void TPStr(DrawingSurface& target, ReportContext& r, const std::array<std::string, 12>& s);

}  // namespace trev
