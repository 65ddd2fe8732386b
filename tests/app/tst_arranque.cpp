// Starting the real program the ways it used to go wrong: no display, a database that is not
// one, is damaged or is locked, a server that never answers, a size that makes no window.
// Every run is bounded; each checks the exit, stderr and the data after.
#include "apoyo/ejecucion.h"
#include "platform/datos/conexion.h"
#include "suite/datos/svcconexion.h"

#include <QSqlDatabase>
#include <QSqlQuery>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

/// A row's program that is still up with its window when the test stops it.
constexpr int sigue = -1;

/// How long a start may take before the test calls it a hang: the longest wait the program
/// has of its own is a server's 10 s.
constexpr int limite = 25000;

struct Resultado {
    bool termino = false;
    int codigo = 0;
    QString error;
};

} // namespace

class TstArranque : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir;
    int mudo = -1;          // a loopback socket that takes connections and never says a word
    quint16 puertoMudo = 0; // (the kernel completes each connection; nobody reads it)

    QString Ruta(const QString &nombre) const { return dir->filePath(nombre); }

    QProcessEnvironment Entorno(const QString &cadena) const {
        QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
        for (const QString &v : e.keys())
            if (v.startsWith(QLatin1String("TARIFAS_")))
                e.remove(v);
        e.insert("QT_QPA_PLATFORM", "offscreen");
        // A session without a runtime folder (su, a service): the lock goes to a folder of
        // the test's own, and Qt's note about the missing folder must not reach the operator.
        e.remove("XDG_RUNTIME_DIR");
        e.insert("TMPDIR", Ruta("run"));
        e.insert("XDG_DATA_HOME", Ruta("datos"));
        e.insert("ODBCINI", Ruta("ninguno.odbc.ini"));
        if (!cadena.isEmpty())
            e.insert("TARIFAS_DB", cadena);
        return e;
    }

    /// Runs the program; one that is still up after `espera` ms is stopped (and said so).
    static Resultado Ejecutar(const QProcessEnvironment &entorno, int espera) {
        QProcess p;
        p.setProcessEnvironment(entorno);
        p.start(TARIFAS_EXE, {});
        Resultado r;
        r.termino = p.waitForStarted(10000) && p.waitForFinished(espera);
        if (r.termino)
            r.codigo = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : 128 + p.exitCode();
        p.kill(); // one still up (nothing to do for one that ended)
        p.waitForFinished(10000);
        r.error = QString::fromLocal8Bit(p.readAllStandardError());
        return r;
    }

    /// The first column of the first row of `sql` in an SQLite file; Null when it can't be read.
    /// Read-only unless asked, so that a file that is not ours stays as it is.
    static QVariant Valor(const QString &ruta, const QString &sql, bool escribir = false) {
        QVariant v;
        {
            QSqlDatabase base = QSqlDatabase::addDatabase("QSQLITE", "comprobar");
            base.setDatabaseName(ruta);
            base.setConnectOptions(escribir ? QString() : QStringLiteral("QSQLITE_OPEN_READONLY"));
            QSqlQuery q(base);
            if (base.open() && q.exec(sql) && q.next())
                v = q.value(0);
        }
        QSqlDatabase::removeDatabase("comprobar");
        return v;
    }

    /// A suite database with its tables and the demo shop, made by the library itself.
    static void TiendaDemo(const QString &ruta) {
        qputenv("TARIFAS_DEMO", "1");
        ADODB::Connection c;
        SvcConexion().AbrirConexion("sqlite:" + ruta, c);
        qunsetenv("TARIFAS_DEMO");
    }

  private slots:
    void initTestCase() {
        mudo = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in direccion{};
        direccion.sin_family = AF_INET;
        direccion.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t largo = sizeof direccion;
        QVERIFY(mudo >= 0);
        QVERIFY(::bind(mudo, reinterpret_cast<sockaddr *>(&direccion), largo) == 0);
        QVERIFY(::listen(mudo, 16) == 0);
        QVERIFY(::getsockname(mudo, reinterpret_cast<sockaddr *>(&direccion), &largo) == 0);
        puertoMudo = ntohs(direccion.sin_port);
    }
    void cleanupTestCase() {
        if (mudo >= 0)
            ::close(mudo);
    }
    void init() {
        dir = std::make_unique<QTemporaryDir>();
        QVERIFY(dir->isValid());
        QVERIFY(QDir().mkdir(Ruta("run")));
        QFile::setPermissions(Ruta("run"), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                               QFileDevice::ExeOwner);
    }

    void arranque_data() {
        // caso: what is prepared before the start; cadena: TARIFAS_DB; %1 is the test's folder;
        // codigo: the exit status, or sigue; dice: the first line of stderr matches it;
        // fichero: the database file checked after; productos: in it afterwards; -1: unchanged or
        // not made
        const auto caso = Pruebas::Tabla<QString, QString, int, QString, QString, int>();
        caso("no display at all", "sin pantalla", "", 1, "(?i)(pantalla|display)",
             "datos/tarifas/tarifas.sqlite", -1);
        caso("file that is not a database", "basura", "sqlite:%1/basura.sqlite", 1,
             "basura\\.sqlite.*no es una base de datos", "basura.sqlite", -1);
        caso("damaged database", "dañada", "sqlite:%1/danada.sqlite", 1,
             "danada\\.sqlite.*está dañado", "danada.sqlite", -1);
        caso("server that never answers", "", "postgresql://caja:SECRETO@127.0.0.1:%2/tienda", 1,
             "no ha respondido en 10 s", "", -1);
        caso("screen size of 1 twip", "tamaño", "sqlite:%1/t.sqlite", sigue,
             "anchopantalla.*altopantalla", "t.sqlite", 300);
    }
    void arranque() {
        auto [caso, cadena, codigo, dice, fichero, productos] =
            Pruebas::Fila<QString, QString, int, QString, QString, int>();
        cadena.replace("%1", dir->path()).replace("%2", QString::number(puertoMudo));
        QProcessEnvironment entorno = Entorno(cadena);
        const QString ruta = Ruta(fichero);
        QByteArray antes;
        if (caso == "sin pantalla") {
            for (const char *v : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
                entorno.remove(QLatin1String(v));
        } else if (caso == "basura" || caso == "dañada") {
            const bool danada = caso == "dañada";
            if (danada)
                TiendaDemo(ruta);
            QFile f(ruta);
            QVERIFY(f.open(QIODevice::ReadWrite));
            f.seek(danada ? 100 : 0); // 100: the first page's b-tree header, the schema unreadable
            f.write(danada ? QByteArray(8, '\xff')
                           : QByteArray("Esto no es una base de datos SQLite.\n").repeated(200));
            f.seek(0);
            antes = f.readAll();
        } else if (caso == "tamaño") {
            TiendaDemo(ruta);
            Valor(ruta, "update opciones set anchopantalla = 1, altopantalla = 1", true);
        }

        const Resultado r = Ejecutar(entorno, codigo == sigue ? 3000 : limite);
        const QString salida = QStringLiteral("status %1: %2").arg(r.codigo).arg(r.error);
        QVERIFY2(r.codigo < 128, qPrintable(salida)); // no crash
        QVERIFY2(r.termino == (codigo != sigue), qPrintable(salida));
        if (codigo != sigue)
            QCOMPARE(r.codigo, codigo);
        QVERIFY2(!r.error.contains("SECRETO"), qPrintable(r.error)); // a password never shows
        // The first line names the cause: nothing of Qt's comes before it.
        const QStringList lineas = r.error.split('\n', Qt::SkipEmptyParts);
        QVERIFY2(QRegularExpression(dice).match(lineas.value(0)).hasMatch(), qPrintable(r.error));
        if (caso == "sin pantalla")
            QCOMPARE(lineas.size(), 1);
        if (!antes.isEmpty()) { // a file that is not ours to change stays as it was
            QFile f(ruta);
            QVERIFY(f.open(QIODevice::ReadOnly));
            QVERIFY(f.readAll() == antes);
        } else if (!fichero.isEmpty()) {
            const QVariant n = Valor(ruta, "select count(*) from productos");
            QCOMPARE(n.isValid() ? n.toInt() : -1, productos);
        }
    }

    void baseOcupada() {
        // Another program holds the file locked: the start says it waits, once, and goes on
        // once the lock is gone.
        const QString ruta = Ruta("ocupada.sqlite");
        TiendaDemo(ruta);
        QProcess p;
        {
            QSqlDatabase otro = QSqlDatabase::addDatabase("QSQLITE", "otro");
            otro.setDatabaseName(ruta);
            QVERIFY(otro.open());
            QVERIFY(QSqlQuery(otro).exec("begin exclusive"));
            p.setProcessEnvironment(Entorno("sqlite:" + ruta));
            p.setReadChannel(QProcess::StandardError);
            p.start(QStringLiteral(TARIFAS_EXE), {});
            QByteArray error;
            QDeadlineTimer plazo(10000);
            while (!error.contains("ocupada") && !plazo.hasExpired() &&
                   p.state() != QProcess::NotRunning) {
                p.waitForReadyRead(500);
                error += p.readAllStandardError();
            }
            QVERIFY2(error.contains("ocupada") && error.contains(ruta.toLocal8Bit()), error);
            QVERIFY(QSqlQuery(otro).exec("rollback"));
        }
        QSqlDatabase::removeDatabase("otro");
        const bool termino = p.waitForFinished(3000);
        const QByteArray resto = p.readAllStandardError();
        p.kill();
        p.waitForFinished(10000);
        QVERIFY2(!termino && !resto.contains("ocupada"), resto);
    }
};

TARIFAS_PRUEBAS_SIN_VENTANAS(TstArranque)
#include "tst_arranque.moc"
