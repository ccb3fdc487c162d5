#pragma once
// The program's help: HTML topics in the program folder's help folder, shown
// by a help window of the program's own with the contents page and a keyword
// list. help/topics.txt maps the menu items' help context ids to the topics
// and lists each topic's keywords.

#include <QString>
#include <QStringList>
#include <QWidget>

#include <string>
#include <vector>

class QLineEdit;
class QListWidget;
class QTextBrowser;

namespace trev {

// What the shell's common dialog asks of the help system.
class HelpViewer {
 public:
  virtual ~HelpViewer() = default;
  virtual void ShowContents() = 0;            // Help > Contents
  virtual void ShowSearch() = 0;              // Help > Search: the keyword list, focus on its filter
  virtual void ShowTopic(int contextId) = 0;  // F1 on a highlighted menu item; unknown id: contents
};

// One line of help/topics.txt: "id<TAB>file<TAB>title<TAB>keywords", the
// keywords separated by ";". Id 0 is a topic that no menu item names.
struct HelpTopic {
  int contextId = 0;
  QString file;  // relative to the help folder
  QString title;
  QStringList keywords;
};

// The topics listed in helpDir/topics.txt, in file order; lines starting
// with "#" and lines with fewer than three fields are skipped. A missing
// file gives no topics.
std::vector<HelpTopic> ReadHelpTopics(const QString& helpDir);

// The program's help window: a QTextBrowser with the contents and a keyword
// list. A window of its own, also when it has a parent (which owns it).
class HelpWindow : public QWidget, public HelpViewer {
 public:
  explicit HelpWindow(const QString& helpDir, QWidget* parent = nullptr);

  void ShowContents() override;
  void ShowSearch() override;
  void ShowTopic(int contextId) override;

  const std::vector<HelpTopic>& Topics() const { return topics_; }
  QTextBrowser* Browser() const { return browser_; }
  QLineEdit* KeywordFilter() const { return filter_; }
  QListWidget* KeywordList() const { return keywords_; }

 private:
  void ShowFile(const QString& file);
  void FillKeywords();
  // Hides the keywords that do not contain the text and makes the first one
  // that starts with it (else the first shown) the current entry.
  void FilterKeywords(const QString& text);
  // Shows the topic of the current keyword, if any.
  void DisplayCurrentKeyword();
  void Present();

  QString helpDir_;
  std::vector<HelpTopic> topics_;
  QTextBrowser* browser_ = nullptr;
  QLineEdit* filter_ = nullptr;
  QListWidget* keywords_ = nullptr;
};

// The help check of the start-up and of Help > Contents and Search: when the
// contents page programDir/help/index.html is missing, shows the warning
// titled "   Missing File!" (exclamation icon, OK) naming that file. Returns
// whether the file is there.
bool CheckHelpFiles(const std::string& programDir);

}  // namespace trev
