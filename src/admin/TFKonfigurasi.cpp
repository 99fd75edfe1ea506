/*
 * Window that edits the configuration record. The constructor only builds the widgets; the first
 * showEvent calls FormShow, which sets the visible fields and loads the branches and the record.
 * tampilkan and isian carry the values between the edits and an MKonfigurasiData, while rules_
 * does the checks and the database work. Saving also refreshes values held by the main window,
 * then reads the record again and closes.
 */
#include "admin/TFKonfigurasi.h"
#include "app/TFUtama.h"
#include "app/dm.h"
#include "platform/Dialogs.h"
#include "platform/EntryKeys.h"
#include "platform/JagaDb.h"
#include "platform/LookupCombo.h"
#include "platform/SqlRowsModel.h"
#include "platform/WindowStyle.h"
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

// rules_ gets its connection here, so Dmodul() must exist before the window is built.
TFKonfigurasi::TFKonfigurasi(QWidget *parent) : QWidget(parent), rules_(Dmodul()->dbVyx()) {
    setObjectName(QStringLiteral("FKonfigurasi"));
    setWindowTitle(QStringLiteral("Setting Konfigurasi"));
    setWindowState(Qt::WindowMaximized);
    QCabang = new SqlRowsModel(this);

    auto *page = new QWidget;
    auto *pg = new QGridLayout(page);
    pg->setContentsMargins(12, 12, 12, 12);
    pg->setSpacing(12);
    const int cw = fontMetrics().averageCharWidth();
    // Makes the label and edit of one column from its entry in MKonfigurasi::kolom() and files
    // them under the column name. A name that is not in that table adds nothing, so field.value()
    // then gives a null pointer; the columns used directly below must therefore be listed there.
    auto addField = [&](QGridLayout *g, int row, int col, const QString &column, QWidget *parentBox) {
        for (const MKonfigurasiKolom &k : MKonfigurasi::kolom()) {
            if (k.column != column) continue;
            auto *lbl = new QLabel(k.label, parentBox);
            auto *e = new QLineEdit(parentBox);
            e->setObjectName(QStringLiteral("db") + column);
            e->setMaxLength(k.width);
            // The minimum width stops at 40 characters: a column of width 100 still accepts 100,
            // but asks for room for 40.
            e->setMinimumWidth(std::min(k.width, 40) * cw + 12);
            g->addWidget(lbl, row, col);
            g->addWidget(e, row, col + 1);
            field.insert(column, e);
            caption.insert(column, lbl);
        }
    };

    auto *gAlamat = new QGroupBox(QStringLiteral("Setting Alamat Kantor"), page);
    auto *ga = new QGridLayout(gAlamat);
    addField(ga, 0, 0, QStringLiteral("NamaPT"), gAlamat);
    addField(ga, 1, 0, QStringLiteral("AlamatKantor"), gAlamat);
    addField(ga, 2, 0, QStringLiteral("KotaTdTgn"), gAlamat);
    // These members point to the same edits that field holds, so loops over field reach them too.
    wwNamaPT = field.value(QStringLiteral("NamaPT"));
    DBAlamat = field.value(QStringLiteral("AlamatKantor"));
    DbKota = field.value(QStringLiteral("KotaTdTgn"));
    DbKota->setMinimumWidth(30 * cw + 12);
    dbCabang = new LookupCombo(gAlamat);
    dbCabang->setObjectName(QStringLiteral("dbCabang"));
    dbCabang->setMaxLength(2);
    dbCabang->setFixedWidth(6 * cw + 40);
    // Column 0 of QCabang is the branch code and column 1 its name, as in the SELECT of FormShow;
    // dbCabangCloseUp relies on the same order.
    dbCabang->setLookup(QCabang, 0, {0, 1}, {QStringLiteral("cabang_id"), QStringLiteral("nama_cabang")});
    lblNama_cabang = new QLabel(gAlamat);
    lblNama_cabang->setObjectName(QStringLiteral("lblNama_cabang"));
    lblNama_cabang->setStyleSheet(QStringLiteral("color: #1f3b63;"));
    auto *cab = new QHBoxLayout;
    cab->addWidget(dbCabang);
    cab->addWidget(lblNama_cabang, 1);
    ga->addWidget(new QLabel(QStringLiteral("Cabang"), gAlamat), 3, 0);
    ga->addLayout(cab, 3, 1);
    ga->setColumnStretch(1, 1);

    auto *gTtd = new QGroupBox(QStringLiteral("Setting Tanda Tangan"), page);
    auto *gt = new QGridLayout(gTtd);
    // The order matters: each title is followed by its name, and the loop below puts two entries
    // on a row.
    const QStringList ttd = {"JbtNeraca", "NmNeraca", "JbtRugiLaba", "NmRugiLaba", "JbtJurnal", "NmJurnal",
                             "JbtBukuBesar", "NmBukuBesar", "Jabatan1", "Nama1", "Jabatan2", "Nama2",
                             "Jabatan3", "Nama3"};
    // Each entry takes two grid columns, label and edit. For i = 5, NmJurnal, this gives row 2 and
    // column 2, with the edit in column 3, beside JbtJurnal.
    for (int i = 0; i < ttd.size(); ++i) addField(gt, i / 2, (i % 2) * 2, ttd[i], gTtd);
    gt->setColumnStretch(1, 1);
    gt->setColumnStretch(3, 1);

    auto *gPerk = new QGroupBox(QStringLiteral("Setting Perkiraan"), page);
    auto *gp = new QGridLayout(gPerk);
    dbPanjangKodePerk = new QLineEdit(gPerk);
    dbPanjangKodePerk->setObjectName(QStringLiteral("dbPanjangKodePerk"));
    dbPanjangSubKodePerk = new QLineEdit(gPerk);
    dbPanjangSubKodePerk->setObjectName(QStringLiteral("dbPanjangSubKodePerk"));
    // These two edits are not in field, so tampilkan, kosongkan and isian each handle them by
    // name. The validator and the length limit allow 0 to 99; an empty edit is still possible and
    // is caught when saving.
    for (QLineEdit *e : {dbPanjangKodePerk, dbPanjangSubKodePerk}) {
        e->setValidator(new QIntValidator(0, 99, e));
        e->setMaxLength(2);
        e->setFixedWidth(5 * cw + 12);
        e->setAlignment(Qt::AlignRight);
    }
    gp->addWidget(new QLabel(QStringLiteral("Panjang Perkiraan"), gPerk), 0, 0);
    gp->addWidget(dbPanjangKodePerk, 0, 1, Qt::AlignLeft);
    gp->addWidget(new QLabel(QStringLiteral("Panjang Sub Perkiraan"), gPerk), 1, 0);
    gp->addWidget(dbPanjangSubKodePerk, 1, 1, Qt::AlignLeft);
    addField(gp, 2, 0, QStringLiteral("PerkiraanSHUThnLalu"), gPerk);
    addField(gp, 3, 0, QStringLiteral("PerkiraanSHUThnBerjalan"), gPerk);
    addField(gp, 4, 0, QStringLiteral("PerkiraanTaksiranPajak"), gPerk);
    addField(gp, 5, 0, QStringLiteral("PerkiraanTambahanModal"), gPerk);
    // A fixed width replaces the minimum that addField has set, so these edits do not grow with
    // the window.
    for (const char *c : {"PerkiraanSHUThnLalu", "PerkiraanSHUThnBerjalan", "PerkiraanTaksiranPajak",
                          "PerkiraanTambahanModal"}) {
        field.value(QString::fromLatin1(c))->setFixedWidth(12 * cw + 12);
    }
    // Carries the id of the record on display from tampilkan to the delete button. Empty means
    // that no record is shown.
    DBidKon = new QLineEdit(gPerk);
    DBidKon->setObjectName(QStringLiteral("DBidKon"));
    DBidKon->hide();
    gp->setColumnStretch(2, 1);

    pg->addWidget(gAlamat, 0, 0, 1, 2);
    pg->addWidget(gTtd, 1, 0);
    pg->addWidget(gPerk, 1, 1);
    pg->setRowStretch(2, 1);
    pg->setColumnStretch(0, 3);
    pg->setColumnStretch(1, 2);
    auto *scroll = new QScrollArea(this);
    // page was created without a parent; the scroll area takes ownership of it here.
    scroll->setWidget(page);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);

    QFrame *bar = WindowStyle::newButtonBar(this);
    btnHapus = WindowStyle::addButton(bar, QStringLiteral("&Hapus"));
    btnSimpan = WindowStyle::addButton(bar, QStringLiteral("F9 - &Simpan"));
    btnKeluar = WindowStyle::addButton(bar, QStringLiteral("F10 - &Keluar"));
    QVBoxLayout *l = WindowStyle::column(this);
    l->addWidget(scroll, 1);
    l->addWidget(bar);

    keys_ = new EntryKeys(this);
    keys_->bindButton(Qt::Key_F9, btnSimpan);
    keys_->bindButton(Qt::Key_F10, btnKeluar);
    connect(btnSimpan, &QPushButton::clicked, this, &TFKonfigurasi::btnSimpanClick);
    connect(btnHapus, &QPushButton::clicked, this, &TFKonfigurasi::XPButton3Click);
    connect(btnKeluar, &QPushButton::clicked, this, &TFKonfigurasi::btnKeluarClick);
    connect(dbCabang, &LookupCombo::closeUp, this, &TFKonfigurasi::dbCabangCloseUp);
    // Handles a typed branch code, where dbCabangCloseUp handles a pick from the list. Both keep
    // namaCabang_ and the label alike, since isian saves namaCabang_. A typed code that is not in
    // the list clears the name.
    connect(dbCabang->edit(), &QLineEdit::editingFinished, this, [this] {
        int row = dbCabang->currentRow();
        // Passing over the branch loaded with the record keeps its name, even
        // when the branch list does not hold it.
        if (row < 0 && !dbCabang->edit()->isModified()) return;
        namaCabang_ = row >= 0 ? QCabang->value(row, 1).toString() : QString();
        lblNama_cabang->setText(namaCabang_);
    });
}

