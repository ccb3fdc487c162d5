// The two materials browsers on small database files that the tests write:
// the table rule, hostile table names, the grid's columns by name, the copy
// with its limits and its failures (which copy nothing), files that are no
// database, missing, empty or locked, and the window's margins.
#include <QComboBox>
#include <QCryptographicHash>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTableView>
#include <QTest>
#include <cmath>
#include <functional>
#include <memory>
#include <filesystem>
#include <fstream>

#include "editors/AcousticDB.h"
#include "support/DialogDriving.h"
#include "editors/EditorFixture.h"
#include "editors/PiezoDB.h"

namespace trev::test {
namespace {

// The list ends with its closing bracket, so Table() can append it as it stands. The INSERT
// statements for this table name no columns, so their ten values must keep this order; a swapped
// pair of REAL columns would still insert without an error.
const char* kPiezoColumns =
    "(\"Material\" TEXT, \"Longit vel m/sec\" REAL, \"Shear vel m/sec\" REAL, "
    "\"Density kg/m^3\" REAL, \"Clamped diel const\" REAL, \"Coupling coef kt\" REAL, "
    "\"Elec loss tan de\" REAL, \"Mech loss tan dm\" REAL, \"Vendor\" TEXT, \"Data source\" TEXT)";
// Eleven columns, with the three loss figures between density and the text columns. Inserts go by
// position here too.
const char* kAcousticColumns =
    "(\"Material\" TEXT, \"Longit vel m/sec\" REAL, \"Shear vel m/sec\" REAL, "
    "\"Density kg/m^3\" REAL, \"Loss in dB/cm\" REAL, \"Loss freq MHz\" REAL, "
    "\"Loss exponent\" REAL, \"Vendor\" TEXT, \"Formula\" TEXT, \"Comments\" TEXT, "
    "\"Data source\" TEXT)";

// Builds the CREATE TABLE statement with the name as a quoted SQL identifier. A quote inside the
// name is doubled, so a"b is written as "a""b" and stays one name. The copy is needed because
// replace() changes the string in place.
QString Table(const QString& name, const char* columns) {
  QString quoted = name;
  quoted.replace('"', "\"\"");
  return "CREATE TABLE \"" + quoted + "\" " + columns;
}

// A file that cannot be opened gives an empty array, not a test failure.
QByteArray FileHash(const std::string& path) {
  QFile f(QString::fromStdString(path));
  if (!f.open(QIODevice::ReadOnly)) return {};
  return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// The browsers read their file while they are constructed, so a test must call Make() first and
// construct the browser afterwards.
class MaterialsBrowserTest : public EditorTest {
 protected:
  // The test of unreadable files looks for this exact path inside the message, so its spelling
  // matters beyond finding the file.
  std::string PiezoFile() const { return dir_ + "/Database/pzmatls.db"; }
  std::string AcousticFile() const { return dir_ + "/Database/Acoustic.db"; }

  // Replaces a database file by one made of the statements.
  void Make(const std::string& path, const std::vector<QString>& statements) {
    // Starts from no file at all, since CREATE TABLE fails on a table that is already there.
    // Removing a file that does not exist is no error.
    std::filesystem::remove(path);
    {
      // The inner block ends the lives of the database handle and the query before
      // removeDatabase() below. Qt warns that the connection is still in use if either one
      // outlives it.
      QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "fixture");
      db.setDatabaseName(QString::fromStdString(path));
      // ASSERT_TRUE works only in a function returning void, and it leaves Make(), not the test
      // that called it.
      ASSERT_TRUE(db.open());
      QSqlQuery q(db);
      // The SQLite driver runs one statement per exec(), which is why the statements come as a
      // list and not as one script.
      for (const QString& s : statements)
        ASSERT_TRUE(q.exec(s)) << s.toStdString() << ": " << q.lastError().text().toStdString();
      db.close();
    }
    // Frees the connection name, so that a later Make() in the same test can add it again.
    QSqlDatabase::removeDatabase("fixture");
  }

  static std::vector<QString> Names(const QComboBox* list) {
    std::vector<QString> names;
    for (int i = 0; i < list->count(); ++i) names.push_back(list->itemText(i));
    return names;
  }

  // Picks row of the grid as a click on it does.
  static void PickRow(QTableView* grid, int row) {
    // On a view, setCurrentIndex() selects as well as moving the current cell. The selection is
    // what counts as a pick: a row that is merely current, as after tabbing in, is none. The
    // column is of no importance, as the copy takes the whole row.
    grid->setCurrentIndex(grid->model()->index(row, 1));
  }
};

// Every table of the file but SQLite's own and the "MSys" ones, in the
// file's order; names that hold quotes, semicolons, brackets, dots and SQL
// words show their own rows and change nothing in the file.
TEST_F(MaterialsBrowserTest, TablesAreListedInTheFilesOrderAndHostileNamesAreJustNames) {
  // The names try to end the quoted identifier, use another quoting style, look like a schema
  // prefix or equal a keyword. Two of them would drop or empty "Keep" if pasted into a statement
  // unquoted or with their quotes left single.
  const std::vector<QString> hostile = {
      "x\"; DROP TABLE \"Keep\"; --", "[Metals]", "a.b", "\"quoted\"", "select",
      "'; DELETE FROM Keep; '",       "Keep\" WHERE 0 --"};
  // The pair of system-like names fixes the case rule: "MSysObjects" must be hidden, while
  // "msysNotes" is an ordinary table and must be listed.
  std::vector<QString> sql = {Table("Keep", kPiezoColumns), Table("MSysObjects", kPiezoColumns),
                              Table("msysNotes", kPiezoColumns)};
  sql.push_back("INSERT INTO \"Keep\" VALUES ('kept', 4000, 2000, 7500, 1000, 0.5, 0.01, "
                "0.01, 'v', 's')");
  // Each table's only row carries the table's own number, so a list entry that opened another
  // table's rows would be noticed.
  for (size_t i = 0; i < hostile.size(); ++i) {
    sql.push_back(Table(hostile[i], kPiezoColumns));
    QString q = hostile[i];
    sql.push_back("INSERT INTO \"" + q.replace('"', "\"\"") + "\" VALUES ('row " +
                  QString::number(i) + "', 1, 0, 1, 1, 0, 0, 0, 'v', 's')");
  }
  Make(PiezoFile(), sql);
  // Taken after Make() has closed the file and before a browser opens it, so a later difference
  // comes from the browser.
  const QByteArray before = FileHash(PiezoFile());
  frmPzMain& w = Start();
  {
    frmPiezoDB b(w);
    std::vector<QString> expected = {"Keep", "msysNotes"};
    // The order expected is that of creation: the two ordinary tables, then the hostile ones.
    expected.insert(expected.end(), hostile.begin(), hostile.end());
    EXPECT_EQ(Names(b.PiezoTable), expected);
    EXPECT_EQ(b.PiezoTable->currentIndex(), 0);
    // The first table is shown at once, but showing it picks no row.
    EXPECT_EQ(b.Data1->rowCount(), 1);
    EXPECT_EQ(b.txtCopyMaterial->text(), "None");
    for (size_t i = 0; i < hostile.size(); ++i) {
      // Two ordinary tables precede the hostile ones in the list: "a.b" is hostile[2], so it
      // stands at index 4 and must show "row 2".
      b.PiezoTable->setCurrentIndex(static_cast<int>(i) + 2);
      ASSERT_EQ(b.Data1->rowCount(), 1) << hostile[i].toStdString();
      EXPECT_EQ(b.Data1->index(0, 0).data().toString(), "row " + QString::number(i));
    }
    EXPECT_EQ(b.Data1->columnCount(), 10);
    EXPECT_EQ(b.DBGrid1->model()->headerData(7, Qt::Horizontal).toString(), "Mech loss tan dm");
  }
  // The streamed text is evaluated only when the check fails, and then the list has a first box to
  // read.
  EXPECT_TRUE(boxes_.boxes.empty()) << boxes_.boxes[0].prompt;
  EXPECT_EQ(FileHash(PiezoFile()), before);
}

// The grid shows the browser's columns by name: a table with its columns in
// another order and one more column is shown and copied right; a table
// without one of them is reported and shows nothing.
TEST_F(MaterialsBrowserTest, ColumnsGoByNameAndAMissingOneIsReported) {
  // "Mixed" holds the browser's columns in reverse, after an extra one. The longitudinal velocity
  // is column 9 in the file, counted from 0, and must appear as column 1 of the grid, where 4100
  // is expected. A copy by file position would mix up the values, most of which are plausible
  // numbers in either place.
  Make(PiezoFile(),
       {"CREATE TABLE \"Mixed\" (\"Notes\" TEXT, \"Data source\" TEXT, \"Vendor\" TEXT, "
        "\"Mech loss tan dm\" REAL, \"Elec loss tan de\" REAL, \"Coupling coef kt\" REAL, "
        "\"Clamped diel const\" REAL, \"Density kg/m^3\" REAL, \"Shear vel m/sec\" REAL, "
        "\"Longit vel m/sec\" REAL, \"Material\" TEXT)",
        "INSERT INTO \"Mixed\" VALUES ('n', 'src', 'ven', 0.02, 0.03, 0.5, 900, 7000, 1900, "
        "4100, 'Mixed PZT')",
        "CREATE TABLE \"Short\" (\"Material\" TEXT, \"Longit vel m/sec\" REAL)",
        "INSERT INTO \"Short\" VALUES ('Density kg/m^3', 1)"});
  frmPzMain& w = Start();
  frmPiezoDB b(w);
  ASSERT_EQ(b.Data1->rowCount(), 1);
  EXPECT_EQ(b.Data1->columnCount(), 10);
  EXPECT_EQ(b.Data1->index(0, 1).data().toDouble(), 4100.0);
  PickRow(b.DBGrid1, 0);
  // Selects the working record that OK fills, here TempPZMatl[1]. It is set before the click, not
  // before the construction.
  w.model().edit.piezo.PZMatlLayer = 1;
  b.cmdPiezoDBOK->click();
  const PZMatlRec& r = w.model().edit.piezo.TempPZMatl[1];
  EXPECT_EQ(r.Name, "Mixed PZT");
  EXPECT_EQ(r.LongVel, 4100.0);
  EXPECT_EQ(r.Density, 7000.0);
  EXPECT_EQ(r.TanDm, 0.02);
  EXPECT_EQ(r.Vendor, "ven");
  EXPECT_EQ(r.DataSource, "src");
  EXPECT_TRUE(boxes_.boxes.empty());

  // A second browser opens on "Mixed" without a message; only the change to "Short" may report
  // one. The column named is the first missing one in the browser's order, as "Short" has the two
  // before it. SQLite can read an unknown name in double quotes as a string, so a query for a
  // missing column need not fail by itself.
  frmPiezoDB c(w);
  c.PiezoTable->setCurrentIndex(1);
  ASSERT_EQ(boxes_.boxes.size(), 1u);
  EXPECT_EQ(boxes_.boxes[0].title, "ERROR in PiezoTable_Click of frmPiezoDB");
  EXPECT_NE(boxes_.boxes[0].prompt.find("Column \"Shear vel m/sec\" not found in table \"Short\""),
            std::string::npos)
      << boxes_.boxes[0].prompt;
  EXPECT_EQ(c.Data1->rowCount(), 0);
}

TEST_F(MaterialsBrowserTest, PiezoelectricCopyIsUnlimitedAndGoesIntoTheLayerShown) {
  Make(PiezoFile(), {Table("T", kPiezoColumns),
                     "INSERT INTO T VALUES ('Strong', 4000, 3900, 7500, 1000, 1.2, 0, 2, '', 's')",
                     "INSERT INTO T VALUES ('None', 1, 1, 1, 1, 0.1, 0, 0, 'v', 's')",
                     "INSERT INTO T VALUES ('Text', '4200', ' 2100 ', 7600, 900, 0.5, 0.01, "
                     "0.01, 'v', 's')"});
  frmPzMain& w = Start();
  PiezoEditState& t = w.model().edit.piezo;
  t.PZMatlLayer = 2;
  // Set to true beforehand, so that the false expected below proves that a successful copy clears
  // it.
  t.PZReturnToMatl = true;
  {
    frmPiezoDB b(w);
    PickRow(b.DBGrid1, 0);
    EXPECT_EQ(b.txtCopyMaterial->text(), "Strong");
    b.cmdPiezoDBOK->click();
    EXPECT_TRUE(b.ShowEditorAgain());
    EXPECT_EQ(t.TempPZMatl[2].Coupling, 1.2);
    // The shear velocity stays at 3900 although 4000 / sqrt(2) is about 2828, the limit that the
    // acoustic copy applies. Coupling 1.2 and loss tangent 2 also pass unchanged.
    EXPECT_EQ(t.TempPZMatl[2].ShearVel, 3900.0);
    EXPECT_EQ(t.TempPZMatl[2].TanDm, 2.0);
    EXPECT_EQ(t.TempPZMatl[2].Vendor, "");
    EXPECT_FALSE(t.PZReturnToMatl);
  }
  // A material named "None" is no pick.
  {
    // The row's name equals the text the pick box shows when nothing is picked, so OK closes
    // without copying. The return flag was left false by the block above and must now be true.
    t.TempPZMatl[2].Name = "kept";
    frmPiezoDB b(w);
    PickRow(b.DBGrid1, 1);
    b.cmdPiezoDBOK->click();
    EXPECT_TRUE(b.ShowEditorAgain());
    EXPECT_EQ(t.TempPZMatl[2].Name, "kept");
    EXPECT_TRUE(t.PZReturnToMatl);
  }
  // Number cells holding the text of a number.
  {
    frmPiezoDB b(w);
    PickRow(b.DBGrid1, 2);
    // The copy button on a row already picked must not disturb the pick; OK still copies that row.
    b.cmdCopyPiezoMatl->click();
    b.cmdPiezoDBOK->click();
    EXPECT_EQ(t.TempPZMatl[2].LongVel, 4200.0);
    EXPECT_EQ(t.TempPZMatl[2].ShearVel, 2100.0);
  }
  EXPECT_TRUE(boxes_.boxes.empty());
}

// A row with a cell the copy cannot take stops it with the standard message:
// the working record keeps every field, and the browser stays open.
TEST_F(MaterialsBrowserTest, RowsThatCannotBeCopiedWholeCopyNothing) {
  // One bad cell in an otherwise good row, for either browser.
  struct Case {
    bool acoustic;
    const char* values;
    const char* column;  // named in the message
  };
  // Text such as 'heavy' stays text in a REAL column, because SQLite converts only what reads as a
  // number. 9e999 overflows to infinity when SQLite parses it, and x'00' is a blob. 1e300 is
  // finite as a double but far beyond a float's largest value of about 3.4e38, so it must be
  // refused for the loss.
  const Case cases[] = {
      {false, "NULL, 4000, 2000, 7500, 1000, 0.5, 0.01, 0.01, 'v', 's'", "Material"},
      {false, "'m', NULL, 2000, 7500, 1000, 0.5, 0.01, 0.01, 'v', 's'", "Longit vel m/sec"},
      {false, "'m', 4000, 2000, 'heavy', 1000, 0.5, 0.01, 0.01, 'v', 's'", "Density kg/m^3"},
      {false, "'m', 4000, 2000, 7500, 1000, '', 0.01, 0.01, 'v', 's'", "Coupling coef kt"},
      {false, "'m', 4000, 2000, 7500, 'inf', 0.5, 0.01, 0.01, 'v', 's'", "Clamped diel const"},
      {false, "'m', 4000, 2000, 7500, 9e999, 0.5, 0.01, 0.01, 'v', 's'", "Clamped diel const"},
      {false, "'m', 4000, 2000, 7500, 1000, 0.5, x'00', 0.01, 'v', 's'", "Elec loss tan de"},
      {false, "'m', 4000, 2000, 7500, 1000, 0.5, 0.01, 0.01, NULL, 's'", "Vendor"},
      {false, "'m', 4000, 2000, 7500, 1000, 0.5, 0.01, 0.01, 'v', NULL", "Data source"},
      {true, "NULL, 2000, 1000, 1000, 1, 1, 1, 'v', 'f', 'c', 's'", "Material"},
      {true, "'m', 2000, 1000, 1000, NULL, 1, 1, 'v', 'f', 'c', 's'", "Loss in dB/cm"},
      {true, "'m', 2000, 1000, 1000, 1, '', 1, 'v', 'f', 'c', 's'", "Loss freq MHz"},
      {true, "'m', 2000, 1000, 1000, 1, 1, 'steep', 'v', 'f', 'c', 's'", "Loss exponent"},
      {true, "'m', 2000, 1000, 1000, 1e300, 1, 1, 'v', 'f', 'c', 's'", "Loss in dB/cm"},
      {true, "'m', '1,0,0', 1000, 1000, 1, 1, 1, 'v', 'f', 'c', 's'", "Longit vel m/sec"},
  };
  frmPzMain& w = Start();
  EditState& e = w.model().edit;
  // Marks a record of both kinds. Every case checks both, so a partial copy into either one, even
  // the other browser's, would show.
  e.piezo.TempPZMatl[1].Name = "kept";
  e.piezo.TempPZMatl[1].LongVel = 1234;
  e.plate.TempMatl[1].Name = "kept";
  e.plate.TempMatl[1].Loss = 7;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.values);
    boxes_.Clear();
    const std::string file = c.acoustic ? AcousticFile() : PiezoFile();
    // The file is written anew for each case, before the browser that reads it is made.
    Make(file, {Table("T", c.acoustic ? kAcousticColumns : kPiezoColumns),
                QString("INSERT INTO T VALUES (") + c.values + ")"});
    std::unique_ptr<MaterialsBrowser> b;
    if (c.acoustic) b = std::make_unique<frmAcousticDB>(w);
    else b = std::make_unique<frmPiezoDB>(w);
    // The browser must really be on screen, or the later check that it stays open would fail for a
    // window never shown.
    b->show();
    auto* grid = b->findChild<QTableView*>();
    PickRow(grid, 0);
    // The pick box may show an empty name; OK copies the row picked.
    b->txtCopyMaterial->setText(QStringLiteral("picked"));
    if (c.acoustic) static_cast<frmAcousticDB&>(*b).cmdAcousticDBOK->click();
    else static_cast<frmPiezoDB&>(*b).cmdPiezoDBOK->click();
    // Exactly one box: opening the table and picking the row are silent, and the bad cell is
    // reported only when OK copies.
    ASSERT_EQ(boxes_.boxes.size(), 1u);
    EXPECT_EQ(boxes_.boxes[0].title, c.acoustic ? "ERROR in cmdAcousticDBOK_Click of frmAcousticDB"
                                                : "ERROR in cmdPiezoDBOK_Click of frmPiezoDB");
    EXPECT_NE(boxes_.boxes[0].prompt.find(std::string("(column \"") + c.column + "\")"),
              std::string::npos)
        << boxes_.boxes[0].prompt;
    EXPECT_TRUE(b->isVisible());
    // A failed copy is not a way out, so the browser does not yet ask for the editor to be shown
    // again.
    if (c.acoustic) EXPECT_FALSE(static_cast<frmAcousticDB&>(*b).Return().show);
    else EXPECT_FALSE(static_cast<frmPiezoDB&>(*b).ShowEditorAgain());
    EXPECT_EQ(e.piezo.TempPZMatl[1].Name, "kept");
    EXPECT_EQ(e.piezo.TempPZMatl[1].LongVel, 1234.0);
    EXPECT_EQ(e.plate.TempMatl[1].Name, "kept");
    EXPECT_EQ(e.plate.TempMatl[1].Loss, 7.0f);
  }
}

