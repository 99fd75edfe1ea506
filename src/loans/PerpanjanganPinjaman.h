#pragma once
// The rules of a loan extension and its cancellation (TFPerpanjanganPinjaman,
// "Perpanjangan Pinjaman"): the extension values proposed for an account
// paid to its last row, the new schedule, the save (account, old schedule
// to tp_pinj_d_temp, new rows, fee voucher, before-image, in one
// transaction), and the cancel of the latest extension while no row of the
// new schedule is paid and its voucher is not posted. No widgets.
#include <QDate>
#include <QDateTime>
#include <QSqlDatabase>
#include <optional>
#include <variant>
#include <vector>
#include "loans/TransaksiPinjaman.h"

struct NilaiPerpanjangan {
    QDate tglBuka;           // the extension date: the old due date
    QDate tglJtempo;         // tglBuka + jw months
    int jw = 0;
    Currency plafon, bungaBln, bunga, bakiDebet, biayaAdm;
};

struct PermintaanPerpanjangan {
    QString norek;
    NilaiPerpanjangan nilai;
    int tahunPerkiraan = 0;
    QString userId, userName;
    QDateTime tglEdit;
};

struct HasilPerpanjangan {
    QString noBukti;         // the fee voucher; empty for a fee of 0
    std::vector<BarisJadwal> jadwal;
};

class PerpanjanganPinjaman {
public:
    explicit PerpanjanganPinjaman(QSqlDatabase db);

    const TransaksiPinjaman &transaksi() const { return t_; }
    RekeningPinjaman muat(const QString &norek) const { return t_.muatRekening(norek); }
    // The extension fee of the account's product (ADM_PPJ).
    Currency admPpj(const QString &norek) const;

    // The values an account proposes: from its due date, its term again.
    static NilaiPerpanjangan awal(const RekeningPinjaman &rek, const Currency &admPpj);
    // A term or rate typed: the due date and the yearly rate follow.
    static NilaiPerpanjangan ubah(NilaiPerpanjangan n, int jw, const Currency &bungaBln);

    static QString pesanBelumBisa() {
        return QStringLiteral("Nomor Rekening Belum Bisa Dilakukan Perpanjangan (angsuran <> Jw) ..!");
    }
    // The new schedule ("Generate"), or why the account cannot be extended.
    std::variant<std::vector<BarisJadwal>, PenolakanPinjaman> generate(const RekeningPinjaman &rek,
                                                                       const NilaiPerpanjangan &n) const;
    // The save, checked again on the locked account row.
    std::variant<HasilPerpanjangan, PenolakanPinjaman> simpan(const PermintaanPerpanjangan &r) const;

    // Why the latest extension cannot be cancelled, or nothing.
    std::optional<PenolakanPinjaman> periksaBatal(const QString &norek) const;
    std::optional<PenolakanPinjaman> batal(const QString &norek, bool superUser) const;

private:
    std::variant<HasilPerpanjangan, PenolakanPinjaman> simpanSekali(const PermintaanPerpanjangan &r) const;
    std::optional<PenolakanPinjaman> batalSekali(const QString &norek) const;
    QSqlDatabase db_;
    TransaksiPinjaman t_;
};
