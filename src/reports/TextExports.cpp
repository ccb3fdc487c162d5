/*
 * Turns the current plot and the design's input parameters into plain text: the plot as
 * tab-separated lines or as a file of quoted, comma-separated fields, the parameters as a
 * tab-separated listing. Both plot exports take axis, header and scaled values from the same
 * helpers, and differ in separators, first line and the filling of an unused right column. The
 * listing grows line by line in one text, with row builders that share their formats with the
 * printed report. The text-filling routines keep what was built when an error is trapped; the file
 * export lets errors through to SaveGraphData, which reports them.
 */
#include "reports/TextExports.h"

#include <QString>
#include <QStringView>
#include <cmath>
#include <filesystem>

#include "app/Shared.h"
#include "base/MsgBox.h"
#include "base/NumText.h"
#include "base/VbError.h"
#include "reports/ReportTables.h"
#include "reports/ReportTexts.h"
#include "reports/StringBuilder.h"

namespace trev {
namespace {

constexpr const char* kModule = "PRINTIT";
constexpr const char* kCrLf = "\r\n";
constexpr const char* kGraphPattern = "0.00000E+00";
constexpr const char* kSaveTitle = "Trevalon Save Graph Data";

// The sample axis of the current plot: time samples 0..NTime - 1 of a time
// plot, frequency samples 0..NFreq of a frequency plot, in display units.
struct SampleAxis {
  std::string name, unit;
  int32_t count = 0;
  bool time = false;
  double rate = 0;  // time: samples per display unit
  double start = 0, span = 0, scale = 0;

  // With a rate of 100 samples per unit, time sample 250 lies at 2.5. For frequencies, a start of
  // 1, a span of 4e6 and a scale of 1e8 (factor 1e6, NFreq 100) put sample 50 at 1 + 2 = 3.
  double Value(int32_t i) const {
    if (time) return i / rate;
    return start + i * span / scale;
  }
};

// The counts are range-checked here, before a caller loops over the samples, and a zero divisor
// raises here, so Value can divide without a test of its own.
SampleAxis AxisOf(const PlotContext& ctx) {
  const Model& m = ctx.m;
  const FreqGrid& f = m.design.Freq;
  SampleAxis a;
  a.time = IsTimeCode(ctx.ps.PlotTypeCode);
  if (a.time) {
    CheckIndex(m.design.NTime, 0, kTimeSamples);
    a.name = "Time";
    a.unit = ctx.ps.time.TimeUnit;
    a.count = m.design.NTime;
    // Samples per second times seconds per display unit: 1e8 * 1e-6 = 100 samples per microsecond.
    a.rate = m.sampling.TimeSampleRate * ctx.ps.time.TimeFactor;
    if (a.rate == 0) Raise(ErrDivisionByZero);
  } else {
    CheckIndex(f.NFreq, 0, kMaxFreqIndex);
    a.name = "Frequency";
    a.unit = f.FreqUnit;
    // NFreq counts the intervals, so there is one sample more: NFreq 100 gives 101 rows, the last
    // one at FStop.
    a.count = f.NFreq + 1;
    a.start = Div(f.FStart, f.FreqFactor);
    a.span = f.FStop - f.FStart;
    // An NFreq of 0 makes this zero, so such a grid raises an error and gives no rows at all.
    a.scale = static_cast<double>(f.FreqFactor) * f.NFreq;
    if (a.scale == 0) Raise(ErrDivisionByZero);
  }
  return a;
}

// The plotted values of sample i: left / LeftScale and, with the right axis
// in use, right / RightScale.
struct SampleValues {
  // A reference, not a copy: the plot state must outlive this object. The two parts of a plot
  // value serve as two separate curves, re for the left axis and im for the right. The index is
  // not checked here and has to stay below the axis count.
  const PlotState& ps;
  double Left(int32_t i) const {
    return Div(ps.arrays.PlotValues[static_cast<size_t>(i)].re, ps.axis.LeftScale);
  }
  double Right(int32_t i) const {
    return Div(ps.arrays.PlotValues[static_cast<size_t>(i)].im, ps.axis.RightScale);
  }
};

// A plotted value of the exports; a value that is not finite is not drawn,
// and is written as nothing.
std::string GraphNumber(double v) { return std::isfinite(v) ? Format(v, kGraphPattern) : std::string(); }

// The header lines both graph exports share after their own first line:
// three texts, then the names and the units of the three columns.
struct GraphHeader {
  std::array<std::string, 3> lines;
  std::array<std::array<std::string, 3>, 2> columns;
};

GraphHeader GraphHeaderOf(const PlotContext& ctx, const SampleAxis& a) {
  const AxisState& ax = ctx.ps.axis;
  return {{"Title: " + ctx.m.design.Title, "Plot Title: " + ctx.ps.PlotTitle, "Data Units"},
          {{{a.name, ax.LeftName, ax.RightName},
            {a.unit, ax.LeftPrefix + ax.LeftUnit, ax.RightPrefix + ax.RightUnit}}}};
}

// UTF-8 into UTF-16, reusing out; plain ASCII without a conversion object.
void Widen(std::string_view s, std::u16string& out) {
  out.resize(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    const auto c = static_cast<unsigned char>(s[i]);
    // A byte beyond ASCII belongs to a character of several bytes, so what was widened so far is
    // dropped and the whole text is converted again.
    if (c >= 0x80) {
      out = QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())).toStdU16String();
      return;
    }
    out[i] = c;
  }
}

