/*
 * Runs two batch jobs on time deposits, the roll-over and the interest payout, and their
 * cancellations. The base class builds the window and sends buttons and keys to virtual methods,
 * which each derived window answers according to batal_, the flag for the current view. Each job
 * lists rows, checks them, asks the user, hands the work to aturan_ inside jagaDb and then lists
 * again. The roll-over works on the rows of the grid with their typed edits, while the payout
 * works on the date range alone.
 */
#include "deposits/TFProsesSimpBerjangka.h"
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include "app/AmountField.h"
#include "app/TFUtama.h"
#include "app/Umum.h"
#include "app/dm.h"
#include "platform/DatePicker.h"
#include "platform/Dialogs.h"
#include "platform/JagaDb.h"
#include "platform/Ketikan.h"
#include "platform/EntryKeys.h"
#include "platform/WindowStyle.h"

namespace {
QString angka(const Currency &c) { return FormatAngka(c, 0, false); }
// An invalid date gives an empty cell.
QString tgl(const QDate &d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }
// Cells are read-only unless ubah is set; only the first two columns of the roll-over grid set it.
QTableWidgetItem *sel(const QString &t, bool ubah = false, bool kanan = false) {
    auto *i = new QTableWidgetItem(t);
    if (!ubah) i->setFlags(i->flags() & ~Qt::ItemIsEditable);
    if (kanan) i->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return i;
}
// Shows one warning per message, so an empty list passes silently.
void tunjukkan(const QStringList &pesan) {
    for (const QString &p : pesan) Dialogs::warning(p);
}
}  // namespace

// The buttons and keys call the virtual methods through lambdas, so the derived class's version is
// chosen when the event arrives, after construction is complete.
ProsesDepBase::ProsesDepBase(QWidget *parent, const QString &judul, const QString &grupProses, const QString &grupBatal,
                             const QString &captionBatal, const QString &captionKembali)
    : QWidget(parent), grupProses_(grupProses), grupBatal_(grupBatal), captionBatal_(captionBatal), captionKembali_(captionKembali) {
    setWindowTitle(judul);
    auto *v = new QVBoxLayout(this);
    auto *heading = new QLabel(judul, this);
    WindowStyle::heading(heading);
    v->addWidget(heading);
    grpTanggal = new QGroupBox(grupProses, this);
    auto *h = new QHBoxLayout(grpTanggal);
    dtpAwal = new DatePicker(grpTanggal);
    dtpAwal->setObjectName(QStringLiteral("dtpAwal"));
    dtpAkhir = new DatePicker(grpTanggal);
    dtpAkhir->setObjectName(QStringLiteral("dtpAkhir"));
    btnOK = new QPushButton(QStringLiteral("Display"), grpTanggal);
    btnOK->setAutoDefault(false);
    h->addWidget(new QLabel(QStringLiteral("Tanggal Awal"), grpTanggal));
    h->addWidget(dtpAwal);
    h->addWidget(new QLabel(QStringLiteral("Tanggal Akhir"), grpTanggal));
    h->addWidget(dtpAkhir);
    h->addWidget(btnOK);
    h->addStretch(1);
    v->addWidget(grpTanggal);
    grid = new QTableWidget(this);
    grid->setObjectName(QStringLiteral("grid"));
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setAlternatingRowColors(true);
    grid->verticalHeader()->hide();
    v->addWidget(grid, 1);
    lblJumlah = new QLabel(this);
    lblJumlah->setObjectName(QStringLiteral("lblJumlah"));
    v->addWidget(lblJumlah);
    auto *bar = new QFrame(this);
    WindowStyle::buttonBar(bar);
    btnBatal = WindowStyle::addButton(bar, captionBatal);
    btnProsesBatal = WindowStyle::addButton(bar, QStringLiteral("F8 - Proses Batal"));
    btnProses = WindowStyle::addButton(bar, QStringLiteral("F9 - Proses"));
    btnKeluar = WindowStyle::addButton(bar, QStringLiteral("F10 - Keluar"));
    v->addWidget(bar);
    // The window opens in the process view, where F8 has no use; btnBatalClick shows the button
    // when the view changes.
    btnProsesBatal->hide();
    auto *keys = new EntryKeys(this);
    // F7, F8 and F9 act only while their buttons are shown and enabled.
    auto bisa = [](QPushButton *b) { return b->isVisible() && b->isEnabled(); };
    // The key calls the handler directly and sends no clicked signal from the button, hence the
    // separate test of the button's state.
    keys->bind(Qt::Key_F7, [this, bisa] { if (bisa(btnBatal)) btnBatalClick(); });
    keys->bind(Qt::Key_F8, [this, bisa] { if (bisa(btnProsesBatal)) prosesBatal(); });
    keys->bind(Qt::Key_F9, [this, bisa] { if (bisa(btnProses)) proses(); });
    keys->bind(Qt::Key_F10, [this] { close(); });
    connect(btnOK, &QPushButton::clicked, this, [this] { tampilkan(); });
    connect(btnBatal, &QPushButton::clicked, this, [this] { btnBatalClick(); });
    connect(btnProsesBatal, &QPushButton::clicked, this, [this] { prosesBatal(); });
    connect(btnProses, &QPushButton::clicked, this, [this] { proses(); });
    connect(btnKeluar, &QPushButton::clicked, this, [this] { close(); });
}

