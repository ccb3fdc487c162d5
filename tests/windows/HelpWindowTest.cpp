// The help topics as shipped and the help window that shows them.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTextBrowser>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "support/RecordingHost.h"
#include "windows/HelpWindow.h"

namespace {

// Checks the help folder in the source tree against the menu's context ids, then drives a real
// HelpWindow over that same folder. The topic list from ReadHelpTopics is compared with the files
// on disk, the links in index.html and the ids listed by MenuContextIds. The window tests send key
// events straight to its widgets and read the outcome from the browser's source file name. The
// last test runs CheckHelpFiles on an empty folder and on the program folder, with a recording
// host collecting the message boxes.
const QString kHelpDir = QStringLiteral(TREV_SOURCE_DIR "/program/help");

// The help context ids of the menu items: File, Edit, Input, View with its
// submenus, Options.
std::vector<int> MenuContextIds() {
  // The ranges include both ends and leave gaps: 401 to 409 and 419, for example, belong to no
  // menu item. A menu item with a new id must be added here, or its topic fails the reverse check
  // in the first test.
  std::vector<int> ids;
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

// Reduces the source URL to its bare file name, so that it compares directly with HelpTopic::file.
QString FileOfSource(const QTextBrowser* browser) {
  return QFileInfo(browser->source().toLocalFile()).fileName();
}

// Sends one key press per character with key code 0; the line edit inserts the event's text, so no
// key mapping is needed. sendEvent delivers at once, so the filter has reacted when this returns.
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

  // A multiset keeps repeated ids, so two topics claiming one menu id give a count of 2 and fail
  // below.
  std::multiset<int> ids;
  std::set<QString> files;
  for (const trev::HelpTopic& t : topics) {
    ids.insert(t.contextId);
    files.insert(t.file);
    EXPECT_TRUE(QFileInfo(kHelpDir + "/" + t.file).isFile()) << t.file.toStdString();
    EXPECT_TRUE(contents.contains("href=\"" + t.file + "\"")) << t.file.toStdString();
    EXPECT_FALSE(t.title.isEmpty()) << t.file.toStdString();
    EXPECT_FALSE(t.keywords.isEmpty()) << t.file.toStdString();
  }
  EXPECT_EQ(files.size(), topics.size()) << "a file named by two topics";
  for (int id : MenuContextIds()) EXPECT_EQ(ids.count(id), 1u) << id;
  for (int id : ids) {
    const std::vector<int> menu = MenuContextIds();
    // Id 0 marks a topic that no menu item leads to, and several topics may carry it.
    EXPECT_TRUE(id == 0 || std::find(menu.begin(), menu.end(), id) != menu.end())
        << "id " << id << " names no menu item";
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
  EXPECT_TRUE(help.isVisible());
  for (int id : {0, 1, 999}) {
    help.ShowTopic(id);
    EXPECT_EQ(FileOfSource(help.Browser()), "index.html") << id;
  }
  // Moves off the contents first; the loop above ended on index.html, so ShowContents would
  // otherwise pass without doing anything.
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
  // Filtering hides entries rather than removing them, so count() stays the full total and visible
  // ones must be counted.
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
  // Goes to the list itself, so it relies on the new filter text having moved the current entry.
  PressEnter(list);
  EXPECT_EQ(FileOfSource(help.Browser()), "options-excitation.html");

  // A fresh search starts from the whole list.
  help.ShowSearch();
  // The filter still held "tone burst" before this second ShowSearch.
  EXPECT_TRUE(help.KeywordFilter()->text().isEmpty());
  for (int i = 0; i < list->count(); ++i) EXPECT_FALSE(list->item(i)->isHidden());
}

TEST(HelpCheck, MissingContentsGivesTheOneWarningNamingTheFile) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const std::string programDir = dir.path().toStdString();
  trev::test::RecordingHost host;
  EXPECT_FALSE(trev::CheckHelpFiles(programDir));
  ASSERT_EQ(host.boxes.size(), 1u);
  EXPECT_EQ(host.boxes[0].title, "   Missing File!");
  EXPECT_EQ(host.boxes[0].style, trev::vbOKOnly + trev::vbExclamation);
  EXPECT_NE(host.boxes[0].prompt.find(programDir + "/help/index.html"), std::string::npos);

  // Drops the first call's box, so the empty check below covers only the complete folder.
  host.Clear();
  EXPECT_TRUE(trev::CheckHelpFiles(TREV_SOURCE_DIR "/program"));
  EXPECT_TRUE(host.boxes.empty());
}

}  // namespace
