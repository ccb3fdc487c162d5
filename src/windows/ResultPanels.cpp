/*
 * Builds the three result panels and copies finished texts from the shared Measurements into them.
 * The constructor creates each widget and each grid cell; InitGrids then sets the alignment and
 * the constant headings, and the Display routines refresh the remaining rows whenever the data
 * changes. An enable flag in Measurements decides for each panel between showing its texts and
 * blanking it. StatisticsText reads the tables from Measurements but the peak and attenuation
 * lines from the labels, so those labels must be up to date before it runs.
 */
#include "windows/ResultPanels.h"

#include <QBrush>
#include <QClipboard>
#include <QColor>
#include <QEvent>
#include <QFont>
#include <QGuiApplication>
#include <QHeaderView>
#include <QProxyStyle>
#include <QStringList>
#include <QTableWidgetItem>

#include "base/NumText.h"
#include "base/VbError.h"
#include "plotting/Convert.h"
#include "windows/Twips.h"

namespace trev {
namespace {

constexpr const char* kModule = "frmPzMain";
constexpr const char* kCrLf = "\r\n";

// Grid geometry: every column 585 twips wide, rows of a fixed height.
constexpr int kColumnTwips = 585;
constexpr int kRowPixels = 18;
const QColor kFixedBack(0xD4, 0xD0, 0xC8);

// The grids' style: one pixel beside a cell's text instead of the style's
// three, so that the bold heading "Center" and a value of six characters
// ("197.19") fit the 585-twip columns in the program's font.
class GridStyle final : public QProxyStyle {
 public:
  int pixelMetric(PixelMetric metric, const QStyleOption* option,
                  const QWidget* widget) const override {
    if (metric == PM_FocusFrameHMargin) return 0;  // the text margin is this plus one
    return QProxyStyle::pixelMetric(metric, option, widget);
  }
};

// A read-only grid with its fixed rows and columns shown like headers (grey,
// bold). Every cell exists from the start; cell writes change only the text,
// so the alignment set by InitGrids stays.
void SetupGrid(QTableWidget* g, int rows, int cols, int fixedRows, int fixedCols) {
  g->setRowCount(rows);
  g->setColumnCount(cols);
  g->horizontalHeader()->hide();
  g->verticalHeader()->hide();
  // The minimum section size is lowered before any width or height is set, because a header raises
  // smaller sections to its minimum, and the 18-pixel rows could then grow.
  g->horizontalHeader()->setMinimumSectionSize(1);
  g->verticalHeader()->setMinimumSectionSize(1);
  g->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  g->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  // Without scroll bars the cells have to fit the grid: the six CFBW rows take 6 * 18 = 108 pixels
  // of the 127 that 1900 twips give.
  g->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  g->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  g->setEditTriggers(QAbstractItemView::NoEditTriggers);
  g->setSelectionMode(QAbstractItemView::NoSelection);
  g->setFocusPolicy(Qt::NoFocus);
  g->setWordWrap(false);
  g->setTextElideMode(Qt::ElideNone);
  auto* style = new GridStyle;
  // setStyle does not take ownership, so the grid is made the parent and the style is deleted with
  // it.
  style->setParent(g);
  g->setStyle(style);
  QFont font = g->font();
  font.setPointSize(8);
  g->setFont(font);
  QFont bold = font;
  bold.setBold(true);
  for (int c = 0; c < cols; ++c) g->setColumnWidth(c, TwipsToPixels(kColumnTwips));
  for (int r = 0; r < rows; ++r) {
    g->setRowHeight(r, kRowPixels);
    for (int c = 0; c < cols; ++c) {
      auto* item = new QTableWidgetItem();
      item->setFlags(Qt::ItemIsEnabled);
      item->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
      // A cell counts as fixed when it lies in a fixed row or a fixed column. With 3 and 1, as for
      // the CFBW grid, that is all of rows 0 to 2 and column 0 of rows 3 to 5.
      if (r < fixedRows || c < fixedCols) {
        item->setBackground(QBrush(kFixedBack));
        item->setFont(bold);
      }
      // The table takes ownership of the item. No cell may be left out, since SetCell and the
      // alignment helpers use item() without testing for null.
      g->setItem(r, c, item);
    }
  }
}

// The column alignment applies to every cell of the column, the fixed-cell
// alignment to the cells of the fixed rows; set in that order.
void SetColAlignment(QTableWidget* g, int col, Qt::Alignment a) {
  // This covers the fixed rows too, so running it after SetFixedAlignment would overwrite the
  // heading alignment.
  for (int r = 0; r < g->rowCount(); ++r) g->item(r, col)->setTextAlignment(a);
}
void SetFixedAlignment(QTableWidget* g, int col, int fixedRows, Qt::Alignment a) {
  for (int r = 0; r < fixedRows; ++r) g->item(r, col)->setTextAlignment(a);
}

void SetCell(QTableWidget* g, int row, int col, const std::string& text) {
  g->item(row, col)->setText(QString::fromStdString(text));
}

std::string Caption(const QLabel* label) { return label->text().toStdString(); }

// Tabs go between cells only, never after the last: {"a", "b"} becomes a, TAB, b, CR LF.
template <size_t N>
void AppendRow(std::string& out, const std::array<std::string, N>& row) {
  for (size_t c = 0; c < N; ++c) {
    if (c > 0) out += '\t';
    out += row[c];
  }
  out += kCrLf;
}

// Double-clicks on an enabled watched widget run the callback.
class DoubleClickFilter : public QObject {
 public:
  // The callback is held by reference, so a function assigned to AttenDoubleClicked after
  // construction is still found. In return the filter must not outlive the ResultPanels object.
  DoubleClickFilter(QObject* parent, std::function<void()>& callback)
      : QObject(parent), callback_(callback) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::MouseButtonDblClick) {
      auto* w = qobject_cast<QWidget*>(watched);
      if (w != nullptr && w->isEnabled() && callback_) callback_();
      // The event is consumed even when no callback ran. For a label this also keeps the
      // double-click from passing on to the frame, which has the same filter and would run the
      // callback a second time.
      return true;
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  std::function<void()>& callback_;
};

constexpr Qt::Alignment kCentre = Qt::AlignHCenter | Qt::AlignVCenter;

}  // namespace

ResultPanels::ResultPanels(QWidget* parent, PlotState& ps, Model& m) : ps_(ps), m_(m) {
  fraCFBW = new QGroupBox(QStringLiteral("Center Freq and Bandwidth"), parent);
  PlaceTwips(fraCFBW, 120, 1440, 2655, 2175);
  FlexgrdCFBW = new QTableWidget(fraCFBW);
  PlaceTwips(FlexgrdCFBW, 40, 240, 2535, 1900);
  SetupGrid(FlexgrdCFBW, 6, 4, 3, 1);

  fraPulseWidth = new QGroupBox(QStringLiteral("Pulse Width and Level"), parent);
  PlaceTwips(fraPulseWidth, 120, 3720, 2655, 2295);
  FlexgrdPulseWidth = new QTableWidget(fraPulseWidth);
  PlaceTwips(FlexgrdPulseWidth, 120, 240, 2055, 1425);
  SetupGrid(FlexgrdPulseWidth, 5, 2, 2, 1);
  lblPkAmpl = new QLabel(QStringLiteral("Peak ampl = 00.00 dB re 1V/V"), fraPulseWidth);
  lblPkAmpl->setTextFormat(Qt::PlainText);
  lblPkAmpl->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  PlaceTwips(lblPkAmpl, 120, 1680, 2415, 495);

  fraAtten = new QGroupBox(QStringLiteral("Attenuation in Load Medium"), parent);
  PlaceTwips(fraAtten, 120, 6120, 2655, 1335);
  auto* filter = new DoubleClickFilter(fraAtten, AttenDoubleClicked);
  // The filter has two possible ends: deletion with fraAtten, its parent, or in the destructor.
  // The QPointer turns null in the first case, so the destructor's delete then does nothing.
  doubleClicks_ = filter;
  fraAtten->installEventFilter(filter);
  const char* captions[] = {"Path length = 0.00 cm", "Atten rate = 0.000 dB/cm",
                            "Atten freq = 0.000 MHz", "Exponent = 0.000"};
  QLabel** labels[] = {&lblAttenLength, &lblAttenRate, &lblAttenFreq, &lblAttenExp};
  for (int i = 0; i < 4; ++i) {
    QLabel* label = new QLabel(QString::fromLatin1(captions[i]), fraAtten);
    label->setTextFormat(Qt::PlainText);
    // The labels stack at a step of 240 twips, with tops at 240, 480, 720 and 960.
    PlaceTwips(label, 120, 240 + 240 * i, 2415, 255);
    label->installEventFilter(filter);
    *labels[i] = label;
  }
}

// The widgets may outlive this object (their parent owns them); the filter
// that calls AttenDoubleClicked ends with it.
ResultPanels::~ResultPanels() { delete doubleClicks_.data(); }

void ResultPanels::InitGrids() {
  Trap("InitGrids", kModule, [&] {
    for (int c = 0; c <= 3; ++c) {
      SetColAlignment(FlexgrdCFBW, c, kCentre);
      SetFixedAlignment(FlexgrdCFBW, c, 3, kCentre);
    }
    // SetTableHeadings has to come first, because the loop below copies rows 0 and 1 out of the
    // table it fills.
    SetTableHeadings(ps_.meas);
    for (int r = 0; r <= 1; ++r)
      for (int c = 0; c <= 3; ++c) SetCell(FlexgrdCFBW, r, c, ps_.meas.CFBWTable[r][c]);

    SetColAlignment(FlexgrdPulseWidth, 0, kCentre);
    SetColAlignment(FlexgrdPulseWidth, 1, kCentre);
    SetFixedAlignment(FlexgrdPulseWidth, 1, 2, kCentre);
    // The headings are stored in the table as well as the grid, since StatisticsText reads the
    // table. Row 1, the second heading row, is left to DisplayPulseWidth.
    ps_.meas.PulseWidthTable[0] = {"Level", "Width"};
    SetCell(FlexgrdPulseWidth, 0, 0, "Level");
    SetCell(FlexgrdPulseWidth, 0, 1, "Width");
  });
}

void ResultPanels::DisplayCFBW() {
  Trap("DisplayCFBW", kModule, [&] {
    const Measurements& meas = ps_.meas;
    // Row 2 is a fixed row by its looks but is rewritten here with the values, while rows 0 and 1
    // stay as InitGrids left them.
    for (int r = 2; r <= 5; ++r)
      for (int c = 0; c <= 3; ++c)
        SetCell(FlexgrdCFBW, r, c, meas.CFBWEnabled ? meas.CFBWTable[r][c] : std::string());
    fraCFBW->setEnabled(meas.CFBWEnabled);
    FlexgrdCFBW->setVisible(meas.CFBWEnabled);
  });
}

void ResultPanels::DisplayPulseWidth() {
  Trap("DisplayPulseWidth", kModule, [&] {
    const Measurements& meas = ps_.meas;
    // Only row 0 is constant in this grid; the fixed row 1 is refreshed or blanked together with
    // the values.
    for (int r = 1; r <= 4; ++r)
      for (int c = 0; c <= 1; ++c)
        SetCell(FlexgrdPulseWidth, r, c,
                meas.PulseWidthEnabled ? meas.PulseWidthTable[r][c] : std::string());
    fraPulseWidth->setEnabled(meas.PulseWidthEnabled);
    FlexgrdPulseWidth->setVisible(meas.PulseWidthEnabled);
    lblPkAmpl->setVisible(meas.PulseWidthEnabled);
  });
}

void ResultPanels::DisplayAtten() {
  Trap("DisplayAtten", kModule, [&] {
    const bool applied = ps_.meas.AttenApplied;
    std::array<std::string, 4> captions;
    // The captions start out empty and are filled only if attenuation is both applied to the graph
    // and enabled in the design. When it is applied but not enabled, the labels are visible
    // without text and the frame stays enabled, so a double-click still reaches the callback.
    if (applied && m_.design.Atten.AttenEnable) captions = AttenLabelCaptions(m_.design);
    lblAttenLength->setText(QString::fromStdString(captions[0]));
    lblAttenRate->setText(QString::fromStdString(captions[1]));
    lblAttenFreq->setText(QString::fromStdString(captions[2]));
    lblAttenExp->setText(QString::fromStdString(captions[3]));
    fraAtten->setEnabled(applied);
    for (QLabel* label : {lblAttenLength, lblAttenRate, lblAttenFreq, lblAttenExp})
      label->setVisible(applied);
  });
}

void ResultPanels::SetPkAmplCaption(const std::string& text) {
  lblPkAmpl->setText(QString::fromStdString(text));
}

void ResultPanels::RefreshGrids() {
  // A table paints its cells on its viewport, so the update is requested there; it is queued, not
  // painted at once.
  FlexgrdCFBW->viewport()->update();
  FlexgrdPulseWidth->viewport()->update();
}

std::string ResultPanels::StatisticsText() const {
  const Measurements& meas = ps_.meas;
  std::string s;
  auto line = [&s](const std::string& text) { s += text + kCrLf; };
  // A section: its heading, then its lines or, without valid data, one line saying so.
  auto section = [&](const char* heading, bool valid, const std::function<void()>& lines) {
    line(heading);
    if (valid)
      lines();
    else
      line("No valid data");
  };
  section("Center frequency and bandwidth:", meas.CFBWEnabled, [&] {
    // All six rows are written, headings included, so the pasted text forms a complete table.
    for (const auto& row : meas.CFBWTable) AppendRow(s, row);
  });
  line("");
  section("Pulse width:", meas.PulseWidthEnabled, [&] {
    for (const auto& row : meas.PulseWidthTable) AppendRow(s, row);
    // The label of an excitation response holds two lines; each is ended by
    // CR LF here like the other lines of the text.
    const QStringList peak = lblPkAmpl->text().split('\n');
    // A caption "a\nb" gives two lines, and one without a break gives a single line.
    for (const QString& text : peak) line(text.toStdString());
  });
  line("");
  // The same two conditions as in DisplayAtten: if either fails the labels hold no text, and the
  // section would consist of four blank lines.
  section("Attenuation in the load medium:", meas.AttenApplied && m_.design.Atten.AttenEnable, [&] {
    for (const QLabel* label : {lblAttenLength, lblAttenRate, lblAttenFreq, lblAttenExp})
      line(Caption(label));
  });
  line("");
  return s;
}

void ResultPanels::mnuEditCopyStats_Click() {
  Trap("mnuEditCopyStats_Click", kModule, [&] {
    // The text is complete before the clipboard is cleared, so an error while building it leaves
    // the old clipboard contents in place.
    const std::string text = StatisticsText();
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setText(QString::fromStdString(text));
  });
}

}  // namespace trev
