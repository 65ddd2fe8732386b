// Starting the real program the ways it used to go wrong: no display, a lock file left behind,
// a database that is not one, a data source nobody defined, a server that never answers, sizes
// that make no window. Every run is bounded; each checks the exit, stderr and the data after.
#include "apoyo/ejecucion.h"
#include "platform/datos/conexion.h"
#include "suite/datos/svcconexion.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

/// What the program does, in a row: ends with that status, or (sigue) is still up with its
/// window when the test stops it.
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
    QString Datos() const { return Ruta(QStringLiteral("datos/tarifas")); }

    QProcessEnvironment Entorno(const QString &cadena) const {
        QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
        for (const QString &v : e.keys())
            if (v.startsWith(QLatin1String("TARIFAS_")))
                e.remove(v);
        e.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        e.insert(QStringLiteral("XDG_RUNTIME_DIR"), Ruta(QStringLiteral("run")));
        e.insert(QStringLiteral("XDG_DATA_HOME"), Ruta(QStringLiteral("datos")));
        e.insert(QStringLiteral("ODBCINI"), Ruta(QStringLiteral("ninguno.odbc.ini")));
        if (!cadena.isEmpty())
            e.insert(QStringLiteral("TARIFAS_DB"), cadena);
        return e;
    }

    /// Runs the program; one that is still up after `espera` ms is stopped (and said so).
    static Resultado Ejecutar(const QProcessEnvironment &entorno, int espera) {
        QProcess p;
        p.setProcessEnvironment(entorno);
        p.start(QStringLiteral(TARIFAS_EXE), {});
        Resultado r;
        if (!p.waitForStarted(10000))
            return r;
        r.termino = p.waitForFinished(espera);
        if (!r.termino) {
            p.kill();
            p.waitForFinished(10000);
        } else {
            r.codigo = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : 128 + p.exitCode();
        }
        r.error = QString::fromLocal8Bit(p.readAllStandardError());
        return r;
    }

    /// The first column of the first row of `sql` in an SQLite file; Null when it can't be read.
    static QVariant Valor(const QString &ruta, const QString &sql) {
        QVariant v;
        {
            QSqlDatabase base =
                QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("comprobar"));
            base.setDatabaseName(ruta);
            base.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
            QSqlQuery q(base);
            if (base.open() && q.exec(sql) && q.next())
                v = q.value(0);
        }
        QSqlDatabase::removeDatabase(QStringLiteral("comprobar"));
        return v;
    }

    static void Escribir(const QString &ruta, const QByteArray &contenido) {
        QDir().mkpath(QFileInfo(ruta).absolutePath());
        QFile f(ruta);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(contenido);
    }

    /// A suite database with its tables and the demo shop, made by the library itself.
    static void TiendaDemo(const QString &ruta) {
        qputenv("TARIFAS_DEMO", "1");
        ADODB::Connection c;
        SvcConexion().AbrirConexion(QStringLiteral("sqlite:") + ruta, c);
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
        // The test's own data, for the databases it makes in-process.
        QStandardPaths::setTestModeEnabled(true);
    }
    void cleanupTestCase() {
        if (mudo >= 0)
            ::close(mudo);
    }
    void init() {
        dir = std::make_unique<QTemporaryDir>();
        QVERIFY(dir->isValid());
        QVERIFY(QDir().mkdir(Ruta(QStringLiteral("run"))));
        QFile::setPermissions(Ruta(QStringLiteral("run")), QFileDevice::ReadOwner |
                                                               QFileDevice::WriteOwner |
                                                               QFileDevice::ExeOwner);
    }

    void arranque_data() {
        QTest::addColumn<QString>("caso");         // what is prepared before the start
        QTest::addColumn<QString>("cadena");       // TARIFAS_DB; %1 is the test's folder
        QTest::addColumn<int>("codigo");           // the exit status, or sigue
        QTest::addColumn<QString>("dice");         // stderr matches this (empty: says nothing)
        QTest::addColumn<QString>("callaTambien"); // a text stderr must never hold
        QTest::addColumn<QString>("fichero");      // the database file checked after
        QTest::addColumn<QString>("consulta");     // on it, with its expected value
        QTest::addColumn<QVariant>("valor");

        const QString demo = QStringLiteral("datos/tarifas/tarifas.sqlite");
        const QString productos = QStringLiteral("select count(*) from productos");
        QTest::newRow("no display at all") << "sin pantalla"
                                           << "" << 1 << "(?i)(pantalla|display)"
                                           << "" << demo << productos << QVariant();
        QTest::newRow("garbage lock file left behind") << "cerrojo basura"
                                                       << "" << sigue << ""
                                                       << "" << demo << productos << QVariant(300);
        QTest::newRow("empty lock file left behind") << "cerrojo vacío"
                                                     << "" << sigue << ""
                                                     << "" << demo << productos << QVariant(300);
        QTest::newRow("first start cut short: empty file at the default place")
            << "fichero vacío"
            << "" << sigue << ""
            << "" << demo << productos << QVariant(300);
        QTest::newRow("explicit new SQLite file: schema, no demo")
            << ""
            << "sqlite:%1/nueva.sqlite" << sigue << ""
            << ""
            << "nueva.sqlite" << productos << QVariant(0);
        QTest::newRow("file that is not a database")
            << "basura"
            << "sqlite:%1/basura.sqlite" << 1 << "basura\\.sqlite.*no es una base de datos"
            << ""
            << "basura.sqlite"
            << "select count(*) from sqlite_master" << QVariant();
        QTest::newRow("damaged database")
            << "dañada"
            << "sqlite:%1/danada.sqlite" << 1 << "danada\\.sqlite.*está dañado"
            << ""
            << "danada.sqlite"
            << "select count(*) from sqlite_master" << QVariant();
        QTest::newRow("data source nobody defined")
            << ""
            << "dsn=Tienda" << 1 << "\"Tienda\" no está definido.*ninguno\\.odbc\\.ini"
            << ""
            << "datos/tarifas/Tienda.sqlite"
            << "" << QVariant();
        QTest::newRow("data folder that can't be made")
            << "datos es un fichero"
            << "" << 1 << "carpeta de datos.*datos/tarifas.*no es una carpeta"
            << "" << demo << "" << QVariant();
        QTest::newRow("terminal's source broken")
            << "corvanta basura"
            << "" << 1 << "Corvanta\\.sqlite.*no es una base de datos"
            << ""
            << "datos/tarifas/Corvanta.sqlite"
            << "select count(*) from sqlite_master" << QVariant();
        QTest::newRow("password in a string that is refused")
            << ""
            << "postgresql://caja:SECRETO@127.0.0.1:5432/x?sslmode=disable" << 1
            << "postgresql://caja:\\*\\*\\*@"
            << "SECRETO"
            << ""
            << "" << QVariant();
        QTest::newRow("password with a server that isn't there")
            << ""
            << "postgresql://caja:SECRETO@127.0.0.1:1/tienda" << 1 << "127\\.0\\.0\\.1:1"
            << "SECRETO"
            << ""
            << "" << QVariant();
        QTest::newRow("server that never answers")
            << ""
            << "postgresql://caja:SECRETO@127.0.0.1:%2/tienda" << 1 << "no ha respondido en 10 s"
            << "SECRETO"
            << ""
            << "" << QVariant();
        const QString tamano = QStringLiteral("anchopantalla.*altopantalla");
        QTest::newRow("screen size of 1 twip") << "tamaño 1 1"
                                               << "sqlite:%1/t.sqlite" << sigue << tamano << ""
                                               << ""
                                               << "" << QVariant();
        QTest::newRow("screen size of 1e300") << "tamaño 1e300 1e300"
                                              << "sqlite:%1/t.sqlite" << sigue << tamano << ""
                                              << ""
                                              << "" << QVariant();
        QTest::newRow("screen size without end") << "tamaño 1e999 1e999"
                                                 << "sqlite:%1/t.sqlite" << sigue << tamano << ""
                                                 << ""
                                                 << "" << QVariant();
        QTest::newRow("screen size in pixels") << "tamaño 1024 768"
                                               << "sqlite:%1/t.sqlite" << sigue << tamano << ""
                                               << ""
                                               << "" << QVariant();
    }
    void arranque() {
        QFETCH(QString, caso);
        QFETCH(QString, cadena);
        QFETCH(int, codigo);
        QFETCH(QString, dice);
        QFETCH(QString, callaTambien);
        QFETCH(QString, fichero);
        QFETCH(QString, consulta);
        QFETCH(QVariant, valor);
        cadena.replace(QLatin1String("%1"), dir->path());
        cadena.replace(QLatin1String("%2"), QString::number(puertoMudo));
        QProcessEnvironment entorno = Entorno(cadena);
        QByteArray antes;
        if (caso == QStringLiteral("sin pantalla")) {
            for (const char *v : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
                entorno.remove(QLatin1String(v));
        } else if (caso.startsWith(QStringLiteral("cerrojo"))) {
            Escribir(Ruta(QStringLiteral("run/tarifas.lock")),
                     caso.endsWith(QStringLiteral("basura")) ? "\x01\x02 no soy un pid\n" : "");
        } else if (caso == QStringLiteral("fichero vacío")) {
            Escribir(Ruta(QStringLiteral("datos/tarifas/tarifas.sqlite")), {});
        } else if (caso == QStringLiteral("basura")) {
            antes = QByteArray("Esto no es una base de datos SQLite.\n").repeated(200);
            Escribir(Ruta(QStringLiteral("basura.sqlite")), antes);
        } else if (caso == QStringLiteral("dañada")) {
            TiendaDemo(Ruta(QStringLiteral("danada.sqlite")));
            QFile f(Ruta(QStringLiteral("danada.sqlite")));
            QVERIFY(f.open(QIODevice::ReadWrite));
            f.seek(100); // the first page's b-tree header: the schema can't be read
            f.write(QByteArray(8, '\xff'));
            f.close();
            QVERIFY(f.open(QIODevice::ReadOnly));
            antes = f.readAll();
        } else if (caso == QStringLiteral("datos es un fichero")) {
            Escribir(Ruta(QStringLiteral("datos")), "no soy una carpeta");
        } else if (caso == QStringLiteral("corvanta basura")) {
            Escribir(Ruta(QStringLiteral("datos/tarifas/Corvanta.sqlite")), QByteArray(4096, 'x'));
        } else if (caso.startsWith(QStringLiteral("tamaño"))) {
            TiendaDemo(Ruta(QStringLiteral("t.sqlite")));
            const QStringList partes = caso.split(QLatin1Char(' '));
            QSqlDatabase base =
                QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("tamano"));
            base.setDatabaseName(Ruta(QStringLiteral("t.sqlite")));
            QVERIFY(base.open());
            QSqlQuery q(base);
            QVERIFY(q.prepare(
                QStringLiteral("update opciones set anchopantalla = ?, altopantalla = ?")));
            q.addBindValue(partes.at(1).toDouble());
            q.addBindValue(partes.at(2).toDouble());
            QVERIFY(q.exec());
            q.finish();
            base.close();
            base = QSqlDatabase();
            QSqlDatabase::removeDatabase(QStringLiteral("tamano"));
        }

        const Resultado r = Ejecutar(entorno, codigo == sigue ? 3000 : limite);
        QVERIFY2(r.codigo < 128,
                 qPrintable(QStringLiteral("status %1: %2").arg(r.codigo).arg(r.error)));
        if (codigo == sigue) {
            QVERIFY2(!r.termino,
                     qPrintable(QStringLiteral("ended with %1: %2").arg(r.codigo).arg(r.error)));
        } else {
            QVERIFY2(r.termino, qPrintable(QStringLiteral("still running after %1 s: %2")
                                               .arg(limite / 1000)
                                               .arg(r.error)));
            QCOMPARE(r.codigo, codigo);
        }
        if (dice.isEmpty()) {
            QVERIFY2(r.error.trimmed().isEmpty(), qPrintable(r.error));
        } else {
            // Said once: one line names the cause.
            const QRegularExpression patron(dice);
            const QStringList lineas = r.error.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
            const auto veces = std::count_if(lineas.begin(), lineas.end(), [&](const QString &l) {
                return patron.match(l).hasMatch();
            });
            QVERIFY2(veces == 1, qPrintable(r.error));
            if (caso == QStringLiteral("sin pantalla"))
                QCOMPARE(lineas.size(), 1);
        }
        if (!callaTambien.isEmpty())
            QVERIFY2(!r.error.contains(callaTambien), qPrintable(r.error));
        if (!fichero.isEmpty()) {
            const QString ruta = Ruta(fichero);
            if (!antes.isEmpty()) { // a file that is not ours to change stays as it was
                QFile f(ruta);
                QVERIFY(f.open(QIODevice::ReadOnly));
                QVERIFY(f.readAll() == antes);
            } else if (valor.isNull()) {
                QVERIFY2(!QFileInfo(ruta).isFile() ||
                             (!consulta.isEmpty() && Valor(ruta, consulta).isNull()),
                         qPrintable(ruta));
            } else {
                QCOMPARE(Valor(ruta, consulta).toInt(), valor.toInt());
            }
        }
    }

    void baseOcupada() {
        // Another program holds the file locked: the start says it waits, and goes on once the
        // lock is gone.
        const QString ruta = Ruta(QStringLiteral("ocupada.sqlite"));
        TiendaDemo(ruta);
        QProcess p;
        {
            QSqlDatabase otro =
                QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("otro"));
            otro.setDatabaseName(ruta);
            QVERIFY(otro.open());
            QVERIFY(QSqlQuery(otro).exec(QStringLiteral("begin exclusive")));
            p.setProcessEnvironment(Entorno(QStringLiteral("sqlite:") + ruta));
            p.start(QStringLiteral(TARIFAS_EXE), {});
            QVERIFY(p.waitForStarted(10000));
            QByteArray error;
            QDeadlineTimer plazo(10000);
            while (!error.contains("ocupada") && !plazo.hasExpired() &&
                   p.state() == QProcess::Running) {
                p.setReadChannel(QProcess::StandardError);
                p.waitForReadyRead(500);
                error += p.readAllStandardError();
            }
            QVERIFY2(error.contains("ocupada") && error.contains(ruta.toLocal8Bit()),
                     error.constData());
            QVERIFY(QSqlQuery(otro).exec(QStringLiteral("rollback")));
            otro.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("otro"));
        const bool termino = p.waitForFinished(3000);
        const QByteArray resto = p.readAllStandardError();
        if (!termino) {
            p.kill();
            p.waitForFinished(10000);
        }
        QVERIFY2(!termino, resto.constData());
        QVERIFY2(!resto.contains("ocupada"), resto.constData()); // said once
    }
};

TARIFAS_PRUEBAS_SIN_VENTANAS(TstArranque)
#include "tst_arranque.moc"
