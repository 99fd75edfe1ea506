/*
 * Runs the month-end closing of savings for a range of accounts and shows the interest periods it
 * worked out. btnProsesClick takes one snapshot of the inputs with permintaan(), has
 * TutupBukuTabungan check it, asks the operator, runs it and hands the resulting periods to the
 * grid model. A refusal at the check or in the run itself leaves the grid as it was and puts the
 * focus back on the date. btnUnProsesClick is a separate path, for super users, that sets the
 * stored process date without computing anything.
 */
#include "savings/TFProsesTutupBuku.h"
#include <QAbstractTableModel>
#include <QComboBox>
#include "platform/DatePicker.h"
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include "app/TFUtama.h"
#include "app/Umum.h"
#include "app/dm.h"
#include "ledger/LedgerUi.h"
#include "platform/Db.h"
#include "platform/Dialogs.h"
#include "platform/EntryKeys.h"
#include "platform/WindowStyle.h"
#include "platform/JagaDb.h"
#include "platform/SqlRowsModel.h"

// The work grid: one row per interest period of the last run.
class PeriodeBungaModel : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;
    // Replaces all rows at once between the reset calls, which make the view drop its old indexes
    // before it reads the new rows. The vector is taken by value, so a caller can move a large run
    // in without copying it.
    void set(std::vector<PeriodeBunga> rows) {
        beginResetModel();
        rows_ = std::move(rows);
        endResetModel();
    }
    // The reference shows the model's own rows, so its contents change with the next set().
    const std::vector<PeriodeBunga> &rows() const { return rows_; }
    // A valid parent is a cell, and cells of a flat table have no children, hence 0; columnCount
    // follows the same rule.
    int rowCount(const QModelIndex &p = {}) const override { return p.isValid() ? 0 : int(rows_.size()); }
    int columnCount(const QModelIndex &p = {}) const override { return p.isValid() ? 0 : 9; }
    QVariant headerData(int s, Qt::Orientation o, int role) const override {
        static const char *const t[] = {"NO. REK", "TGL SBLM", "TGL TRANS", "JML HARI", "DEBET",
                                        "KREDIT",  "SALDO",    "BUNGA",     "TOTAL BUNGA"};
        if (o == Qt::Horizontal && role == Qt::DisplayRole && s >= 0 && s < 9) return QString::fromLatin1(t[s]);
        return {};
    }
    QVariant data(const QModelIndex &i, int role) const override {
        // The row is checked against the vector as well, so a stale index yields an empty value
        // instead of reading past the end.
        if (!i.isValid() || size_t(i.row()) >= rows_.size()) return {};
        // From column 3 on the cells hold numbers (days, then amounts); the account and the two
        // dates before them keep the default alignment.
        if (role == Qt::TextAlignmentRole && i.column() >= 3) return int(Qt::AlignRight | Qt::AlignVCenter);
        if (role != Qt::DisplayRole) return {};
        const PeriodeBunga &p = rows_[size_t(i.row())];
        auto uang = [](const Currency &c) { return FormatAngka(c, 4, false); };
        switch (i.column()) {
        case 0: return p.norek;
        case 1: return FormatTanggal(p.tglLalu, QStringLiteral("dd/mm/yyyy"));
        case 2: return FormatTanggal(p.tglTrans.date(), QStringLiteral("dd/mm/yyyy"));
        case 3: return p.hari;
        case 4: return uang(p.debet);
        case 5: return uang(p.kredit);
        case 6: return uang(p.saldo);
        case 7: return uang(p.bunga);
        // Column 8, TOTAL BUNGA. A new column needs its case here, its title in headerData and a
        // higher count in columnCount and in the title check.
        default: return uang(p.nomBunga);
        }
    }
private:
    std::vector<PeriodeBunga> rows_;
};