void ProsesDepBase::showEvent(QShowEvent *e) {
    QWidget::showEvent(e);
    // The defaults are set on the first showing only, so dates the user typed survive hiding and
    // showing the window again.
    if (shown_) return;
    shown_ = true;
    dtpAwal->setDate(tanggalKerja());
    dtpAkhir->setDate(tanggalKerja());
    btnBatal->setVisible(Dmodul()->isSuperUser());
}

void ProsesDepBase::setKolom(const QStringList &titles) {
    // The column count has to be set first, because header labels are applied only to columns that
    // exist.
    grid->setColumnCount(int(titles.size()));
    grid->setHorizontalHeaderLabels(titles);
}

void ProsesDepBase::isiJumlah(int n, const QString &awalan) { lblJumlah->setText(awalan + QString::number(n)); }

void ProsesDepBase::btnBatalClick() {
    // The cancel view is a superuser's, whatever the button shows.
    if (!Dmodul()->isSuperUser()) return;
    // All captions and buttons follow from this flag. The first press sets it to true: the group
    // takes the title grupBatal_, F7 offers the way back, F8 appears and F9 is disabled. The
    // second press reverses all of that.
    batal_ = !batal_;
    grpTanggal->setTitle(batal_ ? grupBatal_ : grupProses_);
    btnBatal->setText(batal_ ? captionKembali_ : captionBatal_);
    btnProsesBatal->setVisible(batal_);
    btnProses->setEnabled(!batal_);
    // The listed rows belong to the view being left; "Display" fills the grid for the new one.
    grid->setRowCount(0);
}

// ---- Roll-over ----

TFProsesPerpanjanganDep::TFProsesPerpanjanganDep(QWidget *parent)
    : ProsesDepBase(parent, QStringLiteral("Proses Jatuh Tempo Simp. Berjangka"), QStringLiteral("Tanggal Jatuh Tempo"),
                    QStringLiteral("Tanggal Buka"), QStringLiteral("F7 - Batal"), QStringLiteral("F7 - J.Tempo")),
      aturan_(Dmodul()->dbVyx()) {
    setObjectName(QStringLiteral("FProsesPerpanjanganDep"));
    // The order is fixed by position: isi writes its cells in this order, and baris reads the rate
    // from column 0 and the certificate number from column 1.
    setKolom({QStringLiteral("BUNGA\n(%)"), QStringLiteral("NO. BILYET"), QStringLiteral("NO. REK."), QStringLiteral("NAMA"),
              QStringLiteral("ALAMAT"), QStringLiteral("PERPANJ\nKE"), QStringLiteral("TANGGAL\nBUKA"),
              QStringLiteral("TANGGAL\nJ. TEMPO"), QStringLiteral("JUMLAH"), QStringLiteral("BUNGA"), QStringLiteral("PAJAK")});
}