void Line(std::string& text, const std::string& line) {
  text += line;
  text += kCrLf;
}

// A row label of the input text: its first 30 characters padded to 31.
std::string RowLabel(const std::string& label) { return PadOrCut(LeftChars(label, 30), 31); }

// An error from PlateRowOf is not trapped here and ends the whole listing in the trap of
// ParasToClipboard, while an error inside TPNumClip costs just that row.
void PlateRowsClip(std::string& text, const PlateSet& side, double designFreq) {
  for (int16_t k = 1; k <= side.Num; ++k) {
    const PlateRow p = PlateRowOf(side, k, designFreq);
    TPNumClip(text, p.k, p.name, p.shearVel, p.longVel, p.impedance, p.loss, p.lossFreq,
              p.lossExp, p.area, p.lambdas, p.mm, p.last);
  }
}

void PlateHeadingsClip(std::string& text, const char* side) {
  for (int row = 0; row < 3; ++row) TPStrClip(text, PlateHeading(row, side));
}

}  // namespace

void GraphDataToClipboard(std::string& text, PlotContext& ctx) {
  // Declared outside the trap, so that an error midway still delivers the pieces appended before
  // it.
  cStringBuilder sb;
  Trap("GraphDataToClipboard", kModule, [&] {
    // Shared by all calls of append, so its storage is reused from one small piece to the next.
    std::u16string piece;
    // One piece: text followed by its separator.
    auto append = [&](const std::string& text, std::u16string_view end) {
      Widen(text, piece);
      piece += end;
      sb.Append(piece);
    };
    const SampleAxis a = AxisOf(ctx);
    const GraphHeader header = GraphHeaderOf(ctx, a);
    for (const std::string& line : header.lines) append(line, u"\r\n");
    for (const auto& c : header.columns) append(c[0] + "\t" + c[1] + "\t" + c[2], u"\r\n");
    const SampleValues v{ctx.ps};
    const bool right = ctx.ps.axis.RightAxisUsed;
    // An unused right axis still gets its column, to keep three values per line: a fixed 0.000
    // here, an empty quoted field in the file export.
    const std::string noRight = "0.000";
    for (int32_t i = 0; i < a.count; ++i) {
      append(Format(a.Value(i), kGraphPattern), u"\t");
      append(GraphNumber(v.Left(i)), u"\t");
      append(right ? GraphNumber(v.Right(i)) : noRight, u"\r\n");
    }
  });
  // Converted back to UTF-8 once, after the last append. The result replaces whatever text held on
  // entry; if the axis check failed, that is an empty text.
  const std::u16string built = sb.ToString();
  text = QStringView(built.data(), static_cast<qsizetype>(built.size())).toUtf8().toStdString();
}