TFProsesTutupBuku::TFProsesTutupBuku(QWidget *parent) : QWidget(parent) {
    setObjectName(QStringLiteral("FProsesTutupBuku"));
    setWindowTitle(QStringLiteral("Proses Tutup Buku"));

    auto *gTanggal = new QGroupBox(QStringLiteral("Tanggal Tutup Buku Tabungan"), this);
    auto *lt = new QHBoxLayout(gTanggal);
    lt->addWidget(new QLabel(QStringLiteral("Tanggal"), gTanggal));
    dbTanggal = LedgerUi::tanggal(gTanggal, QStringLiteral("dbTanggal"), tanggalKerja());
    lt->addWidget(dbTanggal);
    lt->addStretch(1);

    auto *gRek = new QGroupBox(QStringLiteral("No Rekening Tabungan"), this);
    auto *lr = new QHBoxLayout(gRek);
    // One model serves both boxes, so a single load refills the two lists together, while each box
    // keeps its own selection.
    rekening_ = new SqlRowsModel(this);
    rekening_->setTitles({QStringLiteral("NO REK."), QStringLiteral("NAMA"), QStringLiteral("ALAMAT")});
    auto combo = [&](const QString &name) {
        auto *c = new QComboBox(gRek);
        c->setObjectName(name);
        c->setModel(rekening_);
        // Each box gets its own table view, because a combo box takes ownership of the view it is
        // given.
        auto *v = new QTableView(c);
        v->setSelectionBehavior(QAbstractItemView::SelectRows);
        v->verticalHeader()->hide();
        v->setMinimumWidth(520);
        c->setView(v);
        c->setMinimumWidth(140);
        return c;
    };
    dbNorek1 = combo(QStringLiteral("dbNorek1"));
    dbNorek2 = combo(QStringLiteral("dbNorek2"));
    lr->addWidget(dbNorek1);
    lr->addWidget(new QLabel(QStringLiteral("s/d"), gRek));
    lr->addWidget(dbNorek2);
    lr->addStretch(1);

    grid_ = new PeriodeBungaModel(this);
    GTabungan = new QTableView(this);
    GTabungan->setObjectName(QStringLiteral("GTabungan"));
    GTabungan->setModel(grid_);
    GTabungan->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GTabungan->verticalHeader()->hide();
    // Widths from the font, not from the contents: measuring would read every
    // row of a large run. The account and the dates keep their own width, the
    // five amounts share the rest (the shared column fit would leave them at
    // the width of their titles and give the room to "TOTAL BUNGA" alone).
    GTabungan->setWordWrap(false);
    {
        QHeaderView *h = GTabungan->horizontalHeader();
        const QFontMetrics fm = GTabungan->fontMetrics();
        // Measures a sample text in the grid's font and adds 16 pixels of room around it, so the
        // widths follow the font size.
        const auto lebar = [&](const char *contoh) { return fm.horizontalAdvance(QString::fromLatin1(contoh)) + 16; };
        // Switched off so that the last column takes part in the even sharing below instead of
        // absorbing what is left.
        h->setStretchLastSection(false);
        // A low floor, one digit plus the margin, lets the stretched columns shrink in a narrow
        // window.
        h->setMinimumSectionSize(lebar("9"));
        // In the order of columns 0 to 3: account, two dates, and the day count, whose title is
        // the measured text.
        const int tetap[4] = {lebar("0000.000000000"), lebar("00/00/0000"), lebar("00/00/0000"), lebar("JML HARI")};
        for (int c = 0; c < 4; ++c) {
            h->setSectionResizeMode(c, QHeaderView::Fixed);
            h->resizeSection(c, tetap[c]);
        }
        for (int c = 4; c < 9; ++c) h->setSectionResizeMode(c, QHeaderView::Stretch);
    }

    auto *bottom = new QWidget(this);
    auto *bl = new QHBoxLayout(bottom);
    btnUnProses = WindowStyle::button(bottom, QStringLiteral("btnUnProses"), QStringLiteral("Set Tgl Proses"));
    btnProses = WindowStyle::button(bottom, QStringLiteral("btnProses"), QStringLiteral("F9 - &Proses"));
    btnKeluar = WindowStyle::button(bottom, QStringLiteral("btnKeluar"), QStringLiteral("F10 - &Keluar"));
    bl->addWidget(btnUnProses);
    bl->addStretch(1);
    bl->addWidget(btnProses);
    bl->addWidget(btnKeluar);

    auto *top = new QHBoxLayout;
    top->addWidget(gTanggal);
    top->addWidget(gRek, 1);
    auto *l = new QVBoxLayout(this);
    l->addLayout(top);
    l->addWidget(GTabungan, 1);
    l->addWidget(bottom);

    connect(btnProses, &QPushButton::clicked, this, &TFProsesTutupBuku::btnProsesClick);
    connect(btnUnProses, &QPushButton::clicked, this, &TFProsesTutupBuku::btnUnProsesClick);
    connect(btnKeluar, &QPushButton::clicked, this, &TFProsesTutupBuku::btnKeluarClick);
    auto *k = new EntryKeys(this);
    // F9 and F10 act through the buttons, matching the keys named in their captions.
    k->bindButton(Qt::Key_F9, btnProses);
    k->bindButton(Qt::Key_F10, btnKeluar);
    // Last, as it fills the boxes and sets the visibility of a button created above.
    FormShow();
}

