/*
 * Prints a balance sheet that sets the figures at the chosen date beside those of an earlier date,
 * for both assets and liabilities. FormShow loads the layout and fills the signatories once; each
 * print then computes hasil_, warns about either set of figures that doesn't balance, and fills
 * the remaining labels and the rows. Both the computation and the signatories work on the dbMydac
 * connection. The layout is an installed one with no built-in substitute passed here, so printing
 * first checks that it is ready.
 */
#include "statements/TFPrintNeracaKomperatif.h"
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include "app/Laporan.h"
#include "app/Sesi.h"
#include "app/Umum.h"
#include "app/dm.h"
#include "ledger/LedgerUi.h"
#include "app/TFUtama.h"
#include "platform/DatePicker.h"
#include "platform/Dialogs.h"
#include "platform/EntryKeys.h"
#include "platform/JagaDb.h"
#include "platform/WindowStyle.h"

namespace {
// Shared by the loading in FormShow and the check before printing, which must name the same
// layout.
const QString kLayout = QStringLiteral("LapNeracaKomperatif");
}

// Static, so the right can be asked without creating the dialog; btnCetakClick asks it again.
bool TFPrintNeracaKomperatif::boleh() { return sesiProgram()->cetakNeracaKomperatif(); }

TFPrintNeracaKomperatif::TFPrintNeracaKomperatif(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FPrintNeracaKomperatif"));
    setWindowTitle(QStringLiteral("Cetak Neraca Komperatif"));
    // The helper builds the dialog frame and hands its form to the lambda, which creates
    // dbTanggal. FormShow uses that field, so it can only run after this call.
    const LedgerUi::DialogCetak w = LedgerUi::dialogCetak(this, QStringLiteral("Cetak Neraca Komperatif"),
                                                          QStringLiteral("btnDesign"), QStringLiteral("&Design"), Qt::Key_F9,
        [this](QFormLayout *form) {
            dbTanggal = LedgerUi::tanggal(this, QStringLiteral("dbTanggal"), tanggalKerja());
            form->addRow(QStringLiteral("Tanggal"), dbTanggal);
        });
    lblForm = w.judul;
    btnDesign = w.kiri;
    btnCetak = w.cetak;
    btnKeluar = w.keluar;
    resize(460, 200);
    connect(btnCetak, &QPushButton::clicked, this, &TFPrintNeracaKomperatif::btnCetakClick);
    connect(btnDesign, &QPushButton::clicked, this, &TFPrintNeracaKomperatif::btnDesignClick);
    FormShow();
}

void TFPrintNeracaKomperatif::FormShow() {
    dbTanggal->setDate(tanggalKerja());
    Laporan::muatLayoutTerpasang(ppReport1, kLayout);
    btnDesign->setVisible(Laporan::bolehDesain());
    // The signatories are set here and not in siapkanLaporan, so they are read once per FormShow
    // and reused by each print. A database error at this point doesn't stop the rest of the
    // method.
    jagaDb([&] { isiPenandatangan(); });
    dbTanggal->setFocus();
}

// Works in two steps: the first query gives the names of the configuration columns that hold
// titles and names, the second reads the values of those columns.
void TFPrintNeracaKomperatif::isiPenandatangan() {
    const PenandatanganKomperatif p = NeracaKomperatif(Dmodul()->dbMydac()).penandatangan();
    QStringList kolom;
    // Unassigned positions have an empty column name and are left out of the configuration query.
    for (const QString &c : p.kolomJabatan + p.kolomNama)
        if (!c.isEmpty()) kolom << c;
    // A name that is no column of the configuration record reads as empty.
    const QHash<QString, QString> nilai = Laporan::bacaKonfigurasi(kolom);
    // Both lists need at least three entries, since they are indexed without a check. For i = 0
    // the labels are ppJabatan1 and ppNama1; an empty column name writes an empty text there.
    for (int i = 0; i < 3; ++i) {
        const QString n = QString::number(i + 1);
        ppReport1.setLabel(QStringLiteral("ppJabatan") + n,
                           p.kolomJabatan[i].isEmpty() ? QString() : nilai.value(p.kolomJabatan[i]));
        ppReport1.setLabel(QStringLiteral("ppNama") + n,
                           p.kolomNama[i].isEmpty() ? QString() : nilai.value(p.kolomNama[i]));
    }
}

bool TFPrintNeracaKomperatif::btnProsesClick() {
    hasil_ = NeracaKomperatif(Dmodul()->dbMydac()).proses(dbTanggal->date());
    return true;
}