// The plate limits of the acoustic copy, and what each way out tells the
// plate command.
TEST_F(MaterialsBrowserTest, AcousticCopyKeepsThePlateLimits) {
  Make(AcousticFile(),
       {Table("Fixture", kAcousticColumns),
        "INSERT INTO Fixture VALUES ('Slow', 0.5, 3, 0, 1.5, 2, 1.25, NULL, NULL, NULL, NULL)",
        "INSERT INTO Fixture VALUES ('Stiff', 5000, 4000, 1000, 0.1, 5, 2, 'v', 'f', 'c', 's')",
        "INSERT INTO Fixture VALUES ('', 2000, 1000, 1200, 3, 1, 1, 'v', 'f', 'c', 's')"});
  frmPzMain& w = Start();
  PlateEditState& t = w.model().edit.plate;
  // The copy goes into TempMatl[3], and the same number must come back as the layer in Return().
  t.MatlLayer = 3;
  {
    frmAcousticDB b(w);
    PickRow(b.AcDBGrid, 0);
    EXPECT_EQ(b.txtCopyMaterial->text(), "Slow");
    b.cmdAcousticDBOK->click();
    const AcMatlRec& r = t.TempMatl[3];
    // A velocity of 0.5 is raised to 1. The shear limit is then taken from the raised value: 3 is
    // cut to 1 / sqrt(2), about 0.707, where the stored 0.5 would have given about 0.354. A
    // density of 0 becomes 0.000001.
    EXPECT_EQ(r.LongVel, 1.0);
    EXPECT_EQ(r.ShearVel, 1.0 / std::sqrt(2.0));
    EXPECT_EQ(r.Density, 0.000001);
    EXPECT_EQ(r.Loss, 1.5f);
    EXPECT_EQ(r.LossFreq, 2.0f);
    EXPECT_EQ(r.LossExp, 1.25f);
    // NULL text cells are accepted here as empty strings, whereas the piezoelectric copy refuses a
    // NULL vendor or data source.
    EXPECT_EQ(r.Vendor, "");
    EXPECT_EQ(r.DataSource, "");
    EXPECT_FALSE(t.ReturnToMatl);
    EXPECT_TRUE(b.Return().show);
    // The page tells how the browser was left: 1 after a copy, 0 after OK without a pick, -1 after
    // Cancel or the close box.
    EXPECT_EQ(b.Return().page, 1);
    EXPECT_EQ(b.Return().layer, 3);
  }
  {
    frmAcousticDB b(w);
    PickRow(b.AcDBGrid, 1);
    b.cmdCopyAcoustMatl->click();
    b.cmdAcousticDBOK->click();
    // The stored 4000 exceeds 5000 / sqrt(2), about 3535.53. The comparison is exact, so a rounded
    // limit would fail.
    EXPECT_EQ(t.TempMatl[3].ShearVel, 5000 / std::sqrt(2.0));  // the limit, unrounded
  }
  // A row without a name keeps the name shown, but OK copies the row.
  {
    frmAcousticDB b(w);
    // This first pick gives the box a name to keep. The density then proves which row was copied:
    // 1200 belongs to the unnamed row, 1000 to "Stiff".
    PickRow(b.AcDBGrid, 1);
    PickRow(b.AcDBGrid, 2);
    EXPECT_EQ(b.txtCopyMaterial->text(), "Stiff");
    b.cmdAcousticDBOK->click();
    EXPECT_EQ(t.TempMatl[3].Name, "");
    EXPECT_EQ(t.TempMatl[3].Density, 1200.0);
  }
  // OK without a pick, Cancel, the close box.
  {
    frmAcousticDB b(w);
    b.cmdAcousticDBOK->click();
    EXPECT_TRUE(t.ReturnToMatl);
    EXPECT_EQ(b.Return().page, 0);
    EXPECT_EQ(b.Return().layer, 3);
    EXPECT_TRUE(b.Return().show);
  }
  for (bool closeBox : {false, true}) {
    // Cleared on every pass, so the true expected below was set by this way out and not by the one
    // before.
    t.ReturnToMatl = false;
    frmAcousticDB b(w);
    b.show();
    if (closeBox) b.close();
    else b.cmdAcousticDBCancel->click();
    EXPECT_FALSE(b.isVisible());
    EXPECT_TRUE(t.ReturnToMatl);
    EXPECT_TRUE(b.Return().show);
    EXPECT_EQ(b.Return().page, -1);
  }
  EXPECT_TRUE(boxes_.boxes.empty());
}

