#pragma once
// The session: what the program knows about this run once it has started and
// a user has logged in (working date, user, branch, account prefixes,
// products, printer, option flags). A plain value: the data module loads it
// (DataModuleCreate, MuatPengaturan, the login), the main window and the data
// module show its fields under their familiar names, and windows hand the
// values a rule class needs to it. Rule classes never read it themselves.
// No widgets here.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <memory>

struct Sesi {
    // The logged-in user (cleared at logout, except the address).
    struct Pengguna {
        QString UserId;
        QString UserName;
        QString HakAkses;
        QString SuperUser;
        bool PasswordOK = false;
        QString IP;
    } pengguna;

    QString SqlMenu;
    QDateTime TglTransaksi;
    QString ModeForm;
    QString FormatTanggal = QStringLiteral("dd/mm/yyyy");
    int PanjangKodePerk = 0;
    int PanjangSubKodePerk = 0;
    QString NamaPerusahaan;
    QString AlamatKantor;
    QString KotaTdTgn;
    QString Cabang;
    QString NamaCabang;
    QString NamaDatabase;
    QString Host;
    bool SudahLogin = false;
    QString FolderProgram;
    QString Printer;
    bool BolehEditPinjaman = false;
    bool BolehEditSimpBerjangka = false;
    QString ShowJenisAngsuran;
    QString CekDendaAngsuran;
    QString CetakNeracaKomperatif;
    QString CetakPerubahanModal;
    QString PrefixRekTabungan;
    QString PrefixRekSimpBerjangka;
    QString PrefixRekPinjaman;
    QString ProdukTabungan;
    QString HostSource, DatabaseSource, UserNameSource, HostTarget, DatabaseTarget, UserNameTarget;

    bool isSuperUser() const { return pengguna.SuperUser == QLatin1String("Y"); }
    // The two statements that the configuration file switches on ("Y"):
    // offered in the menu and run only while on.
    bool cetakNeracaKomperatif() const { return CetakNeracaKomperatif == QLatin1String("Y"); }
    bool cetakPerubahanModal() const { return CetakPerubahanModal == QLatin1String("Y"); }
    // The working date as a date (invalid before a login set it).
    QDate tglTransaksi() const { return TglTransaksi.date(); }
    // The working date, or today where none is set yet.
    QDate tanggalKerja() const { return tanggalKerjaAtauHariIni(tglTransaksi()); }

    // The one rule for "the working date, else today".
    static QDate tanggalKerjaAtauHariIni(const QDate &tanggal) {
        return tanggal.isValid() ? tanggal : QDate::currentDate();
    }
};

// The session of this run: the data module and the main window hold the same
// one while either lives; made afresh when neither does.
std::shared_ptr<Sesi> sesiProgram();

// The session as the main window and the data module hold it (sesi()); they
// show its fields under the names every window knows.
class PemegangSesi {
public:
    Sesi &sesi() { return *sesi_; }
    const Sesi &sesi() const { return *sesi_; }

protected:
    std::shared_ptr<Sesi> sesi_ = sesiProgram();
};
