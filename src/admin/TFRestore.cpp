/*
 * Lets a superuser pick a backup file and replays it over the current database. XPButton3Click
 * stores the choice in file_, which btnProsesClick reads after checking the user's right, the file
 * and a confirmation. Dump::restore then does the work and reports through MyDumpRestoreProgress,
 * which writes the percentage into Label2. Errors are held back until the window is usable again.
 */
#include "admin/TFRestore.h"
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "admin/Cadangan.h"
#include "admin/UtilitasUi.h"
#include "app/TFUtama.h"
#include "app/dm.h"
#include "platform/Dialogs.h"
#include "platform/Dump.h"
#include "platform/FileDialogs.h"

TFRestore::TFRestore(QWidget *parent) : QDialog(parent) {
    UtilitasUi::Frame f = UtilitasUi::build(this, QStringLiteral("FRestore"), QStringLiteral("Restore Database"),
                                            QStringLiteral("F9 - &Restore"), QStringLiteral("btnProses"),
                                            QStringLiteral("btnKeluar"));
    lblForm = f.lblForm;
    btnProses = f.btnProses;
    btnKeluar = f.btnKeluar;
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setReadOnly(true);
    XPButton3 = new QPushButton(QStringLiteral("Browse"), this);
    XPButton3->setObjectName(QStringLiteral("XPButton3"));
    // In a dialog a button is auto-default unless told otherwise, and Enter could then press
    // Browse.
    XPButton3->setAutoDefault(false);
    auto *baris = new QHBoxLayout;
    baris->addWidget(Edit1, 1);
    baris->addWidget(XPButton3);
    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    // Hidden until a restore runs; btnProsesClick shows it and hides it again.
    Label2->hide();
    f.isi->addRow(QStringLiteral("Cari File Repair"), baris);
    f.isi->addRow(QString(), Label2);
    resize(520, 180);
    connect(XPButton3, &QPushButton::clicked, this, &TFRestore::XPButton3Click);
    connect(btnProses, &QPushButton::clicked, this, &TFRestore::btnProsesClick);
    FormShow();
}

void TFRestore::FormShow() {
    UtilitasUi::centre(this);
    XPButton3->setFocus();
}

void TFRestore::XPButton3Click() {
    const QString folder = Cadangan::folderBackup(FUtama()->FolderProgram);
    const QString chosen = FileDialogs::openFileName(this, QStringLiteral("Restore"), folder + QLatin1Char('/'),
                                                     QStringLiteral("Backup (*.sql);;Semua file (*)"));
    // Cancelling gives an empty name, which leaves an earlier choice standing.
    if (chosen.isEmpty()) return;
    file_ = chosen;
    Edit1->setText(chosen);
}

// The cast cuts the decimals off, so 42.9 shows as 42%. The call to idle after each step gives the
// window its turn during the long run.
void TFRestore::MyDumpRestoreProgress(double percent) {
    Label2->setText(QStringLiteral("Restoring Database : ") + QString::number(int(percent)) + QStringLiteral("%"));
    UtilitasUi::idle();
}

void TFRestore::btnProsesClick() {
    // The menu hides the item from other users; the handler checks again.
    if (!Dmodul() || !Dmodul()->isSuperUser()) {
        Dialogs::warning(QStringLiteral("Anda Tidak Mempunyai Hak Akses Untuk Menu Restore ..!"));
        return;
    }
    // The file may have been moved or deleted since it was chosen, so it is looked up again here.
    if (file_.isEmpty() || !QFileInfo(file_).isFile()) {
        Dialogs::warning(QStringLiteral("Pilih file backup lebih dahulu dengan tombol Browse ..!"));
        XPButton3->setFocus();
        return;
    }
    const QString nama = FUtama()->NamaDatabase;
    if (!Dialogs::confirm(QStringLiteral("Seluruh isi database %1 akan diganti dengan isi file\n%2\nLanjutkan ?")
                              .arg(nama, QFileInfo(file_).fileName())))
        return;
    btnProses->setEnabled(false);
    Label2->setText(QStringLiteral("Persiapan restore database..."));
    Label2->show();
    UtilitasUi::idle();
    // Holds the error text until after the try block. That way the label is hidden and the button
    // enabled again on both paths before a message box opens.
    QString gagal;
    try {
        Dump::restore(Dmodul()->dbMydac(), file_, [this](double p) { MyDumpRestoreProgress(p); });
        // Puts the label at 100% even if the last reported step was lower.
        MyDumpRestoreProgress(100);
    } catch (const Dump::Error &e) {
        gagal = e.message();
    } catch (const DbError &e) {
        gagal = e.message();
    }
    Label2->hide();
    btnProses->setEnabled(true);
    if (gagal.isEmpty())
        Dialogs::information(QStringLiteral("Proses Restore Database ") + nama + QStringLiteral(" telah selesai!"));
    else
        Dialogs::error(gagal);
}
