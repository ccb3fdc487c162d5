/*
 * Reads a tab-separated topic list and shows its topics in a window that pairs a filtered keyword
 * list with an HTML browser. The constructor reads the list once, builds the widgets, connects
 * their signals and then fills the keyword list and loads the contents page. A keyword entry
 * carries the file of its topic, so displaying it needs no search through the topics. The Show
 * methods pick a page or reset the filter, then bring the window to the front.
 */
#include "windows/HelpWindow.h"

#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSplitter>
#include <QTextBrowser>
#include <QTextStream>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>
#include <map>

#include "app/Shared.h"
#include "base/MsgBox.h"

namespace trev {

namespace {

constexpr char kContentsFile[] = "index.html";
constexpr char kTopicsFile[] = "topics.txt";

}  // namespace

std::vector<HelpTopic> ReadHelpTopics(const QString& helpDir) {
  std::vector<HelpTopic> topics;
  QFile file(helpDir + "/" + kTopicsFile);
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return topics;
  QTextStream in(&file);
  while (!in.atEnd()) {
    const QString line = in.readLine();
    // The "#" counts in the first column alone: a line with a blank before it goes on to be split
    // as data.
    if (line.startsWith('#')) continue;
    const QStringList fields = line.split('\t');
    if (fields.size() < 3) continue;
    HelpTopic t;
    // Text that is not a number becomes 0, so such a topic stays in the list but cannot be found
    // by id.
    t.contextId = fields[0].trimmed().toInt();
    t.file = fields[1].trimmed();
    t.title = fields[2].trimmed();
    // The keyword field is optional. "piezo; plate; ;" gives "piezo" and "plate": SkipEmptyParts
    // drops the empty end, the trimmed test the part that holds a blank.
    if (fields.size() > 3) {
      for (const QString& k : fields[3].split(';', Qt::SkipEmptyParts))
        if (!k.trimmed().isEmpty()) t.keywords << k.trimmed();
    }
    if (!t.file.isEmpty()) topics.push_back(t);
  }
  return topics;
}

HelpWindow::HelpWindow(const QString& helpDir, QWidget* parent)
    : QWidget(parent, Qt::Window), helpDir_(helpDir), topics_(ReadHelpTopics(helpDir)) {
  setWindowTitle("Trevalon Help");
  resize(860, 600);

  // The panels start without a parent; the splitter adopts them and the window's layout adopts the
  // splitter, so the window ends up owning everything.
  auto* searchPanel = new QWidget;
  auto* searchLayout = new QVBoxLayout(searchPanel);
  searchLayout->setContentsMargins(0, 0, 0, 0);
  auto* filterLabel = new QLabel("&Type a keyword:");
  filter_ = new QLineEdit;
  filter_->setObjectName("helpKeywordFilter");
  filterLabel->setBuddy(filter_);
  keywords_ = new QListWidget;
  keywords_->setObjectName("helpKeywords");
  auto* display = new QPushButton("&Display");
  searchLayout->addWidget(filterLabel);
  searchLayout->addWidget(filter_);
  searchLayout->addWidget(keywords_, 1);
  searchLayout->addWidget(display);

  auto* topicPanel = new QWidget;
  auto* topicLayout = new QVBoxLayout(topicPanel);
  topicLayout->setContentsMargins(0, 0, 0, 0);
  auto* buttons = new QHBoxLayout;
  auto* contents = new QPushButton("&Contents");
  auto* back = new QPushButton("&Back");
  auto* forward = new QPushButton("&Forward");
  buttons->addWidget(contents);
  buttons->addWidget(back);
  buttons->addWidget(forward);
  buttons->addStretch(1);
  browser_ = new QTextBrowser;
  browser_->setObjectName("helpBrowser");
  browser_->setOpenExternalLinks(true);
  topicLayout->addLayout(buttons);
  topicLayout->addWidget(browser_, 1);

  auto* splitter = new QSplitter;
  splitter->addWidget(searchPanel);
  splitter->addWidget(topicPanel);
  splitter->setStretchFactor(1, 1);
  // The two widths add up to the initial window width, 240 + 620 = 860; the stretch factor gives
  // later extra width to the topic side.
  splitter->setSizes({240, 620});
  auto* layout = new QHBoxLayout(this);
  layout->addWidget(splitter);

  // Nothing has been visited yet, so both start disabled; from here the browser's availability
  // signals switch them.
  back->setEnabled(false);
  forward->setEnabled(false);
  connect(browser_, &QTextBrowser::backwardAvailable, back, &QWidget::setEnabled);
  connect(browser_, &QTextBrowser::forwardAvailable, forward, &QWidget::setEnabled);
  connect(back, &QPushButton::clicked, browser_, &QTextBrowser::backward);
  connect(forward, &QPushButton::clicked, browser_, &QTextBrowser::forward);
  connect(contents, &QPushButton::clicked, this, [this] { ShowFile(kContentsFile); });
  connect(filter_, &QLineEdit::textChanged, this, [this](const QString& t) { FilterKeywords(t); });
  connect(filter_, &QLineEdit::returnPressed, this, [this] { DisplayCurrentKeyword(); });
  connect(keywords_, &QListWidget::itemActivated, this, [this] { DisplayCurrentKeyword(); });
  connect(display, &QPushButton::clicked, this, [this] { DisplayCurrentKeyword(); });

  FillKeywords();
  ShowFile(kContentsFile);
}

void HelpWindow::ShowContents() {
  ShowFile(kContentsFile);
  Present();
}

// Clearing a filter that holds text raises textChanged, which shows the full keyword list again;
// an empty filter already shows it.
void HelpWindow::ShowSearch() {
  filter_->clear();
  Present();
  filter_->setFocus(Qt::OtherFocusReason);
}

// Id 0 is refused before the comparison, or it would match the first topic that has no menu item.
// With duplicate ids the first in file order wins.
void HelpWindow::ShowTopic(int contextId) {
  const auto it = std::find_if(topics_.begin(), topics_.end(), [&](const HelpTopic& t) {
    return contextId != 0 && t.contextId == contextId;
  });
  ShowFile(it != topics_.end() ? it->file : QString(kContentsFile));
  Present();
}

void HelpWindow::ShowFile(const QString& file) {
  browser_->setSource(QUrl::fromLocalFile(QDir(helpDir_).absoluteFilePath(file)));
}

void HelpWindow::FillKeywords() {
  // A keyword that several topics share is listed once for each, with the
  // topic's title.
  std::map<QString, int> uses;
  // Counting in lower case makes "Plate" in topic A and "plate" in topic B one shared keyword,
  // listed as "Plate (A)" and "plate (B)".
  for (const HelpTopic& t : topics_)
    for (const QString& k : t.keywords) ++uses[k.toLower()];
  struct Entry {
    QString text;
    QString file;
  };
  std::vector<Entry> entries;
  for (const HelpTopic& t : topics_)
    for (const QString& k : t.keywords)
      entries.push_back({uses[k.toLower()] > 1 ? k + " (" + t.title + ")" : k, t.file});
  // The stable sort keeps file order among entries that differ in case alone.
  std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
    return QString::compare(a.text, b.text, Qt::CaseInsensitive) < 0;
  });
  keywords_->clear();
  for (const Entry& e : entries) {
    auto* item = new QListWidgetItem(e.text, keywords_);
    item->setData(Qt::UserRole, e.file);
  }
  if (keywords_->count() > 0) keywords_->setCurrentRow(0);
}

