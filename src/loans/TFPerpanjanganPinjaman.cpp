/*
 * Drives the extension of a loan and the cancelling of an extension, leaving the calculations and
 * database changes to aturan_. Leaving the account field loads the loan into rek_ and the proposed
 * terms into nilai_; the term and rate fields then recalculate nilai_, Generate turns it into a
 * schedule, and saving sends that same nilai_. The save button doubles as the state flag: a
 * successful Generate enables it, and typing, reloading or releasing the account disables it.
 * modeBatal_ switches the account field to cancelling, where leaving it loads nothing and the
 * cancel button reads the number directly.
 */
#include "loans/GridJadwal.h"
#include "loans/TFPerpanjanganPinjaman.h"
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>
#include "app/AmountField.h"
#include "app/TFUtama.h"
#include "app/Umum.h"
#include "app/dm.h"
#include "loans/TFlistPinjaman.h"
#include "ledger/PostingLock.h"
#include "platform/Db.h"
#include "platform/Dialogs.h"
#include "platform/EntryKeys.h"
#include "platform/JagaDb.h"
#include "platform/Modal.h"
#include "platform/WindowStyle.h"
#include "platform/export/Export.h"

namespace {
QString rupiah(const Currency &c) { return FormatAngka(c, 0, false); }
// An invalid date, such as one that is null in the database, gives an empty label.
QString tanggal(const QDate &d) { return d.isValid() ? FormatTanggal(d, QStringLiteral("dd mmm yyyy")) : QString(); }
}  // namespace

TFPerpanjanganPinjaman::TFPerpanjanganPinjaman(QWidget *parent) : QWidget(parent), aturan_(Dmodul()->dbVyx()) {
    setObjectName(QStringLiteral("FPerpanjanganPinjaman"));
    setWindowTitle(QStringLiteral("Perpanjangan Pinjaman"));
    // Qt deletes the window when it closes, so it must be created with new, and a pointer kept
    // elsewhere dangles after the close.
    setAttribute(Qt::WA_DeleteOnClose);
    // The widgets must exist before the bindings and connections below, which take their pointers
    // by value at this moment.
    bangun();
    keys_ = new EntryKeys(this);
    keys_->bind(Qt::Key_F1, [this] { dbNorek_pinjCustomDlg(); });
    keys_->bindButton(Qt::Key_F9, btnSimpan);
    keys_->bind(Qt::Key_F10, [this] { btnKeluarClick(); });
    connect(dbNorek_pinj, &QLineEdit::editingFinished, this, [this] { dbNorek_pinjExit(); });
    connect(dbLamaAngs, &QLineEdit::editingFinished, this, [this] { dbLamaAngsExit(); });
    connect(dbBungaPb, &AmountField::editingFinished, this, [this] { dbBungaPbExit(); });
    // Whatever changes the values after "Generate" asks for it again.
    connect(dbLamaAngs, &QLineEdit::textEdited, this, [this] { btnSimpan->setEnabled(false); });
    // textEdited fires for typing only, not for setText, so code that fills these fields has to
    // disable the save itself, as dbNorek_pinjExit does.
    connect(dbBungaPb, &QLineEdit::textEdited, this, [this] { btnSimpan->setEnabled(false); });
    connect(dbAdm, &QLineEdit::textEdited, this, [this] { btnSimpan->setEnabled(false); });
    connect(btnGenerate, &QPushButton::clicked, this, [this] { btnGenerateClick(); });
    connect(btnSimpan, &QPushButton::clicked, this, [this] { btnSimpanClick(); });
    connect(btnKeluar, &QPushButton::clicked, this, [this] { btnKeluarClick(); });
    connect(btnBatalPpj, &QPushButton::clicked, this, [this] { btnBatalPpjClick(); });
    connect(btnBatal, &QPushButton::clicked, this, [this] { btnBatalClick(); });
    connect(btnProsesBatal, &QPushButton::clicked, this, [this] { btnProsesBatalClick(); });
    connect(btnExport, &QPushButton::clicked, this, [this] { btnExportClick(); });
}

