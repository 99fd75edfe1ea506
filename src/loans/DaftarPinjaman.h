#pragma once
// The rows of the four loan lists: the loan list (TFPrintDaftarPinjaman),
// the day's loan payments (TFPrintMutasiHarianPinjaman), the loans falling
// due (TFPrintJatuhTempoPinj) and the loans per member
// (TFPrintPinjamanAnggota). No widgets here. Each returns the report's rows
// under the column names the layouts print, amounts as Currency; the order
// is one of a fixed list.
#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <memory>
#include <optional>
#include <utility>
#include "platform/report/RowSource.h"

using TabelPinjaman = std::shared_ptr<rpt::MemoryRowSource>;

struct FilterDaftarPinjaman {
    QString produk;        // "Jenis Produk" checked: produk_id
    QString area;          // area_id
    QDate dari, sampai;    // the first date set: tgl_buka from dari to sampai
    QString ao;
    enum class Urut { TglPinjam, Nama, NoRekening, TglJtempo, NoRekeningTanpaProduk } urut = Urut::NoRekening;
};

struct FilterMutasiPinjaman {
    QDate dari, sampai;
    QString norek1, norek2;   // both empty: no account condition
    QString ao;
    QString sandi1, sandi2;
    bool urutTanggal = false;
};

struct FilterJatuhTempo {
    QDate dari, sampai;
    bool lunas = false;
    enum class Urut { NoRekening, Nama, TglBuka, TglJtempo, Plafon, Bunga, BakiDebet } urut = Urut::NoRekening;
};

struct FilterPinjamanAnggota {
    QString anggota1, anggota2;
    bool bakiDebet = true;        // "Baki Debet > 0"
    bool statusAnggota = true;    // members (jab_id 1) only
    enum class Urut { NoReg, Nama, TglBuka, TglJtempo, JangkaWaktu, Plafon, BakiDebet } urut = Urut::NoReg;
};

class DaftarPinjaman {
public:
    explicit DaftarPinjaman(QSqlDatabase db) : db_(db) {}

    static QString pesanTidakAda() { return QStringLiteral(" Data Tidak Ada .....!!!!"); }

    // BUNGA (TotBunga) is the sum of the loan's schedule interest, angsuran
    // the first schedule row's instalment, Total = TotBunga + PLAFON; MATERAI
    // is left empty (no per-loan stamp duty is kept).
    TabelPinjaman daftar(const FilterDaftarPinjaman &f) const;
    TabelPinjaman mutasi(const FilterMutasiPinjaman &f) const;
    TabelPinjaman jatuhTempo(const FilterJatuhTempo &f) const;
    TabelPinjaman pinjamanAnggota(const FilterPinjamanAnggota &f) const;

    // The default member range: the lowest and the highest member number.
    std::pair<QString, QString> rentangAnggota() const;
    // The payments' code range: the loan codes shown (kategori 3, displayed).
    std::pair<QString, QString> rentangSandi() const;
    // A typed range end: digits only, padded to five; nullopt otherwise.
    static std::optional<QString> nomorLima(const QString &text);

private:
    QSqlDatabase db_;
};