// Tabbing from the table list into the grid makes its first row current but
// chooses nothing: OK copies nothing until the user selects a row, by the
// arrow keys, the space bar or a click.
TEST_F(MaterialsBrowserTest, TabbingIntoTheGridPicksNoRow) {
  Make(PiezoFile(), {Table("T", kPiezoColumns),
                     "INSERT INTO T VALUES ('First', 4000, 1900, 7500, 1000, 0.5, 0, 0, 'v', 's')",
                     "INSERT INTO T VALUES ('Second', 4100, 2000, 7600, 900, 0.5, 0, 0, 'v', 's')"});
  Make(AcousticFile(), {Table("T", kAcousticColumns),
                        "INSERT INTO T VALUES ('First', 2600, 1100, 1200, 3, 1, 1, 'v', 'f', 'c', 's')",
                        "INSERT INTO T VALUES ('Second', 2700, 1200, 1300, 3, 1, 1, 'v', 'f', 'c', 's')"});
  frmPzMain& w = Start();
  PiezoEditState& t = w.model().edit.piezo;
  t.PZMatlLayer = 1;
  PlateEditState& plate = w.model().edit.plate;
  plate.MatlLayer = 1;
  // With row 0 current but not selected, Down moves on and selects row 1, "Second", while Space
  // selects the current row itself, "First".
  const struct {
    std::function<void(QTableView* grid)> choose;
    const char* picked;  // nullptr: none
  } cases[] = {
      {[](QTableView*) {}, nullptr},
      {[](QTableView* grid) { QTest::keyClick(grid, Qt::Key_Down); }, "Second"},
      {[](QTableView* grid) { QTest::keyClick(grid, Qt::Key_Space); }, "First"},
      {[](QTableView* grid) {
         // visualRect() gives coordinates of the viewport, so the click must be sent there and not
         // to the grid.
         QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                           grid->visualRect(grid->model()->index(1, 0)).center());
       },
       "Second"},
  };
  for (bool acoustic : {false, true}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(acoustic ? "acoustic, " : "piezoelectric, ") +
                   (c.picked ? c.picked : "none"));
      // Refers to the record this browser would fill. It is reset for each case, so "kept" at the
      // end means that OK copied nothing.
      std::string& copied = acoustic ? plate.TempMatl[1].Name : t.TempPZMatl[1].Name;
      copied = "kept";
      std::unique_ptr<MaterialsBrowser> b;
      if (acoustic) b = std::make_unique<frmAcousticDB>(w);
      else b = std::make_unique<frmPiezoDB>(w);
      b->show();
      auto* grid = b->findChild<QTableView*>();
      FocusIn(grid);  // by the Tab key
      // Without a current row the case that chooses nothing would prove nothing.
      ASSERT_TRUE(grid->currentIndex().isValid());  // the grid's own first row
      EXPECT_EQ(b->txtCopyMaterial->text(), "None");
      // -1 stands for no row chosen, although the grid has a current one.
      EXPECT_EQ(b->CopyBookmark, -1);
      c.choose(grid);
      EXPECT_EQ(b->txtCopyMaterial->text(), c.picked ? c.picked : "None");
      // Finding the button by its object name serves both browsers through the base class pointer.
      b->findChild<QPushButton*>(acoustic ? "cmdAcousticDBOK" : "cmdPiezoDBOK")->click();
      EXPECT_EQ(copied, c.picked ? c.picked : "kept");
    }
  }
  EXPECT_TRUE(boxes_.boxes.empty()) << boxes_.boxes[0].title << ": " << boxes_.boxes[0].prompt;
}

