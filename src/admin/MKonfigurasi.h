#pragma once
// The rules of the configuration record (mkonfigurasi, the row with
// idKonfigurasi = 1): read, check and save the columns the configuration
// window edits, and delete the record. No widgets.
#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <optional>

struct MKonfigurasiKolom {
    enum Gate { Selalu, Komperatif, PerubahanModal };
    QString column;
    QString label;   // the window's label
    int width;
    Gate gate;
};

struct MKonfigurasiData {
    int id = 1;
    QHash<QString, QString> teks;   // text columns -> value
    QString panjangKodePerk;        // as typed
    QString panjangSubKodePerk;
};

class MKonfigurasi {
public:
    explicit MKonfigurasi(QSqlDatabase db) : db_(db) {}

    // The text columns the window edits, in the window's order.
    static const QList<MKonfigurasiKolom> &kolom();
    // Whether a column is shown and written under the two option flags.
    static bool aktif(const MKonfigurasiKolom &k, bool komperatif, bool perubahanModal);

    std::optional<MKonfigurasiData> load() const;
    // The caption of the additional-capital account: "Perkiraan " + setting.
    QString labelTambahanModal() const;
    // Whether the branch exists in tm_cabang (true when that list is empty)
    // and its name.
    std::optional<QString> namaCabang(const QString &cabang) const;

    // The refusals of the save, in the window's order.
    // Branch changed while savings accounts exist:
    //   "Sudah Ada Transaksi, Cabang Tidak Bisa Dirubah ...! " (window stays open).
    QString checkCabang(const QString &cabangBaru, const QString &cabangProgram) const;
    // Empty lengths: "Panjang Perkiraan Serta Sub Perkiraan harus Di isi"
    // (nothing saved, the window closes).
    static bool panjangKosong(const MKonfigurasiData &d);
    // Other bad input (lengths that are no number, too long texts ...).
    QString checkSave(const MKonfigurasiData &d, bool komperatif, bool perubahanModal) const;

    // Writes the record in one transaction; the row with id 1 is updated or,
    // when missing, inserted. Gated columns are written only under their
    // flag. Returns true for an update. Throws DbError.
    bool save(const MKonfigurasiData &d, bool komperatif, bool perubahanModal) const;
    void remove(int id) const;

private:
    QSqlDatabase db_;
};
