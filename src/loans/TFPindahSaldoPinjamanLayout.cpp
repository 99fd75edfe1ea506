// The widgets of TFPindahSaldoPinjaman: the account form at the top, the
// balance date and the paid range below it, the schedule grid, the buttons.
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>
#include "app/AmountField.h"
#include "loans/TFPindahSaldoPinjaman.h"
#include "loans/TFTambahAcPinjaman.h"
#include "platform/DatePicker.h"
#include "platform/WindowStyle.h"

// Creates the widgets behind the public pointers and places them, but connects no signal and binds
// no key: the F9 and F10 in the button captions are plain text here. The order matters, since akun
// has to exist before panelBawah, which is its child and goes into its kanan layout.
void TFPindahSaldoPinjaman::bangun() {
    auto *root = new QVBoxLayout(this);
    akun = new TFTambahAcPinjaman(this, false, true);
    root->addWidget(akun);

    // Below the member's data, beside the account fields.
    panelBawah = new QFrame(akun);
    panelBawah->setObjectName(QStringLiteral("panelBawah"));
    auto *g = new QGridLayout(panelBawah);
    lblTgl_Trans = new QLabel(QStringLiteral("Tanggal Saldo"), panelBawah);
    dbTgl_Trans = new DatePicker(panelBawah);
    dbTgl_Trans->setObjectName(QStringLiteral("dbTgl_Trans"));
    btnProses = new QPushButton(QStringLiteral("&Proses"), panelBawah);
    btnProses->setObjectName(QStringLiteral("btnProses"));
    g->addWidget(lblTgl_Trans, 0, 0);
    g->addWidget(dbTgl_Trans, 0, 1, Qt::AlignLeft);
    g->addWidget(btnProses, 0, 2, Qt::AlignLeft);

    FgAngsuran = new QGroupBox(QStringLiteral("Angsuran"), panelBawah);
    FgAngsuran->setObjectName(QStringLiteral("FgAngsuran"));
    auto *a = new QGridLayout(FgAngsuran);
    // The validator is a child of its field and goes away with it. It limits typing to 0..9999,
    // yet an empty field counts as unfinished rather than wrong, and setText bypasses the check,
    // so code that reads the number must still cope with blank text.
    auto angka = [this](const char *name) {
        auto *e = new QLineEdit(FgAngsuran);
        e->setObjectName(QLatin1String(name));
        e->setFixedWidth(50);
        e->setValidator(new QIntValidator(0, 9999, e));
        return e;
    };
    auto uang = [this](const char *name) {
        auto *f = new AmountField(0, FgAngsuran);
        f->setObjectName(QLatin1String(name));
        f->setFixedWidth(100);
        return f;
    };
    // Result labels start blank. The minimum width keeps the columns from collapsing until there
    // is a figure, and right alignment lines the amounts up.
    auto label = [this](const char *name) {
        auto *l = new QLabel(FgAngsuran);
        l->setObjectName(QLatin1String(name));
        l->setMinimumWidth(70);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return l;
    };
    dbAngs_ke = angka("dbAngs_ke");
    dbAngs_ke1 = angka("dbAngs_ke1");
    auto *rentang = new QHBoxLayout;
    rentang->addWidget(dbAngs_ke);
    rentang->addWidget(new QLabel(QStringLiteral("s/d"), FgAngsuran));
    rentang->addWidget(dbAngs_ke1);
    rentang->addStretch();
    dbAngs_pokok = uang("dbAngs_pokok");
    dbAngs_Bunga = uang("dbAngs_Bunga");
    dbTotal_angs = label("dbTotal_angs");
    dbBaki_debet = label("dbBaki_debet");
    lblMLebihPokok = label("lblMLebihPokok");
    lblMLebihBunga = label("lblMLebihBunga");
    lblMTunggPokok = label("lblMTunggPokok");
    lblMTunggBunga = label("lblMTunggBunga");
    // Two pairs a row: what was paid and what it leaves, then what the
    // save found.
    auto pasang = [&](int row, int col, const char *caption, QWidget *w) {
        a->addWidget(new QLabel(QLatin1String(caption), FgAngsuran), row, col);
        a->addWidget(w, row, col + 1, Qt::AlignLeft);
    };
    a->addWidget(new QLabel(QStringLiteral("Angsuran Ke"), FgAngsuran), 0, 0);
    // Spans columns 1 to 3, so the two range fields and "s/d" do not widen column 1, which the
    // amount fields below share.
    a->addLayout(rentang, 0, 1, 1, 3);
    // The second argument is the caption's column and the widget goes one to its right: column 0
    // fills 0 and 1, column 2 fills 2 and 3. A pair started at column 1 would overlap both
    // neighbours.
    pasang(1, 0, "Angsuran Pokok", dbAngs_pokok);
    pasang(1, 2, "Total Angsuran", dbTotal_angs);
    pasang(2, 0, "Angsuran Bunga", dbAngs_Bunga);
    pasang(2, 2, "Baki Debet", dbBaki_debet);
    pasang(3, 0, "Pokok yg Lebih", lblMLebihPokok);
    pasang(3, 2, "Bunga yg Lebih", lblMLebihBunga);
    pasang(4, 0, "Tunggakan Pokok", lblMTunggPokok);
    pasang(4, 2, "Tunggakan Bunga", lblMTunggBunga);
    // Column 4 holds nothing; it takes the spare width so that the pairs stay together at the
    // left.
    a->setColumnStretch(4, 1);
    g->addWidget(FgAngsuran, 1, 0, 1, 4);
    g->setColumnStretch(3, 1);
    dbNo_Nota = new QLineEdit(panelBawah);
    dbNo_Nota->setObjectName(QStringLiteral("dbNo_Nota"));
    // The field is in no layout. Without this explicit hide it would appear at the panel's top
    // left corner as soon as the panel is shown.
    dbNo_Nota->hide();
    akun->kanan->insertWidget(1, panelBawah);

    GridDetil = new QTableView(this);
    GridDetil->setObjectName(QStringLiteral("GridDetil"));
    // Starts with no rows and ten columns, matching the ten headings below. Code that fills the
    // model must follow the order of those headings, because cells are placed by position. The
    // grid owns the model.
    QDetil = new QStandardItemModel(0, 10, GridDetil);
    QDetil->setHorizontalHeaderLabels({QStringLiteral("No"), QStringLiteral("Jadwal\nAngs."), QStringLiteral("Tgl.\nTrans"),
                                       QStringLiteral("No Nota"), QStringLiteral("Baki\nDebet"), QStringLiteral("Pokok"),
                                       QStringLiteral("Bunga"), QStringLiteral("Total\nAngs."),
                                       QStringLiteral("Total\nBunga"), QStringLiteral("Byr")});
    GridDetil->setModel(QDetil);
    WindowStyle::grid(GridDetil);
    GridDetil->setMinimumHeight(140);
    // The stretch of 1 gives the grid the extra height when the window grows, while the form above
    // and the buttons below keep theirs.
    root->addWidget(GridDetil, 1);

    auto *bar = new QFrame(this);
    WindowStyle::buttonBar(bar);
    btnHapus = WindowStyle::addButton(bar, QStringLiteral("&Hapus"));
    btnSimpan = WindowStyle::addButton(bar, QStringLiteral("F9 - &Simpan"));
    btnKeluar = WindowStyle::addButton(bar, QStringLiteral("F10 - &Keluar"));
    btnHapus->setObjectName(QStringLiteral("btnHapus"));
    btnSimpan->setObjectName(QStringLiteral("btnSimpan"));
    btnKeluar->setObjectName(QStringLiteral("btnKeluar"));
    root->addWidget(bar);
}
