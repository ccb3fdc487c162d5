#pragma once
// What the two materials browsers share: the database file below the program
// folder opened read-only through Qt's SQLite driver on a connection of the
// browser's own, the list of its materials tables, the grid bound to the
// chosen table, the pick of a row and its copy cell by cell.
//
// A table name comes from the file, so it is outside input: it reaches SQL
// only as a quoted identifier made here (QuotedIdentifier), and the columns
// are looked up with the name as a bound value. The grid shows the browser's
// columns by name in the browser's order, whatever the table's own order and
// whatever other columns it has; a table without one of them is reported and
// shows nothing.
//
// The pick is a snapshot of the row (its cells as the grid showed them), so
// that OK copies the material named in the pick box even after another table
// was chosen.

#include <QSqlRecord>
#include <QSqlTableModel>
#include <QString>
#include <QStringList>
#include <functional>
#include <string>

#include "editors/EditorDialog.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace trev {

// name as an SQL identifier: in double quotes, each double quote doubled.
// Any text is then one identifier and nothing else; a name holding a NUL
// character (which would end the statement early) is refused (error 5).
QString QuotedIdentifier(const QString& name);

// The grid's data: the named columns of one table, in the given order.
class MaterialsTableModel final : public QSqlTableModel {
 public:
  MaterialsTableModel(QObject* parent, const QSqlDatabase& db, QStringList columns);
  // Shows table (its rows, in the file's order); throws VbError when the
  // table lacks a column or cannot be read, leaving the grid empty.
  void ShowTable(const QString& table);
  const QStringList& Columns() const { return columns_; }

 protected:
  QString selectStatement() const override;

 private:
  QStringList columns_;
  QString table_;
};

class MaterialsBrowser : public EditorDialog {
 public:
  ~MaterialsBrowser() override;

  // The name of the picked material; "None" until a row is picked.
  QLineEdit* txtCopyMaterial = nullptr;
  // The grid row last picked (-1: none) and its cells.
  int CopyBookmark = -1;
  QSqlRecord CopyRecord;

 protected:
  // file: the database file below the program folder ("Database/pzmatls.db").
  // columns: the grid's columns. widthMargin/heightMargin: how much smaller
  // than the window's inner area the grid is (twips).
  // The browser's own names of the shared controls, in this order.
  struct ControlNames {
    const char* label;
    const char* list;
    const char* data;
    const char* grid;
    const char* frame;
    const char* copy;
    const char* ok;
    const char* cancel;
    const char* tableClick;  // the routine name of the table list's rule
  };
  MaterialsBrowser(frmPzMain& host, const char* name, const QString& caption,
                   const QString& gridCaption, const char* file, QStringList columns,
                   double widthTwips, double heightTwips, double widthMargin,
                   double heightMargin, const ControlNames& names, QWidget* owner);

  // The opening: the table list from the file, then its first entry chosen.
  void Form_Load();
  // The table rule: the grid shows the table of the list's current entry.
  void TableClick();
  // The grid follows the window's size.
  void Form_Resize();
  // The grid's current row when the user chose it (it is selected), else -1.
  int CurrentRow() const;
  // Runs rule when the grid's current row or column changes, and when the
  // current row becomes selected, with the current and the previous index
  // (the same index for a selection).
  void OnRowColChange(
      const std::function<void(const QModelIndex& current, const QModelIndex& previous)>& rule);
  // Makes row the pick; shows its "Material" cell in txtCopyMaterial always
  // or only when that cell is not empty.
  void Pick(int row, bool showEmpty);

  // Cells of the picked row, converted as the copy needs them: VbError with
  // the column's name when a cell holds no value (NULL; OptionalText gives
  // empty text for it) or a number cell no number.
  std::string RequiredText(int column) const;
  std::string OptionalText(int column) const;
  double Number(int column) const;
  float SingleNumber(int column) const;

  void resizeEvent(QResizeEvent* event) override;

  // Controls, named by each browser.
  QLabel* tableLabel_ = nullptr;
  QComboBox* tableList_ = nullptr;
  QLabel* gridCaption_ = nullptr;
  QTableView* grid_ = nullptr;
  MaterialsTableModel* data_ = nullptr;
  QGroupBox* copyFrame_ = nullptr;
  QLabel* copyLabel_ = nullptr;
  QPushButton* copyButton_ = nullptr;
  QPushButton* okButton_ = nullptr;
  QPushButton* cancelButton_ = nullptr;

 private:
  void LoadTables();

  std::string path_;
  QString connection_;
  const char* tableClick_;
  double widthMargin_, heightMargin_;
};

}  // namespace trev
