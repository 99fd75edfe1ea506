#pragma once
// The two loan pick lists ("List Pinjaman"), fed with the caller's whole
// statement (SqlList: tp_pinj_m a joined with tm_anggota b).
//   TFlistPinjaman: the accounts of one product and branch; KodePilih = the
//     five-digit serial (the statement delivers it as NOREK_PINJ).
//   TFlistPinjamanAll: accounts of every product, narrowed to one by the
//     "Jns Pinjaman" box; KodePilih = the whole account number, NamaPilih
//     and AlamatPilih the member's name and address.
#include "app/TFlist.h"

class QCheckBox;
class QComboBox;

// A column of the loan lists over tp_pinj_m a joined with tm_anggota b.
PickColumn kolomPinjaman(const QString &field, const QString &title, int width, const QString &expr,
                         PickFormat f = PickFormat::Text, bool visible = true);

// Both lists paint the loans past their due date light yellow, and the
// text of such a row's selected cell red.
namespace WarnaPinjaman {
// Whether the row's due date (tgl_jtempo) lies before now.
bool lewatTempo(const TFlist &list, int row, const QDateTime &now);
void warnai(TFlist &list);
}

class TFlistPinjaman : public TFlist {
    Q_OBJECT
public:
    explicit TFlistPinjaman(QWidget *owner = nullptr);
    QString PrefixProduk;   // set by the callers; the list does not use it
    // SqlList of the loans of one product and branch (`produkCabang`, the
    // loans' Produk_id) with their members, by member name or by serial.
    static QString sqlProduk(const QString &produkCabang, bool urutSerial = false);
};

class TFlistPinjamanAll : public TFlist {
    Q_OBJECT
public:
    explicit TFlistPinjamanAll(QWidget *owner = nullptr);

    QCheckBox *cbJnsPinjaman = nullptr;   // "Jns Pinjaman"
    QComboBox *dbJnsPinjaman = nullptr;   // QJnsPinjaman: produk_id, nama

    void cbJnsPinjamanClick();
    void dbJnsPinjamanCloseUp();

protected:
    void addConditions(QStringList &conditions, QVariantList &params) const override;
    void showEvent(QShowEvent *e) override;

private:
    void cariLagi();
};
