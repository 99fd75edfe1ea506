/*
 * Holds the program's two named connections to one database and fills the session from the
 * configuration file and from tables. DataModuleCreate reads the file, connects, locks the user
 * and, only with both connections open, loads the settings. The constructor publishes the instance
 * through Dmodul(), which the free functions ExecQuery and CatatLogUser use, so a TDmodul must
 * exist before they are called.
 */
#include "app/dm.h"
#include <QSqlQuery>

static TDmodul *g_dmodul = nullptr;
TDmodul *Dmodul() { return g_dmodul; }

TDmodul::TDmodul(QObject *parent) : QObject(parent) {
    g_dmodul = this;
    // Assigned in place, because UserId, PasswordOK and the other reference members are bound to
    // the fields of this same object.
    sesi_->pengguna = {};
}

TDmodul::~TDmodul() {
    Db::close(vyxName());
    Db::close(mydacName());
    if (g_dmodul == this) g_dmodul = nullptr;
}

// The false keeps Qt from opening a closed connection during the lookup, so connected() reports
// the state without changing it.
QSqlDatabase TDmodul::dbVyx() const { return QSqlDatabase::database(vyxName(), false); }
QSqlDatabase TDmodul::dbMydac() const { return QSqlDatabase::database(mydacName(), false); }

bool TDmodul::connected() const { return dbVyx().isOpen() && dbMydac().isOpen(); }

QString TDmodul::connectTo(const ConnectionSettings &s) {
    settings_ = s;
    haveSettings_ = true;
    QString e = Db::open(vyxName(), s);
    if (!e.isEmpty()) return e;
    return Db::open(mydacName(), s);
}

bool TDmodul::checkConnection() {
    // Without an earlier connectTo there are no settings to reconnect with.
    if (!haveSettings_) return false;
    if (Db::ping(dbMydac()) && Db::ping(dbVyx())) return true;
    // The server went away and may be back: try once to reconnect.
    connectError = connectTo(settings_);
    return connectError.isEmpty();
}

void TDmodul::DataModuleCreate() {
    Sesi &u = *sesi_;
    konfigurasi = KonfigurasiFile::read(u.FolderProgram);
    u.NamaDatabase = konfigurasi.database;
    u.Host = konfigurasi.host;
    u.Printer = konfigurasi.printer;
    u.ShowJenisAngsuran = konfigurasi.ShowJenisAngsuran;
    u.CekDendaAngsuran = konfigurasi.CekDendaAngsuran;
    u.CetakNeracaKomperatif = konfigurasi.CetakNeracaKomperatif;
    u.CetakPerubahanModal = konfigurasi.CetakPerubahanModal;
    u.HostSource = konfigurasi.HostSource;
    u.DatabaseSource = konfigurasi.DatabaseSource;
    u.UserNameSource = konfigurasi.UserNameSource;
    u.HostTarget = konfigurasi.HostTarget;
    u.DatabaseTarget = konfigurasi.DatabaseTarget;
    u.UserNameTarget = konfigurasi.UserNameTarget;
    ConnectionSettings s;
    if (!konfigurasi.connection(&s, &configError)) {
        // A fault in the file ends the start here with configError set, no connection tried and
        // the user locked.
        LockUser();
        return;
    }
    connectError = connectTo(s);
    LockUser();
    if (connected()) {
        try {
            MuatPengaturan();
        } catch (const DbError &e) {
            connectError = e.message();
        }
    }
}

void TDmodul::MuatPengaturan() {
    Sesi *u = sesi_.get();
    QSqlDatabase db = dbVyx();
    QSqlQuery q = Db::exec(db, QStringLiteral("SELECT produk_id FROM tm_produk WHERE jns_produk = 'TAB1'"));
    u->ProdukTabungan = q.next() ? q.value(0).toString() : QString();
    u->NamaPerusahaan = QStringLiteral(" VYX ZUD ");
    q = Db::exec(db, QStringLiteral("SELECT AlamatKantor, KotaTdTgn, Cabang, Nama_Cabang FROM mkonfigurasi"));
    if (q.next()) {
        u->AlamatKantor = q.value(0).toString();
        u->KotaTdTgn = q.value(1).toString();
        u->Cabang = q.value(2).toString();
        // Needs ProdukTabungan from the first query, so that query must stay ahead. Product "T1"
        // and branch "02" give "T102".
        u->PrefixRekTabungan = u->ProdukTabungan + u->Cabang;
        u->NamaCabang = q.value(3).toString();
    }
    q = Db::exec(db, QStringLiteral("SELECT PanjangKodePerk, PanjangSubKodePerk FROM mkonfigurasi WHERE idKonfigurasi = 1"));
    if (q.next()) {
        u->PanjangKodePerk = q.value(0).toInt();
        u->PanjangSubKodePerk = q.value(1).toInt();
    } else {
        u->PanjangKodePerk = 0;
        u->PanjangSubKodePerk = 0;
    }
}

// IP is left alone: it belongs to the workstation, not to the login.
void TDmodul::LockUser() {
    UserId.clear();
    UserName.clear();
    HakAkses.clear();
    SuperUser.clear();
    PasswordOK = false;
}

void ExecQuery(const QString &text, const QVariantList &params) { Db::exec(Dmodul()->dbVyx(), text, params); }

void CatatLogUser(const QString &event, const QString &detail) {
    // The INSERT names no columns, so the six values must match userlog's columns in number and
    // order.
    Db::exec(Dmodul()->dbVyx(), QStringLiteral("INSERT INTO userlog VALUES (Now(), Now(), ?, ?, ?, 'localhost')"),
             {event, detail, Dmodul()->IP});
}
