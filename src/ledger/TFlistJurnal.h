#pragma once
// "List Jurnal": the manual vouchers of one month ("Periode"), "Post"
// beside the posted ones. Returns the voucher number in KodePilih and its
// date in TanggalPilih. The caller sets the month through setPeriode.
#include "app/TFlist.h"

class DatePicker;

class TFlistJurnal : public TFlist {
    Q_OBJECT
public:
    explicit TFlistJurnal(QWidget *owner = nullptr);
    ~TFlistJurnal() override;
    void setPeriode(const QDate &d);
    // Leaving "Periode": the list of the new month, unfiltered.
    void dbTanggalExit();

    DatePicker *dbTanggal = nullptr;

protected:
    Statement statement() const override;
    void addConditions(QStringList &conditions, QVariantList &params) const override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QDate dibaca_;   // the month the list shows
};
