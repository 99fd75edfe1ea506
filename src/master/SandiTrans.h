#pragma once
// The rules of the transaction codes (tm_sandi_trans): read, check, save and
// delete one code. No widgets.
#include <QSqlDatabase>
#include <QString>
#include <optional>

struct SandiTransData {
    QString sandi_trans_id, nama, kategori_id, dk, no_nota, pros_ttp_buku, urutan_ctk_buku, status_display;
};

class SandiTrans {
public:
    explicit SandiTrans(QSqlDatabase db) : db_(db) {}

    std::optional<SandiTransData> load(const QString &id) const;
    QString checkSave(const SandiTransData &s) const;
    static QString saveQuestion(const QString &id) {
        return QStringLiteral("Yakin Simpan Data Sandi Transaksi ") + id + QStringLiteral(" ..?");
    }
    static QString deleteQuestion(const QString &id) {
        return QStringLiteral("Yakin Sandi Transaksi ") + id + QStringLiteral(", Di Hapus ..?");
    }
    // Returns true when an existing code was updated. Throws DbError.
    bool save(const SandiTransData &s) const;
    QString checkDelete(const QString &id) const;
    QString remove(const QString &id) const;
    static QString listSql();

private:
    QSqlDatabase db_;
};
