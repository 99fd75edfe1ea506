// Administration commands for scripts and installers.
//
//   koperasi-admin first-superuser --ini PATH/configuration.ini
//       Creates user "admin" (superuser, the level that holds every menu,
//       any workstation) when the database has no superuser yet, and prints
//       its random password once. Does nothing when a superuser exists.
//
// The connection is the one of the configuration file; its password is
// deciphered with the pass phrase of KOPERASI_PASSPHRASE, as the program does.
#include "admin/SuperuserPertama.h"
#include "app/Konfigurasi.h"
#include "platform/Db.h"
#include <QCoreApplication>
#include <QFileInfo>
#include <cstdio>

namespace {
int usage(const char *self) {
    std::fprintf(stderr, "usage: %s first-superuser --ini PATH/configuration.ini\n", self);
    return 2;
}

int firstSuperuser(const QString &iniPath) {
    QFileInfo fi(iniPath);
    if (!fi.isFile()) {
        std::fprintf(stderr, "%s: no such file\n", iniPath.toLocal8Bit().constData());
        return 1;
    }
    if (fi.fileName() != KonfigurasiFile::fileName()) {
        std::fprintf(stderr, "the file must be named %s\n", KonfigurasiFile::fileName().toLatin1().constData());
        return 1;
    }
    KonfigurasiFile k = KonfigurasiFile::read(fi.absolutePath());
    ConnectionSettings s;
    QString error;
    if (!k.connection(&s, &error)) {
        std::fprintf(stderr, "%s\n", error.toLocal8Bit().constData());
        return 1;
    }
    const QString name = QStringLiteral("koperasi-admin");
    error = Db::open(name, s);
    if (!error.isEmpty()) {
        std::fprintf(stderr, "cannot connect: %s\n", error.toLocal8Bit().constData());
        return 1;
    }
    int rc = 0;
    try {
        SuperuserPertama::Hasil h = SuperuserPertama::buat(QSqlDatabase::database(name, false));
        if (!h.dibuat) {
            std::printf("A superuser exists already; nothing was changed.\n");
        } else {
            std::printf("\nFirst superuser created.\n"
                        "  User Id : %s\n"
                        "  Password: %s\n"
                        "This password is shown only now. Log in with it and change it\n"
                        "(File, Rubah Password).\n\n",
                        h.userId.toLatin1().constData(), h.password.toLatin1().constData());
        }
    } catch (const DbError &e) {
        std::fprintf(stderr, "database error: %s\n", e.message().toLocal8Bit().constData());
        rc = 1;
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s\n", e.what());
        rc = 1;
    }
    Db::close(name);
    return rc;
}
}  // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments();
    if (args.size() == 4 && args[1] == QLatin1String("first-superuser") && args[2] == QLatin1String("--ini"))
        return firstSuperuser(args[3]);
    return usage(argv[0]);
}