void TFPerpanjanganPinjaman::bangun() {
    auto *root = new QVBoxLayout(this);
    auto *atas = new QGridLayout;
    auto label = [this](const char *name) {
        auto *l = new QLabel(this);
        l->setObjectName(QLatin1String(name));
        return l;
    };
    lblNorek_pinj = new QLabel(QStringLiteral("No Rek. Pinjaman"), this);
    dbNorek_pinj = new QLineEdit(this);
    dbNorek_pinj->setObjectName(QStringLiteral("dbNorek_pinj"));
    dbNorek_pinj->setToolTip(QStringLiteral("F1"));
    lblNama = label("lblNama");
    lblAlamat = label("lblAlamat");
    lblNoreg = label("lblNoreg");
    lblJenisPinjaman = label("lblJenisPinjaman");
    lblJenisAngs = label("lblJenisAngs");
    // Entry fields as wide as what they hold: stretched over the window a
    // three-digit term field was a thousand pixels wide.
    const auto lebar = [](QLineEdit *e, int chars) {
        // Room for the given number of digits plus 16 pixels for frame and margins: 5 characters
        // at 8 pixels a digit make 56 pixels.
        e->setMaximumWidth(e->fontMetrics().horizontalAdvance(QLatin1Char('0')) * chars + 16);
    };
    lebar(dbNorek_pinj, 14);
    int r = 0;
    // The null title marks the account row, which uses the member lblNorek_pinj instead of a
    // throwaway label because btnBatalPpjClick changes its text and colour. Naming std::pair on
    // the first element gives the whole list its type.
    for (auto [t, w] : {std::pair<const char *, QWidget *>{nullptr, dbNorek_pinj}, {"Nama", lblNama}, {"Alamat", lblAlamat},
                        {"No. Registrasi", lblNoreg}, {"Jenis Pinjaman", lblJenisPinjaman},
                        {"Jenis Angsuran", lblJenisAngs}}) {
        atas->addWidget(t ? new QLabel(QLatin1String(t), this) : lblNorek_pinj, r, 0);
        atas->addWidget(w, r++, 1, Qt::AlignLeft);
    }
    atas->setColumnStretch(1, 1);
    root->addLayout(atas);

    auto *kotak = new QHBoxLayout;
    grpPinjaman = new QGroupBox(QStringLiteral("Data Pinjaman"), this);
    auto *gp = new QGridLayout(grpPinjaman);
    lblPlafon = label("lblPlafon");
    lblBakiDebet = label("lblBakiDebet");
    lblJW = label("lblJW");
    lblTglBuka = label("lblTglBuka");
    lblTglJtempo = label("lblTglJtempo");
    lblBungaBln = label("lblBungaBln");
    lblBunga = label("lblBunga");
    r = 0;
    for (auto [t, w] : {std::pair<const char *, QLabel *>{"Plafon", lblPlafon}, {"Baki Debet", lblBakiDebet},
                        {"Lama Angs. (Bulan)", lblJW}, {"Tgl. Buka", lblTglBuka}, {"Tgl. J. Tempo", lblTglJtempo},
                        {"Bunga (p.Bln)", lblBungaBln}, {"Bunga (p.a)", lblBunga}}) {
        gp->addWidget(new QLabel(QLatin1String(t), grpPinjaman), r, 0);
        gp->addWidget(w, r++, 1);
    }
    // Hidden until dbNorek_pinjExit has a loan to show in it.
    grpPinjaman->hide();
    grpPerpanjangan = new QGroupBox(QStringLiteral("Data Perpanjangan"), this);
    auto *gq = new QGridLayout(grpPerpanjangan);
    lblTglPpj = label("lblTglPpj");
    dbLamaAngs = new QLineEdit(this);
    dbLamaAngs->setObjectName(QStringLiteral("dbLamaAngs"));
    lblTglJtempoPpj = label("lblTglJtempoPpj");
    lblPlafonPpj = label("lblPlafonPpj");
    dbBungaPb = new AmountField(4, this);
    dbBungaPb->setObjectName(QStringLiteral("dbBungaPb"));
    lblBungaPa = label("lblBungaPa");
    dbAdm = new AmountField(0, this);
    dbAdm->setObjectName(QStringLiteral("dbAdm"));
    lebar(dbLamaAngs, 5);
    lebar(dbBungaPb, 12);
    lebar(dbAdm, 18);
    r = 0;
    for (auto [t, w] : {std::pair<const char *, QWidget *>{"Tgl. Perpanjangan", lblTglPpj}, {"Lama Angs. (Bulan)", dbLamaAngs},
                        {"Tgl. Jatuh Tempo", lblTglJtempoPpj}, {"Plafond", lblPlafonPpj}, {"Bunga (p.Bln) %", dbBungaPb},
                        {"(p.a)", lblBungaPa}, {"Adm. Perpanjangan", dbAdm}}) {
        gq->addWidget(new QLabel(QLatin1String(t), grpPerpanjangan), r, 0);
        gq->addWidget(w, r++, 1, Qt::AlignLeft);
    }
    gq->setColumnStretch(1, 1);
    kotak->addWidget(grpPinjaman, 1);
    kotak->addWidget(grpPerpanjangan, 1);
    root->addLayout(kotak);

    GridDetil = new QTableView(this);
    GridDetil->setObjectName(QStringLiteral("GridDetil"));
    // The nine headings must keep the same order as the column list in tampilJadwal, which fills
    // this model by position.
    QDetil = new QStandardItemModel(0, 9, GridDetil);
    QDetil->setHorizontalHeaderLabels({QStringLiteral("No."), QStringLiteral("Jadwal Angs."), QStringLiteral("Tgl. Trans"),
                                       QStringLiteral("Pokok"), QStringLiteral("Bunga"), QStringLiteral("Total Angs."),
                                       QStringLiteral("Baki Debet"), QStringLiteral("Total Bunga"), QStringLiteral("Byr")});
    GridDetil->setModel(QDetil);
    WindowStyle::grid(GridDetil);
    root->addWidget(GridDetil, 1);

    auto *bar = new QFrame(this);
    WindowStyle::buttonBar(bar);
    btnExport = WindowStyle::addButton(bar, QStringLiteral("&Export"));
    btnProsesBatal = WindowStyle::addButton(bar, QStringLiteral("Proses Batal Ppj."));
    btnBatal = WindowStyle::addButton(bar, QStringLiteral("&Batal"));
    btnBatalPpj = WindowStyle::addButton(bar, QStringLiteral("&Batal Ppj."));
    btnGenerate = WindowStyle::addButton(bar, QStringLiteral("Generate"));
    btnSimpan = WindowStyle::addButton(bar, QStringLiteral("F9 - &Simpan"));
    btnKeluar = WindowStyle::addButton(bar, QStringLiteral("F10 - &Keluar"));
    // These three start hidden. Generate runs the export without its button, btnBatalPpjClick
    // shows the cancel button, and dbNorek_pinjExit shows the one that releases the account.
    btnExport->hide();
    btnProsesBatal->hide();
    btnBatal->hide();
    btnBatalPpj->setVisible(Dmodul()->isSuperUser());
    btnSimpan->setEnabled(false);
    root->addWidget(bar);
}