// Builds the whole file content in memory and traps nothing, so the caller has to catch a VbError,
// for instance from the checks in AxisOf.
std::string GraphDataFileText(PlotContext& ctx) {
  // A field in double quotes; a quote inside it is written as it is.
  auto quoted = [](const std::string& s) { return "\"" + s + "\""; };
  const SampleAxis a = AxisOf(ctx);
  const GraphHeader header = GraphHeaderOf(ctx, a);
  std::string out = quoted("Trevalon for Windows Version 4.01") + kCrLf;
  for (const std::string& line : header.lines) out += quoted(line) + kCrLf;
  for (const auto& c : header.columns)
    out += quoted(c[0]) + "," + quoted(c[1]) + "," + quoted(c[2]) + kCrLf;
  const SampleValues v{ctx.ps};
  const bool right = ctx.ps.axis.RightAxisUsed;
  for (int32_t i = 0; i < a.count; ++i) {
    out += quoted(Format(a.Value(i), kGraphPattern)) + ",";
    out += quoted(GraphNumber(v.Left(i))) + ",";
    out += quoted(right ? GraphNumber(v.Right(i)) : std::string()) + kCrLf;
  }
  return out;
}

// Asks before replacing a file, with No as the default button. If the existence test itself fails,
// ec takes the error, the file counts as absent and the save goes on without the question.
void SaveGraphData(const std::string& fileName, PlotContext& ctx) {
  std::error_code ec;
  if (std::filesystem::exists(fileName, ec) &&
      MsgBox("Overwrite existing file?", vbYesNo + vbQuestion + vbDefaultButton2, kSaveTitle) ==
          vbNo)
    return;
  bool saved = false;
  std::string reason;
  // The text is complete before SaveFileAtomically is entered, so an error while building it
  // leaves an existing file as it was. A raised VbError and a failed write both end in the message
  // below, with their own reason.
  try {
    saved = SaveFileAtomically(fileName, GraphDataFileText(ctx), &reason);
  } catch (const VbError& e) {
    saved = false;
    reason = e.Description();
  }
  // The file and the reason on a second line, so the user knows what to change.
  if (!saved)
    MsgBox("Error occurred trying to close file.\r\n" + FileReasonLine(fileName, reason),
           vbOKOnly + vbExclamation, kSaveTitle);
}

// Formats the numbers and leaves the row to TabPrnStrClip, so number rows and text rows get the
// same columns. The front value is formatted only with two layers.
void TabPrnClip(std::string& text, bool twoLayers, const std::string& label, double rear,
                double front, const std::string& units, const std::string& pattern) {
  Trap("TabPrnClip", kModule, [&] {
    TabPrnStrClip(text, twoLayers, label, Format(rear, pattern),
                  twoLayers ? Format(front, pattern) : std::string(), units);
  });
}

// One layer gives label, value and units; two layers give label, rear, front and units. The row is
// joined first and then added, so an error while joining leaves no half line in the listing.
void TabPrnStrClip(std::string& text, bool twoLayers, const std::string& label,
                   const std::string& rearText, const std::string& frontText,
                   const std::string& units) {
  Trap("TabPrnStrClip", kModule, [&] {
    std::string row = RowLabel(label) + "\t" + rearText + "\t";
    if (twoLayers) row += frontText + "\t";
    Line(text, row + units);
  });
}

// Writes twelve fields with eleven tabs between them: the plate number, the name cut or padded to
// 15 characters, the nine numbers and last, which may be empty.
void TPNumClip(std::string& text, int16_t k, const std::string& name, double shearVel,
               double longVel, double impedance, float loss, float lossFreq, float lossExp,
               double area, double lambdas, double mm, const std::string& last) {
  Trap("TPNumClip", kModule, [&] {
    std::string row = std::to_string(k) + "\t" + PadOrCut(name, 15) + "\t";
    for (const std::string& n :
         PlateNumberTexts(shearVel, longVel, impedance, loss, lossFreq, lossExp, area, lambdas, mm))
      row += n + "\t";
    Line(text, row + last);
  });
}

// The extra tab makes up for the padded name. With tab stops every 8 characters, a data row's name
// runs from 8 to 23 and its tab leads to 24; a short heading cell gets to 16 with one tab and
// needs the second to reach 24.
void TPStrClip(std::string& text, const std::array<std::string, 12>& s) {
  Trap("TPStrClip", kModule, [&] {
    std::string row;
    for (int i = 0; i < 12; ++i) {
      if (i > 0) row += "\t";
      if (i == 2) row += "\t";  // lines the third column up with the data rows
      row += s[i];
    }
    Line(text, row);
  });
}

