// The help topics as shipped and the help window that shows them.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QXmlStreamReader>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "support/ProgramFixture.h"
#include "support/RecordingHost.h"
#include "windows/HelpWindow.h"
#include "windows/MainWindow.h"
#include "windows/Startup.h"

namespace {

// TREV_SOURCE_DIR has to expand to a string literal, because it is joined to the rest of the path
// at compile time. The tests therefore read the pages of the source tree whatever the working
// directory is.
const QString kHelpDir = QStringLiteral(TREV_SOURCE_DIR "/program/help");

// The help context ids of the menu items: File, Edit, Input, View with its
// submenus, Options.
std::vector<int> MenuContextIds() {
  std::vector<int> ids;
  // Both ends are included: range(100, 107) adds eight ids and range(400, 400) adds the single id
  // 400. The ranges do not overlap, so each id is checked once.
  auto range = [&](int from, int to) {
    for (int id = from; id <= to; ++id) ids.push_back(id);
  };
  range(100, 107);
  range(200, 205);
  range(300, 310);
  range(400, 400);
  range(410, 418);
  range(420, 428);
  range(430, 434);
  range(500, 503);
  return ids;
}

// Reduces the browser's file URL to its bare file name, the form in which HelpTopic::file is
// compared.
QString FileOfSource(const QTextBrowser* browser) {
  return QFileInfo(browser->source().toLocalFile()).fileName();
}

// Sends one key press per character with key code 0, so only the event's text tells the widget
// what was typed. sendEvent delivers at once and takes no ownership, which is why the event can
// live on the stack.
void Type(QWidget* w, const QString& text) {
  for (const QChar c : text) {
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
    QApplication::sendEvent(w, &press);
  }
}

void PressEnter(QWidget* w) {
  QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QApplication::sendEvent(w, &press);
}

TEST(HelpTopics, EveryMenuContextIdHasOneTopicThatExistsAndIsInTheContents) {
  const std::vector<trev::HelpTopic> topics = trev::ReadHelpTopics(kHelpDir);
  QFile index(kHelpDir + "/index.html");
  ASSERT_TRUE(index.open(QIODevice::ReadOnly));
  const QString contents = QString::fromUtf8(index.readAll());

  // A multiset, so that two topics with the same id count as 2 and fail the check below; a plain
  // set would hide the duplicate.
  std::multiset<int> ids;
  std::set<QString> files;
  for (const trev::HelpTopic& t : topics) {
    ids.insert(t.contextId);
    files.insert(t.file);
    EXPECT_TRUE(QFileInfo(kHelpDir + "/" + t.file).isFile()) << t.file.toStdString();
    // The match is on the literal text, double quotes included, so the contents page must link to
    // the bare file name without an anchor.
    EXPECT_TRUE(contents.contains("href=\"" + t.file + "\"")) << t.file.toStdString();
    EXPECT_FALSE(t.title.isEmpty()) << t.file.toStdString();
    EXPECT_FALSE(t.keywords.isEmpty()) << t.file.toStdString();
  }
  EXPECT_EQ(files.size(), topics.size()) << "a file named by two topics";
  for (int id : MenuContextIds()) EXPECT_EQ(ids.count(id), 1u) << id;
  // The reverse direction: a topic's id is either 0, which several topics may share, or one of the
  // menu ids.
  for (int id : ids) {
    const std::vector<int> menu = MenuContextIds();
    EXPECT_TRUE(id == 0 || std::find(menu.begin(), menu.end(), id) != menu.end())
        << "id " << id << " names no menu item";
  }
}

// What the help window needs of a page, as its parser reads it: the page's
// title and first heading, the targets of its links, the anchors it offers
// to links from elsewhere, and what the help must not hold (scripts, pictures
// or other resources, event handlers).
struct HelpPage {
  QString error;  // the parser's, empty for a well-formed page
  QString root, title, heading;
  // The href values as written, with any #fragment still attached.
  QStringList links;
  std::set<QString> anchors;
  // Names of the elements and attributes found, one entry per occurrence, for the failure message.
  QStringList forbidden;
};

// Reads the page in one pass as strict XML and gathers everything from the start tags. A file that
// cannot be opened comes back with only the error set.
HelpPage ParsePage(const QString& path) {
  HelpPage page;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    page.error = "cannot be read";
    return page;
  }
  static const std::set<QString> kNoResources = {"script", "img", "link", "iframe", "object",
                                                 "embed", "frame", "form"};
  QXmlStreamReader xml(&file);
  while (!xml.atEnd()) {
    // atEnd() also turns true at a parse error, so a malformed page ends the loop and is reported
    // after it.
    if (xml.readNext() != QXmlStreamReader::StartElement) continue;
    const QString name = xml.name().toString().toLower();
    if (page.root.isEmpty()) page.root = name;
    if (kNoResources.count(name) > 0) page.forbidden << name;
    for (const QXmlStreamAttribute& a : xml.attributes()) {
      const QString attribute = a.name().toString().toLower();
      if (attribute.startsWith("on") || attribute == "src") page.forbidden << attribute;
      // An id counts on every element, but a name only on an a element: the name of a meta tag is
      // no link target.
      if (attribute == "id" || (name == "a" && attribute == "name")) page.anchors.insert(a.value().toString());
      if (name == "a" && attribute == "href") page.links << a.value().toString();
    }
    // readElementText moves the reader on to the closing tag, so the attributes of this element
    // have to be read before it. IncludeChildElements accepts markup inside the text, which would
    // otherwise raise an error.
    if (name == "title" && page.title.isEmpty()) page.title = xml.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
    else if (name == "h1" && page.heading.isEmpty()) page.heading = xml.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
  }
  if (xml.hasError()) page.error = QString("line %1: %2").arg(xml.lineNumber()).arg(xml.errorString());
  return page;
}