void TFKonfigurasi::showEvent(QShowEvent *e) {
    QWidget::showEvent(e);
    // Show events can come more than once, for example after the window was hidden. Without the
    // flag, FormShow would load the record again over unsaved input.
    if (!shown_) {
        shown_ = true;
        FormShow();
    }
}

bool TFKonfigurasi::komperatif() const {
    return sesiProgram()->cetakNeracaKomperatif();
}

bool TFKonfigurasi::perubahanModal() const {
    return sesiProgram()->cetakPerubahanModal();
}

void TFKonfigurasi::FormShow() {
    // 1. The fields of the two options.
    for (const MKonfigurasiKolom &k : MKonfigurasi::kolom()) {
        // Edit and label are shown or hidden together. Columns of the table that have no edit in
        // this window are passed over.
        bool on = MKonfigurasi::aktif(k, komperatif(), perubahanModal());
        if (QLineEdit *e = field.value(k.column)) e->setVisible(on);
        if (QLabel *c = caption.value(k.column)) c->setVisible(on);
    }
    jagaDb([&] {
        // 2. The caption of the additional-capital account.
        caption.value(QStringLiteral("PerkiraanTambahanModal"))->setText(rules_.labelTambahanModal());
        // 3. The branches.
        QCabang->load(Dmodul()->dbVyx(), QStringLiteral("SELECT cabang_id, nama_cabang FROM tm_cabang ORDER BY cabang_id"));
        // 4. The record.
        std::optional<MKonfigurasiData> d = rules_.load();
        // With no record every edit is emptied, DBidKon included, so the delete button then has no
        // id to work with.
        if (d) tampilkan(*d);
        else kosongkan();
    });
    wwNamaPT->setFocus();
}

