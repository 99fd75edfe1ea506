/*
 * Shows one loan as a card, with its terms in labels above a grid that holds either the instalment
 * schedule or the payments made. Finishing the account number field reads the terms into data_ and
 * the labels, then loads the rows of the view chosen by the radio buttons. Each view has its own
 * model, and switching views reads its rows again. Print and export start no loan query of their
 * own: they reuse data_, the label texts and the rows of the chosen model, so what they give is
 * what was last loaded.
 */
#include "loans/TFKartuPinjaman.h"
#include <QFormLayout>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>
#include "app/Laporan.h"
#include "app/TFUtama.h"
#include "app/dm.h"
#include "loans/LayoutPinjaman.h"
#include "loans/TFlistPinjaman.h"
#include "loans/TransaksiPinjaman.h"
#include "platform/EntryKeys.h"
#include "platform/JagaDb.h"
#include "platform/Modal.h"
#include "platform/WindowStyle.h"
#include "platform/export/Export.h"
#include "platform/report/Format.h"

namespace {
// Grouped whole numbers, without decimals.
QString rp(const Currency &c) { return rpt::formatNumber(c, QStringLiteral("#,##0")); }
// An invalid date gives an empty string, so a missing date shows as a blank label.
QString tgl(const QDate &d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }
}  // namespace