// Does nothing while the account field is disabled, which is the case as long as a loaded loan
// holds it; btnBatalClick frees it.
void TFPerpanjanganPinjaman::dbNorek_pinjCustomDlg() {
    if (!dbNorek_pinj->isEnabled()) return;
    TFlistPinjamanAll list(this);
    QString sql = TransaksiPinjaman::sqlDaftar();
    // For an extension the loan must stand at its last installment, such as jw 12 with angs_ke 12,
    // or have been extended already with nothing paid since (angs_ke 0). Cancelling asks only for
    // the two status flags, since an extended loan may have payments again.
    const QString syarat = modeBatal_ ? QStringLiteral("a.status_dropping = '1' and a.status_lunas = '0'")
                                      : QStringLiteral("a.status_dropping = '1' and a.status_lunas = '0' and (a.jw = a.angs_ke"
                                                       " or (a.perpanjangan_ke > 0 and a.angs_ke = 0))");
    // Depends on sqlDaftar() containing exactly "where 1 = 1"; with other spacing nothing is
    // replaced and the list comes up without the condition.
    sql.replace(QStringLiteral("where 1 = 1"), QStringLiteral("where ") + syarat);
    list.SqlList = sql;
    // Cleared so that an empty code after the dialog can only mean that nothing was chosen.
    list.KodePilih.clear();
    Modal::runModal(&list);
    if (list.KodePilih.isEmpty()) return;
    dbNorek_pinj->setText(list.KodePilih);
    dbNorek_pinj->setFocus();
    // setText does not emit editingFinished, so the load is started by hand. In cancel mode this
    // call returns at once and the number simply stays in the field.
    dbNorek_pinjExit();
}