void TFProsesPerpanjanganDep::isi(const QList<BarisJatuhTempo> &rows) {
    // The copy keeps the order of the grid, so grid row r stands for rows_[r]; baris depends on
    // this, and sorting the grid alone would attach edits to the wrong deposit.
    rows_ = rows;
    // Going through 0 drops the old items, typed text included, before the new rows are created.
    grid->setRowCount(0);
    grid->setRowCount(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r) {
        const BarisJatuhTempo &b = rows[r];
        const QStringList t{FormatAngka(b.bungaPa, 2, false), b.noBilyet, b.norek, b.nama, b.alamat, QString::number(b.perpanjanganKe),
                            tgl(b.tglBuka), tgl(b.tglJtempo), angka(b.nominal), angka(b.bunga), angka(b.pajak)};
        // Columns 0 and 1 can be edited; the rate and columns 8 to 10, the amounts, are aligned
        // right.
        for (int c = 0; c < t.size(); ++c) grid->setItem(r, c, sel(t[c], c < 2, c == 0 || c >= 8));
    }
    isiJumlah(int(rows.size()), QStringLiteral("Jumlah Record: "));
}

void TFProsesPerpanjanganDep::DisplayOK() {
    jagaDb([&] {
        // The list is read before isi touches the grid, so a read that throws leaves the former
        // rows on screen.
        isi(aturan_.daftar(dtpAwal->date(), dtpAkhir->date()));
    });
}

void TFProsesPerpanjanganDep::btnDisplayClick() {
    jagaDb([&] {
        isi(aturan_.daftarBatal(dtpAwal->date(), dtpAkhir->date()));
    });
}

QList<BarisJatuhTempo> TFProsesPerpanjanganDep::baris() const {
    QList<BarisJatuhTempo> l = rows_;
    for (int r = 0; r < l.size() && r < grid->rowCount(); ++r) {
        // A rate left as shown is the deposit's own (the cell shows it
        // rounded); a rate that is no number counts as none (the check
        // names it).
        const QString t = grid->item(r, 0)->text();
        // With a stored rate of 6.125, an untouched cell still equals the two-decimal text made
        // from it, and the row keeps 6.125. Parsing the cell regardless would pass on the rounded
        // rate. The format here must therefore stay the same as in isi.
        if (t != FormatAngka(rows_[r].bungaPa, 2, false))
            l[r].bungaPa = AmountField::parse(t).value_or(Currency());
        l[r].noBilyet = grid->item(r, 1)->text();
    }
    return l;
}

QList<BarisJatuhTempo> TFProsesPerpanjanganDep::barisDisetujui(const QString &pertanyaan) const {
    // Read once, so the rows that are checked are the same rows that the caller receives after the
    // user's yes.
    const QList<BarisJatuhTempo> l = baris();
    if (l.isEmpty()) {
        Dialogs::warning(PindahBukuBunga::tidakAdaData());
        return {};
    }
    // The check returns a message when something is wrong and nothing when the rows pass.
    if (auto t = PerpanjanganDep::periksa(l)) {
        Dialogs::warning(*t);
        return {};
    }
    if (!Dialogs::confirm(pertanyaan)) return {};
    return l;
}