// Builds the widgets, then the two models, then the connections and keys; FormShow comes last
// because it uses both models and the number field.
TFKartuPinjaman::TFKartuPinjaman(QWidget *parent) : QWidget(parent) {
    setObjectName(QStringLiteral("FKartuPinjaman"));
    setWindowTitle(QStringLiteral("Kartu Pinjaman"));
    // The look of the other edit windows: the fields on the entry panel, the
    // grid, the button bar.
    QVBoxLayout *v = WindowStyle::column(this);
    auto *panel = new QFrame(this);
    WindowStyle::entryPanel(panel);
    auto *atas = new QHBoxLayout(panel);
    auto *kiri = new QFormLayout;
    auto *rek = new QHBoxLayout;
    dbNorek_pinj = new QLineEdit(this);
    dbNorek_pinj->setObjectName(QStringLiteral("dbNorek_pinj"));
    btnNorek = new QToolButton(this);
    btnNorek->setText(QStringLiteral("..."));
    rek->addWidget(dbNorek_pinj);
    rek->addWidget(btnNorek);
    rek->addWidget(new QLabel(QStringLiteral("F1"), this));
    rek->addStretch();
    kiri->addRow(QStringLiteral("No. Rekening"), rek);
    // Adds a captioned row to the given form and returns the empty value label, which OpenPinjaman
    // fills later. Captions are read as Latin-1, so keep them to that character set.
    auto label = [&](QFormLayout *f, const char *caption) {
        auto *l = new QLabel(this);
        f->addRow(QString::fromLatin1(caption), l);
        return l;
    };
    lblNoreg = label(kiri, "No. Registrasi");
    lblNama = label(kiri, "Nama");
    lblAlamat = label(kiri, "Alamat");
    lblJnsProduk = label(kiri, "Jenis Pinjaman");
    lblJnsAngsuran = label(kiri, "Jenis Angsuran");
    atas->addLayout(kiri, 1);
    auto *grpData = new QGroupBox(QStringLiteral("Data Pinjaman"), this);
    auto *kanan = new QFormLayout(grpData);
    lblPlafon = label(kanan, "Plafon");
    lblBaki_debet = label(kanan, "Baki Debet");
    lblBunga_Pa = label(kanan, "Bunga (%) p.a");
    lblTgl_buka = label(kanan, "Tgl Buka");
    lblTgl_jtempo = label(kanan, "Tgl J.Tempo");
    auto *lama = new QHBoxLayout;
    lblLama_angs = new QLabel(this);
    lblWaktu_angs = new QLabel(this);
    lama->addWidget(lblLama_angs);
    lama->addWidget(lblWaktu_angs);
    lama->addStretch();
    kanan->addRow(QStringLiteral("Lama Angs."), lama);
    atas->addWidget(grpData, 1);
    auto *grpSetting = new QGroupBox(QStringLiteral("Setting Data"), this);
    auto *gs = new QVBoxLayout(grpSetting);
    // Both radio buttons have the group box as parent, which makes them exclude each other without
    // a QButtonGroup.
    rbJadwal = new QRadioButton(QStringLiteral("Jadwal Angsuran"), grpSetting);
    rbRealisasi = new QRadioButton(QStringLiteral("Realisasi Angsuran"), grpSetting);
    // Agrees with the model set on the grid further down; if the starting view changes, both have
    // to change.
    rbJadwal->setChecked(true);
    gs->addWidget(rbJadwal);
    gs->addWidget(rbRealisasi);
    atas->addWidget(grpSetting);
    v->addWidget(panel);

    Grid = new QTableView(this);
    Grid->setObjectName(QStringLiteral("Grid"));
    WindowStyle::grid(Grid);
    // The first text of an entry is the field name looked up in the rows, the second the heading.
    // STATUS_ANGS is also read by the row colouring below, so renaming it here alone would not
    // carry over.
    jadwalModel = new TabelLaporanModel({{"NOMOR", "NO.", 5}, {"TGL_ANGS", "TGL ANGS", 13}, {"TGL_TRANS", "TGL_BAYAR", 18},
                                         {"POKOK", "POKOK", 16}, {"BUNGA", "BUNGA", 14}, {"TOTAL_ANGS", "TOTAL ANGS", 13},
                                         {"BAKI_DEBET", "SISA", 13}, {"TOTAL_BUNGA", "TOTAL BUNGA", 15}, {"AO", "AO", 10},
                                         {"STATUS_ANGS", "BYR", 7}},
                                        this);
    // An invalid QColor stands for no tint. The status is looked up by row number in the model's
    // current rows, so the colouring follows each reload.
    jadwalModel->warnaBaris = [this](int r) {
        // Paid schedule rows on light yellow.
        return jadwalModel->rows()->value(r, QStringLiteral("STATUS_ANGS")).toInt() == 1 ? QColor(255, 255, 179)
                                                                                          : QColor();
    };
    // This view has no STATUS_ANGS column and gets no row colouring.
    realisasiModel = new TabelLaporanModel({{"NOMOR", "NO.", 5}, {"TGL_ANGS", "TGL ANGS", 13}, {"POKOK", "POKOK", 16},
                                            {"BUNGA", "BUNGA", 14}, {"TOTAL_ANGS", "TOTAL ANGS", 13},
                                            {"BAKI_DEBET", "SISA", 13}, {"TOTAL_BUNGA", "TOTAL BUNGA", 15}},
                                           this);
    // A selected paid cell: red text on a shade of its yellow.
    Grid->setItemDelegate(new WarnaBarisDelegate(Qt::red, Grid));
    Grid->setModel(jadwalModel);
    v->addWidget(Grid, 1);
    QFrame *bar = WindowStyle::newButtonBar(this);
    btnCetak = WindowStyle::addButton(bar, QStringLiteral("F8 - Cetak"));
    btnExport = WindowStyle::addButton(bar, QStringLiteral("F9 - Export"));
    btnKeluar = WindowStyle::addButton(bar, QStringLiteral("F10 - Keluar"));
    v->addWidget(bar);

    connect(btnNorek, &QToolButton::clicked, this, &TFKartuPinjaman::dbNorek_pinjCustomDlg);
    // Emitted on Return as well as when the field loses focus, so the handler may run more than
    // once for the same number; it just reads, and repeating it changes nothing stored.
    connect(dbNorek_pinj, &QLineEdit::editingFinished, this, &TFKartuPinjaman::dbNorek_pinjExit);
    // clicked rather than toggled: a switch toggles both buttons and would load the grid twice,
    // and setChecked in code does not emit clicked.
    connect(rbJadwal, &QRadioButton::clicked, this, &TFKartuPinjaman::rbJadwalClick);
    connect(rbRealisasi, &QRadioButton::clicked, this, &TFKartuPinjaman::rbRealisasiClick);
    connect(btnCetak, &QPushButton::clicked, this, &TFKartuPinjaman::btnCetakClick);
    connect(btnExport, &QPushButton::clicked, this, &TFKartuPinjaman::btnExportClick);
    connect(btnKeluar, &QPushButton::clicked, this, &TFKartuPinjaman::btnKeluarClick);
    keys = new EntryKeys(this);
    keys->bind(Qt::Key_F1, [this] { dbNorek_pinjCustomDlg(); });
    keys->bindButton(Qt::Key_F8, btnCetak);
    keys->bindButton(Qt::Key_F9, btnExport);
    keys->bindButton(Qt::Key_F10, btnKeluar);
    FormShow();
}

