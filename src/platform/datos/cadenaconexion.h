#pragma once

#include <QString>

namespace ADODB {

/// The data source that names the terminal: the one "dsn=" with an embedded stand-in.
inline const QString OrigenTerminal = QStringLiteral("Corvanta");

/// Where a connection string leads. The suite names its databases in three forms:
///   "dsn=NAME"   the ODBC data source NAME that unixODBC defines (user or system
///                odbc.ini). The terminal's own source, "dsn=Corvanta", alone falls back to
///                the embedded SQLite file Corvanta.sqlite in the suite's data directory
///                when no source of that name is defined; for any other name that is an
///                error saying where it was looked for;
///   "sqlite:PATH"  an SQLite file;
///   "postgresql://USER:PASSWORD@HOST:PORT/DBNAME"  a PostgreSQL server.
struct CadenaConexion {
    enum class Tipo { SQLite, PostgreSQL, ODBC };
    Tipo tipo = Tipo::SQLite;
    QString ruta; ///< SQLite file
    QString dsn;  ///< ODBC data source name, bare (Qt's ODBC driver takes it so)
    QString usuario;
    QString clave;
    QString servidor;
    int puerto = 5432;
    QString base; ///< PostgreSQL database name

    /// Reads one of the three forms; anything else raises ErrorBD saying which forms exist, and
    /// so does a data source that is not defined. No error shows the password.
    static CadenaConexion Interpretar(const QString &texto);
};

/// The suite's data directory: where embedded databases live when nothing else is said.
/// It follows QStandardPaths' application data location, so tests in test mode never
/// touch the user's real data. It is made when missing; raises ErrorBD naming the folder and
/// the cause when it can't be.
QString DirectorioDatosSuite();

/// True when unixODBC knows a data source of that name: the user's odbc.ini ($ODBCINI,
/// else .odbc.ini in the account's home directory, whatever $HOME says) or the system's
/// ($ODBCSYSINI/odbc.ini, else /etc/odbc.ini).
bool ExisteOrigenODBC(const QString &dsn);

/// The string as it may be shown in a message or on stderr: the password of a
/// "postgresql://" string, or of "PWD=" in a "dsn=" string, becomes "***".
QString CadenaSinClave(const QString &texto);

/// Why the ODBC data source `dsn`, which is defined, could not be opened, in words that say
/// where: its driver missing (not registered, or its library gone), or the driver failing on
/// what the source leads to. `textoControlador` is the driver manager's own text, kept at the
/// end.
QString MotivoODBC(const QString &dsn, const QString &textoControlador);

} // namespace ADODB