void TFProsesPerpanjanganDep::btnProsesClick() {
    if (batal_) return;
    // A rate being typed is taken as typed: moving off the cell commits it.
    grid->setCurrentIndex(QModelIndex());
    const QList<BarisJatuhTempo> l = barisDisetujui(QStringLiteral("Yakin Proses Perpanjangan Simpanan Berjangka ..?"));
    if (l.isEmpty()) return;
    jagaDb([&] {
        // Deposits that were passed over come back as messages and are shown one by one after the
        // run.
        tunjukkan(aturan_.proses(l).dilewati);
    });
    // Listed again whether or not the run succeeded, so the grid shows what the database now holds
    // and typed edits are discarded.
    DisplayOK();
}

void TFProsesPerpanjanganDep::btnProsesBatalClick() {
    // The rights are tested again here because the method is public and can be called without
    // going through the button.
    if (!batal_ || !Dmodul()->isSuperUser()) return;
    const QList<BarisJatuhTempo> l = barisDisetujui(QStringLiteral("Yakin Proses Batal Perpanjangan Simpanan Berjangka ..?"));
    if (l.isEmpty()) return;
    jagaDb([&] {
        tunjukkan(aturan_.batal(l).dilewati);
    });
    btnDisplayClick();
}

// ---- Interest payout ----

TFProsesPindahBuku::TFProsesPindahBuku(QWidget *parent)
    : ProsesDepBase(parent, QStringLiteral("Proses Bunga Simpanan Berjangka"), QStringLiteral("Tanggal Bunga"),
                    QStringLiteral("Tanggal Bunga Yg Dibatalkan"), QStringLiteral("F7 - Batal"), QStringLiteral("F7 - Bunga")),
      aturan_(Dmodul()->dbVyx(), FUtama() ? FUtama()->ProdukTabungan : QString()) {
    setObjectName(QStringLiteral("FProsesPindahBuku"));
    btnProses->setText(QStringLiteral("F9 - &Proses"));
    btnKeluar->setText(QStringLiteral("F10 - &Keluar"));
    btnView = new QPushButton(QStringLiteral("Lihat Semua"), grpTanggal);
    btnView->setAutoDefault(false);
    // The base layout holds label, date, label, date and "Display" at positions 0 to 4 and the
    // stretch at 5, so the new button lands right after "Display". The cast relies on the base
    // class creating a QHBoxLayout; a change there must be followed here.
    static_cast<QHBoxLayout *>(grpTanggal->layout())->insertWidget(5, btnView);
    // Enter after "Display" reaches the button beside it, not the grid.
    setTabOrder(btnOK, btnView);
    connect(btnView, &QPushButton::clicked, this, [this] { btnViewClick(); });
    connect(btnBatal, &QPushButton::clicked, this, [this] { btnView->setEnabled(!batal_); });
    setKolom({QStringLiteral("TGL BUNGA"), QStringLiteral("NOREK SIMP\nBERJANGKA"), QStringLiteral("CARA\nBAYAR"),
              QStringLiteral("NOREK\nTABUNGAN"), QStringLiteral("TGL TRANS"), QStringLiteral("NO. REG."), QStringLiteral("NAMA"),
              QStringLiteral("STATUS\nPROSES"), QStringLiteral("PAJAK"), QStringLiteral("BUNGA"), QStringLiteral("DET ID"),
              QStringLiteral("NO_NOTA")});
}

void TFProsesPindahBuku::isi(const QList<BarisBunga> &rows) {
    rows_ = rows;
    grid->setRowCount(0);
    grid->setRowCount(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r) {
        const BarisBunga &b = rows[r];
        const QStringList t{tgl(b.tglBunga), b.norekDep, b.caraBayar, b.norekSimp, tgl(b.tglTransSimp), b.anggotaId, b.nama,
                            b.statusProses, angka(b.pajak), angka(b.bunga), QString::number(b.detId), b.noNota};
        // No cell can be edited, as the payout takes nothing from the grid; tax, interest and DET
        // ID are aligned right.
        for (int c = 0; c < t.size(); ++c) grid->setItem(r, c, sel(t[c], false, c == 8 || c == 9 || c == 10));
    }
    isiJumlah(int(rows.size()), QStringLiteral("Jumlah Record: "));
}

