#pragma once
// The texts of a window that do not fit their controls in the font each
// control draws with, measured with QFontMetrics and the style's own
// rectangles. A control's room is what its parents leave visible of it.
//  - labels: every line of the caption (a word-wrapped one: each word, and
//    the text wrapped to the label's width) within the label's contents
//    rectangle, in width and in height;
//  - push buttons, check boxes and option buttons: the caption (access key
//    marks not counted, an icon counted) within the style's contents
//    rectangle, which leaves out the indicator of a check box or option button;
//  - group boxes: the title, from where the style puts it to the box's edge;
//  - tables: every cell's text (headings and fixed cells included) within its
//    cell as the item delegate lays it out, and the visible header sections;
//  - combo boxes: every entry within the box's text field.
// Widgets the program has hidden are passed over with everything in them,
// since they show nothing; the pages of a tab or stacked widget count as
// shown, because the user turns to them. Texts the user types (line and text
// edits) and the insides of Qt's own composite widgets are not looked at.
// Menus are laid out by Qt to fit their items and are not looked at either.
//
//   for (const std::string& t : TextsThatDoNotFit(window)) ADD_FAILURE() << t;

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOption>
#include <QTableView>
#include <QTextDocument>
#include <QToolButton>
#include <QWidget>
#include <algorithm>
#include <string>
#include <vector>

namespace trev::test {
namespace fontfit {

// The height of the rectangle texts are laid out in, as QLabel lays them out
// (the line heights come out the same for any height beyond the text's).
constexpr int kTall = 2000;

// "frmPzMain/QWidget/QGroupBox/QLabel": the widget's place in the messages,
// by object names where the program gave them, else by class names.
inline std::string PathOf(const QWidget* w, const QWidget* window) {
  std::string path;
  for (const QWidget* p = w; p != nullptr; p = p->parentWidget()) {
    const QString name =
        p->objectName().isEmpty() ? QString::fromLatin1(p->metaObject()->className()) : p->objectName();
    path = name.toStdString() + (path.empty() ? "" : "/" + path);
    if (p == window) break;
  }
  return path;
}

class Walk {
 public:
  explicit Walk(const QWidget* window) : window_(window) {}

  void Misfit(const QWidget* w, const QString& text, int needed, int available,
              const char* what = "wide") {
    problems.push_back(PathOf(w, window_) + ": \"" + text.toStdString() + "\" needs " +
                       std::to_string(needed) + " px, the control has " +
                       std::to_string(available) + " px (too " + what + ")");
  }

  // The part of rectangle r (in w's coordinates) that w's parents up to the
  // window leave visible: a child beyond its parent's edge is cut off there.
  QRect Clipped(const QWidget* w, QRect r) const {
    QPoint offset(0, 0);
    for (const QWidget* c = w; c != window_ && c->parentWidget() != nullptr; c = c->parentWidget()) {
      offset += c->pos();
      r &= c->parentWidget()->rect().translated(-offset);
    }
    return r;
  }

  // Shown, or shown when the user turns to it: neither it nor a parent up to
  // the window hidden by the program, a page of a stacked widget excepted.
  bool Shown(const QWidget* w) const {
    for (const QWidget* p = w; p != nullptr && p != window_; p = p->parentWidget()) {
      if (!p->isHidden()) continue;
      if (qobject_cast<const QStackedWidget*>(p->parentWidget()) != nullptr) continue;
      return false;
    }
    return true;
  }

