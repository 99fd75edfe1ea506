/*
 * Dialog that dumps the database to a file and shows the progress in a label. The constructor
 * builds the fields and calls FormShow itself, which sets the file name. A click on btnProses
 * checks the note, works out folder and path, and runs Dump::backup inside the click handler, with
 * MyDumpBackupProgress as its callback.
 */
#include "admin/TFBackUP.h"
#include <QCheckBox>
#include <QDir>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "admin/Cadangan.h"
#include "admin/UtilitasUi.h"
#include "app/TFUtama.h"
#include "app/dm.h"
#include "platform/Dialogs.h"
#include "platform/Dump.h"

TFBackUP::TFBackUP(QWidget *parent) : QDialog(parent) {
    // The shared frame supplies the title label, both buttons and the form layout f.isi, to which
    // the fields of this dialog are added below.
    UtilitasUi::Frame f = UtilitasUi::build(this, QStringLiteral("FBackUP"), QStringLiteral("Back Up Database"),
                                            QStringLiteral("F9 - &Back Up"), QStringLiteral("btnProses"),
                                            QStringLiteral("XPButton2"));
    lblForm = f.lblForm;
    btnProses = f.btnProses;
    XPButton2 = f.btnKeluar;
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setReadOnly(true);
    Edit2 = new QLineEdit(this);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    Edit2->setMaxLength(100);
    CheckBox1 = new QCheckBox(QStringLiteral("Compress output"), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox1->setChecked(true);
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->hide();
    f.isi->addRow(QStringLiteral("Nama File Backup"), Edit1);
    f.isi->addRow(QStringLiteral("Keterangan File"), Edit2);
    f.isi->addRow(QString(), CheckBox1);
    f.isi->addRow(QString(), Label1);
    resize(460, 200);
    connect(btnProses, &QPushButton::clicked, this, &TFBackUP::btnProsesClick);
    FormShow();
}

void TFBackUP::FormShow() {
    // The name is fixed here, not at the click, so repeated backups from one open dialog use the
    // same base name.
    Edit1->setText(Cadangan::namaBackup(QDateTime::currentDateTime()));
    UtilitasUi::centre(this);
    Edit2->setFocus();
}

void TFBackUP::MyDumpBackupProgress(double percent) {
    // Two decimals are always shown: 12.5 appears as "12.50%".
    Label1->setText(QStringLiteral("Backup Database : ") + QString::number(percent, 'f', 2) + QStringLiteral("%"));
    UtilitasUi::idle();
}

void TFBackUP::btnProsesClick() {
    if (auto refusal = Cadangan::cekKeterangan(Edit2->text())) {
        Dialogs::warning(*refusal);
        Edit2->setFocus();
        return;
    }
    // The button stays off while the backup runs, so a second click cannot start another one; each
    // way out below turns it on again.
    btnProses->setEnabled(false);
    Label1->setText(QStringLiteral("Persiapan backup..."));
    Label1->show();
    UtilitasUi::idle();
    // This path is only for the comparison after the backup; the file itself goes to the folder
    // that Cadangan::folderBackup returns.
    const QString besideProgram = QDir(FUtama()->FolderProgram).filePath(QStringLiteral("Backup"));
    const QString folder = Cadangan::folderBackup(FUtama()->FolderProgram);
    const QString path = Cadangan::fileBackup(folder, Edit1->text(), Edit2->text());
    try {
        Dump::backup(Dmodul()->dbMydac(), path, CheckBox1->isChecked(),
                     [this](double p) { MyDumpBackupProgress(p); });
        // Set only once the backup has returned without an exception, so after a failure
        // fileTerakhir still names the earlier file.
        file_ = path;
        btnProses->setEnabled(true);
        Label1->hide();
        // The program's folder may be read-only: then the message says where the file went.
        if (QDir(folder).absolutePath().compare(QDir(besideProgram).absolutePath(), Qt::CaseInsensitive) == 0)
            Dialogs::information(QStringLiteral("Backup Selesai"));
        else
            Dialogs::information(QStringLiteral("Backup Selesai\n") + path);
    } catch (const Dump::Error &e) {
        btnProses->setEnabled(true);
        Label1->hide();
        Dialogs::error(e.message());
    } catch (const DbError &e) {
        btnProses->setEnabled(true);
        Label1->hide();
        Dialogs::error(e.message());
    }
}
