/*
 * Runs the repair tool on the current database and shows its output in a read-only text box. The
 * constructor takes the common frame from UtilitasUi::build, adds the text box and ends in
 * FormShow. btnProsesClick fetches the account name for the repair, runs Cadangan::repair and
 * reports by its result.
 */
#include "admin/TFRepairDatabase.h"
#include <QFormLayout>
#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QPushButton>

#include "admin/Cadangan.h"
#include "admin/UtilitasUi.h"
#include "app/TFUtama.h"
#include "app/dm.h"
#include "platform/Dialogs.h"
#include "platform/Secrets.h"
#include "platform/ToolAccount.h"

TFRepairDatabase::TFRepairDatabase(QWidget *parent) : QDialog(parent) {
    UtilitasUi::Frame f = UtilitasUi::build(this, QStringLiteral("FRepairDatabase"), QStringLiteral("Repair Database"),
                                            QStringLiteral("F9 - &Repair"), QStringLiteral("btnProses"),
                                            QStringLiteral("btnKeluar"));
    lblForm = f.lblForm;
    btnProses = f.btnProses;
    btnKeluar = f.btnKeluar;
    memoHasil = new QPlainTextEdit(this);
    memoHasil->setObjectName(QStringLiteral("memoHasil"));
    memoHasil->setReadOnly(true);
    // The check tool lines its table names and results up in columns.
    memoHasil->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    f.isi->addRow(memoHasil);
    resize(560, 320);
    connect(btnProses, &QPushButton::clicked, this, &TFRepairDatabase::btnProsesClick);
    FormShow();
}

void TFRepairDatabase::FormShow() {
    UtilitasUi::centre(this);
    btnProses->setFocus();
}

void TFRepairDatabase::btnProsesClick() {
    QString error;
    // A missing value becomes an empty name; the error text alone decides whether the repair is
    // called off.
    const QString user = QString::fromUtf8(Secrets::value(Secrets::RepairUser, &error).value_or(QByteArray()));
    if (!error.isEmpty()) {
        Dialogs::warning(error);
        return;
    }
    // Stays off while the tool runs, so a second click cannot start another repair.
    btnProses->setEnabled(false);
    memoHasil->clear();
    Cadangan::HasilRepair h = Cadangan::repair(ToolAccount::of(Dmodul()->dbMydac()), user.trimmed(), UtilitasUi::idle);
    // The output is shown whatever the result; after a failure the warning below repeats it.
    memoHasil->setPlainText(h.keluaran);
    btnProses->setEnabled(true);
    if (h.berhasil)
        Dialogs::information(QStringLiteral("Repair Database ") + FUtama()->NamaDatabase +
                             QStringLiteral(", Sudah Selesai ... "));
    else
        Dialogs::warning(QStringLiteral("Gagal menjalankan program.\n") + h.keluaran);
}
