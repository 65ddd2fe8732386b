#pragma once

#include <QString>

/// Where a connection string leads. The suite names its databases in three forms:
///   "dsn=NAME"   the ODBC data source NAME when unixODBC defines one (user or system
///                odbc.ini), otherwise the embedded SQLite file NAME.sqlite in the
///                suite's data directory;
///   "sqlite:PATH"  an SQLite file;
///   "postgresql://USER:PASSWORD@HOST:PORT/DBNAME"  a PostgreSQL server.
struct CadenaConexion {
    enum class Tipo { SQLite, PostgreSQL, ODBC };
    Tipo tipo = Tipo::SQLite;
    QString ruta;      ///< SQLite file
    QString dsn;       ///< ODBC data source name, bare (Qt's ODBC driver takes it so)
    QString usuario;
    QString clave;
    QString servidor;
    int puerto = 5432;
    QString base;      ///< PostgreSQL database name

    /// Reads one of the three forms; anything else raises ErrorBD saying which forms exist.
    static CadenaConexion Interpretar(const QString &texto);
};

/// The suite's data directory: where embedded databases live when nothing else is said.
/// It follows QStandardPaths' application data location, so tests in test mode never
/// touch the user's real data.
QString DirectorioDatosSuite();

/// True when unixODBC knows a data source of that name: the user's odbc.ini ($ODBCINI,
/// else .odbc.ini in the account's home directory, whatever $HOME says) or the system's
/// ($ODBCSYSINI/odbc.ini, else /etc/odbc.ini).
bool ExisteOrigenODBC(const QString &dsn);