TEST(HelpTopics, EveryPageIsWellFormedAndEveryLinkAndAnchorResolves) {
  const QDir dir(kHelpDir);
  const QStringList files = dir.entryList({"*.html"}, QDir::Files, QDir::Name);
  ASSERT_FALSE(files.isEmpty());
  std::map<QString, HelpPage> pages;
  // All pages are parsed before any link is checked, since a link may lead to a page later in the
  // order and needs its anchors.
  for (const QString& f : files) pages[f] = ParsePage(dir.filePath(f));

  std::set<QString> listed;
  for (const trev::HelpTopic& t : trev::ReadHelpTopics(kHelpDir)) listed.insert(t.file);
  for (const auto& [file, page] : pages) {
    const std::string f = file.toStdString();
    EXPECT_TRUE(page.error.isEmpty()) << f << ": " << page.error.toStdString();
    EXPECT_EQ(page.root, "html") << f;
    EXPECT_FALSE(page.title.isEmpty()) << f;
    EXPECT_FALSE(page.heading.isEmpty()) << f;
    EXPECT_TRUE(page.forbidden.isEmpty()) << f << ": " << page.forbidden.join(", ").toStdString();
    EXPECT_TRUE(file == "index.html" || listed.count(file) > 0) << f << " is no topic of topics.txt";
    for (const QString& link : page.links) {
      const std::string l = link.toStdString();
      // Only pages of the help folder: no scheme, no absolute path.
      EXPECT_FALSE(link.contains(':') || link.startsWith('/')) << f << " links outside: " << l;
      // "a.html#b" splits into target "a.html" and fragment "b"; "#b" has an empty target and
      // means the page itself; "a.html" has an empty fragment and needs only the page.
      const QString target = link.section('#', 0, 0);
      const QString fragment = link.section('#', 1);
      const QString targetFile = target.isEmpty() ? file : target;
      const auto it = pages.find(targetFile);
      if (it == pages.end()) {
        ADD_FAILURE() << f << " links to a missing page: " << l;
        continue;
      }
      if (!fragment.isEmpty()) {
        EXPECT_EQ(it->second.anchors.count(fragment), 1u) << f << " links to a missing anchor: " << l;
      }
    }
  }
}

TEST(HelpWindow, ShowTopicShowsTheTopicOfTheIdAndTheContentsForAnUnknownId) {
  trev::HelpWindow help(kHelpDir);
  std::map<int, QString> fileOf;
  for (const trev::HelpTopic& t : help.Topics()) fileOf[t.contextId] = t.file;
  for (int id : MenuContextIds()) {
    help.ShowTopic(id);
    EXPECT_EQ(FileOfSource(help.Browser()), fileOf[id]) << id;
    EXPECT_FALSE(help.Browser()->toPlainText().isEmpty()) << id;
  }
  // Nothing here calls show(), so ShowTopic must have made the window visible.
  EXPECT_TRUE(help.isVisible());
  // None of these ids is in MenuContextIds().
  for (int id : {0, 1, 999}) {
    help.ShowTopic(id);
    EXPECT_EQ(FileOfSource(help.Browser()), "index.html") << id;
  }
  // The loop above ended on index.html, so another topic is shown first; otherwise the check would
  // pass even if ShowContents did nothing.
  help.ShowTopic(307);
  help.ShowContents();
  EXPECT_EQ(FileOfSource(help.Browser()), "index.html");
}

