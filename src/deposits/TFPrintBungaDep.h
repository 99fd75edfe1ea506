#pragma once
// "Bunga Simpanan Berjangka": the processed interest rows of a date range;
// and its twin "Rencana Pembayaran Bunga Simpanan Berjangka" over the rows
// not yet processed. A deposit's nominal counts once in the total however
// many of its months are listed.
#include "deposits/LapDepositoForm.h"

class TFPrintBungaDep : public LapDepositoForm {
    Q_OBJECT
public:
    explicit TFPrintBungaDep(QWidget *parent = nullptr);
    static rpt::Layout layout();
    static rpt::Report report(const LaporanSimpBerjangka::Rows &rows, const QString &judul, const QDate &dari,
                              const QDate &sampai);
    void FormShow();
    void btnCetakClick();

protected:
    TFPrintBungaDep(const QString &objectName, const QString &caption, bool diproses, const QString &judul,
                    QWidget *parent);

private:
    bool diproses_;
    QString judul_;
};

class TFPrintRencPembyBungaSimpBerjangka : public TFPrintBungaDep {
    Q_OBJECT
public:
    explicit TFPrintRencPembyBungaSimpBerjangka(QWidget *parent = nullptr);
};
