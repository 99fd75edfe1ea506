/*
 * Runs the window that opens a savings account for a member, passing the decisions and writes to
 * aturan_. Entering a member number looks the member up, then either readies the opening fields or
 * shows the existing account and disables them. Saving reads the fields, asks for confirmation and
 * reloads the grid. The grid reads QEditData through the sorting proxy urut_, so a row of the view
 * must be mapped back before QEditData is asked for it. The opening date is held in two parts, the
 * day in the date field and the clock time in jamBuka_.
 */
#include "savings/SavingsUi.h"
#include "savings/TFTambahAcTab.h"
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QToolButton>
#include "platform/AmountField.h"
#include "app/TFUtama.h"
#include "app/Umum.h"
#include "app/dm.h"
#include "master/ListAnggota.h"
#include "platform/DatePicker.h"
#include "platform/Ketikan.h"
#include "platform/LookupCombo.h"
#include "platform/Dialogs.h"
#include "platform/EntryKeys.h"
#include "platform/JagaDb.h"
#include "platform/LookupCombo.h"
#include "platform/Modal.h"
#include "platform/SqlRowsModel.h"

namespace {
// Sorts the grid's rows by their values, not by their shown text.
class UrutNilai : public QSortFilterProxyModel {
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;
protected:
    // The cast is unchecked, so the proxy may only be given a SqlRowsModel as its source, as the
    // constructor does. Columns are told apart by name in lower case, so the order and letter case
    // of the query's columns do not matter here.
    bool lessThan(const QModelIndex &a, const QModelIndex &b) const override {
        auto *m = static_cast<SqlRowsModel *>(sourceModel());
        const QVariant x = m->value(a.row(), a.column()), y = m->value(b.row(), b.column());
        const QString kolom = m->columnName(a.column()).toLower();
        // As text "900" would land after "1,000"; as money 900 comes first.
        if (kolom == QLatin1String("saldo_awal") || kolom == QLatin1String("bunga")) return Db::money(x) < Db::money(y);
        if (kolom == QLatin1String("tgl_buka")) return x.toDateTime() < y.toDateTime();
        return QString::compare(x.toString(), y.toString(), Qt::CaseInsensitive) < 0;
    }
};

}  // namespace

TFTambahAcTab::TFTambahAcTab(QWidget *parent) : TFEditWindow(parent), aturan_(Dmodul()->dbVyx()) {
    setObjectName(QStringLiteral("FTambahAcTab"));
    setWindowTitle(QStringLiteral("Penambahan Rekening Tabungan"));

    QGridLayout *g = entryLayout();
    auto label = [this](const QString &t) { return new QLabel(t, Panel2); };
    g->addWidget(label(QStringLiteral("No. Registrasi")), 2, 0);
    g->addLayout(SavingsUi::kodeDenganDaftar(Panel2, QStringLiteral("dbNoreg"), 10, QStringLiteral("List Anggota (F1)"),
                                             dbNoreg, btnNoreg), 2, 1);
    SavingsUi::namaAlamat(Panel2, g, 3, lblNama, lblAlamat);

    dbTanggal_buka = new DatePicker(Panel2);
    dbTanggal_buka->setObjectName(QStringLiteral("dbTanggal_buka"));
    g->addWidget(label(QStringLiteral("Tanggal Buka")), 5, 0);
    g->addWidget(dbTanggal_buka, 5, 1, Qt::AlignLeft);
    dbSaldo_awal = new AmountField(2, Panel2);
    // The minus sign is outside the pattern, so no negative opening balance can be typed. An empty
    // field still matches, and btnSimpanClick tests for a missing value.
    dbSaldo_awal->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.,]*")), dbSaldo_awal));
    dbSaldo_awal->setObjectName(QStringLiteral("dbSaldo_awal"));
    dbSaldo_awal->setFixedWidth(180);
    g->addWidget(label(QStringLiteral("Saldo Awal")), 6, 0);
    g->addWidget(dbSaldo_awal, 6, 1, Qt::AlignLeft);
    g->setColumnStretch(2, 1);

    // Columns 5 and 6 are SALDO AWAL and BUNGA in the headings set by RefreshGrid; if the query's
    // columns move, these indexes must move with them.
    QEditData->setFormatter(5, [](const QVariant &v) { return FormatAngka(Db::money(v), 2, true); });
    QEditData->setFormatter(6, [](const QVariant &v) { return FormatAngka(Db::money(v), 2, true); });
    QEditData->setAlignment(5, Qt::AlignRight | Qt::AlignVCenter);
    QEditData->setAlignment(6, Qt::AlignRight | Qt::AlignVCenter);
    // The proxy reorders only what the grid shows. The rows in QEditData keep the order of the
    // query.
    urut_ = new UrutNilai(this);
    urut_->setSourceModel(QEditData);
    wwDBGrid1->setModel(urut_);
    wwDBGrid1->horizontalHeader()->setSectionsClickable(true);
    wwDBGrid1->horizontalHeader()->setSortIndicatorShown(true);
    connect(wwDBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int c) { wwDBGrid1TitleButtonClick(c); });

    bindSimpan([this] { btnSimpanClick(); });
    bindHapus([this] { btnHapusClick(); });
    bindKey(Qt::Key_F1, [this] { dbNoregCustomDlg(); });
    connect(btnNoreg, &QToolButton::clicked, this, [this] { dbNoregCustomDlg(); });
    EntryKeys::onEnter(dbNoreg, [this] { dbNoregKeyDown(); });
    EntryKeys::afterKey(dbTanggal_buka, [this] { dbTanggal_bukaKeyDown(); });
    connect(this, &TFEditWindow::closed, this, [this] { FormClose(); });
    onFirstShow([this] { FormShow(); });
}