void TFPrintNeracaKomperatif::siapkanLaporan() {
    const NeracaHasil &h = hasil_.neraca;
    // Taken from the result, so heading, signature line and column titles all belong to the date
    // that was computed.
    const QDate d = h.tanggal;
    Laporan::isiKop(ppReport1);
    ppReport1.setLabel(QStringLiteral("ppJudul"), QStringLiteral("NERACA KOMPERATIF"));
    ppReport1.setLabel(QStringLiteral("ppPeriode"),
                       QStringLiteral("Per : ") + FormatTanggal(d, QStringLiteral("d mmmm yyyy")));
    ppReport1.setLabel(QStringLiteral("ppKota_tdtgn"),
                       Laporan::tempatTanggal(h.kotaTdTgn.trimmed(), d, QStringLiteral("d mmmm yyyy")));
    const QString tgl = FormatTanggal(d, QStringLiteral("yyyy-mm-dd"));
    // The comparison date depends on the year alone: 15 March and 30 June of one year get the same
    // earlier date, while tgl changes from, say, 2024-03-15 to 2024-06-30.
    const QString lalu = NeracaKomperatif::tanggalLalu(d.year());
    ppReport1.setLabel(QStringLiteral("ppTglA"), tgl);
    ppReport1.setLabel(QStringLiteral("ppTglP"), tgl);
    ppReport1.setLabel(QStringLiteral("ppTglA_L"), lalu);
    ppReport1.setLabel(QStringLiteral("ppTglP_L"), lalu);
    ppReport1.setLabel(QStringLiteral("ppSaldoA"), h.totalAktiva.jumlah);
    ppReport1.setLabel(QStringLiteral("ppSaldoA_L"), h.totalAktiva.jumlahL);
    ppReport1.setLabel(QStringLiteral("ppNama_PerkA"), h.totalAktiva.namaPerk);
    ppReport1.setLabel(QStringLiteral("ppSaldoP"), h.totalPasiva.jumlah);
    ppReport1.setLabel(QStringLiteral("ppSaldoP_L"), h.totalPasiva.jumlahL);
    ppReport1.setLabel(QStringLiteral("ppNama_PerkP"), h.totalPasiva.namaPerk);
    // Ten names for ten values, paired by position. The fields ending in \"_l\" take the earlier
    // amounts (jumlahL), next to the current ones of the same account.
    auto QPrint = std::make_shared<rpt::MemoryRowSource>(QStringList{
        QStringLiteral("ano"), QStringLiteral("anama_perk"), QStringLiteral("akode_perk"), QStringLiteral("ajumlah"),
        QStringLiteral("ajumlah_l"), QStringLiteral("bno"), QStringLiteral("bnama_Perk"), QStringLiteral("bkodeperk"),
        QStringLiteral("bjumlah"), QStringLiteral("bjumlah_l")});
    for (const NeracaPasangan &p : h.cetak)
        QPrint->addRow({p.a.no, p.a.namaPerk, p.a.kodePerk, p.a.jumlah, p.a.jumlahL, p.p.no, p.p.namaPerk,
                        p.p.kodePerk, p.p.jumlah, p.p.jumlahL});
    ppReport1.setData(QPrint);
}

void TFPrintNeracaKomperatif::btnCetakClick() {
    if (!boleh()) return;
    // Tested before any database work, so a missing layout doesn't cost a full computation.
    if (!Laporan::layoutSiap(ppReport1, kLayout)) return;
    const int tahun = dbTanggal->date().year();
    QSqlDatabase db = Dmodul()->dbMydac();
    // The year check runs before btnProsesClick, so a refused year leaves the previous hasil_ in
    // place.
    if (!jagaDb([&] {
            if (!NeracaBuilder(db).adaTahun(tahun)) {
                Dialogs::warning(NeracaBuilder::pesanBelumAda(tahun));
                return false;
            }
            return true;
        }))
        return;
    // Holds from the computation through the preview and is released on whichever return comes
    // first.
    Laporan::CetakGuard guard(btnCetak);
    if (!jagaDb([&] { return btnProsesClick(); })) return;
    // Each pass says once when its columns differ; the print goes on.
    if (!hasil_.neraca.balance()) Dialogs::warning(NeracaBuilder::pesanTidakBalance());
    if (!hasil_.balanceLalu()) Dialogs::warning(NeracaBuilder::pesanTidakBalance());
    siapkanLaporan();
    Laporan::pratinjau(this, ppReport1);
}

void TFPrintNeracaKomperatif::btnDesignClick() {
    if (!Laporan::bolehDesain()) return;
    // Fills the report from the last run if it produced rows; otherwise the designer gets the
    // layout with only the labels set in FormShow.
    if (!hasil_.neraca.cetak.isEmpty()) siapkanLaporan();
    Laporan::desain(this, ppReport1);
}