  void Label(const QLabel* l) {
    if (!l->pixmap().isNull() || l->text().isEmpty()) return;
    QString text = l->text();
    const bool rich =
        l->textFormat() == Qt::RichText || (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(text));
    if (rich) {
      QTextDocument doc;
      doc.setHtml(text);
      text = doc.toPlainText();
    }
    const QFontMetrics fm(l->font());
    QRect room = l->contentsRect().adjusted(l->margin(), l->margin(), -l->margin(), -l->margin());
    if (l->indent() > 0) room.adjust(l->indent(), 0, 0, 0);
    room = Clipped(l, room);
    // Laid out from the top: a vertical centring in the tall rectangle would
    // round the line positions differently.
    int flags = static_cast<int>(l->alignment() & Qt::AlignHorizontal_Mask) | Qt::AlignTop;
    flags |= l->buddy() != nullptr ? Qt::TextShowMnemonic : 0;
    if (l->wordWrap()) {
      for (const QString& word : text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts)) {
        const int w = fm.horizontalAdvance(word);
        if (w > room.width()) Misfit(l, word, w, room.width());
      }
      flags |= Qt::TextWordWrap;
    } else {
      for (const QString& line : text.split('\n')) {
        const int w = fm.boundingRect(QRect(), flags, line).width();
        if (w > room.width()) Misfit(l, line, w, room.width());
      }
    }
    const int h = fm.boundingRect(QRect(0, 0, room.width(), kTall), flags, text).height();
    if (h > room.height()) Misfit(l, text, h, room.height(), "high");
  }

  void Button(const QAbstractButton* b) {
    if (b->text().isEmpty()) return;
    if (const auto* t = qobject_cast<const QToolButton*>(b);
        t != nullptr && t->toolButtonStyle() == Qt::ToolButtonIconOnly && !t->icon().isNull())
      return;  // the caption is not drawn
    QStyleOptionButton opt;
    opt.initFrom(b);
    opt.text = b->text();
    opt.icon = b->icon();
    opt.iconSize = b->iconSize();
    QStyle::SubElement contents = QStyle::SE_PushButtonContents;
    if (qobject_cast<const QCheckBox*>(b) != nullptr) contents = QStyle::SE_CheckBoxContents;
    if (qobject_cast<const QRadioButton*>(b) != nullptr) contents = QStyle::SE_RadioButtonContents;
    const QRect room = Clipped(b, b->style()->subElementRect(contents, &opt, b));
    const QFontMetrics fm(b->font());
    int needed = fm.boundingRect(QRect(), Qt::TextShowMnemonic, b->text()).width();
    if (!b->icon().isNull()) needed += b->iconSize().width() + 4;
    if (needed > room.width()) Misfit(b, b->text(), needed, room.width());
    const int h = fm.boundingRect(QRect(0, 0, room.width(), kTall), Qt::TextShowMnemonic, b->text()).height();
    if (h > room.height()) Misfit(b, b->text(), h, room.height(), "high");
  }

  void GroupBox(const QGroupBox* g) {
    if (g->title().isEmpty()) return;
    QStyleOptionGroupBox opt;
    opt.initFrom(g);
    opt.text = g->title();
    opt.lineWidth = 1;
    opt.midLineWidth = 0;
    opt.textAlignment = g->alignment();
    opt.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    if (g->isCheckable()) opt.subControls |= QStyle::SC_GroupBoxCheckBox;
    if (g->isFlat()) opt.features |= QStyleOptionFrame::Flat;
    const QRect label = g->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, g);
    const QFontMetrics fm(g->font());
    const int text = fm.boundingRect(QRect(), Qt::TextShowMnemonic, g->title()).width();
    // The label's room: from its left end to the box's right edge, within
    // what the parents leave visible.
    const QRect room = Clipped(g, QRect(label.left(), label.top(), g->width() - label.left(), label.height()));
    if (text > room.width()) Misfit(g, g->title(), text, room.width());
  }