// An empty text matches everything and selects the first row. With "Backplate" and "Plate" listed,
// "pl" shows both but selects "Plate", which starts with it.
void HelpWindow::FilterKeywords(const QString& text) {
  const QString typed = text.trimmed();
  QListWidgetItem* firstShown = nullptr;
  QListWidgetItem* firstStarting = nullptr;
  for (int i = 0; i < keywords_->count(); ++i) {
    QListWidgetItem* item = keywords_->item(i);
    const bool shown = item->text().contains(typed, Qt::CaseInsensitive);
    item->setHidden(!shown);
    if (!shown) continue;
    if (firstShown == nullptr) firstShown = item;
    if (firstStarting == nullptr && item->text().startsWith(typed, Qt::CaseInsensitive))
      firstStarting = item;
  }
  QListWidgetItem* current = firstStarting != nullptr ? firstStarting : firstShown;
  // A null item, when nothing matches, clears the selection, so that DisplayCurrentKeyword then
  // leaves the page as it is.
  keywords_->setCurrentItem(current);
  if (current != nullptr) keywords_->scrollToItem(current);
}

void HelpWindow::DisplayCurrentKeyword() {
  const QListWidgetItem* item = keywords_->currentItem();
  if (item == nullptr || item->isHidden()) return;
  ShowFile(item->data(Qt::UserRole).toString());
}

// show() alone does not lift a window that is already open behind others, hence the raise and the
// activation.
void HelpWindow::Present() {
  show();
  raise();
  activateWindow();
}

bool CheckHelpFiles(const std::string& programDir) {
  const std::string contents = programDir + "/help/" + kContentsFile;
  if (FileExists(contents)) return true;
  MsgBox("The help contents file " + contents + " cannot be found.\r\n\r\n" +
             "Restore the help folder of the program for the help system to operate.",
         vbOKOnly + vbExclamation, "   Missing File!");
  return false;
}

}  // namespace trev