// Files the browser cannot read: one clear message at the opening, an empty
// list, and Cancel still goes back to the dialog.
TEST_F(MaterialsBrowserTest, UnreadableFilesAreReportedAndCancelStillWorks) {
  struct Case {
    const char* name;
    std::function<void(const std::string&)> make;
    const char* text;  // part of the message
  };
  // A missing file must fail at opening, so the browser may not let SQLite create it, which is
  // SQLite's default. SQLite reads the header only on first use, so 4096 letters x open without
  // error and fail when the tables are read. A file of zero bytes is a valid, empty database;
  // setting user_version makes one that has a header but still no table. Both lead to the same
  // message.
  const Case cases[] = {
      {"missing", [](const std::string& p) { std::filesystem::remove(p); },
       "Cannot open the database"},
      {"not a database",
       [](const std::string& p) { std::ofstream(p, std::ios::binary) << std::string(4096, 'x'); },
       "Cannot read the tables of the database"},
      {"no tables", [&](const std::string& p) { Make(p, {"PRAGMA user_version = 1"}); },
       "holds no tables"},
      {"empty", [](const std::string& p) { std::ofstream(p, std::ios::trunc); },
       "holds no tables"},
  };
  frmPzMain& w = Start();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.make(PiezoFile());
    boxes_.Clear();
    frmPiezoDB b(w);
    ASSERT_EQ(boxes_.boxes.size(), 1u);
    EXPECT_EQ(boxes_.boxes[0].title, "ERROR in Form_Load of frmPiezoDB");
    EXPECT_NE(boxes_.boxes[0].prompt.find(c.text), std::string::npos) << boxes_.boxes[0].prompt;
    EXPECT_NE(boxes_.boxes[0].prompt.find(PiezoFile()), std::string::npos) << boxes_.boxes[0].prompt;
    EXPECT_EQ(b.PiezoTable->count(), 0);
    b.cmdPiezoDBOK->click();  // nothing picked: nothing copied
    EXPECT_TRUE(b.ShowEditorAgain());
    // OK with nothing picked adds no second message to the one from the opening.
    EXPECT_EQ(boxes_.boxes.size(), 1u);
  }
  // SQLite puts its rollback journal beside the database under this suffix, so none may be left
  // behind.
  EXPECT_FALSE(std::filesystem::exists(PiezoFile() + "-journal"));
}