void TFProsesPindahBuku::btnOKClick() {
    jagaDb([&]() -> bool {
        // Only the start date is checked here. A refusal returns before isi, so the grid and the
        // F9 button stay as they were.
        const QString m = aturan_.cek_tgl(dtpAwal->date());
        if (!m.isEmpty()) {
            Dialogs::warning(m);
            return false;
        }
        isi(aturan_.daftar(dtpAwal->date(), dtpAkhir->date()));
        // Undoes the lock that btnViewClick sets, since the grid now shows the range in the date
        // fields again.
        btnProses->setEnabled(true);
        return true;
    });
}

void TFProsesPindahBuku::btnViewClick() {
    jagaDb([&] {
        isi(aturan_.lihatSemua());
        // This list does not depend on the date fields, whereas a run would; F9 is therefore
        // locked until a range is displayed.
        btnProses->setEnabled(false);
    });
}

void TFProsesPindahBuku::btnProsesClick() {
    if (batal_) return;
    // The run is for the dates as typed, even when F9 came before Enter.
    if (!Ketikan::terimaSemua(this)) return;
    // Copied once, so the check, the request and the run all use the same range.
    const QDate awal = dtpAwal->date(), akhir = dtpAkhir->date();
    // A false result, from the check, a "no" or a database failure, skips the new listing at the
    // end.
    if (!jagaDb([&]() -> bool {
        if (auto t = aturan_.periksa(awal, akhir)) {
            Dialogs::warning(*t);
            return false;
        }
        if (!Dialogs::confirm(QStringLiteral("Yakin Proses Bunga Simpanan Berjangka ..?"))) return false;
        PermintaanBunga r;
        r.awal = awal;
        r.akhir = akhir;
        // Taken after the user has confirmed, so time spent on the question does not make the time
        // stamp old.
        r.sekarang = QDateTime::currentDateTime();
        r.userId = Dmodul()->UserId;
        r.userName = Dmodul()->UserName;
        // The working year comes from the working date and not from the computer's clock, which
        // may already be in another year.
        r.tahunKerja = tanggalKerja().year();
        auto h = aturan_.proses(r);
        // The result is either a message, meaning the run was refused, or a HasilProses with the
        // skipped items. Both count as handled, so the list is refreshed in either case.
        if (auto *m = std::get_if<QString>(&h)) {
            // Rolled back: nothing of the run stays.
            Dialogs::warning(*m);
            dtpAwal->setFocus();
        } else {
            tunjukkan(std::get<HasilProses>(h).dilewati);
        }
        return true;
    }))
        return;
    btnOKClick();
}

void TFProsesPindahBuku::btnDisplayClick() {
    jagaDb([&] {
        isi(aturan_.daftarBatal(dtpAwal->date(), dtpAkhir->date()));
        btnProsesBatal->setEnabled(true);
    });
}

void TFProsesPindahBuku::btnProsesBatalClick() {
    if (!batal_ || !Dmodul()->isSuperUser()) return;
    if (!Ketikan::terimaSemua(this)) return;
    const QDate awal = dtpAwal->date(), akhir = dtpAkhir->date();
    if (!jagaDb([&]() -> bool {
        // Cancelling has its own check, made before the question so that the user is not asked
        // about a range that would be refused.
        if (auto t = aturan_.periksaBatal(awal, akhir)) {
            Dialogs::warning(*t);
            return false;
        }
        if (!Dialogs::confirm(QStringLiteral("Yakin Proses Batal Bunga Simpanan Berjangka ..?"))) return false;
        auto h = aturan_.batal(awal, akhir);
        // Only a refusal is reported; success shows in the list that is read again below.
        if (auto *m = std::get_if<QString>(&h)) Dialogs::warning(*m);
        return true;
    }))
        return;
    btnDisplayClick();
}
