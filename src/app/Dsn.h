#pragma once
// Registration of the two materials databases as user ODBC data sources, so
// that other ODBC programs of the user find them by name. The program's own
// database browsers open the files directly.

#include <cstdint>
#include <string>

namespace trev {

// The Action numbers of the ODBC installer interface.
enum DsnAction : int32_t {
  DsnAdd = 1,     // add a user data source
  DsnRemove = 3,  // remove a user data source
};

// Registers (Action 1) or removes (Action 3) the user data source DSN of the
// ODBC driver named Driver for the database file DBPath. It acts only when
// adding a data source that has no "DBQ" entry yet, or removing one that has
// one; an existing entry is never compared with DBPath, so a data source that
// names any database is left as it is. When it acts and DBPath is not an
// existing file, it shows "Database file doesn't exist!" with the path on the next
// line and changes nothing.
// What the ODBC installer makes of the request is not looked at. Other Action
// numbers do nothing. Nothing is done, and nothing said, when the user's
// data-source file is not usable (DataSourceFileUsable). Errors are trapped as "ERROR in MakeDSN of FILES".
void MakeDSN(const std::string& DSN, const std::string& Driver, const std::string& DBPath,
             int32_t Action);

// The user's data-source file as the installer finds it: the file named by
// ODBCINI, else .odbc.ini in the home folder of the password database.
std::string UserDataSourceFile();

// True when the data-source file at path is a regular file or does not exist
// yet (the installer then makes it); anything else (a FIFO, a device, a
// folder, a link that cannot be followed) is not looked at.
bool DataSourceFileUsable(const std::string& path);

// Start-up: registers the data sources "acoustic" and "pzmatls" of the SQLite
// ODBC driver "SQLite3" for Database/Acoustic.db and Database/pzmatls.db of
// the program folder.
void RegisterDataSources(const std::string& programDir);

}  // namespace trev
