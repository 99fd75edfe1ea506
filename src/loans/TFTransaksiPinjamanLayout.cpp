// The widgets of TFTransaksiPinjaman, top to bottom, and how the loaded
// account fills them.
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>
#include "app/AmountField.h"
#include "app/Umum.h"
#include "loans/GridJadwal.h"
#include "loans/TFTransaksiPinjaman.h"
#include "platform/DatePicker.h"
#include "platform/WindowStyle.h"

// Creates the widgets and stores them in members; the constructor relies on this having run before
// it connects anything. In the panel's grid, columns 0 to 3 hold the entry and columns 4 to 7 the
// account's figures. Below the panel come the schedule and the button bar.
void TFTransaksiPinjaman::bangun() {
    auto *root = new QVBoxLayout(this);
    auto *panel = new QFrame(this);
    WindowStyle::entryPanel(panel);
    auto *g = new QGridLayout(panel);
    root->addWidget(panel);
    auto label = [panel](const QString &t) { return new QLabel(t, panel); };
    // Makes an empty read-only label whose minimum width keeps the columns from shrinking while no
    // account is loaded.
    auto nilai = [panel](const char *name) {
        auto *l = new QLabel(panel);
        l->setObjectName(QLatin1String(name));
        l->setMinimumWidth(110);
        return l;
    };

    dbTgl_Trans = new DatePicker(panel);
    dbTgl_Trans->setObjectName(QStringLiteral("dbTgl_Trans"));
    g->addWidget(label(QStringLiteral("Tanggal")), 0, 0);
    g->addWidget(dbTgl_Trans, 0, 1, Qt::AlignLeft);

    dbNorek_pinj = new QLineEdit(panel);
    dbNorek_pinj->setObjectName(QStringLiteral("dbNorek_pinj"));
    // Ten characters is the longest account number that can be typed.
    dbNorek_pinj->setMaxLength(10);
    dbNorek_pinj->setFixedWidth(110);
    btnNorek = new QToolButton(panel);
    btnNorek->setText(QStringLiteral("..."));
    // F1 opens the list; Enter goes from the account number to the next field.
    btnNorek->setFocusPolicy(Qt::NoFocus);
    btnNorek->setToolTip(QStringLiteral("List Pinjaman (F1)"));
    // Created without a parent; addLayout() below hands it to the grid, while its widgets already
    // belong to the panel.
    auto *rek = new QHBoxLayout;
    rek->addWidget(dbNorek_pinj);
    rek->addWidget(btnNorek);
    lblJenisPinjaman = nilai("lblJenisPinjaman");
    rek->addWidget(lblJenisPinjaman);
    rek->addStretch();
    g->addWidget(label(QStringLiteral("No. Rekening")), 1, 0);
    g->addLayout(rek, 1, 1, 1, 3);
    lblNama = nilai("lblNama");
    lblAlamat = nilai("lblAlamat");
    g->addWidget(label(QStringLiteral("Nama")), 2, 0);
    g->addWidget(lblNama, 2, 1, 1, 3);
    g->addWidget(label(QStringLiteral("Alamat")), 3, 0);
    g->addWidget(lblAlamat, 3, 1, 1, 3);

    // The account's figures, two columns.
    struct Isi { const char *caption; const char *name; QLabel **slot; };
    // Each entry holds the address of a member pointer, so the loop can create the label and store
    // it in the right member. The order decides the place: even entries go to the left pair of
    // columns, odd ones to the right pair.
    const Isi isi[] = {{"Plafon", "lblPlafon", &lblPlafon}, {"Tgl. Buka", "lblTglBuka", &lblTglBuka},
                       {"Baki Debet", "lblBakiDebet", &lblBakiDebet}, {"Tgl. J. Tempo", "lblTglJtempo", &lblTglJtempo},
                       {"Lama Angs.", "lblJW", &lblJW}, {"Bunga (p.Bln)", "lblBungaBln", &lblBungaBln},
                       {"Bunga Dibayar", "lblBungaByr", &lblBungaByr}, {"Bunga (p.a)", "lblBunga", &lblBunga},
                       {"Lebih Pokok", "lblLebihPokok", &lblLebihPokok}, {"Tungg. Pokok", "lblTunggPokok", &lblTunggPokok},
                       {"Lebih Bunga", "lblLebihBunga", &lblLebihBunga}, {"Tungg. Bunga", "lblTunggBunga", &lblTunggBunga}};
    int i = 0;
    for (const Isi &x : isi) {
        *x.slot = nilai(x.name);
        // Two entries share a row. The monthly rate is entry 5, so its row is 4 + 5 / 2 = 6, its
        // caption column 1 * 2 + 4 = 6 and its value column 7.
        g->addWidget(label(QString::fromLatin1(x.caption)), 4 + i / 2, (i % 2) * 2 + 4);
        g->addWidget(*x.slot, 4 + i / 2, (i % 2) * 2 + 5);
        ++i;
    }

    // Left empty here; FormShow() fills it once the settings have been read.
    dbSandi_trans = new QComboBox(panel);
    dbSandi_trans->setObjectName(QStringLiteral("dbSandi_trans"));
    dbSandi_trans->setMinimumWidth(240);
    lblSandi = nilai("lblSandi");
    g->addWidget(label(QStringLiteral("Sandi Transaksi")), 4, 0);
    g->addWidget(dbSandi_trans, 4, 1);
    g->addWidget(lblSandi, 5, 1);

    FgRealisasi = new QGroupBox(QStringLiteral("Realisasi"), panel);
    auto *r = new QGridLayout(FgRealisasi);
    // The parent is an argument because these amount fields are spread over three groups, and a
    // field hides and shows with the group that owns it.
    auto jumlah = [](QWidget *parent, const char *name) {
        auto *a = new AmountField(0, parent);
        a->setObjectName(QLatin1String(name));
        a->setFixedWidth(140);
        return a;
    };
    dbBiaya_Adm = jumlah(FgRealisasi, "dbBiaya_Adm");
    wwDBEdit5 = jumlah(FgRealisasi, "wwDBEdit5");
    wwDBEdit6 = jumlah(FgRealisasi, "wwDBEdit6");
    r->addWidget(new QLabel(QStringLiteral("Biaya Administrasi"), FgRealisasi), 0, 0);
    r->addWidget(dbBiaya_Adm, 0, 1);
    r->addWidget(new QLabel(QStringLiteral("Penj. Materai"), FgRealisasi), 1, 0);
    r->addWidget(wwDBEdit5, 1, 1);
    r->addWidget(new QLabel(QStringLiteral("Pengg. Materai"), FgRealisasi), 2, 0);
    r->addWidget(wwDBEdit6, 2, 1);
    // Shares its cells with the instalment group below. That works because Realisasi() and
    // Angsuran() each show one and hide the other, and kosongkan() hides both. A new group placed
    // here must follow the same rule.
    g->addWidget(FgRealisasi, 6, 0, 4, 3);

    FgAngsuran = new QGroupBox(QStringLiteral("Angsuran"), panel);
    auto *a = new QGridLayout(FgAngsuran);
    // Uses FgAngsuran through the member, so it may be called only after that group exists.
    auto ke = [this](const char *name) {
        auto *e = new QLineEdit(FgAngsuran);
        e->setObjectName(QLatin1String(name));
        // Takes whole numbers from 0 to 9999. Empty text is not acceptable to the validator, so
        // the field then holds back editingFinished and the range is not recalculated.
        e->setValidator(new QIntValidator(0, 9999, e));
        e->setFixedWidth(50);
        return e;
    };
    dbAngs_ke = ke("dbAngs_ke");
    dbAngs_ke1 = ke("dbAngs_ke1");
    dbAngs_pokok = jumlah(FgAngsuran, "dbAngs_pokok");
    dbAngs_Bunga = jumlah(FgAngsuran, "dbAngs_Bunga");
    // Results of the calculation are labels, aligned right so the digits of the amounts line up;
    // tampilkanMutasi() writes them.
    auto baca = [this](const char *name) {
        auto *l = new QLabel(FgAngsuran);
        l->setObjectName(QLatin1String(name));
        l->setMinimumWidth(110);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return l;
    };
    dbTotal_angs = baca("dbTotal_angs");
    dbBaki_debet = baca("dbBaki_debet");
    lblMTunggPokok = baca("lblMTunggPokok");
    lblMTunggBunga = baca("lblMTunggBunga");
    lblMLebihPokok = baca("lblMLebihPokok");
    lblMLebihBunga = baca("lblMLebihBunga");
    // Start and end number share one cell, so the range reads as a single entry.
    auto *rentang = new QHBoxLayout;
    rentang->addWidget(dbAngs_ke);
    rentang->addWidget(new QLabel(QStringLiteral("s/d"), FgAngsuran));
    rentang->addWidget(dbAngs_ke1);
    rentang->addStretch();
    a->addWidget(new QLabel(QStringLiteral("Angsuran Ke"), FgAngsuran), 0, 0);
    a->addLayout(rentang, 0, 1);
    a->addWidget(new QLabel(QStringLiteral("Angsuran Pokok"), FgAngsuran), 1, 0);
    a->addWidget(dbAngs_pokok, 1, 1);
    a->addWidget(new QLabel(QStringLiteral("Angsuran Bunga"), FgAngsuran), 2, 0);
    a->addWidget(dbAngs_Bunga, 2, 1);
    a->addWidget(new QLabel(QStringLiteral("Total Angsuran"), FgAngsuran), 3, 0);
    a->addWidget(dbTotal_angs, 3, 1);
    a->addWidget(new QLabel(QStringLiteral("Baki Debet"), FgAngsuran), 4, 0);
    a->addWidget(dbBaki_debet, 4, 1);
    a->addWidget(new QLabel(QStringLiteral("Tungg. Pokok"), FgAngsuran), 1, 2);
    a->addWidget(lblMTunggPokok, 1, 3);
    a->addWidget(new QLabel(QStringLiteral("Tungg. Bunga"), FgAngsuran), 2, 2);
    a->addWidget(lblMTunggBunga, 2, 3);
    a->addWidget(new QLabel(QStringLiteral("Lebih Pokok"), FgAngsuran), 3, 2);
    a->addWidget(lblMLebihPokok, 3, 3);
    a->addWidget(new QLabel(QStringLiteral("Lebih Bunga"), FgAngsuran), 4, 2);
    a->addWidget(lblMLebihBunga, 4, 3);
    // Four rows from row 6, which ends level with the last row of account figures, row 9.
    g->addWidget(FgAngsuran, 6, 0, 4, 3);

    FgDenda = new QGroupBox(QStringLiteral("Denda"), panel);
    auto *d = new QGridLayout(FgDenda);
    wwDBEdit9 = new QLineEdit(FgDenda);
    wwDBEdit9->setObjectName(QStringLiteral("wwDBEdit9"));
    // Limits the days to 0 to 99999. As with the instalment numbers, an empty field sends no
    // editingFinished, so the penalty amount stays as it was.
    wwDBEdit9->setValidator(new QIntValidator(0, 99999, wwDBEdit9));
    wwDBEdit9->setFixedWidth(50);
    // Stays editable, so the amount calculated from the days can be replaced by hand.
    wwDBEdit7 = jumlah(FgDenda, "wwDBEdit7");
    lblTotalSetoran = new QLabel(FgDenda);
    lblTotalSetoran->setObjectName(QStringLiteral("lblTotalSetoran"));
    d->addWidget(new QLabel(QStringLiteral("Jml Hari, Denda"), FgDenda), 0, 0);
    d->addWidget(wwDBEdit9, 0, 1);
    d->addWidget(wwDBEdit7, 0, 2);
    d->addWidget(new QLabel(QStringLiteral("Total Setoran"), FgDenda), 1, 0);
    d->addWidget(lblTotalSetoran, 1, 1, 1, 2);
    // Has row 10 to itself, since the penalty can show together with the instalment group.
    g->addWidget(FgDenda, 10, 0, 1, 3);

    // Belongs to no layout and is never shown by the code here. It carries the note number of a
    // finished save until the entry is cleared.
    dbNo_Nota = new QLineEdit(panel);
    dbNo_Nota->setObjectName(QStringLiteral("dbNo_Nota"));
    dbNo_Nota->hide();
    // Column 3 takes the spare width, which pushes the account's figures to the right edge.
    g->setColumnStretch(3, 1);

    GridDetil = new QTableView(this);
    GridDetil->setObjectName(QStringLiteral("GridDetil"));
    // Starts with ten columns and no rows; the grid owns the model, so both go away together.
    QDetil = new QStandardItemModel(0, 10, GridDetil);
    // These ten headings must keep the same order as the column list in tampilkanRekening(), or
    // amounts would appear under the wrong heading. The instalment number must stay first, as
    // RefreshDetil() looks for it in column 0.
    QDetil->setHorizontalHeaderLabels({QStringLiteral("No."), QStringLiteral("Jadwal Angs."), QStringLiteral("Tgl. Trans"),
                                       QStringLiteral("No Nota"), QStringLiteral("Pokok"), QStringLiteral("Bunga"),
                                       QStringLiteral("Total Angs."), QStringLiteral("Baki Debet"),
                                       QStringLiteral("Total Bunga"), QStringLiteral("Byr")});
    GridDetil->setModel(QDetil);
    WindowStyle::grid(GridDetil);
    // Only the schedule has a stretch, so it grows with the window while the panel keeps its
    // height.
    root->addWidget(GridDetil, 1);

    auto *bar = new QFrame(this);
    WindowStyle::buttonBar(bar);
    // The buttons stand in the order they are added. Which of them show or can be pressed is
    // decided later, by the constructor, FormShow() and the steps of the entry.
    btnCetak = WindowStyle::addButton(bar, QStringLiteral("&Cetak Ulang"));
    btnDesign = WindowStyle::addButton(bar, QStringLiteral("&Design"));
    btnHapus = WindowStyle::addButton(bar, QStringLiteral("&Hapus"));
    // The function keys in these captions are text only; the constructor binds the keys through
    // keys_.
    btnBatal = WindowStyle::addButton(bar, QStringLiteral("F8 - &Batal"));
    btnSimpan = WindowStyle::addButton(bar, QStringLiteral("F9 - &Simpan"));
    btnKeluar = WindowStyle::addButton(bar, QStringLiteral("F10 - &Keluar"));
    btnCetak->setObjectName(QStringLiteral("btnCetak"));
    btnDesign->setObjectName(QStringLiteral("btnDesign"));
    btnHapus->setObjectName(QStringLiteral("btnHapus"));
    btnBatal->setObjectName(QStringLiteral("btnBatal"));
    btnSimpan->setObjectName(QStringLiteral("btnSimpan"));
    btnKeluar->setObjectName(QStringLiteral("btnKeluar"));
    root->addWidget(bar);
}