// Fills the whole form from one record, whether it was loaded at the first show or read back after
// a save. Fields of an option that is off are blanked, so no text from before stays in a hidden
// edit.
void TFKonfigurasi::tampilkan(const MKonfigurasiData &d) {
    for (const MKonfigurasiKolom &k : MKonfigurasi::kolom()) {
        QLineEdit *e = field.value(k.column);
        if (!e) continue;
        // The gated columns are read only under their option.
        e->setText(MKonfigurasi::aktif(k, komperatif(), perubahanModal()) ? d.teks.value(k.column) : QString());
    }
    dbPanjangKodePerk->setText(d.panjangKodePerk);
    dbPanjangSubKodePerk->setText(d.panjangSubKodePerk);
    DBidKon->setText(QString::number(d.id));
    dbCabang->setText(d.teks.value(QStringLiteral("Cabang")));
    // The name comes from the record itself, not from QCabang, so a branch missing from the list
    // still shows its name.
    namaCabang_ = d.teks.value(QStringLiteral("Nama_Cabang"));
    lblNama_cabang->setText(namaCabang_);
}

void TFKonfigurasi::kosongkan() {
    // as_const lets the loop run over the hash without detaching it, that is, without copying
    // shared data.
    for (QLineEdit *e : std::as_const(field)) e->clear();
    dbPanjangKodePerk->clear();
    dbPanjangSubKodePerk->clear();
    DBidKon->clear();
    dbCabang->setText(QString());
    namaCabang_.clear();
    lblNama_cabang->clear();
}

