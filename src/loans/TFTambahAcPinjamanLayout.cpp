// The widgets of TFTambahAcPinjaman: the fields at the left, the member's
// data at the right, the buttons at the bottom.
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>
#include "app/AmountField.h"
#include "loans/TFTambahAcPinjaman.h"
#include "platform/DatePicker.h"
#include "platform/WindowStyle.h"

// Builds the window's widget tree and keeps in members the widgets other methods need. The root
// layout stacks heading, entry panel and button bar, and only the panel has a stretch, so it takes
// the spare height. Grid rows are numbered by a running counter, so the order of the calls below
// is the order on screen.
void TFTambahAcPinjaman::bangun() {
    auto *root = new QVBoxLayout(this);
    lblForm = new QLabel(QStringLiteral("Pembukaan Rekening Pinjaman"), this);
    lblForm->setObjectName(QStringLiteral("lblForm"));
    WindowStyle::heading(lblForm);
    root->addWidget(lblForm);
    auto *panel = new QFrame(this);
    WindowStyle::entryPanel(panel);
    auto *g = new QGridLayout(panel);
    root->addWidget(panel, 1);
    int row = 0;
    // Adds one captioned row and moves the counter on; row is captured by reference, so the next
    // call lands one row lower. A field alone sits in column 1, while a pair goes into a box
    // spanning columns 1 and 2. The caption label is returned for callers that must change it
    // later.
    auto baris = [&](const QString &caption, QWidget *w, QWidget *beside = nullptr) {
        auto *l = new QLabel(caption, panel);
        g->addWidget(l, row, 0);
        if (beside) {
            // A unit or a name right after its field, not beyond the widest
            // field of the column.
            auto *box = new QWidget(panel);
            auto *h = new QHBoxLayout(box);
            h->setContentsMargins(0, 0, 0, 0);
            h->addWidget(w);
            h->addWidget(beside);
            // The stretch takes the rest of the box, so the pair stays together at the left.
            h->addStretch(1);
            g->addWidget(box, row, 1, 1, 2);
        } else {
            g->addWidget(w, row, 1, Qt::AlignLeft);
        }
        ++row;
        return l;
    };
    auto combo = [panel](const char *name) {
        auto *c = new QComboBox(panel);
        c->setObjectName(QLatin1String(name));
        c->setMinimumWidth(200);
        return c;
    };
    auto label = [panel](const char *name) {
        auto *l = new QLabel(panel);
        l->setObjectName(QLatin1String(name));
        return l;
    };
    auto edit = [panel](const char *name, int width) {
        auto *e = new QLineEdit(panel);
        e->setObjectName(QLatin1String(name));
        e->setFixedWidth(width);
        return e;
    };

    dbProduk = combo("dbProduk");
    lblJenisProduk = label("lblJenisProduk");
    baris(QStringLiteral("Jenis Produk*"), dbProduk, lblJenisProduk);
    vProduk_pinj = label("vProduk_pinj");
    dbNorek_pinj = edit("dbNorek_pinj", 70);
    // The account number cannot be typed here; only code can put text into a disabled field.
    dbNorek_pinj->setEnabled(false);
    dbNorek_pinj->setToolTip(QStringLiteral("F1"));
    // Replaces the greyed look of a disabled field, so the number stays easy to read.
    dbNorek_pinj->setStyleSheet(QStringLiteral("QLineEdit:disabled { background: rgb(255, 255, 185); color: black; }"));
    // baris takes a single field widget, so the prefix label and the number share this wrapper.
    auto *rek = new QWidget(panel);
    auto *rl = new QHBoxLayout(rek);
    rl->setContentsMargins(0, 0, 0, 0);
    rl->addWidget(vProduk_pinj);
    rl->addWidget(dbNorek_pinj);
    baris(QStringLiteral("No. Rekening"), rek);
    dbNoreg = edit("dbNoreg", 70);
    dbNoreg->setToolTip(QStringLiteral("F2"));
    btnNoreg = new QToolButton(panel);
    btnNoreg->setText(QStringLiteral("..."));
    // F2 opens the list; Enter goes from the member number to the next field.
    btnNoreg->setFocusPolicy(Qt::NoFocus);
    auto *reg = new QWidget(panel);
    auto *gl = new QHBoxLayout(reg);
    gl->setContentsMargins(0, 0, 0, 0);
    gl->addWidget(dbNoreg);
    gl->addWidget(btnNoreg);
    baris(QStringLiteral("No. Registrasi*"), reg);
    dbNo_pk = edit("dbNo_pk", 200);
    baris(QStringLiteral("No. PK."), dbNo_pk);
    dbPlafon = new AmountField(0, panel);
    dbPlafon->setObjectName(QStringLiteral("dbPlafon"));
    dbPlafon->setFixedWidth(150);
    baris(QStringLiteral("Plafond"), dbPlafon);
    dbBunga = new AmountField(4, panel);
    dbBunga->setObjectName(QStringLiteral("dbBunga"));
    dbBunga->setFixedWidth(100);
    baris(QStringLiteral("Bunga (p.Bln)"), dbBunga, new QLabel(QStringLiteral("%"), panel));
    dbJW = edit("dbJW", 50);
    // Accepts whole numbers from 0 to 999. An empty field does not count as acceptable input for
    // the validator, yet its text can still be read, so code that reads it must expect an empty
    // string.
    dbJW->setValidator(new QIntValidator(0, 999, dbJW));
    baris(QStringLiteral("Jangka Waktu"), dbJW, new QLabel(QStringLiteral("Bulan"), panel));
    dbTgl_buka = new DatePicker(panel);
    dbTgl_buka->setObjectName(QStringLiteral("dbTgl_buka"));
    baris(QStringLiteral("Tanggal Buka"), dbTgl_buka);
    // A label, not a field: the due date is shown and cannot be typed.
    dbTgl_JTempo = label("dbTgl_JTempo");
    baris(QStringLiteral("Tgl J. Tempo"), dbTgl_JTempo);
    auto *waktu = new QGroupBox(QStringLiteral("Waktu Angsuran"), panel);
    auto *wl = new QHBoxLayout(waktu);
    FrBulan = new QRadioButton(QStringLiteral("Bulanan"), waktu);
    FrMinggu = new QRadioButton(QStringLiteral("Mingguan"), waktu);
    FrHari = new QRadioButton(QStringLiteral("Harian"), waktu);
    // Radio buttons with the same parent exclude each other. With the other two disabled, the user
    // cannot move the choice away from monthly.
    FrBulan->setChecked(true);
    FrMinggu->setEnabled(false);
    FrHari->setEnabled(false);
    for (QRadioButton *b : {FrBulan, FrMinggu, FrHari}) wl->addWidget(b);
    // The group fills columns 0 to 2 without a caption, so it bypasses baris and must raise the
    // counter itself.
    g->addWidget(waktu, row++, 0, 1, 3);
    dbJns_Angsuran = combo("dbJns_Angsuran");
    lblJns_angsuran = label("lblJns_angsuran");
    // This caption is kept in a member, unlike the others, so its text can be changed after the
    // build.
    lblJns_angsuran1 = baris(QStringLiteral("Jns Angsuran"), dbJns_Angsuran, lblJns_angsuran);
    dbSektor_Ekonomi = combo("dbSektor_Ekonomi");
    lblSektor = label("lblSektor");
    baris(QStringLiteral("Sektor Ekonomi"), dbSektor_Ekonomi, lblSektor);
    dbJaminan_id = combo("dbJaminan_id");
    lblJaminan = label("lblJaminan");
    baris(QStringLiteral("Jaminan"), dbJaminan_id, lblJaminan);
    dbJaminan_lain = edit("dbJaminan_lain", 360);
    dbJaminan_lain->setMaxLength(500);
    // The empty caption makes this row read as a continuation of the collateral row above.
    baris(QString(), dbJaminan_lain);
    dbAO = combo("dbAO");
    baris(QStringLiteral("Credit Officer"), dbAO);

    grpAnggota = new QGroupBox(QStringLiteral("Data Anggota"), panel);
    auto *al = new QGridLayout(grpAnggota);
    lblNama = new QLabel(grpAnggota);
    lblAlamat = new QLabel(grpAnggota);
    lblTelp = new QLabel(grpAnggota);
    lblArea = new QLabel(grpAnggota);
    lblFoto = new QLabel(grpAnggota);
    lblFoto->setObjectName(QStringLiteral("lblFoto"));
    lblFoto->setFixedSize(120, 150);
    // The frame marks the place of the photo even while the label has no picture.
    lblFoto->setFrameShape(QFrame::Box);
    rbLaki = new QRadioButton(QStringLiteral("Laki-Laki"), grpAnggota);
    rbPerempuan = new QRadioButton(QStringLiteral("Perempuan"), grpAnggota);
    // The gender buttons only display the member's data: code can still check them, the user
    // cannot.
    rbLaki->setEnabled(false);
    rbPerempuan->setEnabled(false);
    int r = 0;
    // The first entry names the pair type in full, so that the braced entries after it can convert
    // to the same type.
    for (auto [caption, w] : {std::pair<const char *, QWidget *>{"Nama", lblNama}, {"Alamat", lblAlamat},
                              {"No. Telp.", lblTelp}, {"Area", lblArea}}) {
        al->addWidget(new QLabel(QLatin1String(caption), grpAnggota), r, 0);
        al->addWidget(w, r++, 1);
    }
    auto *jk = new QHBoxLayout;
    jk->addWidget(rbLaki);
    jk->addWidget(rbPerempuan);
    al->addWidget(new QLabel(QStringLiteral("Jenis Kelamin"), grpAnggota), r, 0);
    al->addLayout(jk, r++, 1);
    // The photo stands beside all the member rows. Four texts and the gender row have raised r to
    // 5, so it spans rows 0 to 4.
    al->addWidget(lblFoto, 0, 2, r, 1);
    auto *kolom = new QWidget(panel);
    kanan = new QVBoxLayout(kolom);
    kanan->setContentsMargins(0, 0, 0, 0);
    kanan->addWidget(grpAnggota);
    // Keeps the member group at the top of its column instead of letting it grow to the panel's
    // height.
    kanan->addStretch(1);
    // Added after the left side is complete, because the span needs the final row count: 15 rows
    // by now, so the column covers rows 0 to 14.
    g->addWidget(kolom, 0, 3, row, 1);
    // The empty row below the last field takes the spare height, so the fields above keep their
    // distance.
    g->setRowStretch(row, 1);
    g->setColumnStretch(3, 1);

    auto *bar = new QFrame(this);
    WindowStyle::buttonBar(bar);
    btnHapus = WindowStyle::addButton(bar, QStringLiteral("&Hapus"));
    // The ampersand gives the Alt shortcut. The F9 in the caption is plain text and binds no key
    // by itself.
    btnSimpan = WindowStyle::addButton(bar, QStringLiteral("F9 - &Simpan"));
    btnKeluar = WindowStyle::addButton(bar, QStringLiteral("F10 - &Keluar"));
    btnHapus->setObjectName(QStringLiteral("btnHapus"));
    btnSimpan->setObjectName(QStringLiteral("btnSimpan"));
    btnKeluar->setObjectName(QStringLiteral("btnKeluar"));
    root->addWidget(bar);
}