// Loads the account, proposes the extension and fills both groups: the left one from rek_ as
// stored, the right one from nilai_ as proposed. An empty field, cancel mode, a failed read or an
// unknown number leaves the field enabled and the labels as they were.
void TFPerpanjanganPinjaman::dbNorek_pinjExit() {
    const QString norek = dbNorek_pinj->text().trimmed();
    if (norek.isEmpty() || modeBatal_) return;
    Currency adm;
    if (!jagaDb([&] {
            // The loan and its fee are read under one guard, so a failure in either stops before
            // anything is displayed.
            rek_ = aturan_.muat(norek);
            adm = aturan_.admPpj(norek);
        }))
        return;
    if (!rek_.ada) return;
    // Locks the number while its loan is being worked on, so that the text in the field and rek_
    // keep naming the same account.
    dbNorek_pinj->setEnabled(false);
    btnBatal->show();
    grpPinjaman->show();
    if (TFUtama *u = FUtama()) u->PrefixRekPinjaman = norek.left(4);
    nilai_ = PerpanjanganPinjaman::awal(rek_, adm);
    lblNama->setText(rek_.nama);
    lblAlamat->setText(rek_.alamat);
    lblNoreg->setText(rek_.anggotaId);
    lblJenisPinjaman->setText(rek_.produk.nama);
    // Guarded on its own with the result ignored: if this lookup fails, only the installment type
    // is missing and the rest of the window is still filled.
    jagaDb([&] {
        lblJenisAngs->setText(Db::scalar(Dmodul()->dbVyx(), QStringLiteral("SELECT jenis_angs FROM tm_jenis_angs"
                                                                          " WHERE jenis_angs_id = ?"), {rek_.jenisAngs})
                                  .toString());
    });
    lblPlafon->setText(rupiah(rek_.plafon));
    lblBakiDebet->setText(rupiah(rek_.bakiDebet));
    lblJW->setText(QString::number(rek_.jw));
    lblTglBuka->setText(tanggal(rek_.tglBuka));
    lblTglJtempo->setText(tanggal(rek_.tglJtempo));
    lblBungaBln->setText(FormatAngka(rek_.bungaBln, 2, false));
    lblBunga->setText(rupiah(rek_.bunga));
    dbLamaAngs->setText(QString::number(nilai_.jw));
    dbBungaPb->setValue(nilai_.bungaBln);
    dbAdm->setValue(nilai_.biayaAdm);
    tampilNilai();
    tampilJadwal(rek_.jadwal);
    btnSimpan->setEnabled(false);
}

