// The two materials databases as shipped in program/Database: every materials
// table has the browser's columns by name and order, and holds rows that the
// browsers copy unchanged (no empty or non-numeric cell the copy would reject,
// no acoustic value the copy would clip).

#include <gtest/gtest.h>

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <cmath>
#include <string>
#include <vector>

namespace {

struct ShippedDatabase {
  const char* file;
  QStringList columns;
  std::vector<int> textColumns;      // must hold non-empty text
  std::vector<int> optionalColumns;  // text, may be empty
};

// The database's file name in the test output.
void PrintTo(const ShippedDatabase& d, std::ostream* os) { *os << d.file; }

const std::vector<ShippedDatabase>& Databases() {
  static const std::vector<ShippedDatabase> dbs = {
      {"pzmatls.db",
       {"Material", "Longit vel m/sec", "Shear vel m/sec", "Density kg/m^3",
        "Clamped diel const", "Coupling coef kt", "Elec loss tan de", "Mech loss tan dm",
        "Vendor", "Data source"},
       {0, 8, 9},
       {}},
      {"Acoustic.db",
       {"Material", "Longit vel m/sec", "Shear vel m/sec", "Density kg/m^3", "Loss in dB/cm",
        "Loss freq MHz", "Loss exponent", "Vendor", "Formula", "Comments", "Data source"},
       {0, 10},  // every row names its source
       {7, 8, 9}},
  };
  return dbs;
}

bool Contains(const std::vector<int>& v, int i) {
  for (int x : v)
    if (x == i) return true;
  return false;
}

// The materials tables of a database file: every table but the database's own
// (sqlite_*) and those whose name begins with "MSys".
QStringList MaterialsTables(const QSqlDatabase& db) {
  QStringList tables;
  for (const QString& t : db.tables(QSql::Tables))
    if (!t.startsWith("sqlite_") && !t.startsWith("MSys")) tables << t;
  return tables;
}

class ShippedDatabaseTest : public ::testing::TestWithParam<ShippedDatabase> {
 protected:
  void SetUp() override {
    const QString path =
        QStringLiteral(TREV_SOURCE_DIR "/program/Database/") + QString(GetParam().file);
    db_ = QSqlDatabase::addDatabase("QSQLITE", connection_);
    db_.setDatabaseName(path);
    db_.setConnectOptions("QSQLITE_OPEN_READONLY");
    ASSERT_TRUE(db_.open()) << path.toStdString();
  }
  void TearDown() override {
    db_.close();
    db_ = QSqlDatabase();
    QSqlDatabase::removeDatabase(connection_);
  }

  const QString connection_ = "shipped_database_test";
  QSqlDatabase db_;
};

TEST_P(ShippedDatabaseTest, EveryTableHasTheColumnsInOrder) {
  const QStringList tables = MaterialsTables(db_);
  ASSERT_FALSE(tables.isEmpty());
  for (const QString& table : tables) {
    const QSqlRecord rec = db_.record(table);
    QStringList names;
    for (int i = 0; i < rec.count(); ++i) names << rec.fieldName(i);
    EXPECT_EQ(names, GetParam().columns) << table.toStdString();
  }
}

TEST_P(ShippedDatabaseTest, EveryTableHasRowsTheBrowserCopiesUnchanged) {
  const ShippedDatabase& d = GetParam();
  const bool acoustic = d.columns.size() == 11;
  for (const QString& table : MaterialsTables(db_)) {
    QSqlQuery q(db_);
    ASSERT_TRUE(q.exec("SELECT * FROM \"" + table + "\""));
    int rows = 0;
    while (q.next()) {
      ++rows;
      const std::string where =
          table.toStdString() + ", row " + q.value(0).toString().toStdString();
      for (int c = 0; c < static_cast<int>(d.columns.size()); ++c) {
        const QVariant v = q.value(c);
        if (Contains(d.textColumns, c)) {
          EXPECT_FALSE(v.toString().trimmed().isEmpty()) << where << ", column " << c;
        } else if (!Contains(d.optionalColumns, c)) {
          bool ok = false;
          v.toDouble(&ok);
          EXPECT_TRUE(!v.isNull() && v.typeId() != QMetaType::QString && ok)
              << where << ", column " << c;
        }
      }
      EXPECT_NE(q.value(0).toString(), "None") << where;
      if (acoustic) {
        const double longVel = q.value(1).toDouble();
        EXPECT_GE(longVel, 1.0) << where;
        EXPECT_GE(q.value(2).toDouble(), 0.0) << where;
        EXPECT_LE(q.value(2).toDouble(), longVel / std::sqrt(2.0)) << where;
        EXPECT_GE(q.value(3).toDouble(), 0.000001) << where;
      } else {
        EXPECT_GT(q.value(5).toDouble(), 0.0) << where;
        EXPECT_LT(q.value(5).toDouble(), 1.0) << where;
      }
    }
    EXPECT_GT(rows, 0) << table.toStdString();
  }
}

INSTANTIATE_TEST_SUITE_P(Shipped, ShippedDatabaseTest, ::testing::ValuesIn(Databases()),
                         [](const auto& info) {
                           std::string n = info.param.file;
                           return n.substr(0, n.find('.'));
                         });

}  // namespace
