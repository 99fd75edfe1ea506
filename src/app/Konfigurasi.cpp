/*
 * Reads configuration.ini into plain text fields and turns the database part of them into a
 * ConnectionSettings. read() reports no fault: it falls back to defaults and leaves fileFound
 * false when the file cannot be loaded. The values are checked only in connection(), which
 * converts the port first and then has sandi() decipher the password, so a bad port is the fault
 * reported when both are wrong.
 */
#include "app/Konfigurasi.h"
#include "app/Umum.h"
#include "platform/IniFile.h"
#include "platform/Secrets.h"
#include <QDir>

KonfigurasiFile KonfigurasiFile::read(const QString &folder) {
    KonfigurasiFile k;
    IniFile ini;
    if (!ini.load(QDir(folder).filePath(fileName()))) {
        // Without the file the database name is spelled as the fixed default.
        k.database = QStringLiteral("Vyx-qd");
        return k;
    }
    k.fileFound = true;
    // Callers pass the field's own initial value as def, so a missing key leaves the field at its
    // default; the three passwords default to empty text instead.
    auto v = [&](const char *sec, const char *key, const QString &def) {
        return ini.value(QString::fromLatin1(sec), QString::fromLatin1(key), def);
    };
    k.database = v("KONFIGURASI", "database", k.database);
    k.host = v("KONFIGURASI", "host", k.host);
    k.login = v("KONFIGURASI", "login", k.login);
    k.passwordText = v("KONFIGURASI", "password", {});
    k.port = v("KONFIGURASI", "port", k.port);
    k.printer = v("KONFIGURASI", "printer", k.printer);
    k.ShowJenisAngsuran = v("KONFIGURASI", "ShowJenisAngsuran", k.ShowJenisAngsuran);
    k.CekDendaAngsuran = v("KONFIGURASI", "CekDendaAngsuran", k.CekDendaAngsuran);
    k.CetakNeracaKomperatif = v("KONFIGURASI", "CetakNeracaKomperatif", k.CetakNeracaKomperatif);
    k.CetakPerubahanModal = v("KONFIGURASI", "CetakPerubahanModal", k.CetakPerubahanModal);
    k.HostSource = v("REPLIKASI", "HostSource", k.HostSource);
    k.DatabaseSource = v("REPLIKASI", "DatabaseSource", k.DatabaseSource);
    k.UserNameSource = v("REPLIKASI", "UserNameSource", k.UserNameSource);
    k.HostTarget = v("REPLIKASI", "HostTarget", k.HostTarget);
    k.DatabaseTarget = v("REPLIKASI", "DatabaseTarget", k.DatabaseTarget);
    k.UserNameTarget = v("REPLIKASI", "UserNameTarget", k.UserNameTarget);
    k.PasswordSourceText = v("REPLIKASI", "PasswordSource", {});
    k.PasswordTargetText = v("REPLIKASI", "PasswordTarget", {});
    return k;
}

bool KonfigurasiFile::sandi(const QString &text, QByteArray *out, QString *error) {
    out->clear();
    // An account without a password needs no key phrase, so this must come before the phrase is
    // looked up.
    if (text.isEmpty()) return true;
    QString secretError;
    auto phrase = Secrets::value(Secrets::PassPhraseKonfigurasi, &secretError);
    if (!phrase) {
        *error = secretError.isEmpty()
            ? QStringLiteral("Password database di configuration.ini tidak dapat dibuka: "
                             "kata kunci KOPERASI_PASSPHRASE belum diatur.")
            : secretError;
        return false;
    }
    bool valid = false;
    *out = DekripString(*phrase, text, &valid);
    if (!valid) {
        *error = QStringLiteral("Password di configuration.ini bukan teks Base64 yang sah.");
        return false;
    }
    return true;
}

bool KonfigurasiFile::connection(ConnectionSettings *out, QString *error) const {
    // Filled locally and copied out only at the end, so a failure leaves the caller's *out
    // untouched.
    ConnectionSettings s;
    s.database = database;
    s.host = host;
    s.user = login;
    bool ok = false;
    // Surrounding blanks are accepted, as in " 3306 "; empty text or "33a" clears ok.
    int p = port.trimmed().toInt(&ok);
    if (!ok) {
        *error = QStringLiteral("'%1' is not a valid integer value").arg(port);
        return false;
    }
    // Zero and negative numbers convert without error, so the range needs its own test.
    if (p <= 0 || p > 65535) {
        *error = QStringLiteral("Port '%1' di configuration.ini di luar batas: port harus antara 1 dan 65535 ..!").arg(port);
        return false;
    }
    s.port = p;
    if (!sandi(passwordText, &s.password, error)) return false;
    *out = s;
    return true;
}
