// Writes the two materials databases shipped in the program folder's Database
// folder, pzmatls.db and Acoustic.db, from the SQL text kept beside this tool
// (tools/databases/pzmatls.sql and Acoustic.sql).
//
//   make_databases <program folder> [<folder of the .sql files>]
//
// Each database is built in a temporary file next to the target and renamed
// over it only when every statement ran, so a failed run leaves the previous
// file as it was.

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QStringList>

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace {

// The statements of an SQL text: split at semicolons outside quotes, with
// "--" comments dropped.
QStringList SplitStatements(const QString& text) {
  QStringList statements;
  QString current;
  QChar quote;  // the open quote character, or null outside quotes
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (!quote.isNull()) {
      current += c;
      if (c == quote) quote = QChar();
    } else if (c == '\'' || c == '"') {
      quote = c;
      current += c;
    } else if (c == '-' && i + 1 < text.size() && text[i + 1] == '-') {
      while (i < text.size() && text[i] != '\n') ++i;
      current += '\n';
    } else if (c == ';') {
      if (!current.trimmed().isEmpty()) statements << current.trimmed();
      current.clear();
    } else {
      current += c;
    }
  }
  if (!current.trimmed().isEmpty()) statements << current.trimmed();
  return statements;
}

bool RunScript(QSqlDatabase& db, const QString& sqlPath) {
  QFile file(sqlPath);
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
    std::fprintf(stderr, "make_databases: cannot read %s\n", qPrintable(sqlPath));
    return false;
  }
  const QStringList statements = SplitStatements(QString::fromUtf8(file.readAll()));
  if (!db.transaction()) return false;
  QSqlQuery query(db);
  for (const QString& s : statements) {
    if (!query.exec(s)) {
      std::fprintf(stderr, "make_databases: %s: %s\n  in: %s\n", qPrintable(sqlPath),
                   qPrintable(query.lastError().text()), qPrintable(s.left(200)));
      db.rollback();
      return false;
    }
  }
  return db.commit();
}

bool MakeDatabase(const QString& sqlPath, const QString& target) {
  const QString temp = target + ".new";
  QFile::remove(temp);
  bool ok = false;
  {
    QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "make_databases");
    db.setDatabaseName(temp);
    if (!db.open()) {
      std::fprintf(stderr, "make_databases: cannot create %s: %s\n", qPrintable(temp),
                   qPrintable(db.lastError().text()));
    } else {
      ok = RunScript(db, sqlPath);
      db.close();
    }
  }
  QSqlDatabase::removeDatabase("make_databases");
  if (!ok) {
    QFile::remove(temp);
    return false;
  }
  std::error_code ec;
  std::filesystem::rename(temp.toStdString(), target.toStdString(), ec);
  if (ec) {
    std::fprintf(stderr, "make_databases: cannot replace %s: %s\n", qPrintable(target),
                 ec.message().c_str());
    QFile::remove(temp);
    return false;
  }
  std::printf("make_databases: wrote %s\n", qPrintable(target));
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: make_databases <program folder> [<folder of the .sql files>]\n");
    return 2;
  }
  const QString programDir = QString::fromLocal8Bit(argv[1]);
  const QString sqlDir =
      argc == 3 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral(TREV_DATABASE_SQL_DIR);
  const QString dbDir = programDir + "/Database";
  if (!QDir().mkpath(dbDir)) {
    std::fprintf(stderr, "make_databases: cannot create %s\n", qPrintable(dbDir));
    return 1;
  }
  bool ok = MakeDatabase(sqlDir + "/pzmatls.sql", dbDir + "/pzmatls.db");
  ok = MakeDatabase(sqlDir + "/Acoustic.sql", dbDir + "/Acoustic.db") && ok;
  return ok ? 0 : 1;
}