// Refreshes only the values derived from the term and rate, never the entry fields, so it can run
// while the user is still typing elsewhere.
void TFPerpanjanganPinjaman::tampilNilai() {
    lblTglPpj->setText(tanggal(nilai_.tglBuka));
    lblTglJtempoPpj->setText(tanggal(nilai_.tglJtempo));
    lblPlafonPpj->setText(rupiah(nilai_.plafon));
    lblBungaPa->setText(FormatAngka(nilai_.bunga, 2, false));
}

void TFPerpanjanganPinjaman::dbLamaAngsExit() {
    // toInt gives 0 for empty or non-numeric text, and 0 leaves nilai_ unchanged. With "24" the
    // terms are worked out again for 24 months at the rate already held.
    const int jw = dbLamaAngs->text().trimmed().toInt();
    if (jw != 0) nilai_ = PerpanjanganPinjaman::ubah(nilai_, jw, nilai_.bungaBln);
    tampilNilai();
}

void TFPerpanjanganPinjaman::dbBungaPbExit() {
    // An empty rate field has no value and keeps the previous rate; otherwise the current term is
    // kept and only the rate changes.
    if (auto v = dbBungaPb->value()) nilai_ = PerpanjanganPinjaman::ubah(nilai_, nilai_.jw, *v);
    tampilNilai();
}

void TFPerpanjanganPinjaman::tampilJadwal(const std::vector<BarisJadwal> &rows) {
    using K = GridJadwal::Kolom;
    GridJadwal::isi(QDetil, rows,
                    {K::Nomor, K::TglAngs, K::TglTrans, K::Pokok, K::Bunga, K::TotalAngs, K::BakiDebet, K::TotalBunga,
                     K::Byr});
}

// Takes over the typed values, builds the new schedule, exports the old movements and only then
// allows the save. Each early return leaves the save button as it was, and a refusal also frees
// the account field so that another loan can be chosen.
void TFPerpanjanganPinjaman::btnGenerateClick() {
    // The typed values count, whether or not the field was left.
    if (!dbBungaPb->terimaKetikan() || !dbAdm->terimaKetikan()) return;
    dbLamaAngsExit();
    dbBungaPbExit();
    // Taken again as typed because dbLamaAngsExit skips 0: an emptied field reaches generate() as
    // 0 and not as the last accepted term.
    nilai_.jw = dbLamaAngs->text().trimmed().toInt();
    // An empty fee counts as zero.
    nilai_.biayaAdm = dbAdm->value().value_or(Currency());
    // Written as "not greater than zero", so a negative principal is refused along with zero.
    if (!(nilai_.plafon > Currency())) {
        Dialogs::warning(QStringLiteral("Nilai Plafon Tidak Boleh Nol..!"));
        dbNorek_pinj->setEnabled(true);
        dbNorek_pinj->setFocus();
        return;
    }
    if (dbNorek_pinj->text().trimmed().isEmpty()) return;
    std::variant<std::vector<BarisJadwal>, PenolakanPinjaman> g;
    if (!jagaDb([&] { g = aturan_.generate(rek_, nilai_); })) return;
    if (auto *t = std::get_if<PenolakanPinjaman>(&g)) {
        Dialogs::warning(t->message);
        dbNorek_pinj->setEnabled(true);
        dbNorek_pinj->setFocus();
        return;
    }
    // Runs after the schedule has been accepted but before any save, so the table still holds the
    // movements of the old term. The export returns nothing, so the new schedule is shown even
    // when its read fails.
    btnExportClick();
    tampilJadwal(std::get<0>(g));
    // The only place that enables the save; nilai_ now matches the schedule on screen.
    btnSimpan->setEnabled(true);
    // Keeps the window from switching to cancel mode with an unsaved schedule; btnSimpanClick
    // enables the button again at its end.
    btnBatalPpj->setEnabled(false);
}