TEST_F(MaterialsBrowserTest, ALockedDatabaseIsReportedAtOnce) {
  Make(PiezoFile(), {Table("T", kPiezoColumns)});
  frmPzMain& w = Start();
  {
    // A connection of its own name, separate from the browser's, so that its lock really shuts the
    // browser out.
    QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "locker");
    db.setDatabaseName(QString::fromStdString(PiezoFile()));
    ASSERT_TRUE(db.open());
    QSqlQuery q(db);
    // An exclusive transaction keeps other connections from reading too, so even listing the
    // tables fails.
    ASSERT_TRUE(q.exec("BEGIN EXCLUSIVE"));
    {
      // The inner block destroys the browser while the lock is still held, so Cancel is tested
      // with the file unavailable throughout.
      frmPiezoDB b(w);
      ASSERT_EQ(boxes_.boxes.size(), 1u);
      EXPECT_EQ(boxes_.boxes[0].title, "ERROR in Form_Load of frmPiezoDB");
      EXPECT_NE(boxes_.boxes[0].prompt.find("locked"), std::string::npos)
          << boxes_.boxes[0].prompt;
      b.cmdPiezoDBCancel->click();
      EXPECT_TRUE(b.ShowEditorAgain());
    }
    q.exec("ROLLBACK");
    db.close();
  }
  // The query and the handle have gone out of scope above, as removeDatabase() needs.
  QSqlDatabase::removeDatabase("locker");
}

