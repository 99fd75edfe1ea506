#pragma once
// The year-end closing: the balances of year Y at 31 December, the
// surplus of the year closed into the retained-surplus account, and the
// chart of Y copied into year N = Y + 1 with those balances as its opening
// balances; then the configuration's fiscal year moves to N. No widgets
// here; TFProsesAkhirtahun passes the year.
//
// The whole run is one transaction under LedgerWorkLock (it writes the
// shared work table neracaawal and the saldo column), in a fixed number of
// set-based statements whatever the number of accounts or lines. Every
// refusal comes before the first write: a run either changes nothing or
// does all of it. The test for lines of year N reads them FOR UPDATE, so a
// movement of year N written meanwhile waits for the commit, and the run
// can be repeated until year N has a line.
#include <QSqlDatabase>
#include <QString>
#include <functional>
#include <optional>
#include <variant>
#include "platform/Currency.h"
#include "platform/Refusal.h"

using PenolakanAkhirTahun = Refusal<>;

struct HasilAkhirTahun {
    int tahunBaru = 0;
    Currency surplus;       // closed into the retained-surplus account
    int akun = 0;           // accounts copied into the new year
};

class AkhirTahun {
public:
    explicit AkhirTahun(QSqlDatabase db) : db_(db) {}

    // Runs the closing of year tahun. A refusal writes
    // nothing; a database error throws DbError after the rollback.
    std::variant<HasilAkhirTahun, PenolakanAkhirTahun> proses(int tahun);

    // Statements sent by the last run (begin and commit not counted).
    int statements() const { return statements_; }
    // Called before each statement with its number (1, 2, ...) and text;
    // tests use it to break a run at a chosen statement.
    void setSebelumStatement(std::function<void(int, const QString &)> f) { sebelum_ = std::move(f); }

    static QString pesanSelesai() { return QStringLiteral("Proses sudah selesai"); }
    static QString pesanTahunBerikut(int tahunBaru);
    static QString pesanTanpaPerkiraan(int tahun);
    static QString pesanPerkiraanSHU(const QString &kode, int tahun);

private:
    std::variant<HasilAkhirTahun, PenolakanAkhirTahun> prosesSekali(int tahun);
    QSqlQuery exec(const QString &sql, const QVariantList &params = {});
    QSqlDatabase db_;
    int statements_ = 0;
    std::function<void(int, const QString &)> sebelum_;
};
