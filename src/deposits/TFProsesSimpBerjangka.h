#pragma once
// The two process windows of the time deposits, each with two views: the
// process and, for a superuser, its cancellation.
//  - "Proses Jatuh Tempo Simp. Berjangka" (TFProsesPerpanjanganDep): the
//    deposits maturing in a range, rolled over at the rate and certificate
//    number typed in the grid (rules: PerpanjanganDep);
//  - "Proses Bunga Simpanan Berjangka" (TFProsesPindahBuku): the interest
//    months of a range, paid into savings or booked payable (rules:
//    PindahBukuBunga).
#include <QWidget>
#include "deposits/ProsesSimpBerjangka.h"

class DatePicker;
class QGroupBox;
class QLabel;
class QPushButton;
class QTableWidget;

// What both windows share: the date range with its "Display", the grid,
// the buttons F7 (switch views, superuser only), F8, F9, F10 and their keys.
class ProsesDepBase : public QWidget {
    Q_OBJECT
public:
    QGroupBox *grpTanggal = nullptr;
    DatePicker *dtpAwal = nullptr, *dtpAkhir = nullptr;
    QPushButton *btnOK = nullptr;          // "Display"
    QTableWidget *grid = nullptr;
    QLabel *lblJumlah = nullptr;
    QPushButton *btnBatal = nullptr, *btnProsesBatal = nullptr, *btnProses = nullptr, *btnKeluar = nullptr;
    bool viewBatal() const { return batal_; }
    void btnBatalClick();

protected:
    ProsesDepBase(QWidget *parent, const QString &judul, const QString &grupProses, const QString &grupBatal,
                  const QString &captionBatal, const QString &captionKembali);
    void showEvent(QShowEvent *e) override;
    void setKolom(const QStringList &titles);
    virtual void tampilkan() = 0;           // "Display" of the current view
    virtual void proses() = 0;              // F9
    virtual void prosesBatal() = 0;         // F8
    void isiJumlah(int n, const QString &awalan);
    bool batal_ = false;
private:
    QString grupProses_, grupBatal_, captionBatal_, captionKembali_;
    bool shown_ = false;
};

class TFProsesPerpanjanganDep : public ProsesDepBase {
    Q_OBJECT
public:
    explicit TFProsesPerpanjanganDep(QWidget *parent = nullptr);
    void DisplayOK();
    void btnDisplayClick();
    void btnProsesClick();
    void btnProsesBatalClick();
    // The listed rows with the rate and certificate typed in the grid.
    QList<BarisJatuhTempo> baris() const;
protected:
    void tampilkan() override { batal_ ? btnDisplayClick() : DisplayOK(); }
    void proses() override { btnProsesClick(); }
    void prosesBatal() override { btnProsesBatalClick(); }
private:
    void isi(const QList<BarisJatuhTempo> &rows);
    // The grid's rows once they pass the checks and the user says yes to the
    // question; empty otherwise (the reason already shown).
    QList<BarisJatuhTempo> barisDisetujui(const QString &pertanyaan) const;
    PerpanjanganDep aturan_;
    QList<BarisJatuhTempo> rows_;
};

class TFProsesPindahBuku : public ProsesDepBase {
    Q_OBJECT
public:
    explicit TFProsesPindahBuku(QWidget *parent = nullptr);
    QPushButton *btnView = nullptr;        // "Lihat Semua"
    void btnOKClick();
    void btnViewClick();
    void btnProsesClick();
    void btnDisplayClick();
    void btnProsesBatalClick();
    const QList<BarisBunga> &baris() const { return rows_; }
protected:
    void tampilkan() override { batal_ ? btnDisplayClick() : btnOKClick(); }
    void proses() override { btnProsesClick(); }
    void prosesBatal() override { btnProsesBatalClick(); }
private:
    void isi(const QList<BarisBunga> &rows);
    PindahBukuBunga aturan_;
    QList<BarisBunga> rows_;
};