  void Table(const QTableView* t) {
    const QAbstractItemModel* model = t->model();
    if (model == nullptr) return;
    QStyleOptionViewItem opt;
    opt.initFrom(t);
    opt.widget = t;
    opt.font = t->font();
    opt.features = t->wordWrap() ? QStyleOptionViewItem::WrapText : QStyleOptionViewItem::None;
    for (int r = 0; r < model->rowCount(); ++r) {
      if (t->isRowHidden(r)) continue;
      for (int c = 0; c < model->columnCount(); ++c) {
        if (t->isColumnHidden(c)) continue;
        const QModelIndex index = model->index(r, c);
        const QString text = index.data(Qt::DisplayRole).toString();
        if (text.isEmpty()) continue;
        QStyleOptionViewItem cell = opt;
        if (const QVariant f = index.data(Qt::FontRole); f.isValid()) cell.font = f.value<QFont>();
        cell.fontMetrics = QFontMetrics(cell.font);
        cell.rect = QRect(0, 0, t->columnWidth(c), t->rowHeight(r));
        const QSize need = t->itemDelegateForIndex(index)->sizeHint(cell, index);
        // The cell as it lies in the table, within the viewport and what the
        // parents leave visible; along a direction the table scrolls, the
        // cell's own size (it can be brought into view).
        const QRect view = t->viewport()->geometry();
        QRect place = t->visualRect(index).translated(view.topLeft());
        const bool hScroll = t->horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff;
        const bool vScroll = t->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff;
        if (hScroll) place = QRect(view.left(), place.top(), std::min(place.width(), view.width()), place.height());
        if (vScroll) place = QRect(place.left(), view.top(), place.width(), std::min(place.height(), view.height()));
        const QRect clipped = Clipped(t, place & view);
        const int width = hScroll ? t->columnWidth(c) : clipped.width();
        const int height = vScroll ? t->rowHeight(r) : clipped.height();
        if (need.width() > width) Misfit(t, text, need.width(), width);
        if (need.height() > height) Misfit(t, text, need.height(), height, "high");
      }
    }
    for (const QHeaderView* h : {t->horizontalHeader(), t->verticalHeader()}) {
      if (h->isHidden()) continue;
      const QFontMetrics fm(h->font());
      const int margin = 2 * h->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h);
      for (int s = 0; s < h->count(); ++s) {
        if (h->isSectionHidden(s)) continue;
        const QString text = model->headerData(s, h->orientation(), Qt::DisplayRole).toString();
        const int need = fm.horizontalAdvance(text) + margin;
        const int room = h->orientation() == Qt::Horizontal ? h->sectionSize(s) : h->width();
        if (need > room) Misfit(h, text, need, room);
      }
    }
  }

  void Combo(const QComboBox* box) {
    QStyleOptionComboBox opt;
    opt.initFrom(box);
    opt.editable = box->isEditable();
    opt.frame = box->hasFrame();
    opt.subControls = QStyle::SC_All;
    const QRect field =
        Clipped(box, box->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, box));
    const QFontMetrics fm(box->font());
    for (int i = 0; i < box->count(); ++i) {
      const QString text = box->itemText(i);
      int need = fm.horizontalAdvance(text);
      if (!box->itemIcon(i).isNull()) need += box->iconSize().width() + 4;
      if (need > field.width()) Misfit(box, text, need, field.width());
    }
  }

  void Visit(const QWidget* w) {
    if (!Shown(w)) return;
    if (const auto* l = qobject_cast<const QLabel*>(w)) Label(l);
    else if (const auto* b = qobject_cast<const QAbstractButton*>(w)) Button(b);
    else if (const auto* g = qobject_cast<const QGroupBox*>(w)) GroupBox(g);
    else if (const auto* t = qobject_cast<const QTableView*>(w)) Table(t);
    else if (const auto* c = qobject_cast<const QComboBox*>(w)) Combo(c);
  }

  std::vector<std::string> problems;

 private:
  const QWidget* window_;
};

}  // namespace fontfit

// Every text of window and its child widgets that does not fit its control,
// one message each ("path: "text" needs n px, the control has m px").
inline std::vector<std::string> TextsThatDoNotFit(const QWidget& window) {
  fontfit::Walk walk(&window);
  walk.Visit(&window);
  for (const QWidget* w : window.findChildren<QWidget*>()) {
    // The insides of composite widgets (a combo box's list and line edit, a
    // table's headers and scroll bars) are looked at with the widget.
    bool inner = false;
    for (const QWidget* p = w->parentWidget(); p != nullptr && p != &window; p = p->parentWidget())
      inner = inner || qobject_cast<const QComboBox*>(p) != nullptr ||
              qobject_cast<const QAbstractItemView*>(p) != nullptr;
    if (!inner) walk.Visit(w);
  }
  return walk.problems;
}

}  // namespace trev::test
