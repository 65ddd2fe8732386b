// Connection strings, ODBC data sources, and opening and closing a connection.
#include "apoyo/ejecucion.h"
#include "apoyo/errores.h"
#include "platform/datos/cadenaconexion.h"
#include "platform/datos/conexion.h"
#include "platform/datos/errorbd.h"
#include "platform/datos/recordset.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>
#include <memory>

Q_DECLARE_METATYPE(CadenaConexion::Tipo)

namespace {

void Escribir(const QString &ruta, const QString &texto) {
    QFile f(ruta);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot write %s", qPrintable(ruta));
    f.write(texto.toUtf8());
}

} // namespace

class TstCadenaConexion : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> dir;

    /// Points unixODBC's two files into the test's directory, with the given contents.
    void OrigenesODBC(const QString &usuario, const QString &sistema) {
        const QString fichero = dir->filePath(QStringLiteral("usuario.ini"));
        Escribir(fichero, usuario);
        QDir(dir->path()).mkpath(QStringLiteral("sistema"));
        Escribir(dir->filePath(QStringLiteral("sistema/odbc.ini")), sistema);
        qputenv("ODBCINI", fichero.toLocal8Bit());
        qputenv("ODBCSYSINI", dir->filePath(QStringLiteral("sistema")).toLocal8Bit());
    }

  private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void init() {
        dir = std::make_unique<QTemporaryDir>();
        QVERIFY(dir->isValid());
        OrigenesODBC({}, {});
    }
    void cleanup() {
        qunsetenv("ODBCINI");
        qunsetenv("ODBCSYSINI");
        dir.reset();
    }

    void directorioDeDatos() {
        const QString ruta = DirectorioDatosSuite();
        QCOMPARE(ruta, QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
        QVERIFY(QFileInfo(ruta).isDir());
    }

    void interpretar_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<CadenaConexion::Tipo>("tipo");
        QTest::addColumn<QString>("ruta");
        QTest::addColumn<QString>("dsn");
        QTest::addColumn<QString>("usuario");
        QTest::addColumn<QString>("clave");
        QTest::addColumn<QString>("servidor");
        QTest::addColumn<int>("puerto");
        QTest::addColumn<QString>("base");
        using T = CadenaConexion::Tipo;
        const QString datos = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
        QTest::newRow("dsn without an ODBC source: embedded file")
            << "dsn=Corvanta" << T::SQLite << datos + "/Corvanta.sqlite"
            << "Corvanta"
            << ""
            << ""
            << "" << 5432 << "";
        QTest::newRow("DSN key in capitals, blanks around")
            << "  DSN = Corvanta " << T::SQLite << datos + "/Corvanta.sqlite"
            << "Corvanta"
            << ""
            << ""
            << "" << 5432 << "";
        QTest::newRow("dsn of a defined source, other case") << "dsn=almacen" << T::ODBC << ""
                                                             << "almacen"
                                                             << ""
                                                             << ""
                                                             << "" << 5432 << "";
        QTest::newRow("dsn with user and password")
            << "Dsn=Almacen;UID=caja;PWD=s3cr3t" << T::ODBC << ""
            << "Almacen"
            << "caja"
            << "s3cr3t"
            << "" << 5432 << "";
        QTest::newRow("dsn of the system's source") << "dsn=Central" << T::ODBC << ""
                                                    << "Central"
                                                    << ""
                                                    << ""
                                                    << "" << 5432 << "";
        QTest::newRow("sqlite path")
            << "sqlite:/var/tienda/suite.sqlite" << T::SQLite << "/var/tienda/suite.sqlite"
            << ""
            << ""
            << ""
            << "" << 5432 << "";
        QTest::newRow("sqlite path with blanks")
            << "SQLite:/var/mi tienda/suite.sqlite" << T::SQLite << "/var/mi tienda/suite.sqlite"
            << ""
            << ""
            << ""
            << "" << 5432 << "";
        QTest::newRow("postgresql")
            << "postgresql://tarifas:clave@127.0.0.1:5433/suite" << T::PostgreSQL << ""
            << ""
            << "tarifas"
            << "clave"
            << "127.0.0.1" << 5433 << "suite";
        QTest::newRow("postgresql percent-encoded")
            << "postgresql://caja%20uno:p%40ss%3Aw%2Frd@servidor.tienda:5432/base%20suite"
            << T::PostgreSQL << ""
            << ""
            << "caja uno"
            << "p@ss:w/rd"
            << "servidor.tienda" << 5432 << "base suite";
        QTest::newRow("postgresql password with a raw @")
            << "postgresql://u:a@b@host/db" << T::PostgreSQL << ""
            << ""
            << "u"
            << "a@b"
            << "host" << 5432 << "db";
        QTest::newRow("postgresql default port, no user")
            << "postgres://localhost/suite" << T::PostgreSQL << ""
            << ""
            << ""
            << ""
            << "localhost" << 5432 << "suite";
        QTest::newRow("postgresql IPv6")
            << "postgresql://u:p@[::1]:6000/suite" << T::PostgreSQL << ""
            << ""
            << "u"
            << "p"
            << "::1" << 6000 << "suite";
    }
    void interpretar() {
        QFETCH(QString, texto);
        OrigenesODBC(
            QStringLiteral(
                "[ODBC Data Sources]\nAlmacen = PostgreSQL\n\n[Almacen]\nDriver=PostgreSQL\n"),
            QStringLiteral("; the shop's server\n  [ Central ]  \nDriver=Otro\n"));
        const CadenaConexion c = CadenaConexion::Interpretar(texto);
        QTEST(c.tipo, "tipo");
        QTEST(c.ruta, "ruta");
        QTEST(c.dsn, "dsn");
        QTEST(c.usuario, "usuario");
        QTEST(c.clave, "clave");
        QTEST(c.servidor, "servidor");
        QTEST(c.puerto, "puerto");
        QTEST(c.base, "base");
    }

    void rechazos_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("motivo");
        QTest::newRow("empty") << ""
                               << "vacía";
        QTest::newRow("blanks") << "   "
                                << "vacía";
        QTest::newRow("unknown form") << "mysql://u:p@host/db"
                                      << "no se reconoce";
        QTest::newRow("ODBC driver string") << "Driver={SQL Server};Server=x"
                                            << "no se reconoce";
        QTest::newRow("dsn without a name") << "dsn="
                                            << "falta el nombre";
        QTest::newRow("dsn leading out of the directory") << "dsn=../otra"
                                                          << "rutas";
        QTest::newRow("dsn with a path") << "dsn=/etc/passwd"
                                         << "rutas";
        QTest::newRow("dsn with an unknown key") << "dsn=Corvanta;Server=x"
                                                 << "\"server\"";
        QTest::newRow("sqlite without a path") << "sqlite:"
                                               << "falta la ruta";
        QTest::newRow("postgresql without a database") << "postgresql://u:p@host:5432"
                                                       << "falta el nombre de la base";
        QTest::newRow("postgresql empty database") << "postgresql://u:p@host:5432/"
                                                   << "falta el nombre de la base";
        QTest::newRow("postgresql without a host") << "postgresql://u:p@:5432/db"
                                                   << "falta el servidor";
        QTest::newRow("postgresql port out of range") << "postgresql://u:p@host:70000/db"
                                                      << "puerto";
        QTest::newRow("postgresql port not a number") << "postgresql://u:p@host:cinco/db"
                                                      << "puerto";
        QTest::newRow("postgresql parameters") << "postgresql://u:s3cr3t@host/db?sslmode=require"
                                               << "parámetros";
        QTest::newRow("postgresql password holding @") << "postgresql://u:s3@cr3t@host:0/db"
                                                       << "puerto";
        QTest::newRow("dsn with a password and an unknown key") << "dsn=Almacen;PWD=s3cr3t;Server=x"
                                                                << "\"server\"";
    }
    void rechazos() {
        QFETCH(QString, texto);
        QFETCH(QString, motivo);
        const QString error = ErrorDe([&] { CadenaConexion::Interpretar(texto); });
        QVERIFY2(!error.isNull(), "the string must be refused");
        QVERIFY2(error.contains(motivo), qPrintable(error));
        QVERIFY2(!error.contains(QStringLiteral("cr3t")), qPrintable(error)); // never the password
        // The answer always says which forms there are.
        QVERIFY2(error.contains(QStringLiteral("dsn=NOMBRE")) &&
                     error.contains(QStringLiteral("sqlite:RUTA")) &&
                     error.contains(QStringLiteral("postgresql://")),
                 qPrintable(error));
    }

    void origenNoDefinido() {
        // Only the terminal's own source has an embedded stand-in: another name nobody defined
        // is said so, with where it was looked for, and no file is made for it.
        const QString error =
            ErrorDe([&] { CadenaConexion::Interpretar(QStringLiteral("dsn=Tienda")); });
        QVERIFY2(error.contains(QStringLiteral("\"Tienda\" no está definido")), qPrintable(error));
        QVERIFY2(error.contains(dir->filePath(QStringLiteral("usuario.ini"))) &&
                     error.contains(dir->filePath(QStringLiteral("sistema/odbc.ini"))),
                 qPrintable(error));
        QVERIFY(
            !QFile::exists(QDir(DirectorioDatosSuite()).filePath(QStringLiteral("Tienda.sqlite"))));
    }

    void origenesODBC_data() {
        QTest::addColumn<QString>("usuario");
        QTest::addColumn<QString>("sistema");
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<bool>("existe");
        QTest::newRow("user's source") << "[Corvanta]\nDriver=x\n"
                                       << ""
                                       << "Corvanta" << true;
        QTest::newRow("system's source") << ""
                                         << "[Corvanta]\nDriver=x\n"
                                         << "Corvanta" << true;
        QTest::newRow("other case") << "[CORVANTA]\n"
                                    << ""
                                    << "corvanta" << true;
        QTest::newRow("blanks in the brackets") << "  [ Corvanta ]\n"
                                                << ""
                                                << "Corvanta" << true;
        QTest::newRow("only listed, never defined") << "[ODBC Data Sources]\nCorvanta = x\n"
                                                    << ""
                                                    << "Corvanta" << false;
        QTest::newRow("the list itself is no source") << "[ODBC Data Sources]\n"
                                                      << ""
                                                      << "ODBC Data Sources" << false;
        QTest::newRow("another source") << "[Almacen]\n"
                                        << "[Central]\n"
                                        << "Corvanta" << false;
        QTest::newRow("a longer name") << "[Corvanta2]\n"
                                       << ""
                                       << "Corvanta" << false;
        QTest::newRow("in a comment") << "; [Corvanta]\n"
                                      << ""
                                      << "Corvanta" << false;
        QTest::newRow("no files at all") << ""
                                         << ""
                                         << "Corvanta" << false;
    }
    void origenesODBC() {
        QFETCH(QString, usuario);
        QFETCH(QString, sistema);
        QFETCH(QString, nombre);
        QFETCH(bool, existe);
        OrigenesODBC(usuario, sistema);
        QCOMPARE(ExisteOrigenODBC(nombre), existe);
    }

    void abrirSQLite_data() {
        QTest::addColumn<bool>("porDsn");
        QTest::newRow("sqlite:PATH") << false;
        QTest::newRow("dsn=NAME, embedded") << true;
    }
    void abrirSQLite() {
        QFETCH(bool, porDsn);
        const QString nombre = QStringLiteral("Corvanta");
        const QString ruta =
            porDsn ? QDir(DirectorioDatosSuite()).filePath(nombre + QStringLiteral(".sqlite"))
                   : dir->filePath(QStringLiteral("abrir.sqlite"));
        QFile::remove(ruta);
        const int antes = QSqlDatabase::connectionNames().size();
        {
            ADODB::Connection c;
            c.ConnectionString =
                porDsn ? QStringLiteral("dsn=") + nombre : QStringLiteral("sqlite:") + ruta;
            QVERIFY(!c.Abierta());
            c.Open();
            QVERIFY(c.Abierta());
            QVERIFY(QFile::exists(ruta));
            QCOMPARE(c.Base().databaseName(), ruta);
            QCOMPARE(c.dialecto().Nombre(), QStringLiteral("SQLite"));
            // The suite's other programs share the file: locks are waited for, and nothing
            // here enforces foreign keys that the suite's tables don't declare.
            QVERIFY(
                c.Base().connectOptions().contains(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000")));
            ADODB::Recordset rs;
            rs.Open(QStringLiteral("pragma foreign_keys"), c);
            QCOMPARE(rs.Fields(0).Entero(), 0);

            // A second connection on the same file has a name of its own, and each sees
            // what the other wrote.
            ADODB::Connection otra;
            otra.Open(c.ConnectionString);
            QCOMPARE(QSqlDatabase::connectionNames().size(), antes + 2);
            QSqlQuery(c.Base()).exec(QStringLiteral("create table t (i integer)"));
            QSqlQuery(c.Base()).exec(QStringLiteral("insert into t values (5)"));
            rs.Open(QStringLiteral("select i from t"), otra);
            QCOMPARE(rs.Fields(QStringLiteral("I")).Entero(), 5);
            rs.Close();
            otra.Close();
            QVERIFY(!otra.Abierta());
            QCOMPARE(QSqlDatabase::connectionNames().size(), antes + 1);
            rs.Open(QStringLiteral("select count(*) from t"), c);
            QCOMPARE(rs.Fields(0).Entero(), 1);
        }
        QCOMPARE(QSqlDatabase::connectionNames().size(), antes);
        QFile::remove(ruta);
    }

    void reabrir() {
        // Opening an open connection moves it: the old database is closed, the name reused.
        ADODB::Connection c;
        c.Open(QStringLiteral("sqlite:") + dir->filePath(QStringLiteral("a.sqlite")));
        const int abiertas = QSqlDatabase::connectionNames().size();
        c.Open(QStringLiteral("sqlite:") + dir->filePath(QStringLiteral("b.sqlite")));
        QCOMPARE(QSqlDatabase::connectionNames().size(), abiertas);
        QCOMPARE(c.Base().databaseName(), dir->filePath(QStringLiteral("b.sqlite")));
    }

    void aperturaFallida_data() {
        QTest::addColumn<QString>("cadena");
        QTest::addColumn<QString>("destino");
        QTest::addColumn<QString>("textoControlador");
        QTest::newRow("SQLite in a missing directory") << "sqlite:%1/no/hay/tal/sitio.sqlite"
                                                       << "no/hay/tal\" no existe"
                                                       << "sitio.sqlite";
        QTest::newRow("SQLite file that is a folder") << "sqlite:%1"
                                                      << "es una carpeta"
                                                      << "SQLite";
        // Nothing listens on port 1 of the loopback: the server refuses at once.
        QTest::newRow("PostgreSQL with no server") << "postgresql://u:p@127.0.0.1:1/suite"
                                                   << "127.0.0.1:1"
                                                   << "Unable to connect";
        QTest::newRow("ODBC source with a missing driver") << "dsn=Roto"
                                                           << "\"Roto\""
                                                           << "Unable to connect";
    }
    void aperturaFallida() {
        QFETCH(QString, cadena);
        QFETCH(QString, destino);
        QFETCH(QString, textoControlador);
        OrigenesODBC(QStringLiteral("[Roto]\nDriver=/no/existe/libodbc-roto.so\n"), {});
        const int antes = QSqlDatabase::connectionNames().size();
        ADODB::Connection c;
        const QString error = ErrorDe([&] {
            c.Open(cadena.contains(QStringLiteral("%1")) ? cadena.arg(dir->path()) : cadena);
        });
        QVERIFY2(!error.isNull(), "a failed open must raise ErrorBD");
        QVERIFY2(error.contains(destino), qPrintable(error));
        QVERIFY2(error.contains(textoControlador), qPrintable(error));
        QVERIFY2(!error.contains(QStringLiteral(":p@")), qPrintable(error)); // never the password
        QVERIFY(!c.Abierta());
        QCOMPARE(QSqlDatabase::connectionNames().size(), antes);
    }

    void sinCadena() {
        ADODB::Connection c;
        const QString error = ErrorDe([&] { c.Open(); });
        QVERIFY2(error.contains(QStringLiteral("vacía")), qPrintable(error));
        QVERIFY(!c.Abierta());
        QVERIFY(!ErrorDe([&] { c.dialecto(); }).isNull());
    }
};

TARIFAS_PRUEBAS_SIN_VENTANAS(TstCadenaConexion)
#include "tst_cadenaconexion.moc"
