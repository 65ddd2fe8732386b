// Connection strings, ODBC data sources, and a connection that can't be opened.
#include "apoyo/ejecucion.h"
#include "apoyo/errores.h"
#include "platform/datos/cadenaconexion.h"
#include "platform/datos/conexion.h"
#include "platform/datos/errorbd.h"
#include "platform/datos/recordset.h"

#include <QSqlDatabase>
#include <functional>
#include <memory>

using namespace ADODB;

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

    // What a connection string asks for, as "kind|path|dsn|user|password|server|port|base"
    // (kind: S SQLite, O ODBC, P PostgreSQL; %1 the suite's data folder).
    void interpretar_data() {
        const auto caso = Pruebas::Tabla<QString, QString>();
        caso("dsn without an ODBC source: embedded file", "dsn=Corvanta",
             "S|%1/Corvanta.sqlite|Corvanta|||||");
        caso("DSN key in capitals, blanks around", "  DSN = Corvanta ",
             "S|%1/Corvanta.sqlite|Corvanta|||||");
        caso("dsn of a defined source, other case", "dsn=almacen", "O||almacen|||||");
        caso("dsn with user and password", "Dsn=Almacen;UID=caja;PWD=s3cr3t",
             "O||Almacen|caja|s3cr3t|||");
        caso("sqlite path with blanks", "SQLite:/var/mi tienda/s.sqlite",
             "S|/var/mi tienda/s.sqlite||||||");
        caso("postgresql", "postgresql://tarifas:clave@127.0.0.1:5433/suite",
             "P|||tarifas|clave|127.0.0.1|5433|suite");
        caso("postgresql percent-encoded",
             "postgresql://caja%20uno:p%40ss%3Aw%2Frd@servidor.tienda:5432/base%20suite",
             "P|||caja uno|p@ss:w/rd|servidor.tienda|5432|base suite");
        caso("postgresql password with a raw @", "postgresql://u:a@b@host/db",
             "P|||u|a@b|host|5432|db");
        caso("postgres, default port, no user", "postgres://localhost/suite",
             "P|||||localhost|5432|suite");
        caso("postgresql IPv6", "postgresql://u:p@[::1]:6000/suite", "P|||u|p|::1|6000|suite");
    }
    void interpretar() {
        const auto [texto, partes] = Pruebas::Fila<QString, QString>();
        OrigenesODBC("[ODBC Data Sources]\nAlmacen = PostgreSQL\n\n[Almacen]\nDriver=PostgreSQL\n",
                     "; the shop's server\n  [ Central ]  \nDriver=Otro\n");
        const CadenaConexion c = CadenaConexion::Interpretar(texto);
        const char *tipos = "SPO"; // in the order of CadenaConexion::Tipo
        const bool pg = c.tipo == CadenaConexion::Tipo::PostgreSQL;
        QCOMPARE(QStringList({QString(QChar(tipos[int(c.tipo)])), c.ruta, c.dsn, c.usuario, c.clave,
                              c.servidor, pg ? QString::number(c.puerto) : QString(), c.base})
                     .join('|'),
                 partes.arg(DirectorioDatosSuite()));
    }

    // A string that can't be used: why, which forms there are, and never the password.
    void rechazos_data() {
        const auto caso = Pruebas::Tabla<QString, QString>();
        caso("empty", "  ", "vacía");
        caso("unknown form", "mysql://u:p@host/db", "no se reconoce");
        caso("dsn without a name", "dsn=", "falta el nombre");
        caso("dsn leading out of the directory", "dsn=../otra", "rutas");
        caso("dsn with a password and an unknown key", "dsn=Almacen;PWD=s3cr3t;Server=x",
             "\"server\"");
        caso("sqlite without a path", "sqlite:", "falta la ruta");
        caso("postgresql without a database", "postgresql://u:p@host:5432",
             "falta el nombre de la base");
        caso("postgresql without a host", "postgresql://u:p@:5432/db", "falta el servidor");
        caso("postgresql port out of range", "postgresql://u:p@host:70000/db", "puerto");
        caso("postgresql parameters", "postgresql://u:s3cr3t@host/db?sslmode=require",
             "parámetros");
        caso("postgresql password holding @", "postgresql://u:s3@cr3t@host:0/db", "puerto");
    }
    void rechazos() {
        const auto [texto, motivo] = Pruebas::Fila<QString, QString>();
        const QString error = ErrorDe([&] { CadenaConexion::Interpretar(texto); });
        QVERIFY2(error.contains(motivo) && !error.contains("cr3t"), qPrintable(error));
        QVERIFY2(error.contains("dsn=NOMBRE") && error.contains("sqlite:RUTA") &&
                     error.contains("postgresql://"),
                 qPrintable(error));
    }

    void origenesODBC_data() {
        const auto caso = Pruebas::Tabla<QString, QString, QString, bool>();
        caso("user's source", "[Corvanta]\nDriver=x\n", "", "Corvanta", true);
        caso("system's source", "", "[Corvanta]\nDriver=x\n", "Corvanta", true);
        caso("other case, blanks in the brackets", "  [ CORVANTA ]\n", "", "corvanta", true);
        caso("only listed, never defined", "[ODBC Data Sources]\nCorvanta = x\n", "", "Corvanta",
             false);
        caso("a longer name", "[Corvanta2]\n", "", "Corvanta", false);
        caso("in a comment", "; [Corvanta]\n", "", "Corvanta", false);
    }
    void origenesODBC() {
        const auto [usuario, sistema, nombre, existe] =
            Pruebas::Fila<QString, QString, QString, bool>();
        OrigenesODBC(usuario, sistema);
        QCOMPARE(ExisteOrigenODBC(nombre), existe);
    }

    void aperturaFallida_data() {
        const auto caso = Pruebas::Tabla<QString, QString, QString>();
        caso("SQLite in a missing directory", "sqlite:%1/no/hay/tal/sitio.sqlite",
             "no/hay/tal\" no existe", "sitio.sqlite");
        caso("SQLite file that is a folder", "sqlite:%1", "es una carpeta", "SQLite");
        // Nothing listens on port 1 of the loopback: the server refuses at once.
        caso("PostgreSQL with no server", "postgresql://u:p@127.0.0.1:1/suite", "127.0.0.1:1",
             "Unable to connect");
        caso("ODBC source with a missing driver", "dsn=Roto", "\"Roto\"", "Unable to connect");
    }
    void aperturaFallida() {
        const auto [cadena, destino, textoControlador] = Pruebas::Fila<QString, QString, QString>();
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
};

TARIFAS_PRUEBAS_SIN_VENTANAS(TstCadenaConexion)
#include "tst_cadenaconexion.moc"
