#pragma once
// The time-deposit pick lists. "List Simpanan Berjangka" of one product
// (TFlistSimpBerjangka: the account windows' F1; returns the five-digit
// serial) and of every account with the product and payment-mode filters
// (TFlistSimpBerjangkaAll: the transaction window's F1; returns the full
// number). Every value reaches the statement bound.
#include "app/TFlist.h"

class QCheckBox;
class QComboBox;
class QRadioButton;

class TFlistSimpBerjangka : public TFlist {
    Q_OBJECT
public:
    explicit TFlistSimpBerjangka(QWidget *owner = nullptr);
    QString PrefixProduk;   // product id + branch code: the accounts listed
protected:
    Statement statement() const override;
    void addConditions(QStringList &conditions, QVariantList &params) const override;
};

class TFlistSimpBerjangkaAll : public TFlist {
    Q_OBJECT
public:
    explicit TFlistSimpBerjangkaAll(QWidget *owner = nullptr, bool denganJumlah = false);

    QCheckBox *cbJnsDeposito = nullptr;   // "Jenis Deposito"
    QComboBox *dbJnsDeposito = nullptr;
    QRadioButton *rbSemua = nullptr, *rbTunai = nullptr, *rbSimpanan = nullptr, *rbTarikBunga = nullptr;

    void cbJnsDepositoClick();
    void filterBerubah();   // every filter control re-runs the search

    // The earliest booked cash month not yet taken: the month DN pays.
    static QString sqlTglBunga();
protected:
    Statement statement() const override;
    void addConditions(QStringList &conditions, QVariantList &params) const override;
};