// Empties text and then adds the blocks in turn, so after a trapped error the lines finished
// before it remain. A detail of 1 lists all piezo groups; another value lists group 0 alone.
void ParasToClipboard(std::string& text, int16_t detail, PlotContext& ctx) {
  text.clear();
  Trap("ParasToClipboard", kModule, [&] {
    const Model& m = ctx.m;
    const Design& d = m.design;
    const int code = ctx.ps.PlotTypeCode;
    Line(text, "TREVALON INPUT PARAMETERS \tProgram version: " + m.file.VersionLine);
    Line(text, DataFileLine(m) + "\tDate and time calculated: " + m.results.CalcDateTime);
    Line(text, d.Title);
    // The waveform is listed just for plot codes that IsExcitationCode accepts. An excitation type
    // without a description still leaves an empty line under the heading.
    if (IsExcitationCode(code)) {
      Line(text, "EXCITATION WAVEFORM");
      Line(text, ExcitationText(d, ctx.ps.time));
    }
    Line(text, "FREQUENCY AND TIME");
    Line(text, DesignFreqLine(d.Freq) + "\t" + FreqRangeLine(d.Freq));
    Line(text, "Number of points in frequency domain: " + std::to_string(d.Freq.NFreq) +
                   "\tTime domain: " + std::to_string(d.NTime));

    const PiezoLayerSet& pz = d.Piezo;
    const bool two = pz.NumPZLayers == 2;
    Line(text, "PIEZOELECTRIC ELEMENT DESCRIPTION");
    if (two) Line(text, "Connection = " + pz.PZConnectText);
    Line(text, "Element size: " + d.Geometry.ElementSizeText + "\t" + ElementAreaText(d.Geometry));
    if (pz.NumPZLayers != 1) TabPrnStrClip(text, two, "PARAMETER", "REAR LAYER", "FRONT LAYER", "UNITS");
    else TabPrnStrClip(text, two, "PARAMETER", "VALUE  ", "", "UNITS");
    for (int g = 0; g < (detail == 1 ? kPiezoGroups : 1); ++g) {
      for (const PiezoRow& row : PiezoTableGroup(m, g)) {
        if (row.isText) TabPrnStrClip(text, two, row.textLabel, row.text[1], row.text[2], row.units);
        else TabPrnClip(text, two, row.textLabel, row.value[1], row.value[2], row.units, row.pattern);
      }
    }

    Line(text, "ACOUSTIC LAYERS");
    if (d.Face.Num < 1) {
      Line(text, "No Faceplates");
    } else {
      PlateHeadingsClip(text, "FACE");
      PlateRowsClip(text, d.Face, d.Freq.DesignFreq);
    }
    if (d.Back.Num < 1) {
      Line(text, "No Backplates");
    } else {
      // With face plates present, their headings also serve the back rows and a single title line
      // separates the two; otherwise the back table brings its own headings.
      if (d.Face.Num > 0) Line(text, "BACKPLATES");
      else PlateHeadingsClip(text, "BACK");
      PlateRowsClip(text, d.Back, d.Freq.DesignFreq);
    }

    Line(text, "ACOUSTIC LOAD IMPEDANCES:   " + LoadText("Rear: ", d.Loads.ZBack) + "\t" +
                   LoadText("Front: ", d.Loads.ZFront));
    Line(text, "ELECTRICAL TERMINATIONS:   " + TransmitterText(d.Term) + "\t" +
                   ReceiverText(d.Term));
    Line(text, "ELECTRICAL MATCHING NETWORK: ");
    if (d.Net.ElNet[1][0] == 0) {
      Line(text, "No electrical matching network");
      return;
    }
    std::string network;
    // The list ends at the first row whose entry 0 is 0, or after kMaxNetRows rows. Unlike the
    // report's wrapped paragraph, it stays on one line however long it gets.
    for (int16_t k = 1; k <= kMaxNetRows && d.Net.ElNet[static_cast<size_t>(k)][0] != 0; ++k) {
      if (k > 1) network += ", ";
      network += GetElNetString(k, d.Net);
    }
    Line(text, network);
  });
}

}  // namespace trev