// Exports the stored installment rows of the loaded account, read from the database and not from
// the grid, which may already show a generated schedule. The model lives on the stack, so
// exportModel must be finished with it when it returns.
void TFPerpanjanganPinjaman::btnExportClick() {
    QStandardItemModel m;
    m.setHorizontalHeaderLabels({QStringLiteral("NO_URUT"), QStringLiteral("TGL_TRANS"), QStringLiteral("ANGS_POKOK"),
                                 QStringLiteral("ANGS_BUNGA"), QStringLiteral("TOTAL_ANGS"), QStringLiteral("BAKI_DEBET"),
                                 QStringLiteral("TOTAL_BUNGA")});
    if (!jagaDb([&] {
            QSqlQuery q = Db::exec(Dmodul()->dbVyx(),
                                   QStringLiteral("SELECT NO_URUT, TGL_TRANS, ANGS_POKOK, ANGS_BUNGA, TOTAL_ANGS, BAKI_DEBET,"
                                                  " TOTAL_BUNGA FROM tp_pinj_mutasi WHERE NOREK_PINJ = ? AND ANGS_KE > 0"
                                                  " ORDER BY SANDI_TRANS_ID, NO_URUT"), {rek_.norek});
            while (q.next()) {
                QList<QStandardItem *> row;
                row << new QStandardItem(q.value(0).toString())
                    << new QStandardItem(q.value(1).toDate().toString(QStringLiteral("dd/MM/yyyy")));
                // Columns 2 to 6 are the five amounts; the number and the date before them need
                // their own conversion.
                for (int i = 2; i < 7; ++i) row << new QStandardItem(rupiah(Db::money(q.value(i))));
                m.appendRow(row);
            }
        }))
        return;
    Export::exportModel(this, &m, QStringLiteral("MutasiPinjaman_") + rek_.norek);
}

void TFPerpanjanganPinjaman::btnSimpanClick() {
    // Guards direct calls to this handler, so that nothing is saved without a current Generate.
    if (!btnSimpan->isEnabled()) return;
    const QString norek = dbNorek_pinj->text().trimmed();
    if (norek.isEmpty()) {
        Dialogs::warning(QStringLiteral("Nomor Rekening Pinjaman Tidak Boleh Blank ..!"));
        RefreshDetil();
        dbNorek_pinj->setFocus();
        return;
    }
    QString kunci;
    // Asks for a posting lock on this account for the extension's transaction code and start date.
    // An empty text means no lock; otherwise it is the message to show, and it comes before the
    // question so that the user does not confirm in vain.
    if (!jagaDb([&] {
            kunci = PostingLock::pinjaman(Dmodul()->dbVyx(), norek, aturan_.transaksi().pengaturan().sandiPPJ,
                                          nilai_.tglBuka);
        }))
        return;
    if (!kunci.isEmpty()) {
        Dialogs::warning(kunci);
        dbNorek_pinj->setEnabled(true);
        dbNorek_pinj->setFocus();
        return;
    }
    if (Dialogs::confirm(QStringLiteral("Simpan Data ..?"))) {
        PermintaanPerpanjangan r;
        r.norek = norek;
        r.nilai = nilai_;
        // The year comes from the working date, while tglEdit below is the computer's clock; the
        // two can differ.
        r.tahunPerkiraan = tanggalKerja().year();
        r.userId = Dmodul()->UserId;
        r.userName = Dmodul()->UserName;
        r.tglEdit = QDateTime::currentDateTime();
        std::variant<HasilPerpanjangan, PenolakanPinjaman> h;
        if (jagaDb([&] { h = aturan_.simpan(r); }))
            if (auto *t = std::get_if<PenolakanPinjaman>(&h)) Dialogs::warning(t->message);
    }
    // Reached after a save, a refusal and a "no" alike: the stored schedule replaces the generated
    // one and the save is disabled, so another attempt has to start with Generate.
    siapUlang();
    btnBatalPpj->setEnabled(true);
}