TEST_F(MaterialsBrowserTest, AnEmptyTableHasNoRowToCopy) {
  Make(PiezoFile(), {Table("Empty", kPiezoColumns)});
  Make(AcousticFile(), {Table("Empty", kAcousticColumns)});
  frmPzMain& w = Start();
  frmPiezoDB p(w);
  EXPECT_EQ(p.Data1->rowCount(), 0);
  // Opening an empty table is silent; it is the copy button that reports the missing row.
  p.cmdCopyPiezoMatl->click();
  ASSERT_EQ(boxes_.boxes.size(), 1u);
  EXPECT_EQ(boxes_.boxes[0].title, "ERROR in cmdCopyPiezoMatl_Click of frmPiezoDB");
  EXPECT_EQ(p.txtCopyMaterial->text(), "None");
  frmAcousticDB a(w);
  a.cmdCopyAcoustMatl->click();
  // Still the one box from the piezoelectric browser: the acoustic one ignores the click without a
  // message.
  EXPECT_EQ(boxes_.boxes.size(), 1u);
  EXPECT_EQ(a.txtCopyMaterial->text(), "None");
}

// The grid keeps its margins to the window's inner area as the window grows.
TEST_F(MaterialsBrowserTest, TheGridFollowsTheWindowSize) {
  frmPzMain& w = Start();
  frmPiezoDB p(w);
  frmAcousticDB a(w);
  struct Case {
    // The margins are what the window has beyond the grid, in twips at 15 to the pixel. For the
    // first browser 405 / 15 = 27 and 2760 / 15 = 184, so a window of 900 by 700 leaves a grid of
    // 873 by 516. The second gives 872 by 492.
    QDialog* browser;
    QTableView* grid;
    int width, height;  // margins, twips
  };
  for (const Case& c : {Case{&p, p.DBGrid1, 405, 2760}, Case{&a, a.AcDBGrid, 420, 3120}}) {
    c.browser->show();
    c.browser->resize(900, 700);
    // Lets pending resize and layout events run before the grid is measured.
    QApplication::processEvents();
    EXPECT_NEAR(c.grid->width(), 900 - c.width / 15.0, 1.0);
    EXPECT_NEAR(c.grid->height(), 700 - c.height / 15.0, 1.0);
    // The size alone would not show a grid placed too low, so its lower edge is checked against
    // the window as well.
    EXPECT_LE(c.grid->geometry().bottom(), 700);
  }
}

}  // namespace
}  // namespace trev::test
