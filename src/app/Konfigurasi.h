#pragma once
// What configuration.ini in the start folder says, with the defaults of a
// missing key and the fixed defaults of a missing file.
#include <QString>
#include "platform/Db.h"

struct KonfigurasiFile {
    bool fileFound = false;
    QString database = QStringLiteral("vyx-qd");
    QString host = QStringLiteral("localhost");
    QString login = QStringLiteral("root");
    QString passwordText;           // the enciphered value as written in the file
    QString port = QStringLiteral("3306");
    QString printer = QStringLiteral("lpt1");
    QString ShowJenisAngsuran = QStringLiteral("Y");
    QString CekDendaAngsuran = QStringLiteral("T");
    QString CetakNeracaKomperatif = QStringLiteral("T");
    QString CetakPerubahanModal = QStringLiteral("T");
    QString HostSource = QStringLiteral("localhost");
    QString DatabaseSource = QStringLiteral("vyx");
    QString UserNameSource = QStringLiteral("root");
    QString HostTarget = QStringLiteral("localhost");
    QString DatabaseTarget = QStringLiteral("vyx");
    QString UserNameTarget = QStringLiteral("root");
    // [REPLIKASI] PasswordSource / PasswordTarget, enciphered like password;
    // empty: the account has no password.
    QString PasswordSourceText, PasswordTargetText;

    static QString fileName() { return QStringLiteral("configuration.ini"); }
    // Reads folder/configuration.ini; without the file, the fixed defaults.
    static KonfigurasiFile read(const QString &folder);

    // The connection the file describes. On a fault (a port that is not a
    // number, a password that cannot be deciphered) returns false and sets
    // *error to the message for the user.
    bool connection(ConnectionSettings *out, QString *error) const;
    // Deciphers a password of the file (empty text: no password). On a fault
    // returns false and sets *error.
    static bool sandi(const QString &text, QByteArray *out, QString *error);
};
