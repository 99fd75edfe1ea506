#pragma once
// The shared shape of the three analysis reports over the open loans
// (remaining loan, ageing, collectability): the filter panel "Filter
// Laporan", the grid GridLap of the rows the print uses, "Display" (F3),
// "F8 - &Print", "F10 - &Keluar" and, for superusers, the designer button
// "1". Each report gives its rows, its grid columns and its period line;
// the rows come from AnalisaPinjaman and stay in memory in the window.
#include <QDialog>
#include "loans/AnalisaPinjaman.h"
#include "loans/TabelLaporanModel.h"
#include "platform/report/Report.h"

class DatePicker;
class EntryKeys;
class QComboBox;
class QFormLayout;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTableView;
class QToolButton;

class TFLapAnalisaPinjaman : public QDialog {
    Q_OBJECT
public:
    QLineEdit *dbNoRek = nullptr;
    QToolButton *btnNoRek = nullptr;
    DatePicker *dbTgl1 = nullptr;
    DatePicker *dbTgl2 = nullptr;
    QComboBox *dbAO = nullptr;
    QPushButton *btnDisplay = nullptr;
    QPushButton *btnCetakNilai = nullptr;
    QPushButton *btnKeluar = nullptr;
    QGroupBox *grpDesign = nullptr;
    QPushButton *btn1 = nullptr;
    QTableView *GridLap = nullptr;
    TabelLaporanModel *model = nullptr;
    rpt::Report ppReport1;
    EntryKeys *keys = nullptr;

    void FormShow();
    void btnDisplayClick();
    void btnCetakNilaiClick();
    void btnKeluarClick();
    void btn1Click();
    void dbAOBeforeDropDown();
    void dbNoRekCustomDlg();

protected:
    TFLapAnalisaPinjaman(const QString &objectName, const QString &caption, const QString &layoutName,
                         QList<KolomGrid> columns, QWidget *parent);
    // The dates the report needs; the first empty one, or nullptr.
    virtual DatePicker *tanggalKosong() const;
    // Reads the rows (the dates are set) through the window's connection.
    virtual TabelPinjaman baca() const = 0;
    AnalisaPinjaman aturan() const;
    // The layout's labels beyond the heading (the period line).
    virtual void isiLabel() = 0;
    virtual void awal() = 0;   // the start dates of FormShow

    QFormLayout *form = nullptr;
    FilterAnalisa filter() const;

private:
    QString layoutName_;
    bool tampil();
};

// The two reports of a period over the in-memory work table (remaining
// loan, ageing): "Periode" from the first to the last day of the working
// date's month, "AO", the period line; shown maximised. They differ only in
// their columns and the rule that fills the table.
class TFLapAnalisaPeriode : public TFLapAnalisaPinjaman {
    Q_OBJECT
protected:
    using Aturan = QList<BarisAnalisa> (AnalisaPinjaman::*)(const QDate &, const QDate &, const FilterAnalisa &) const;
    TFLapAnalisaPeriode(const QString &objectName, const QString &caption, const QString &layoutName,
                        QList<KolomGrid> columns, Aturan aturan, QWidget *parent);
    TabelPinjaman baca() const override;
    void isiLabel() override;
    void awal() override;
private:
    Aturan aturan_;
};

class TFPrintPosisiHutangPeriode : public TFLapAnalisaPeriode {
    Q_OBJECT
public:
    explicit TFPrintPosisiHutangPeriode(QWidget *parent = nullptr);
};

class TFLapUmurPiutang : public TFLapAnalisaPeriode {
    Q_OBJECT
public:
    explicit TFLapUmurPiutang(QWidget *parent = nullptr);
};

class TFLapKolektabilitasPinjaman : public TFLapAnalisaPinjaman {
    Q_OBJECT
public:
    explicit TFLapKolektabilitasPinjaman(QWidget *parent = nullptr);
    DatePicker *dbTglPeriode1 = nullptr;
    DatePicker *dbTglPeriode2 = nullptr;
protected:
    DatePicker *tanggalKosong() const override;
    TabelPinjaman baca() const override;
    void isiLabel() override;
    void awal() override;
};