// The date is set before RefreshGrid because the grid's year is read from that field. jamBuka_
// stays at midnight until a member without an account is entered.
void TFTambahAcTab::FormShow() {
    TFUtama *u = FUtama();
    jagaDb([&] {
        aturan_.muatProduk(u->ProdukTabungan);
    });
    dbTanggal_buka->setDate(u->tanggalKerja());
    jamBuka_ = QTime(0, 0);
    dbSaldo_awal->setValue(Currency());
    RefreshGrid();
    dbNoreg->setFocus();
}

// The two counts sit in panels of the main window and would stay there after this window closes.
// The test covers a close when there is no main window any more.
void TFTambahAcTab::FormClose() {
    if (!FUtama()) return;
    FUtama()->setStatusPanel(2, QString());
    FUtama()->setStatusPanel(3, QString());
}

QDateTime TFTambahAcTab::tanggalBuka() const { return QDateTime(dbTanggal_buka->date(), jamBuka_); }

// Reloads the accounts for the year in the date field. The shown count is taken after the load,
// while the total comes from aturan_ and does not depend on the year. Headings and widths pair by
// position, seven of each, and column 0 must stay the account number because norekTerpilih reads
// it.
void TFTambahAcTab::RefreshGrid() {
    jagaDb([&] {
        FUtama()->setStatusPanel(2, QStringLiteral("Jumlah Record: ") + QString::number(aturan_.jumlahRekening()));
        QEditData->load(Dmodul()->dbVyx(), PembukaanTabungan::sqlGrid(),
                        PembukaanTabungan::paramGrid(dbTanggal_buka->date().year()));
        setGridColumns({QStringLiteral("NOMOR\nREKENING"), QStringLiteral("NO. REG."), QStringLiteral("NAMA"),
                        QStringLiteral("ALAMAT"), QStringLiteral("TGL BUKA"), QStringLiteral("SALDO AWAL"),
                        QStringLiteral("BUNGA")},
                       {12, 8, 26, 40, 11, 16, 8});
        FUtama()->setStatusPanel(3, QStringLiteral("Jumlah Tampil: ") + QString::number(QEditData->rowCount()));
    });
}

int TFTambahAcTab::jumlahTampil() const { return QEditData->rowCount(); }

void TFTambahAcTab::wwDBGrid1TitleButtonClick(int column) {
    Qt::SortOrder o = wwDBGrid1->horizontalHeader()->sortIndicatorSection() == column &&
                              wwDBGrid1->horizontalHeader()->sortIndicatorOrder() == Qt::AscendingOrder
                          ? Qt::DescendingOrder
                          : Qt::AscendingOrder;
    urut_->sort(column, o);
    wwDBGrid1->horizontalHeader()->setSortIndicator(column, o);
}

void TFTambahAcTab::dbTanggal_bukaKeyDown() { RefreshGrid(); }

void TFTambahAcTab::Awal() { dbNoreg->setFocus(); }