TEST(HelpWindow, SearchListsTheKeywordsAndShowsTheTopicOfTheOneChosen) {
  trev::HelpWindow help(kHelpDir);
  help.ShowSearch();
  EXPECT_EQ(help.focusWidget(), help.KeywordFilter());
  QListWidget* list = help.KeywordList();
  ASSERT_GT(list->count(), static_cast<int>(help.Topics().size()));

  // Typing narrows the list; Enter in the filter shows the current keyword's topic.
  Type(help.KeywordFilter(), "insertion");
  // Filtered entries stay in the list as hidden items, so count() does not shrink and the visible
  // ones are counted here.
  int shown = 0;
  for (int i = 0; i < list->count(); ++i) shown += list->item(i)->isHidden() ? 0 : 1;
  EXPECT_GE(shown, 1);
  EXPECT_LT(shown, list->count());
  ASSERT_NE(list->currentItem(), nullptr);
  EXPECT_TRUE(list->currentItem()->text().startsWith("Insertion", Qt::CaseInsensitive));
  PressEnter(help.KeywordFilter());
  EXPECT_EQ(FileOfSource(help.Browser()), "view-2way-insertion-loss.html");

  // Enter on an entry of the list shows its topic too.
  help.KeywordFilter()->setText("tone burst");
  // The key goes to the list this time, not to the filter. The page expected differs from the one
  // already shown, so a press without effect fails.
  PressEnter(list);
  EXPECT_EQ(FileOfSource(help.Browser()), "options-excitation.html");

  // A fresh search starts from the whole list.
  help.ShowSearch();
  EXPECT_TRUE(help.KeywordFilter()->text().isEmpty());
  for (int i = 0; i < list->count(); ++i) EXPECT_FALSE(list->item(i)->isHidden());
}

// The program as started, with its own dialogs: F1 on a menu item opens the
// help window at the item's topic, for every item of every menu that carries
// a context id, and every topic's id is carried by some item.
class MenuHelp : public trev::test::ProgramFixture {};

TEST_F(MenuHelp, EveryMenuItemWithAContextIdOpensItsTopic) {
  trev::StartupOptions options;
  options.programDir = dir_;
  options.splashPause = false;
  w_ = trev::StartProgram(std::move(options));
  ASSERT_NE(w_, nullptr);
  trev::frmPzMain& w = *w_;
  std::map<int, QString> fileOf;
  // Topics with id 0 belong to no menu item and are left out, or the last loop would look for an
  // item carrying 0.
  for (const trev::HelpTopic& t : trev::ReadHelpTopics(QString::fromStdString(dir_ + "/help")))
    if (t.contextId != 0) fileOf[t.contextId] = t.file;

  std::vector<QAction*> items;
  // A std::function, because the lambda calls itself for submenus. The action that opens a submenu
  // is collected too, as it can carry an id of its own.
  std::function<void(const QList<QAction*>&)> walk = [&](const QList<QAction*>& actions) {
    for (QAction* a : actions) {
      items.push_back(a);
      if (a->menu() != nullptr) walk(a->menu()->actions());
    }
  };
  walk(w.menuBar()->actions());
  std::set<int> carried;
  for (QAction* item : items) {
    const int id = w.HelpContextOf(item);
    if (id == 0) continue;
    carried.insert(id);
    const std::string what = item->objectName().toStdString() + " (" + std::to_string(id) + ")";
    w.ShowMenuHelp(item);
    // Searched again after every call, so the test does not depend on when the window is created.
    // It is found only as a descendant of the main window.
    const trev::HelpWindow* help = nullptr;
    for (QWidget* child : w.findChildren<QWidget*>())  // HelpWindow has no meta-object of its own
      if (const auto* h = dynamic_cast<const trev::HelpWindow*>(child)) help = h;
    ASSERT_NE(help, nullptr) << what;
    EXPECT_TRUE(help->isVisible()) << what;
    // This must stop the test before fileOf[id] is used: operator[] would insert an empty entry
    // for a missing id.
    ASSERT_EQ(fileOf.count(id), 1u) << what << " has no topic";
    EXPECT_EQ(FileOfSource(help->Browser()), fileOf[id]) << what;
    EXPECT_FALSE(help->Browser()->toPlainText().trimmed().isEmpty()) << what;
  }
  // The other direction: a topic whose id no menu item carries could not be reached with F1.
  for (const auto& [id, file] : fileOf)
    EXPECT_EQ(carried.count(id), 1u) << file.toStdString() << ": no menu item carries id " << id;
  EXPECT_TRUE(boxes_.boxes.empty());
}

TEST(HelpCheck, MissingContentsGivesTheOneWarningNamingTheFile) {
  // The folder is empty, so it has no help/index.html, and it is deleted when the test ends.
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const std::string programDir = dir.path().toStdString();
  trev::test::RecordingHost host;
  EXPECT_FALSE(trev::CheckHelpFiles(programDir));
  // An ASSERT, since the lines below index boxes[0].
  ASSERT_EQ(host.boxes.size(), 1u);
  EXPECT_EQ(host.boxes[0].title, "   Missing File!");
  EXPECT_EQ(host.boxes[0].style, trev::vbOKOnly + trev::vbExclamation);
  EXPECT_NE(host.boxes[0].prompt.find(programDir + "/help/index.html"), std::string::npos);

  // Emptied so that the last check speaks only for the second call, on the program folder of the
  // source tree.
  host.Clear();
  EXPECT_TRUE(trev::CheckHelpFiles(TREV_SOURCE_DIR "/program"));
  EXPECT_TRUE(host.boxes.empty());
}

}  // namespace
