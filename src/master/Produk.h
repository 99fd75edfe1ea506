#pragma once
// The rules of the product table: read, check, save and delete one product
// with its rates, fees and ledger accounts. No widgets.
#include <QDate>
#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <optional>
#include "platform/Currency.h"

struct ProdukKolom {
    enum Kind { Teks, Akun, Angka };
    QString column;   // column of tm_produk
    Kind kind;
    QString label;    // the window's label, for messages
    int width;        // characters (text) or decimals shown (amounts)
};

struct ProdukData {
    QString produk_id, jns_produk, nama;
    QHash<QString, QString> akun;      // account columns -> code
    QHash<QString, Currency> angka;    // amount columns -> value
};

class Produk {
public:
    explicit Produk(QSqlDatabase db) : db_(db) {}

    // The ten account columns and the twelve amount columns the window edits.
    static const QList<ProdukKolom> &akunKolom();
    static const QList<ProdukKolom> &angkaKolom();

    std::optional<ProdukData> load(const QString &produkId) const;
    // The name of an account of the working year's chart (empty when none).
    QString namaPerkiraan(const QString &kode, int tahun) const;

    // Why the product cannot be saved, or empty. exists: the product is
    // already there (its kind is then not looked at).
    QString checkSave(const ProdukData &p, bool exists) const;
    static QString saveQuestion(const QString &id) {
        return QStringLiteral("Yakin Simpan Data Kode Produk ") + id + QStringLiteral(" ..?");
    }
    static QString deleteQuestion(const QString &id) {
        return QStringLiteral("Yakin Kode Produk ") + id + QStringLiteral(", Di Hapus ..?");
    }
    // Writes the product in one transaction: an existing product gets every
    // column but its kind; a new one is inserted. Returns true for an update.
    // Throws DbError.
    bool save(const ProdukData &p) const;
    // Why the product cannot be deleted (accounts still use it), or empty.
    QString checkDelete(const QString &produkId) const;
    // Deletes the product unless accounts use it (checked again inside the
    // transaction). Returns the refusal, empty when deleted.
    QString remove(const QString &produkId) const;

private:
    QSqlDatabase db_;
};
