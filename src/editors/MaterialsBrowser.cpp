/*
 * Shows the tables of a SQLite materials database in a grid and hands the chosen row's cells to
 * the derived or calling code as text or checked numbers. The constructor builds the controls,
 * opens a named read-only connection and ends with the table list, whose first selection already
 * loads a table. From then on a change in the list runs TableClick, which has
 * MaterialsTableModel::ShowTable select the wanted columns. A row goes through Pick into
 * CopyRecord, and the cell readers at the end work on that copy, not on the grid. Failures are
 * thrown as VbError.
 */
#include "editors/MaterialsBrowser.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTableView>
#include <algorithm>
#include <atomic>
#include <cfloat>
#include <cmath>

#include "app/DataFile.h"
#include "windows/MainWindow.h"

namespace trev {
namespace {

constexpr int ErrInvalidUseOfNull = 94;
constexpr int ErrItemNotFound = 3265;
// A database the browser cannot read at once is waited for this long.
constexpr const char* kConnectOptions = "QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=500";

// Does not return. The driver's own text is added after a colon when it has one, so an empty
// detail leaves no dangling ": ".
[[noreturn]] void DatabaseError(const QString& what, const QSqlError& e) {
  QString text = what;
  const QString detail = e.text().trimmed();
  if (!detail.isEmpty()) text += ": " + detail;
  throw VbError(ErrPathFileAccess, text.toStdString());
}

// Names the field as the record knows it, so that a message about a bad cell points to its column
// by name, not by index.
QString ColumnNote(const QSqlRecord& rec, int column) {
  return " (column \"" + rec.fieldName(column) + "\")";
}

}  // namespace

// An inner double quote is doubled, as SQL asks: a"b becomes "a""b". A NUL character raises an
// error, since it cannot stand in SQL text.
QString QuotedIdentifier(const QString& name) {
  if (name.contains(QChar(0))) Raise(ErrInvalidCall);
  QString quoted = name;
  quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
  return QLatin1Char('"') + quoted + QLatin1Char('"');
}

// ---- the grid's data ----

MaterialsTableModel::MaterialsTableModel(QObject* parent, const QSqlDatabase& db,
                                         QStringList columns)
    : QSqlTableModel(parent, db), columns_(std::move(columns)) {}

// QSqlTableModel::select() runs this statement. The fields follow the order of columns_, so column
// n of a record is the nth name of that list, whatever the table's own order. A filter or sort
// order set on the model has no effect here. Without a table the statement is empty.
QString MaterialsTableModel::selectStatement() const {
  if (table_.isEmpty()) return QString();
  QStringList fields;
  for (const QString& c : columns_) fields << QuotedIdentifier(c);
  return "SELECT " + fields.join(", ") + " FROM " + QuotedIdentifier(table_);
}

void MaterialsTableModel::ShowTable(const QString& table) {
  // The old table goes first, so that an error below leaves an empty model, not the rows of the
  // previous table under a new name in the list.
  table_.clear();
  clear();
  QSqlDatabase db = database();
  // The table's columns, with the name as a value: a double-quoted name that
  // is no column would be taken as a text literal by the select.
  QSqlQuery info(db);
  if (!info.prepare(QStringLiteral("SELECT name FROM pragma_table_info(?)")))
    DatabaseError("Cannot read the columns of table \"" + table + "\"", info.lastError());
  info.addBindValue(table);
  if (!info.exec())
    DatabaseError("Cannot read the columns of table \"" + table + "\"", info.lastError());
  QStringList have;
  while (info.next()) have << info.value(0).toString();
  // SQLite matches column names without regard to case, so "density" finds a column "Density".
  // Each missing name is caught before table_ is set.
  for (const QString& c : columns_) {
    if (!have.contains(c, Qt::CaseInsensitive))
      throw VbError(ErrItemNotFound,
                    ("Column \"" + c + "\" not found in table \"" + table + "\"").toStdString());
  }
  table_ = table;
  if (!select()) {
    // Copied before clear(), which resets the model's last error.
    const QSqlError e = lastError();
    table_.clear();
    clear();
    DatabaseError("Cannot read table \"" + table + "\"", e);
  }
  // Set after the select, since clear() has dropped the earlier captions. They are spelled as in
  // the caller's list.
  for (int i = 0; i < columns_.size(); ++i) setHeaderData(i, Qt::Horizontal, columns_[i]);
}

// ---- the browser ----

MaterialsBrowser::MaterialsBrowser(frmPzMain& host, const char* name, const QString& caption,
                                   const QString& gridCaption, const char* file,
                                   QStringList columns, double widthTwips, double heightTwips,
                                   double widthMargin, double heightMargin,
                                   const ControlNames& names, QWidget* owner)
    : EditorDialog(host, name, caption, widthTwips, heightTwips, owner ? owner : &host),
      path_(host.ProgramDir() + "/" + file),
      tableClick_(names.tableClick),
      widthMargin_(widthMargin),
      heightMargin_(heightMargin) {
  // Qt replaces a connection when another is added under the same name. The running number
  // (name#1, name#2) lets two browsers of one kind exist side by side.
  static std::atomic<int> serial{0};
  connection_ = QString::fromLatin1(name) + "#" + QString::number(++serial);

  tableLabel_ = new QLabel(QStringLiteral("Database Table:"), this);
  Place(tableLabel_, 200, 165, 1320, 255);
  tableList_ = new QComboBox(this);
  Place(tableList_, 1560, 120, 3600, 345);
  gridCaption_ = new QLabel(gridCaption, this);
  gridCaption_->setAlignment(Qt::AlignCenter);
  gridCaption_->setFrameShape(QFrame::Panel);
  grid_ = new QTableView(this);
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
  grid_->setSelectionMode(QAbstractItemView::SingleSelection);
  grid_->verticalHeader()->setDefaultSectionSize(Px(255));
  grid_->setWordWrap(false);
  copyFrame_ = new QGroupBox(QStringLiteral("Copy record to Trevalon"), this);
  copyLabel_ = new QLabel(QStringLiteral("Material:"), copyFrame_);
  Place(copyLabel_, 120, 390, 720, 255);
  txtCopyMaterial = new QLineEdit(QStringLiteral("None"), copyFrame_);
  txtCopyMaterial->setReadOnly(true);
  Place(txtCopyMaterial, 900, 360, 3000, 315);
  copyButton_ = new QPushButton(QStringLiteral("Copy"), copyFrame_);
  copyButton_->setAutoDefault(false);
  Place(copyButton_, 4080, 330, 1095, 375);
  okButton_ = new QPushButton(QStringLiteral("OK"), this);
  okButton_->setAutoDefault(false);
  cancelButton_ = new QPushButton(QStringLiteral("Cancel"), this);
  cancelButton_->setAutoDefault(false);
  setTabOrder(tableList_, grid_);
  setTabOrder(grid_, copyButton_);
  setTabOrder(copyButton_, okButton_);
  setTabOrder(okButton_, cancelButton_);
  // The mouse can still reach the text, to select it, while Tab passes it by.
  txtCopyMaterial->setFocusPolicy(Qt::ClickFocus);

  // The window never gets smaller than its controls below the grid need.
  setMinimumSize(Px(6000), Px(heightMargin + 900));

  // Nothing is opened yet; LoadTables does that and reports a failure.
  QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection_);
  db.setDatabaseName(QString::fromStdString(path_));
  db.setConnectOptions(QString::fromLatin1(kConnectOptions));
  data_ = new MaterialsTableModel(this, db, std::move(columns));
  grid_->setModel(data_);
  const std::pair<QObject*, const char*> named[] = {
      {tableLabel_, names.label}, {tableList_, names.list}, {data_, names.data},
      {grid_, names.grid},        {copyFrame_, names.frame}, {copyButton_, names.copy},
      {okButton_, names.ok},      {cancelButton_, names.cancel},
      {txtCopyMaterial, "txtCopyMaterial"}};
  for (const auto& [object, objectName] : named) object->setObjectName(objectName);
  // Connected before Form_Load below, whose choice of the first table relies on this signal to
  // fill the grid.
  connect(tableList_, &QComboBox::currentIndexChanged, this, [this] { TableClick(); });
  CentreOnScreen();
  Form_Resize();
  Form_Load();
}

