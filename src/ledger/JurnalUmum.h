#pragma once
// The rules of a manual journal voucher ('JU'): the line rules of the grid,
// the checks of a save and a delete, loading a voucher, and the save and the
// deletes, each in one short transaction on the voucher's lines read FOR
// UPDATE. No widgets here; TFJurnalUmumEdit reads its controls and calls
// these with the working date's chart year and the user as values.
//
// A voucher is the set of lines with one date and number. The window keeps
// what it loaded (the lines and their fingerprint); a save or a delete reads
// the lines again under the lock and refuses when another workstation posted
// or changed them meanwhile, so two workstations never both write one
// voucher. Lines removed in the window wait in the request and are deleted
// in the save's own transaction.
#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QPair>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <optional>
#include <variant>
#include "platform/Currency.h"
#include "platform/Refusal.h"

struct BarisJurnalUmum {
    QString kodePerk;
    QString namaPerk;
    Currency debet;
    Currency kredit;
    int rowId = 0;              // the stored line number; 0 for a line typed in the window
    QString jnsJurnal;          // the stored kind
    int pst = 0;
};

// Where the window goes after a refusal: a field, or (MuatUlang) the
// loaded voucher changed elsewhere and is read again.
enum class FokusJurnal { NoBukti, Tanggal, Grid, MuatUlang };

using PenolakanJurnal = Refusal<FokusJurnal>;

// A voucher as it is stored.
struct VoucherJurnalUmum {
    QDate tanggal;
    QString noBukti;
    bool ada = false;           // stored lines exist
    bool posted = false;        // its first line is posted
    QString keterangan;         // the first line's description
    QList<BarisJurnalUmum> baris;
    QString tanda;              // fingerprint of the stored lines (empty: none)
};

struct PermintaanJurnalUmum {
    QDate tanggal;              // the voucher's date (a loaded voucher: the date it was loaded with)
    QString noBukti;
    QString keterangan;
    QList<BarisJurnalUmum> baris;   // the grid, in order
    QList<int> dihapus;         // stored line numbers removed with "Hapus"
    QString tanda;              // fingerprint of what was loaded (empty: a new voucher)
    QString user;               // the User column
    QDateTime sekarang;         // Tgl_Edit, and the save date of new lines; invalid: now
};

struct HasilSimpanJurnal {
    int diubah = 0;
    int ditambah = 0;
    int dihapus = 0;
};

class JurnalUmum {
public:
    explicit JurnalUmum(QSqlDatabase db) : db_(db) {}

    // --- Line rules ----------------------------------------------------
    // A line that the grid drops at once: neither debit nor credit, both
    // above zero, or neither code nor name.
    static bool barisDibuang(const BarisJurnalUmum &b);
    struct Total {
        Currency debet, kredit;
    };
    static Total total(const QList<BarisJurnalUmum> &baris);

    // --- Reading ---------------------------------------------------------
    // The stored lines of the date and number, in Row_id order (any kind).
    VoucherJurnalUmum baca(const QDate &tanggal, const QString &noBukti) const;
    // Loading for an edit: a voucher holding generated lines is refused.
    std::variant<VoucherJurnalUmum, PenolakanJurnal> muat(const QDate &tanggal, const QString &noBukti) const;
    // Code and name of the sub-accounts of a year's chart, by code.
    QList<QPair<QString, QString>> daftarPerkiraan(int tahun) const;

    // --- Save -------------------------------------------------------------
    // Every check before the question, in the order of the save; nothing is
    // written and no transaction is open.
    std::optional<PenolakanJurnal> periksa(const PermintaanJurnalUmum &r) const;
    // "Simpan Edit Data..?" when stored lines exist, else "Simpan Data Baru..?".
    QString pertanyaanSimpan(const PermintaanJurnalUmum &r) const;
    // The save after the user said yes: one transaction (rerun after a
    // deadlock), the checks again on the locked lines. Refusal: nothing
    // written. A database error throws DbError and writes nothing.
    std::variant<HasilSimpanJurnal, PenolakanJurnal> simpan(const PermintaanJurnalUmum &r) const;

    // --- Deletes ------------------------------------------------------------
    // Before the delete question (and before a line is taken from the grid).
    std::optional<PenolakanJurnal> periksaHapus(const QDate &tanggal, const QString &noBukti) const;
    static QString pertanyaanHapus(const QDate &tanggal, const QString &noBukti);
    // Deletes every line of the voucher loaded with the fingerprint tanda.
    // Returns the lines deleted, or the refusal.
    std::variant<int, PenolakanJurnal> hapus(const QDate &tanggal, const QString &noBukti, const QString &tanda) const;

    // --- Messages -----------------------------------------------------------
    static QString pesanTidakBisaEdit(const QDate &tanggal, const QString &noBukti);
    static QString pesanTidakBisaHapus(const QDate &tanggal, const QString &noBukti);
    static QString pesanTidakLengkap();
    static QString pesanTidakBalance();
    static QString pesanPerkiraan(const QString &kode);
    static QString pesanDiubah(const QString &noBukti);
    static QString pesanSudahAda(const QDate &tanggal, const QString &noBukti);
    static QString pesanTahunDitutup(int tahunBerikut);

private:
    // The voucher's lines in Row_id order; FOR UPDATE inside a save.
    VoucherJurnalUmum bacaBaris(const QDate &tanggal, const QString &noBukti, bool kunci) const;
    // The refusal of a stored voucher that may not change: generated lines,
    // a posted line, a year whose closing can no longer be repeated.
    std::optional<PenolakanJurnal> tolakTersimpan(const VoucherJurnalUmum &v, bool hapus) const;
    std::optional<PenolakanJurnal> tolakTahun(const QDate &tanggal) const;
    // The voucher is no longer what the window loaded (tanda).
    std::optional<PenolakanJurnal> tolakBerubah(const VoucherJurnalUmum &v, const QString &tanda) const;
    // The names of the codes in the year's chart (sub-accounts only); the
    // first code that is none, as a refusal.
    std::variant<QHash<QString, QString>, PenolakanJurnal> namaPerkiraan(const QList<BarisJurnalUmum> &baris,
                                                                         int tahun) const;
    std::optional<PenolakanJurnal> periksaBaris(const PermintaanJurnalUmum &r) const;
    std::variant<HasilSimpanJurnal, PenolakanJurnal> simpanSekali(const PermintaanJurnalUmum &r) const;

    QSqlDatabase db_;
};