void TFPerpanjanganPinjaman::siapUlang() {
    RefreshDetil();
    dbNorek_pinj->setEnabled(true);
    dbNorek_pinj->setFocus();
    btnSimpan->setEnabled(false);
}

// Reads the account again by the number in rek_, not by the text in the field, so it does nothing
// until a number has been loaded or set there. When the read fails, the grid keeps its previous
// rows.
void TFPerpanjanganPinjaman::RefreshDetil() {
    if (rek_.norek.isEmpty()) return;
    if (!jagaDb([&] { rek_ = aturan_.muat(rek_.norek); })) return;
    tampilJadwal(rek_.jadwal);
}

// Only releases the account field and blocks the save; rek_, nilai_ and the labels stay until
// another account is loaded.
void TFPerpanjanganPinjaman::btnBatalClick() {
    dbNorek_pinj->setEnabled(true);
    dbNorek_pinj->setFocus();
    btnBatal->hide();
    btnSimpan->setEnabled(false);
}

// Toggles between extending and cancelling. Entering cancel mode frees the account field and drops
// a pending save; leaving it restores only the label, so btnProsesBatalClick resets the field
// itself.
void TFPerpanjanganPinjaman::btnBatalPpjClick() {
    modeBatal_ = !modeBatal_;
    if (modeBatal_) {
        dbNorek_pinj->setEnabled(true);
        dbNorek_pinj->setFocus();
        btnBatal->hide();
        btnSimpan->setEnabled(false);
        lblNorek_pinj->setText(QStringLiteral("No Rek. Pinjaman Batal"));
        lblNorek_pinj->setStyleSheet(QStringLiteral("background: rgb(255, 255, 185);"));
    } else {
        lblNorek_pinj->setText(QStringLiteral("No Rek. Pinjaman"));
        lblNorek_pinj->setStyleSheet(QStringLiteral("background: white;"));
    }
    btnProsesBatal->setVisible(modeBatal_);
}

// Cancels the latest extension of the account in the field. The rules are checked before the
// question, so a refusal appears without asking, and p then also receives the answer of the
// cancelling itself.
void TFPerpanjanganPinjaman::btnProsesBatalClick() {
    const QString norek = dbNorek_pinj->text().trimmed();
    std::optional<PenolakanPinjaman> p;
    if (!jagaDb([&] { p = aturan_.periksaBatal(norek); })) return;
    if (p) {
        Dialogs::warning(p->message);
        dbNorek_pinj->setEnabled(true);
        dbNorek_pinj->setFocus();
        btnBatal->hide();
        return;
    }
    if (Dialogs::confirm(QStringLiteral("Perpanjangan No. Rek. ") + norek + QStringLiteral(", Dibatalkan ..?"))) {
        // The superuser right is asked again by the rule, not only by the button.
        if (jagaDb([&] { p = aturan_.batal(norek, Dmodul()->isSuperUser()); }) && p) Dialogs::warning(p->message);
        // Cancel mode does not load the account, so rek_ may be empty or hold an earlier loan;
        // RefreshDetil needs this number to show the right schedule.
        rek_.norek = norek;
        RefreshDetil();
    }
    // btnBatalPpjClick is a toggle, so it is called only while the mode is on; otherwise it would
    // switch cancelling on. This happens after a "no" as well.
    if (modeBatal_) btnBatalPpjClick();
    btnBatal->hide();
    dbNorek_pinj->setEnabled(true);
    dbNorek_pinj->setFocus();
}

void TFPerpanjanganPinjaman::btnKeluarClick() {
    // Inside an MDI area the surrounding subwindow is closed, taking this widget with it;
    // elsewhere the widget closes itself.
    if (auto *sw = qobject_cast<QMdiSubWindow *>(parentWidget())) sw->close();
    else close();
}
