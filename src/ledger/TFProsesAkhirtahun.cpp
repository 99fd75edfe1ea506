/*
 * Builds the dialog that closes a year and runs the closing when asked. The constructor lays out
 * one date field and two buttons, and binds F9 and F10 to those same buttons. The run hands the
 * year of the chosen date to AkhirTahun and gets back either a result or a refusal, which decides
 * the message shown.
 */
#include "ledger/TFProsesAkhirtahun.h"
#include "platform/DatePicker.h"
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include "app/dm.h"
#include "ledger/AkhirTahun.h"
#include "app/TFUtama.h"
#include "ledger/LedgerUi.h"
#include "platform/WindowStyle.h"
#include "platform/Db.h"
#include "platform/Dialogs.h"
#include "platform/EntryKeys.h"
#include "platform/JagaDb.h"

TFProsesAkhirtahun::TFProsesAkhirtahun(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FProsesAkhirtahun"));
    setWindowTitle(QStringLiteral("Proses Akhir Tahun"));
    lblForm = new QLabel(QStringLiteral("Proses Akhir Tahun"), this);
    lblForm->setObjectName(QStringLiteral("lblForm"));
    QFont f = lblForm->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 4);
    lblForm->setFont(f);

    auto *isi = new QFormLayout;
    // Starts at the working date. Only the year of the field is read later, so its day and month
    // have no effect on the run.
    dbTanggal = LedgerUi::tahun(this, QStringLiteral("dbTanggal"), tanggalKerja());
    isi->addRow(QStringLiteral("Tahun"), dbTanggal);

    auto *tombol = new QHBoxLayout;
    btnProses = WindowStyle::button(this, QStringLiteral("btnProses"), QStringLiteral("F9 - &Proses"));
    btnKeluar = WindowStyle::button(this, QStringLiteral("btnKeluar"), QStringLiteral("F10 - &Keluar"));
    tombol->addStretch(1);
    tombol->addWidget(btnProses);
    tombol->addWidget(btnKeluar);

    auto *l = new QVBoxLayout(this);
    l->addWidget(lblForm);
    l->addLayout(isi);
    l->addStretch(1);
    l->addLayout(tombol);
    resize(380, 180);

    connect(btnProses, &QPushButton::clicked, this, &TFProsesAkhirtahun::btnProsesClick);
    connect(btnKeluar, &QPushButton::clicked, this, &QDialog::reject);
    auto *k = new EntryKeys(this);
    k->bindButton(Qt::Key_F9, btnProses);
    k->bindButton(Qt::Key_F10, btnKeluar);
    dbTanggal->setFocus();
}

void TFProsesAkhirtahun::btnProsesClick() {
    // A fresh variant already holds an empty HasilAkhirTahun, so it can't tell a failed run from a
    // finished one. The result of jagaDb must be tested first.
    std::variant<HasilAkhirTahun, PenolakanAkhirTahun> h;
    if (!jagaDb([&] { h = AkhirTahun(Dmodul()->dbVyx()).proses(dbTanggal->date().year()); })) return;
    // get_if gives null unless the run was refused. The dialog stays open after either message.
    if (auto *p = std::get_if<PenolakanAkhirTahun>(&h)) {
        Dialogs::warning(p->message);
        return;
    }
    Dialogs::warning(AkhirTahun::pesanSelesai());
}
