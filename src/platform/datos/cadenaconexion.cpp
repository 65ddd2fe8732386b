#include "cadenaconexion.h"

#include "errorbd.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTextStream>
#include <QUrl>

#include <cerrno>
#include <cstring>
#include <pwd.h>
#include <unistd.h>

namespace ADODB {

namespace {

const QString formasAceptadas =
    QStringLiteral("Las formas aceptadas son: \"dsn=NOMBRE\", \"sqlite:RUTA\" y "
                   "\"postgresql://USUARIO:CLAVE@SERVIDOR:PUERTO/BASE\".");

[[noreturn]] void Rechazar(const QString &texto, const QString &motivo) {
    throw ErrorBD(QStringLiteral("Cadena de conexión no válida \"%1\": %2 %3")
                      .arg(CadenaSinClave(texto), motivo, formasAceptadas));
}

/// The user's odbc.ini and the system's, in the order unixODBC reads them.
QStringList FicherosODBC() {
    // unixODBC takes the account's home directory from the password database, not from
    // $HOME: a program started with another HOME still reads the account's ~/.odbc.ini.
    QString usuario = qEnvironmentVariable("ODBCINI");
    if (!qEnvironmentVariableIsSet("ODBCINI")) {
        const passwd *cuenta = getpwuid(getuid());
        const QString casa = cuenta && cuenta->pw_dir ? QString::fromLocal8Bit(cuenta->pw_dir)
                                                      : QStringLiteral("/home");
        usuario = QDir(casa).filePath(QStringLiteral(".odbc.ini"));
    }
    const QString sistema =
        qEnvironmentVariableIsSet("ODBCSYSINI")
            ? QDir(qEnvironmentVariable("ODBCSYSINI")).filePath(QStringLiteral("odbc.ini"))
            : QStringLiteral("/etc/odbc.ini");
    return {usuario, sistema};
}

QString Decodificar(const QString &parte) {
    return QUrl::fromPercentEncoding(parte.toUtf8());
}

/// "dsn=NOMBRE", optionally followed by ";UID=...;PWD=..." in the ODBC manner.
CadenaConexion InterpretarDsn(const QString &texto) {
    CadenaConexion c;
    const QStringList partes = texto.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (const QString &parte : partes) {
        const qsizetype igual = parte.indexOf(QLatin1Char('='));
        if (igual < 0)
            Rechazar(texto, QStringLiteral("\"%1\" no tiene la forma clave=valor.").arg(parte));
        const QString clave = parte.left(igual).trimmed().toLower();
        const QString valor = parte.mid(igual + 1).trimmed();
        if (clave == QLatin1String("dsn"))
            c.dsn = valor;
        else if (clave == QLatin1String("uid") || clave == QLatin1String("user id"))
            c.usuario = valor;
        else if (clave == QLatin1String("pwd") || clave == QLatin1String("password"))
            c.clave = valor;
        else
            Rechazar(texto, QStringLiteral("la clave \"%1\" no se conoce.").arg(clave));
    }
    if (c.dsn.isEmpty())
        Rechazar(texto, QStringLiteral("falta el nombre del origen de datos."));
    // The name becomes a file name when no ODBC source has it: no way out of the directory.
    if (c.dsn.contains(QLatin1Char('/')) || c.dsn.contains(QLatin1Char('\\')) ||
        c.dsn.startsWith(QLatin1Char('.')))
        Rechazar(texto, QStringLiteral("el nombre del origen de datos no puede llevar rutas."));
    if (ExisteOrigenODBC(c.dsn)) {
        c.tipo = CadenaConexion::Tipo::ODBC;
    } else if (c.dsn.compare(OrigenTerminal, Qt::CaseInsensitive) == 0) {
        // Only the terminal's own source has an embedded stand-in; any other name that
        // nobody defined is a mistake to be told, not a new empty shop.
        c.tipo = CadenaConexion::Tipo::SQLite;
        c.ruta = QDir(DirectorioDatosSuite()).filePath(c.dsn + QStringLiteral(".sqlite"));
    } else {
        const QStringList ficheros = FicherosODBC();
        throw ErrorBD(QStringLiteral("El origen de datos ODBC \"%1\" no está definido: no hay "
                                     "una sección [%1] en \"%2\" ni en \"%3\".")
                          .arg(c.dsn, ficheros.at(0), ficheros.at(1)));
    }
    return c;
}

/// "postgresql://USUARIO:CLAVE@SERVIDOR:PUERTO/BASE"; user, password and port may be left out.
CadenaConexion InterpretarPostgreSQL(const QString &texto, qsizetype inicio) {
    CadenaConexion c;
    c.tipo = CadenaConexion::Tipo::PostgreSQL;
    QString resto = texto.mid(inicio);
    if (resto.contains(QLatin1Char('?')))
        Rechazar(texto, QStringLiteral("no se admiten parámetros tras \"?\"."));
    // A password may hold "@" or "/" even unencoded: the server part follows the last "@".
    const qsizetype arroba = resto.lastIndexOf(QLatin1Char('@'));
    if (arroba >= 0) {
        const QString credenciales = resto.left(arroba);
        const qsizetype dosPuntos = credenciales.indexOf(QLatin1Char(':'));
        c.usuario = Decodificar(dosPuntos < 0 ? credenciales : credenciales.left(dosPuntos));
        if (dosPuntos >= 0)
            c.clave = Decodificar(credenciales.mid(dosPuntos + 1));
        resto = resto.mid(arroba + 1);
    }
    const qsizetype barra = resto.indexOf(QLatin1Char('/'));
    if (barra < 0)
        Rechazar(texto, QStringLiteral("falta el nombre de la base tras el servidor."));
    QString servidor = resto.left(barra);
    c.base = Decodificar(resto.mid(barra + 1));
    if (c.base.isEmpty())
        Rechazar(texto, QStringLiteral("falta el nombre de la base tras el servidor."));
    QString puerto;
    if (servidor.startsWith(QLatin1Char('['))) { // [::1]:5432
        const qsizetype cierre = servidor.indexOf(QLatin1Char(']'));
        if (cierre < 0)
            Rechazar(texto, QStringLiteral("falta el \"]\" de la dirección del servidor."));
        const QString tras = servidor.mid(cierre + 1);
        if (!tras.isEmpty() && !tras.startsWith(QLatin1Char(':')))
            Rechazar(texto, QStringLiteral("texto de más tras la dirección del servidor."));
        puerto = tras.mid(1);
        servidor = servidor.mid(1, cierre - 1);
    } else {
        const qsizetype dosPuntos = servidor.lastIndexOf(QLatin1Char(':'));
        if (dosPuntos >= 0) {
            puerto = servidor.mid(dosPuntos + 1);
            servidor = servidor.left(dosPuntos);
        }
    }
    c.servidor = Decodificar(servidor);
    if (c.servidor.isEmpty())
        Rechazar(texto, QStringLiteral("falta el servidor."));
    if (!puerto.isEmpty()) {
        bool ok = false;
        c.puerto = puerto.toInt(&ok);
        if (!ok || c.puerto < 1 || c.puerto > 65535)
            Rechazar(
                texto,
                QStringLiteral("el puerto \"%1\" no es un número entre 1 y 65535.").arg(puerto));
    }
    return c;
}

/// Whether an ini file of unixODBC has a section [nombre]; its keys (in small letters) go to
/// `claves` when asked for.
bool LeerSeccion(const QString &fichero, const QString &nombre,
                 QMap<QString, QString> *claves = nullptr) {
    QFile f(fichero);
    if (fichero.isEmpty() || !f.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    QTextStream in(&f);
    QString linea;
    bool dentro = false;
    while (in.readLineInto(&linea)) {
        const QString l = linea.trimmed();
        if (l.startsWith(QLatin1Char('[')) && l.endsWith(QLatin1Char(']'))) {
            if (dentro)
                return true;
            dentro = l.mid(1, l.size() - 2).trimmed().compare(nombre, Qt::CaseInsensitive) == 0;
            if (dentro && !claves)
                return true;
            continue;
        }
        const qsizetype igual = l.indexOf(QLatin1Char('='));
        if (dentro && igual > 0)
            claves->insert(l.left(igual).trimmed().toLower(), l.mid(igual + 1).trimmed());
    }
    return dentro;
}

bool TieneSeccion(const QString &fichero, const QString &dsn) {
    return LeerSeccion(fichero, dsn);
}

/// The files where unixODBC looks for the drivers: the user's, then the system's.
QStringList FicherosControladores() {
    const passwd *cuenta = getpwuid(getuid());
    const QString casa =
        cuenta && cuenta->pw_dir ? QString::fromLocal8Bit(cuenta->pw_dir) : QStringLiteral("/home");
    const QString sistema = qEnvironmentVariableIsSet("ODBCSYSINI")
                                ? qEnvironmentVariable("ODBCSYSINI")
                                : QStringLiteral("/etc");
    return {QDir(casa).filePath(QStringLiteral(".odbcinst.ini")),
            QDir(sistema).filePath(QStringLiteral("odbcinst.ini"))};
}

} // namespace

CadenaConexion CadenaConexion::Interpretar(const QString &texto) {
    const QString limpio = texto.trimmed();
    if (limpio.isEmpty())
        Rechazar(texto, QStringLiteral("está vacía."));
    if (limpio.startsWith(QLatin1String("dsn"), Qt::CaseInsensitive) &&
        limpio.mid(3).trimmed().startsWith(QLatin1Char('=')))
        return InterpretarDsn(limpio);
    if (limpio.startsWith(QLatin1String("sqlite:"), Qt::CaseInsensitive)) {
        CadenaConexion c;
        c.tipo = Tipo::SQLite;
        c.ruta = limpio.mid(7);
        if (c.ruta.isEmpty())
            Rechazar(texto, QStringLiteral("falta la ruta del fichero."));
        return c;
    }
    for (const QLatin1String esquema :
         {QLatin1String("postgresql://"), QLatin1String("postgres://")})
        if (limpio.startsWith(esquema, Qt::CaseInsensitive))
            return InterpretarPostgreSQL(limpio, esquema.size());
    Rechazar(texto, QStringLiteral("no se reconoce su forma."));
}

QString DirectorioDatosSuite() {
    const QString ruta = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (QDir().mkpath(ruta))
        return ruta;
    // Why not: the nearest folder on the way that is there can't be written, or isn't a folder.
    QFileInfo paso(ruta);
    while (!paso.exists() && paso.absoluteFilePath() != paso.absolutePath())
        paso = QFileInfo(paso.absolutePath());
    QString causa;
    if (!paso.isDir())
        causa = QStringLiteral("\"%1\" no es una carpeta").arg(paso.absoluteFilePath());
    else if (::access(QFile::encodeName(paso.absoluteFilePath()).constData(), W_OK | X_OK) != 0)
        causa = QStringLiteral("no se puede escribir en \"%1\" (%2)")
                    .arg(paso.absoluteFilePath(), QString::fromLocal8Bit(std::strerror(errno)));
    else
        causa = QStringLiteral("no se sabe por qué");
    throw ErrorBD(
        QStringLiteral("No se puede crear la carpeta de datos \"%1\": %2.").arg(ruta, causa));
}

bool ExisteOrigenODBC(const QString &dsn) {
    const QString nombre = dsn.trimmed();
    // "ODBC Data Sources" lists the names; a source is defined by a section of its own.
    if (nombre.isEmpty() ||
        nombre.compare(QLatin1String("ODBC Data Sources"), Qt::CaseInsensitive) == 0)
        return false;
    const QStringList ficheros = FicherosODBC();
    return TieneSeccion(ficheros.at(0), nombre) || TieneSeccion(ficheros.at(1), nombre);
}

QString CadenaSinClave(const QString &texto) {
    static const QString oculta = QStringLiteral("***");
    // postgresql://USER:PASSWORD@...: the password runs to the last "@", as it is read.
    static const QRegularExpression url(QStringLiteral("^(\\s*[a-z]+://[^:@/]*:)(.*)(@[^@]*)$"),
                                        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = url.match(texto);
    if (m.hasMatch())
        return m.captured(1) + oculta + m.captured(3);
    // dsn=...;PWD=...: every value of a password key.
    static const QRegularExpression clave(QStringLiteral("((?:^|;)\\s*(?:pwd|password)\\s*=)[^;]*"),
                                          QRegularExpression::CaseInsensitiveOption);
    QString resultado = texto;
    return resultado.replace(clave, QStringLiteral("\\1") + oculta);
}

QString MotivoODBC(const QString &dsn, const QString &textoControlador) {
    // The section that defines the source, in the file unixODBC reads first.
    QString fichero;
    QMap<QString, QString> claves;
    for (const QString &f : FicherosODBC())
        if (LeerSeccion(f, dsn, &claves)) {
            fichero = f;
            break;
        }
    if (fichero.isEmpty())
        return textoControlador;
    const QString donde = QStringLiteral("definido en \"%1\"").arg(fichero);
    const QString controlador = claves.value(QStringLiteral("driver"));
    if (controlador.isEmpty())
        return QStringLiteral("el origen (%1) no dice qué controlador usa: falta su línea "
                              "\"Driver = …\". (%2)")
            .arg(donde, textoControlador);
    // The driver is a library's path, or the name of a section of odbcinst.ini that gives it.
    QString biblioteca = controlador;
    if (!controlador.contains(QLatin1Char('/'))) {
        const QStringList registros = FicherosControladores();
        QMap<QString, QString> datos;
        bool registrado = false;
        for (const QString &f : registros)
            if (LeerSeccion(f, controlador, &datos)) {
                registrado = true;
                break;
            }
        if (!registrado)
            return QStringLiteral("el origen (%1) usa el controlador \"%2\", que no está "
                                  "instalado: no hay una sección [%2] en \"%3\" ni en \"%4\". "
                                  "Instale el controlador o corrija su línea \"Driver\". (%5)")
                .arg(donde, controlador, registros.at(0), registros.at(1), textoControlador);
        biblioteca = datos.value(QStringLiteral("driver"));
    }
    if (biblioteca.contains(QLatin1Char('/')) && !QFileInfo::exists(biblioteca))
        return QStringLiteral("el origen (%1) usa el controlador \"%2\", cuyo fichero \"%3\" no "
                              "está: reinstale el controlador. (%4)")
            .arg(donde, controlador, biblioteca, textoControlador);
    // The driver is there and refused: what it leads to is what failed.
    QStringList destino;
    for (const char *clave : {"database", "servername", "server", "port"})
        if (claves.contains(QLatin1String(clave)))
            destino << QStringLiteral("%1 = %2").arg(QLatin1String(clave),
                                                     claves.value(QLatin1String(clave)));
    return QStringLiteral("el controlador \"%1\" del origen (%2) no ha podido abrir lo que el "
                          "origen señala%3: %4")
        .arg(controlador, donde,
             destino.isEmpty() ? QString()
                               : QStringLiteral(" (%1)").arg(destino.join(QStringLiteral(", "))),
             textoControlador);
}

} // namespace ADODB