void MaterialsBrowser::Form_Load() {
  Handler("Form_Load", [&] { LoadTables(); });
}

void MaterialsBrowser::TableClick() {
  Handler(tableClick_, [&] {
    const int i = tableList_->currentIndex();
    // With no entry chosen there is no table to show. LoadTables blocks the list's signals while
    // it sets the index to -1, so that step does not end up here.
    if (i < 0) Raise(ErrInvalidProperty);
    data_->ShowTable(tableList_->itemText(i));
    // A new table resets the columns: each as wide as its caption and its
    // widest cell need, so that every value reads whole on one line (the
    // grid scrolls sideways).
    const QFontMetrics fm(grid_->horizontalHeader()->font());
    for (int c = 0; c < data_->Columns().size(); ++c) {
      const int text = fm.horizontalAdvance(data_->Columns()[c]) + Px(300);
      // Must come before the next line, which reads the fitted width back as one of three
      // candidates; the widest wins. The first column gets at least 3000 twips, the others 1050.
      grid_->resizeColumnToContents(c);
      grid_->setColumnWidth(c, std::max({c == 0 ? Px(3000) : Px(1050), text, grid_->columnWidth(c)}));
    }
  });
}

MaterialsBrowser::~MaterialsBrowser() {
  // The order matters: view, then model, then connection. The model holds a handle and a query on
  // the connection, and Qt warns and breaks such queries if the connection is removed while they
  // exist.
  grid_->setModel(nullptr);
  delete data_;
  data_ = nullptr;
  {
    // The inner block ends this handle's life before removeDatabase. The false keeps the lookup
    // from opening a connection that failed to open earlier.
    QSqlDatabase db = QSqlDatabase::database(connection_, false);
    if (db.isOpen()) db.close();
  }
  QSqlDatabase::removeDatabase(connection_);
}

