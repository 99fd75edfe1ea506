/*
 * Prints the deposit movements of a chosen date, account and transaction code range, grouped by
 * account. FormShow fills the two code lists from the database, and btnCetakClick passes the
 * chosen bounds to the query and the resulting rows to report(). report() joins the rows to the
 * static layout() and adds a hook that runs before each detail line. The group name and the field
 * names are plain strings shared by layout() and that hook, so they have to change together.
 */
#include "deposits/TFPrintMutasiHarianSimpBerjangka.h"
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSqlQuery>
#include "app/Laporan.h"
#include "platform/DatePicker.h"
#include "app/dm.h"
#include "platform/Db.h"
#include "platform/JagaDb.h"
#include "platform/report/LayoutBuilder.h"

namespace LD = LaporanSimpBerjangka;

// The code lists are created before FormShow runs, because it fills and selects in both of them.
TFPrintMutasiHarianSimpBerjangka::TFPrintMutasiHarianSimpBerjangka(QWidget *parent)
    : LapDepositoForm(QStringLiteral("FPrintMutasiHarianSimpBerjangka"),
                      QStringLiteral("Laporan Mutasi Harian Simpanan Berjangka"), parent) {
    tambahTanggal();
    tambahRekening();
    dbSandi1 = new QComboBox(pnlIsi);
    dbSandi1->setObjectName(QStringLiteral("dbSandi1"));
    dbSandi2 = new QComboBox(pnlIsi);
    dbSandi2->setObjectName(QStringLiteral("dbSandi2"));
    auto *h = new QHBoxLayout;
    h->addWidget(dbSandi1);
    h->addWidget(new QLabel(QStringLiteral("s/d")));
    h->addWidget(dbSandi2);
    h->addStretch(1);
    formIsi->addRow(QStringLiteral("Sandi"), h);
    connect(btnCetak, &QPushButton::clicked, this, &TFPrintMutasiHarianSimpBerjangka::btnCetakClick);
    FormShow();
}

void TFPrintMutasiHarianSimpBerjangka::FormShow() {
    isiBawaan();
    QStringList sandi;
    // The result is not tested: if the read fails, the list keeps what was read so far, possibly
    // nothing, and the code below copes with an empty list.
    jagaDb([&] {
        QSqlQuery q = Db::exec(Dmodul()->dbVyx(), QStringLiteral("SELECT sandi_trans_id FROM tm_sandi_trans"
                                                                 " WHERE kategori_id = '2' ORDER BY sandi_trans_id"));
        while (q.next()) sandi << q.value(0).toString();
    });
    for (QComboBox *c : {dbSandi1, dbSandi2}) {
        // Cleared first, so that another call of FormShow does not list the codes twice.
        c->clear();
        c->addItems(sandi);
    }
    // The default range spans all codes: with 5 codes the indexes are 0 and 4. With none both
    // become -1, which means no selection and an empty currentText.
    dbSandi1->setCurrentIndex(sandi.isEmpty() ? -1 : 0);
    dbSandi2->setCurrentIndex(int(sandi.size()) - 1);
    dbTanggal1->setFocus();
}

rpt::Layout TFPrintMutasiHarianSimpBerjangka::layout() {
    using rpt::Align;
    rpt::LayoutBuilder b(QStringLiteral("LapMutasiHarianSimpBerjangka"),
                         QStringLiteral("Laporan Mutasi Harian Simpanan Berjangka"));
    kepala(b, false);
    const QString grp = QStringLiteral("grpRek");
    // report() asks for this group by its name "grpRek" to find the first line of an account.
    b.group(grp, {QStringLiteral("norek_dep")});
    rpt::Table t = b.table({{QStringLiteral("NO. REK"), QStringLiteral("norek_dep"), 22},
                            {QStringLiteral("NAMA"), QStringLiteral("nama"), 43},
                            {QStringLiteral("SANDI"), QStringLiteral("sandi_trans_id"), 12, {}, Align::Center},
                            // A voucher number of a movement: 13 characters ("DY06250200002").
                            {QStringLiteral("NO NOTA"), QStringLiteral("no_nota"), 29},
                            {QStringLiteral("TANGGAL"), QStringLiteral("tgl_trans"), 22, rpt::Date, Align::Center},
                            {QStringLiteral("KREDIT"), QStringLiteral("kredit"), 28, rpt::Whole, Align::Right},
                            {QStringLiteral("DEBET"), QStringLiteral("debet"), 28, rpt::Whole, Align::Right}});
    b.totals(b.band(rpt::BandKind::Summary, QStringLiteral("ppSummaryBand1"), 8), t, QStringLiteral("TOTAL"),
             {QStringLiteral("kredit"), QStringLiteral("debet")});
    b.footer(QStringLiteral("ppFooterBand1"));
    return b.take();
}

// The dates serve the heading only; which movements appear was settled by the query that produced
// rows.
rpt::Report TFPrintMutasiHarianSimpBerjangka::report(const LD::Rows &rows, const QDate &dari, const QDate &sampai) {
    rpt::Report r(layout());
    r.setData(rows);
    isiKepala(r, QStringLiteral("LAPORAN MUTASI SIMPANAN BERJANGKA"),
              QStringLiteral("TANGGAL : ") + tgl(dari) + QStringLiteral(" s/d ") + tgl(sampai));
    // The account and name on the first line of each account only.
    r.before(QStringLiteral("DetailBand"), [](rpt::Context &c) {
        // For an account with three movements this is true on the first line and false on the next
        // two. Both fields are set on each line, not just hidden, so they reappear when the next
        // account begins.
        const bool awal = c.isFirstInGroup(QStringLiteral("grpRek"));
        c.setVisible(QStringLiteral("norek_dep"), awal);
        c.setVisible(QStringLiteral("nama"), awal);
    });
    return r;
}

void TFPrintMutasiHarianSimpBerjangka::btnCetakClick() {
    Laporan::CetakGuard guard(btnCetak);
    LD::Rows rows;
    // A date that is not accepted stops the print before the database is touched; the second field
    // is not tried when the first one fails.
    if (!dbTanggal1->terimaKetikan() || !dbTanggal2->terimaKetikan()) return;
    const QDate d1 = dbTanggal1->date(), d2 = dbTanggal2->date();
    // The codes go in as the text of the lists, which holds the bare code and no name, so that
    // text is itself the range bound.
    if (!jagaDb([&] {
        rows = LD::mutasiHarian(Dmodul()->dbVyx(), d1, d2, rekening1(), rekening2(), dbSandi1->currentText(),
                                dbSandi2->currentText());
    })) return;
    rpt::Report r = report(rows, d1, d2);
    Laporan::pratinjau(this, r);
}
