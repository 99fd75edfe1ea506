/*
 * Lets the operator pick a savings account and print, reprint or preview its passbook pages. The
 * constructor builds the dialog and ends with FormShow, which loads the account list and resets
 * the page range; setNorek searches that loaded list. Both action buttons run btnCetakClick with a
 * different mode: it packs the window's state into a PermintaanBuku, hands it to BukuTabungan and
 * acts on the HasilBuku that comes back. The page range can be edited only while "Cetak Ulang" is
 * ticked.
 */
#include "savings/TFPrintBukuTabungan.h"
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include "app/TFUtama.h"
#include "app/dm.h"
#include "platform/Db.h"
#include "platform/Dialogs.h"
#include "platform/EntryKeys.h"
#include "platform/WindowStyle.h"
#include "platform/JagaDb.h"
#include "platform/SqlRowsModel.h"
#include "platform/TextPrinter.h"

TFPrintBukuTabungan::TFPrintBukuTabungan(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FPrintBukuTabungan"));
    setWindowTitle(QStringLiteral("Cetak Buku Tabungan"));

    auto *g = new QGridLayout;
    g->addWidget(new QLabel(QStringLiteral("Nomor Rekening"), this), 0, 0);
    rekening_ = new SqlRowsModel(this);
    rekening_->setTitles({QStringLiteral("NO REK."), QStringLiteral("NAMA"), QStringLiteral("ALAMAT")});
    dbNorek = new QComboBox(this);
    dbNorek->setObjectName(QStringLiteral("dbNorek"));
    dbNorek->setModel(rekening_);
    // The popup is a table so that name and address show beside the number. The closed box shows
    // the first column, so currentText later returns the account number.
    auto *v = new QTableView(dbNorek);
    v->setSelectionBehavior(QAbstractItemView::SelectRows);
    v->verticalHeader()->hide();
    v->setMinimumWidth(520);
    dbNorek->setView(v);
    dbNorek->setMinimumWidth(140);
    g->addWidget(dbNorek, 0, 1, 1, 3);
    cbCetakNama = new QCheckBox(QStringLiteral("Cetak Nama"), this);
    cbCetakNama->setObjectName(QStringLiteral("cbCetakNama"));
    cbCetakSemua = new QCheckBox(QStringLiteral("Cetak Ulang"), this);
    cbCetakSemua->setObjectName(QStringLiteral("cbCetakSemua"));
    g->addWidget(cbCetakNama, 1, 1);
    g->addWidget(cbCetakSemua, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Hal :"), this), 2, 0);
    auto halaman = [&](const QString &name) {
        auto *s = new QSpinBox(this);
        s->setObjectName(name);
        s->setRange(1, 9999);
        return s;
    };
    vHal1 = halaman(QStringLiteral("vHal1"));
    vHal2 = halaman(QStringLiteral("vHal2"));
    g->addWidget(vHal1, 2, 1);
    g->addWidget(new QLabel(QStringLiteral("s/d"), this), 2, 2);
    g->addWidget(vHal2, 2, 3);

    auto *bl = new QHBoxLayout;
    btnCetakBuku = WindowStyle::button(this, QStringLiteral("btnCetakBuku"), QStringLiteral("&Cetak Buku"));
    btnLihat = WindowStyle::button(this, QStringLiteral("btnLihat"), QStringLiteral("&Lihat"));
    btnKeluar = WindowStyle::button(this, QStringLiteral("btnKeluar"), QStringLiteral("&Keluar"));
    for (QPushButton *b : {btnCetakBuku, btnLihat, btnKeluar}) bl->addWidget(b);
    auto *l = new QVBoxLayout(this);
    l->addLayout(g);
    l->addLayout(bl);

    connect(btnCetakBuku, &QPushButton::clicked, this, [this] { btnCetakClick(ModeBuku::Cetak); });
    connect(btnLihat, &QPushButton::clicked, this, [this] { btnCetakClick(ModeBuku::Lihat); });
    connect(btnKeluar, &QPushButton::clicked, this, &TFPrintBukuTabungan::btnKeluarClick);
    connect(cbCetakSemua, &QCheckBox::toggled, this, &TFPrintBukuTabungan::cbCetakSemuaClick);
    new EntryKeys(this);
    FormShow();
}

void TFPrintBukuTabungan::FormShow() {
    // 1 and 9999 are the limits of the spin boxes, so the starting range is the widest one they
    // can express.
    vHal1->setValue(1);
    vHal2->setValue(9999);
    jagaDb([&] {
        rekening_->load(Dmodul()->dbVyx(),
                        QStringLiteral("SELECT m.norek_simp, IFNULL(a.nama, ''), IFNULL(a.alamat, '') FROM ts_simp_m m"
                                       " LEFT JOIN tm_anggota a ON a.anggota_id = m.anggota_id ORDER BY m.norek_simp"));
    });
    // Called directly, because toggled fires only when the tick changes and the page boxes would
    // otherwise start enabled.
    cbCetakSemuaClick();
}

// Looks the number up in the loaded rows; an unknown number leaves the present selection as it is.
void TFPrintBukuTabungan::setNorek(const QString &norek) {
    for (int i = 0; i < rekening_->rowCount(); ++i)
        if (rekening_->value(i, 0).toString() == norek) dbNorek->setCurrentIndex(i);
}

void TFPrintBukuTabungan::cbCetakSemuaClick() {
    vHal1->setEnabled(cbCetakSemua->isChecked());
    vHal2->setEnabled(cbCetakSemua->isChecked());
}

// Makes the Report folder on the way, since a file cannot be created in a folder that does not
// exist. Without a main window the path is relative to the current directory.
QString TFPrintBukuTabungan::fileTeks() {
    QDir d(FUtama() ? FUtama()->FolderProgram : QString());
    d.mkpath(QStringLiteral("Report"));
    return d.filePath(QStringLiteral("Report/BukuTabungan.txt"));
}

void TFPrintBukuTabungan::btnCetakClick(ModeBuku mode) {
    if (dbNorek->currentIndex() < 0) return;
    PermintaanBuku r;
    r.mode = mode;
    r.cetakNama = cbCetakNama->isChecked();
    r.cetakUlang = cbCetakSemua->isChecked();
    // The pages are handed over even while their boxes are disabled; cetakUlang carries whether a
    // reprint was asked for.
    r.hal1 = vHal1->value();
    r.hal2 = vHal2->value();
    if (FUtama()) {
        r.printer = FUtama()->Printer;
        r.folder = FUtama()->FolderProgram;
    }
    r.fileTeks = fileTeks();
    HasilBuku h;
    // The page's lines are on the device and its states stored before the
    // operator is asked to turn it.
    if (!jagaDb([&] {
            h = BukuTabungan(Dmodul()->dbVyx()).cetak(dbNorek->currentText(), r, [] {
                Dialogs::warning(QStringLiteral("Cetak Pindah Buku ...!"));
            });
        }))
        return;
    if (!h.pesan.isEmpty()) {
        Dialogs::warning(h.pesan);
        // A message alone does not end the run. Only an unfinished run with no page reported stops
        // here; one that reports page 3, say, goes on to note that page below.
        if (!h.selesai && h.halaman == 0) return;
    }
    // The reported page becomes the end of the range, ready for a following reprint.
    if (h.halaman > 0) vHal2->setValue(h.halaman);
    // The viewer opens only for a finished preview, never after a print to the passbook.
    if (h.selesai && mode == ModeBuku::Lihat && FUtama())
        FUtama()->NotepadView(QStringLiteral("BukuTabungan.txt"), QStringLiteral("Buku Tabungan"));
}
