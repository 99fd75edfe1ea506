#pragma once
// The base report page: A4 portrait, margins 12.7 mm, with the company
// heading, title and period, column titles, detail rows, a summary band
// and its child band with the signature block, and a page footer with the
// print date and time and the page number. The layout is made in code; a
// page is never loaded from a file and has no designer.
//
// Bands: PageHeaderBand (lblGroupPT, lblNamaPT, lblAlamat), TitleBand
// (lblJudul, lblPeriode), ColumnHederBand, DetailBand, SummaryBand,
// QRChildBand1 (lblKota_tdtgn, lblJabatan_tdtgn, lblNama_tdtgn),
// PageFooterBand (lblTglCetak, lblHalaman).
//
//   class TFQrPerkiraan : public TFQrMasterPrint {
//   public:
//       explicit TFQrPerkiraan(QObject *owner) : TFQrMasterPrint(owner) {
//           kolom({{"KODE PERKIRAAN", "kode_perk", 35},
//                  {"NAMA PERKIRAAN", "nama_perk", 105},
//                  {"SALDO AWAL", "saldo_awal", 44, rpt::Money, rpt::Align::Right}});
//       }
//   };
//   TFQrPerkiraan page(this);
//   page.setJudul("MASTER PERKIRAAN");
//   page.setPeriodeVisible(false);
//   page.setTandaTanganVisible(false);
//   page.setQuery("SELECT ... WHERE tahun = ?", {tahun});
//   page.Preview(this);
#include <QObject>
#include <QVariantList>
#include "platform/report/LayoutBuilder.h"
#include "platform/report/Report.h"

class QWidget;

class TFQrMasterPrint : public QObject {
    Q_OBJECT
public:
    explicit TFQrMasterPrint(QObject *owner = nullptr);

    rpt::Report QRepMasterPrint;
    // The rows of QryMasterPrint, the page's statement on the data module's
    // connection.
    std::shared_ptr<rpt::MemoryRowSource> QryMasterPrint;
    void setQuery(const QString &sql, const QVariantList &params = {});
    void setData(rpt::RowSourcePtr rows) { QRepMasterPrint.setData(std::move(rows)); }

    // Adds to the page's layout (bands by the names above).
    rpt::LayoutBuilder &builder() { return builder_; }
    rpt::BandBuilder band(const QString &name);
    // Column titles in ColumnHederBand and fields in DetailBand.
    rpt::Table kolom(const QList<rpt::Column> &columns, const rpt::TableStyle &style = {});
    double lebar() const;   // the width between the margins, mm

    void setJudul(const QString &judul, const QString &periode = {});
    void setPeriodeVisible(bool on);
    void setTandaTangan(const QString &kotaTanggal, const QString &jabatan, const QString &nama);
    void setTandaTanganVisible(bool on);

    // Before the page prints: the three heading lines from TFUtama.
    void QRepMasterPrintBeforePrint();
    // The heading step, then the pages (tests read them).
    rpt::Document render();
    // The heading step, then the preview. Returns the preview's result.
    int Preview(QWidget *parent = nullptr);

private:
    rpt::LayoutBuilder builder_;
};