// Ends in one of three ways: an unknown member clears the labels, a member without an account gets
// open fields and a zero balance, and a member with one sees its balance and date in disabled
// fields. The first and last also warn and return the focus to the number.
void TFTambahAcTab::dbNoregKeyDown() {
    const QString nomor = dbNoreg->text().trimmed();
    jagaDb([&] {
        AnggotaTabungan a = aturan_.cariAnggota(nomor);
        if (!a.ada) {
            lblNama->clear();
            lblAlamat->clear();
            Dialogs::warning(PembukaanTabungan::pesanTidakAda(nomor));
            Awal();
            return;
        }
        lblNama->setText(a.nama);
        lblAlamat->setText(a.alamat);
        RekeningAnggota r = aturan_.rekeningAnggota(a.anggotaId);
        if (!r.ada) {
            // A member entered earlier may have left both fields disabled, so they are enabled
            // again here.
            dbSaldo_awal->setEnabled(true);
            dbTanggal_buka->setEnabled(true);
            dbSaldo_awal->setValue(Currency());
            jamBuka_ = QTime::currentTime();
            // Drops the milliseconds: 14:05:09.873 becomes 14:05:09.
            jamBuka_ = QTime(jamBuka_.hour(), jamBuka_.minute(), jamBuka_.second());
            RefreshGrid();
            return;
        }
        dbSaldo_awal->setValue(r.saldoAwal);
        dbTanggal_buka->setDate(r.tglBuka.date());
        dbSaldo_awal->setEnabled(false);
        dbTanggal_buka->setEnabled(false);
        Dialogs::warning(PembukaanTabungan::pesanSudahAda(nomor));
        Awal();
    });
}

void TFTambahAcTab::dbNoregCustomDlg() {
    TFlistAnggSimpBerjangka list(this);
    list.dbTahun->setDate(dbTanggal_buka->date());
    // The left join keeps members without a match in ts_simp_m, and the null test then keeps only
    // those, so the list offers members who have no savings account yet. The alias a has to exist
    // in the list's own statement.
    list.KriteriaList = QStringLiteral("left join ts_simp_m s on s.anggota_id = a.anggota_id where s.anggota_id is null");
    // Emptied first, so that a list closed without a choice leaves the fields as they were.
    list.KodePilih.clear();
    Modal::runModal(&list);
    if (!list.KodePilih.isEmpty()) {
        dbNoreg->setText(list.KodePilih);
        lblNama->setText(list.NamaPilih);
        lblAlamat->setText(list.AlamatPilih);
    }
    // A pick fills the number and labels but does not run dbNoregKeyDown; with the focus back in
    // the field, Enter does.
    dbNoreg->setFocus();
}

// The typed text must be accepted by Ketikan::terimaSemua before the balance is read, and a
// refusal there ends the save without a question.
void TFTambahAcTab::btnSimpanClick() {
    TFEditWindow::btnSimpanClick();
    if (!Ketikan::terimaSemua(this)) return;
    const std::optional<Currency> saldoAwal = dbSaldo_awal->value();
    if (!saldoAwal) {
        Dialogs::warning(QStringLiteral("Pengisian data salah ..!"));
        return;
    }
    if (!Dialogs::confirm(QStringLiteral("Simpan Insert Data ..?"))) {
        Awal();
        return;
    }
    const QString nomor = dbNoreg->text().trimmed();
    jagaDb([&] {
        QString pesan;
        PembukaanTabungan::Hasil h = aturan_.simpan(FUtama()->PrefixRekTabungan, nomor, tanggalBuka(),
                                                    *saldoAwal, Dmodul()->UserId, &pesan);
        // These two results come with a text in pesan and leave the grid alone; otherwise the grid
        // is reloaded.
        if (h == PembukaanTabungan::Hasil::AnggotaTidakAda || h == PembukaanTabungan::Hasil::Ditolak) {
            Dialogs::warning(pesan);
            Awal();
            return;
        }
        RefreshGrid();
        Awal();
    });
}

// After a sort, row 0 of the grid may be row 7 of QEditData; without mapToSource the delete would
// be aimed at another account.
QString TFTambahAcTab::norekTerpilih() const {
    QModelIndex i = wwDBGrid1->currentIndex();
    if (!i.isValid()) return {};
    return QEditData->value(urut_->mapToSource(i).row(), 0).toString();
}

void TFTambahAcTab::btnHapusClick() { Hapus(); }

// The rules are asked twice: periksaHapus before the question, so that a hopeless delete is not
// offered, and hapus after it, which can still refuse. With no current row nothing happens.
void TFTambahAcTab::Hapus() {
    const QString norek = norekTerpilih();
    if (norek.isEmpty()) return;
    jagaDb([&] {
        if (auto p = aturan_.periksaHapus(norek)) {
            Dialogs::warning(p->message);
            Awal();
            return;
        }
        if (!Dialogs::confirm(PembukaanTabungan::pertanyaanHapus(norek), Dialogs::Buttons::OkCancel)) return;
        if (auto p = aturan_.hapus(norek)) {
            Dialogs::warning(p->message);
            Awal();
            return;
        }
        RefreshGrid();
    });
}