void MaterialsBrowser::LoadTables() {
  QSqlDatabase db = QSqlDatabase::database(connection_, false);
  // SQLite reads the file lazily, so a file that is no database may pass here and fail at the
  // query below.
  if (!db.open()) DatabaseError("Cannot open the database " + db.databaseName(), db.lastError());
  // SQLite's own tables and those of the "MSys" prefix are no materials tables.
  QSqlQuery q(db);
  q.setForwardOnly(true);
  if (!q.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY rowid")))
    DatabaseError("Cannot read the tables of the database " + db.databaseName(), q.lastError());
  QStringList tables;
  while (q.next()) {
    const QString name = q.value(0).toString();
    // The first prefix is matched with its case, the second without: "SQLITE_x" is skipped, but
    // "msys_x" is listed.
    if (name.startsWith(QLatin1String("MSys")) ||
        name.startsWith(QLatin1String("sqlite_"), Qt::CaseInsensitive))
      continue;
    tables << name;
  }
  // next() returns false at the end and on an error alike; without this check a broken read would
  // pass as a shorter list.
  if (q.lastError().isValid())
    DatabaseError("Cannot read the tables of the database " + db.databaseName(), q.lastError());
  {
    // Filling an empty list selects its first entry by itself. Blocked and put back to -1, the
    // list then sees the choice of entry 0 below as a real change, and the table is loaded once.
    const QSignalBlocker block(tableList_);
    tableList_->addItems(tables);
    tableList_->setCurrentIndex(-1);
  }
  // An empty file is a database without tables to SQLite.
  if (tableList_->count() == 0)
    throw VbError(ErrInvalidProperty,
                  ("The database " + db.databaseName() + " holds no tables").toStdString());
  tableList_->setCurrentIndex(0);
}

void MaterialsBrowser::resizeEvent(QResizeEvent* event) {
  EditorDialog::resizeEvent(event);
  Form_Resize();
}

void MaterialsBrowser::Form_Resize() {
  Handler("Form_Resize", [&] {
    // The layout is reckoned in twips. With a height of 6000 and a height margin of 2700 the grid
    // is 3300 high, the copy frame starts at 870 + 3300 + 150 = 4320 and the buttons at 4920.
    const double w = width() * kTwipsPerScreenPixel;
    const double h = height() * kTwipsPerScreenPixel;
    const double gridWidth = std::max(0.0, w - widthMargin_);
    const double gridHeight = std::max(0.0, h - heightMargin_);
    Place(gridCaption_, 200, 600, gridWidth, 270);
    Place(grid_, 200, 870, gridWidth, gridHeight);
    const double below = 870 + gridHeight + 150;
    Place(copyFrame_, 200, below, 5400, 1020);
    // Both buttons follow the right edge, 1215 apart, until the width falls to 8395; there they
    // stop at 7015 and 5800, clear of the copy frame, which ends at 5600.
    Place(cancelButton_, std::max(5800.0 + 1215, w - 1380), below + 600, 1095, 375);
    Place(okButton_, std::max(5800.0, w - 2595), below + 600, 1095, 375);
  });
}

int MaterialsBrowser::CurrentRow() const {
  // The grid makes its first row current, unselected, when it takes the
  // focus by the keyboard: that row was chosen by nobody.
  const QModelIndex current = grid_->currentIndex();
  // The result -1 means no choice; Pick refuses it as an invalid row.
  return current.isValid() && grid_->selectionModel()->isRowSelected(current.row())
             ? current.row()
             : -1;
}

void MaterialsBrowser::OnRowColChange(
    const std::function<void(const QModelIndex& current, const QModelIndex& previous)>& rule) {
  // The view gets a new selection model with each setModel, so this must be called after the model
  // is set. One click can run the rule twice, and so can a deselection run it; a rule has to bear
  // repeats and can ask CurrentRow whether the row is really selected.
  QItemSelectionModel* selection = grid_->selectionModel();
  connect(selection, &QItemSelectionModel::currentChanged, this, rule);
  // Selecting the current row (the space bar) chooses it as well.
  connect(selection, &QItemSelectionModel::selectionChanged, this, [this, rule] {
    const QModelIndex current = grid_->currentIndex();
    rule(current, current);
  });
}

void MaterialsBrowser::Pick(int row, bool showEmpty) {
  // SQLite reports no result size, so the model fetches rows in batches and rowCount() counts
  // those fetched so far.
  if (row < 0 || row >= data_->rowCount()) throw VbError(6148, "Invalid row number");
  CopyBookmark = row;
  // A copy of the values, which outlasts a change of table in the grid.
  CopyRecord = data_->record(row);
  const QVariant name = CopyRecord.value(0);
  const QString text = name.isNull() ? QString() : name.toString();
  // Without showEmpty a null or empty name leaves the box's text as it was, though the record is
  // taken all the same.
  if (showEmpty || !text.isEmpty()) txtCopyMaterial->setText(text);
}

// ---- the cells of the pick ----

std::string MaterialsBrowser::RequiredText(int column) const {
  const QVariant v = CopyRecord.value(column);
  if (v.isNull())
    throw VbError(ErrInvalidUseOfNull,
                  ("Invalid use of Null" + ColumnNote(CopyRecord, column)).toStdString());
  return v.toString().toStdString();
}

// Unlike RequiredText, takes a null cell as empty text.
std::string MaterialsBrowser::OptionalText(int column) const {
  const QVariant v = CopyRecord.value(column);
  return v.isNull() ? std::string() : v.toString().toStdString();
}

double MaterialsBrowser::Number(int column) const {
  const QVariant v = CopyRecord.value(column);
  // Thrown outside the try block, so the column note is not added a second time.
  if (v.isNull())
    throw VbError(ErrInvalidUseOfNull,
                  ("Invalid use of Null" + ColumnNote(CopyRecord, column)).toStdString());
  double x = 0.0;
  try {
    // SQLite types each value, not the column, so one column can give integers, reals and text
    // from row to row. Other types, such as a blob, are a type mismatch.
    switch (v.typeId()) {
      case QMetaType::Double:
      case QMetaType::Float:
      case QMetaType::Int:
      case QMetaType::UInt:
      case QMetaType::LongLong:
      case QMetaType::ULongLong:
        x = v.toDouble();
        if (!std::isfinite(x)) Raise(ErrOverflow);
        break;
      case QMetaType::QString:
        // Text in a number column: a number as a data file holds it, or
        // nothing that can be copied.
        x = ConvertDataNumber(v.toString().toStdString());
        break;
      default:
        Raise(ErrTypeMismatch);
    }
  } catch (const VbError& e) {
    // Keeps the error number and adds the column to the description.
    throw VbError(e.Number(), e.Description() + ColumnNote(CopyRecord, column).toStdString());
  }
  return x;
}

float MaterialsBrowser::SingleNumber(int column) const {
  // Checked before the cast, which is undefined beyond the float range: 1e39 is refused, while
  // 1e-50 passes and becomes 0.
  const double x = Number(column);
  if (std::fabs(x) > FLT_MAX)
    throw VbError(ErrOverflow, "Overflow" + ColumnNote(CopyRecord, column).toStdString());
  return static_cast<float>(x);
}

}  // namespace trev