void TFProsesTutupBuku::FormShow() {
    dbTanggal->setDate(tanggalKerja());
    // Hidden from everyone but super users; btnUnProsesClick tests the same right again before it
    // acts.
    btnUnProses->setVisible(Dmodul() && Dmodul()->isSuperUser());
    jagaDb([&] {
        rekening_->load(Dmodul()->dbVyx(),
                        QStringLiteral("SELECT m.norek_simp, IFNULL(a.nama, ''), IFNULL(a.alamat, '') FROM ts_simp_m m"
                                       " LEFT JOIN tm_anggota a ON a.anggota_id = m.anggota_id ORDER BY m.norek_simp"));
    });
    // The default range is the whole list: with 3 accounts the boxes stand at rows 0 and 2. With
    // none, both get -1, and permintaan() then passes empty account numbers.
    dbNorek1->setCurrentIndex(rekening_->rowCount() ? 0 : -1);
    dbNorek2->setCurrentIndex(rekening_->rowCount() - 1);
    dbTanggal->setFocus();
}

const std::vector<PeriodeBunga> &TFProsesTutupBuku::periode() const { return grid_->rows(); }

// Collects what a run needs into one value, so the work itself never reads the window. tanggal is
// the closing date typed here, tglKerja the working date. Without a main window or data module
// their fields keep the defaults of PermintaanTutupBuku.
PermintaanTutupBuku TFProsesTutupBuku::permintaan() const {
    PermintaanTutupBuku r;
    r.tanggal = dbTanggal->date();
    r.norekDari = dbNorek1->currentText();
    r.norekSampai = dbNorek2->currentText();
    r.tglKerja = tanggalKerja();
    if (FUtama()) r.produkId = FUtama()->ProdukTabungan;
    if (Dmodul()) {
        r.userId = Dmodul()->UserId;
        r.userName = Dmodul()->UserName;
    }
    // Taken when the request is built, so it lies before the check and before the operator's
    // answer.
    r.mulai = QDateTime::currentDateTime();
    return r;
}

void TFProsesTutupBuku::btnProsesClick() {
    // Only on a month's last day; any other date does nothing.
    if (!TutupBukuTabungan::akhirBulan(dbTanggal->date())) return;
    // The same request goes to the check and to the run, so what was checked is exactly what is
    // processed.
    const PermintaanTutupBuku r = permintaan();
    TutupBukuTabungan t(Dmodul()->dbVyx());
    auto tolak = [this](const PenolakanTutupBuku &p) {
        Dialogs::warning(p.message);
        dbTanggal->setFocus();
    };
    std::optional<PenolakanTutupBuku> p;
    // Checked before the question, so that the operator is not asked to confirm a run that would
    // be refused.
    if (!jagaDb([&] { p = t.periksa(r); })) return;
    if (p) return tolak(*p);
    if (!Dialogs::confirm(QStringLiteral("Proses Tutup Buku Akhir Bulan ..?"), Dialogs::Buttons::OkCancel)) return;
    std::variant<HasilTutupBuku, PenolakanTutupBuku> h;
    if (!jagaDb([&] { h = t.HitungTabungan(r); })) return;
    // The run can refuse on its own, even after a passed check, and this is reported in the same
    // way.
    if (auto *q = std::get_if<PenolakanTutupBuku>(&h)) return tolak(*q);
    HasilTutupBuku &hasil = std::get<HasilTutupBuku>(h);
    // Only periode is moved out of the result; dilewati stays intact for the message below.
    grid_->set(std::move(hasil.periode));
    // Said after the commit: the accounts the run kept as they were.
    if (!hasil.dilewati.isEmpty()) Dialogs::warning(hasil.dilewati.join(QLatin1Char('\n')));
    Dialogs::information(QStringLiteral("Proses Tutup Buku sudah selesai"));
}

void TFProsesTutupBuku::btnUnProsesClick() {
    if (!Dmodul() || !Dmodul()->isSuperUser()) return;
    TutupBukuTabungan t(Dmodul()->dbVyx());
    QDate lama;
    // Read once before the question, so the date the operator confirms is the date that gets
    // stored.
    const QDate baru = dbTanggal->date();
    // The stored date is fetched first because the question shows it next to the new one; if it
    // cannot be read, nothing is asked or changed.
    if (!jagaDb([&] { lama = t.tglProses(); })) return;
    if (!Dialogs::confirm(TutupBukuTabungan::pertanyaanSetTgl(lama, baru), Dialogs::Buttons::OkCancel)) return;
    if (!jagaDb([&] { t.setTglProses(baru); })) return;
    Dialogs::information(QStringLiteral("Proses Set Tanggal Tutup Buku sudah selesai"));
}
