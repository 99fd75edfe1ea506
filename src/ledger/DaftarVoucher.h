#pragma once
// No widgets here. The voucher list of a journal process window
// (TFValidasiJurnal, TFKoreksiValidasiJurnal, TFProsesPosting), held on the
// server: a temporary table of the list's own connection, read once per
// "Display", with the tick of each entry. The grid pages over it like a pick
// list, a tick is one UPDATE of one entry, "all" one UPDATE of the entries
// shown, and the run one set (JurnalProses, tmp_voucher_kunci) taken from
// it by one statement. The client holds no more than the grid's pages,
// whatever the period holds.
//
// The list and its run share a connection of their own without the
// interactive read timeout: a run over a period of 200,000 vouchers may
// take longer than a network read may wait.
#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <memory>
#include "ledger/JurnalProses.h"
#include "platform/Db.h"
#include "platform/FilterDialog.h"

class DaftarVoucher {
public:
    enum class Jenis { Validasi, Koreksi, Posting };
    struct Kolom {
        QString judul;     // the grid's title, also the filter's field
        QString field;     // the column of the list
        bool tanggal = false;
    };

    DaftarVoucher(QSqlDatabase like, Jenis jenis);
    ~DaftarVoucher();

    Jenis jenis() const { return jenis_; }
    QSqlDatabase db() const { return conn_->db(); }
    // The columns after the tick box, in grid order.
    const QList<Kolom> &kolom() const { return kolom_; }
    bool adaCentang() const { return jenis_ != Jenis::Posting; }

    // Reads the list again (correction: the business date awal only) and
    // returns its number of entries. Validation entries start unticked,
    // correction entries ticked.
    int baca(const QDate &awal, const QDate &akhir);

    // The entries the filter lets through, for the grid: a statement without
    // order over the list (columns id, centang and those of kolom()), with
    // its bound values appended to params.
    QString pilih(const FilterKriteria &f, QVariantList *params) const;
    QString hitung(const FilterKriteria &f, QVariantList *params) const;

    void centang(qint64 id, bool on);
    // Ticks or unticks every entry the filter lets through.
    void centangSemua(bool on, const FilterKriteria &f);

    // The run over the entries the filter lets through: validation the
    // ticked, correction the unticked, posting all. One transaction; the
    // lines changed.
    int proses(const FilterKriteria &f);

    // The lines of an entry, as its window shows them.
    JurnalBarisList baris(qint64 id) const;

private:
    QString tabel() const;
    QString syarat(const FilterKriteria &f, QVariantList *params) const;

    Jenis jenis_;
    std::unique_ptr<Db::BatchConnection> conn_;
    QList<Kolom> kolom_;
};