// Collects the form under the same column names that tampilkan reads. Hidden edits are included,
// which is why checkSave and save are also given the two options. d.id is not filled in here.
MKonfigurasiData TFKonfigurasi::isian() const {
    MKonfigurasiData d;
    for (auto it = field.cbegin(); it != field.cend(); ++it) d.teks.insert(it.key(), it.value()->text());
    d.teks.insert(QStringLiteral("Cabang"), dbCabang->text());
    d.teks.insert(QStringLiteral("Nama_Cabang"), namaCabang_);
    d.panjangKodePerk = dbPanjangKodePerk->text();
    d.panjangSubKodePerk = dbPanjangSubKodePerk->text();
    return d;
}

void TFKonfigurasi::dbCabangCloseUp(int row) {
    dbCabang->setText(QCabang->value(row, 0).toString());
    namaCabang_ = QCabang->value(row, 1).toString();
    lblNama_cabang->setText(namaCabang_);
}

// Checks run in a fixed order: branch, empty code lengths, then the remaining rules. Each refusal
// leaves the lambda with false before rules_.save is reached. Input is collected once at the
// start, so the checks and the save see the same values.
void TFKonfigurasi::btnSimpanClick() {
    TFUtama *u = FUtama();
    MKonfigurasiData d = isian();
    if (!jagaDb([&] {
        // 1. The branch of the account numbers stays once there are accounts.
        QString refusal = rules_.checkCabang(dbCabang->text(), u ? u->Cabang : QString());
        // The branch check is given an empty current branch when there is no main window.
        if (!refusal.isEmpty()) {
            Dialogs::warning(refusal);
            return false;
        }
        // 2. No code lengths: nothing saved, the window closes.
        if (MKonfigurasi::panjangKosong(d)) {
            Dialogs::information(QStringLiteral("Panjang Perkiraan Serta Sub Perkiraan harus Di isi"));
            close();
            return false;
        }
        // The options must be the same ones that save gets below, so that the columns checked are
        // the columns written.
        refusal = rules_.checkSave(d, komperatif(), perubahanModal());
        if (!refusal.isEmpty()) {
            Dialogs::warning(refusal);
            return false;
        }
        // 3 and 4.
        bool updated = rules_.save(d, komperatif(), perubahanModal());
        Dialogs::information(updated ? QStringLiteral("Proses Update Sudah Selesai")
                                     : QStringLiteral("Proses Simpan Sudah Selesai"));
        return true;
    }))
        return;
    // 5. The four program-wide values change at once; the branch name and
    // the code lengths at the next start.
    if (u) {
        // The values come from d, the input just saved, and do not depend on the reading back
        // below.
        u->AlamatKantor = d.teks.value(QStringLiteral("AlamatKantor"));
        u->KotaTdTgn = d.teks.value(QStringLiteral("KotaTdTgn"));
        u->Cabang = d.teks.value(QStringLiteral("Cabang"));
        // Built from u->Cabang, so it must follow the line that sets it: product "01" and branch
        // "02" give "0102".
        u->PrefixRekTabungan = u->ProdukTabungan + u->Cabang;
    }
    // Shows the record as stored, with its id in DBidKon. showEvent does not load a second time,
    // so this is what the same window object would show if opened again. A database error is
    // passed over here because the save is already done.
    try {
        if (auto again = rules_.load()) tampilkan(*again);
    } catch (const DbError &) {
    }
    close();
}

void TFKonfigurasi::XPButton3Click() {
    if (!Dialogs::confirm(QStringLiteral("Data Akan Di Hapus ?"))) return;
    if (!jagaDb([&] {
        bool ok = false;
        // The id is that of the record on display. An empty DBidKon sets ok to false and remove is
        // not called.
        int id = DBidKon->text().toInt(&ok);
        if (ok) rules_.remove(id);
        Dialogs::information(QStringLiteral("Data Sudah Terhapus"));
    })) return;
    // Also empties DBidKon, so a second press of the button no longer holds an id.
    kosongkan();
}

void TFKonfigurasi::btnKeluarClick() { close(); }
