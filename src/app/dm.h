#pragma once
// The data module: both connections to the one database, the logged-in
// user, and the loads of the program-wide settings at start.
#include <QObject>
#include <QSqlDatabase>
#include <QString>
#include <memory>
#include "app/Sesi.h"
#include "app/Konfigurasi.h"
#include "platform/Db.h"

class TDmodul : public QObject, public PemegangSesi {
    Q_OBJECT
public:
    explicit TDmodul(QObject *parent = nullptr);
    ~TDmodul() override;

    // The start-up sequence: configuration file from the session's
    // FolderProgram, both connections, LockUser, and the loads into the session.
    void DataModuleCreate();
    // Opens both connections with these settings (tests, tools). Returns the
    // driver's error text, empty on success.
    QString connectTo(const ConnectionSettings &s);
    // Steps 5 to 7 of the start: savings product, company, branch, lengths.
    void MuatPengaturan();

    void LockUser();

    QSqlDatabase dbVyx() const;    // the general connection (ExecQuery, reports)
    QSqlDatabase dbMydac() const;  // the second connection (datasets of the windows)
    bool connected() const;
    // True when the server answers on dbMydac; reopens once when it does not.
    bool checkConnection();

    // What the configuration file said, and a fault found in it (shown once).
    KonfigurasiFile konfigurasi;
    QString configError;
    QString connectError;

    // The logged-in user, under the names every window knows.
    QString &UserId = sesi_->pengguna.UserId;
    QString &UserName = sesi_->pengguna.UserName;
    QString &HakAkses = sesi_->pengguna.HakAkses;
    QString &SuperUser = sesi_->pengguna.SuperUser;
    bool &PasswordOK = sesi_->pengguna.PasswordOK;
    QString &IP = sesi_->pengguna.IP;

    bool isSuperUser() const { return sesi_->isSuperUser(); }

    static QString vyxName() { return QStringLiteral("dbVyx"); }
    static QString mydacName() { return QStringLiteral("dbMydac"); }

private:
    ConnectionSettings settings_;
    bool haveSettings_ = false;
};

// The global instance, Dmodul.
TDmodul *Dmodul();

// Runs one statement (no result set) on the data module's connection dbVyx.
// Values are bound; database errors are thrown as DbError.
void ExecQuery(const QString &text, const QVariantList &params = {});
// One row in userlog: now, now, event, detail, the workstation address, "localhost".
void CatatLogUser(const QString &event, const QString &detail);