void TFKartuPinjaman::FormShow() {
    // Both views start empty.
    jadwalModel->setRows(std::make_shared<rpt::MemoryRowSource>());
    realisasiModel->setRows(std::make_shared<rpt::MemoryRowSource>());
    dbNorek_pinj->setFocus();
}

void TFKartuPinjaman::dbNorek_pinjCustomDlg() {
    TFlistPinjamanAll list(this);
    list.SqlList = TransaksiPinjaman::sqlDaftar();
    Modal::runModal(&list);
    // An empty KodePilih means nothing was picked, and the number already typed stays. setText
    // does not itself emit editingFinished, so the loan is read when the field is finished, not
    // here.
    if (!list.KodePilih.isEmpty()) dbNorek_pinj->setText(list.KodePilih);
    dbNorek_pinj->setFocus();
}

// Both steps trim the number themselves and return on a blank one, so emptying the field leaves
// the shown card as it is.
void TFKartuPinjaman::dbNorek_pinjExit() {
    OpenPinjaman();
    RefreshGrid();
}

void TFKartuPinjaman::OpenPinjaman() {
    const QString norek = dbNorek_pinj->text().trimmed();
    if (norek.isEmpty()) return;
    // data_ is assigned once baca has returned. If the read fails, the method stops before the
    // labels are touched, and they still match the loan held in data_.
    if (!jagaDb([&] { data_ = KartuPinjaman(Dmodul()->dbVyx()).baca(norek); })) return;
    const DataKartuPinjaman &k = data_;
    lblJnsProduk->setText(k.jnsProduk);
    lblJnsAngsuran->setText(k.jnsAngsuran);
    lblNoreg->setText(k.anggota_id);
    lblNama->setText(k.nama);
    lblAlamat->setText(k.alamat);
    // For an unknown number the amounts, dates and term are left blank, so that defaults such as 0
    // are not shown as if they were real values.
    lblPlafon->setText(k.ada ? rp(k.plafon) : QString());
    lblBaki_debet->setText(k.ada ? rp(k.bakiDebet) : QString());
    lblBunga_Pa->setText(k.ada ? rp(k.bunga) : QString());
    lblTgl_buka->setText(k.ada ? tgl(k.tglBuka) : QString());
    lblTgl_jtempo->setText(k.ada ? tgl(k.tglJtempo) : QString());
    lblLama_angs->setText(k.ada ? QString::number(k.jw) : QString());
    lblWaktu_angs->setText(DataKartuPinjaman::waktu(k.hmb));
    // These two labels were set above without a test of ada, so they are emptied here for a number
    // that was not found.
    if (!k.ada) {
        lblJnsProduk->clear();
        lblJnsAngsuran->clear();
    }
}