namespace {
QString rupiah(const Currency &c) { return FormatAngka(c, 0, false); }
// An invalid date, such as one that is not set, becomes empty text instead of going through the
// formatter.
QString tanggal(const QDate &d) { return d.isValid() ? FormatTanggal(d, QStringLiteral("dd mmm yyyy")) : QString(); }
}  // namespace

// Copies rek_ to the labels and the schedule and reads nothing from the database, so the caller
// must load the account first. It leaves the entry fields alone, which lets RefreshDetil() use it
// in the middle of an entry.
void TFTransaksiPinjaman::tampilkanRekening() {
    lblNama->setText(rek_.nama);
    lblAlamat->setText(rek_.alamat);
    lblJenisPinjaman->setText(rek_.produk.nama);
    lblPlafon->setText(rupiah(rek_.plafon));
    lblBakiDebet->setText(rupiah(rek_.bakiDebet));
    lblJW->setText(QString::number(rek_.jw));
    lblBungaBln->setText(FormatAngka(rek_.bungaBln, 2, false));
    lblBunga->setText(FormatAngka(rek_.bunga, 2, false));
    lblBungaByr->setText(rupiah(rek_.bungaByr));
    lblLebihPokok->setText(rupiah(rek_.lebihPokok));
    lblLebihBunga->setText(rupiah(rek_.lebihBunga));
    lblTunggPokok->setText(rupiah(rek_.tunggPokok));
    lblTunggBunga->setText(rupiah(rek_.tunggBunga));
    lblTglBuka->setText(tanggal(rek_.tglBuka));
    lblTglJtempo->setText(tanggal(rek_.tglJtempo));
    using K = GridJadwal::Kolom;
    // Refills the schedule from the loaded account. The list names the column for each position
    // and has to match the model's ten headings one for one.
    GridJadwal::isi(QDetil, rek_.jadwal,
                    {K::Nomor, K::TglAngs, K::TglTrans, K::NoNota, K::Pokok, K::Bunga, K::TotalAngs, K::BakiDebet,
                     K::TotalBunga, K::Byr});
}