// Loads the chosen view and leaves the other model with its earlier rows; those are read again
// when its radio button is clicked, since both click handlers come here.
void TFKartuPinjaman::RefreshGrid() {
    const QString norek = dbNorek_pinj->text().trimmed();
    if (norek.isEmpty()) return;
    KartuPinjaman kartu(Dmodul()->dbVyx());
    if (rbJadwal->isChecked()) {
        // If the read fails, setRows is not reached and the model keeps its former rows; the grid
        // still switches to this view.
        jagaDb([&] { jadwalModel->setRows(kartu.jadwal(norek)); });
        Grid->setModel(jadwalModel);
    } else {
        jagaDb([&] { realisasiModel->setRows(kartu.realisasi(norek)); });
        Grid->setModel(realisasiModel);
    }
}

void TFKartuPinjaman::siapkanLaporan() {
    // Taken once, so that layout, balance caption and rows belong to the same view.
    const bool jadwal = rbJadwal->isChecked();
    // The layout is chosen before the header, labels and rows are filled in, as those belong to
    // the report it describes.
    ppReport1.setLayout(jadwal ? LayoutPinjaman::kartuPinjaman() : LayoutPinjaman::realisasiAngsuran());
    Laporan::isiKop(ppReport1);
    const DataKartuPinjaman &k = data_;
    // The suffix "AN" is added when there is a text to extend: "BULAN" would print as "BULANAN",
    // while an empty text prints nothing after the caption.
    const QString waktu = DataKartuPinjaman::waktu(k.hmb);
    // The position in this list decides the label's name: the first entry goes to lblKartu1, the
    // thirteenth to lblKartu13. Inserting an entry shifts the ones after it, so both layouts would
    // have to follow.
    const QStringList l = {
        QStringLiteral("No. Rekening : ") + dbNorek_pinj->text().trimmed(),
        QStringLiteral("Plafon : ") + lblPlafon->text(),
        QStringLiteral("No. Registrasi : ") + k.anggota_id,
        (jadwal ? QStringLiteral("Sisa : ") : QStringLiteral("Baki Debet : ")) + lblBaki_debet->text(),
        QStringLiteral("Nama : ") + k.nama,
        QStringLiteral("Waktu Angs. : ") + (waktu.isEmpty() ? QString() : waktu + QStringLiteral("AN")),
        QStringLiteral("Alamat : ") + k.alamat,
        QStringLiteral("Bunga(%)p.a : ") + lblBunga_Pa->text(),
        QStringLiteral("Jenis Produk : ") + lblJnsProduk->text(),
        QStringLiteral("Lama Angs. : ") + lblLama_angs->text(),
        QStringLiteral("Jenis Angs. : ") + lblJnsAngsuran->text(),
        QStringLiteral("Tgl. Buka : ") + lblTgl_buka->text(),
        QStringLiteral("Tgl. J.Tempo : ") + lblTgl_jtempo->text()};
    for (int i = 0; i < l.size(); ++i) ppReport1.setLabel(QStringLiteral("lblKartu%1").arg(i + 1), l[i]);
    // Hands over the rows the grid's model already holds, without another query.
    ppReport1.setData((jadwal ? jadwalModel : realisasiModel)->rows());
}

void TFKartuPinjaman::btnCetakClick() {
    // Lives until the method returns, so it spans both the filling of the report and the preview.
    Laporan::CetakGuard guard(btnCetak);
    // Filled anew for each print, because the view or the loan may have changed since the last
    // one.
    siapkanLaporan();
    Laporan::pratinjau(this, ppReport1);
}

void TFKartuPinjaman::btnExportClick() {
    // The same choice of model as in RefreshGrid, so the exported rows and columns are those of
    // the view on screen.
    TabelLaporanModel *m = rbJadwal->isChecked() ? jadwalModel : realisasiModel;
    // rows() is dereferenced here, also before a loan has been opened; the empty row sources
    // FormShow sets at the start serve that case.
    Export::exportRows(this, *m->rows(), m->kolomEkspor(), QStringLiteral("KartuPinjaman"));
}
