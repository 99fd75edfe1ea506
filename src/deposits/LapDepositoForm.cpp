/*
 * Common base for the deposit report forms: it supplies input rows for a date range, an account
 * range and a sort order, and the heading of the printed page. A form calls the tambah methods for
 * the rows it wants and then isiBawaan, which fills only the date and account rows that exist. An
 * account number is kept in two parts, the prefix in a label and the serial in an edit box, which
 * rekening1 and rekening2 join.
 */
#include "deposits/LapDepositoForm.h"
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include "app/Laporan.h"
#include "app/TFUtama.h"
#include "app/Umum.h"
#include "app/dm.h"
#include "deposits/TFlistSimpBerjangka.h"
#include "platform/DatePicker.h"
#include "platform/Dialogs.h"
#include "platform/EntryKeys.h"
#include "platform/JagaDb.h"
#include "platform/Modal.h"
#include "platform/report/LayoutBuilder.h"

namespace LD = LaporanSimpBerjangka;

LapDepositoForm::LapDepositoForm(const QString &objectName, const QString &caption, QWidget *parent)
    : TFMasterPrint(parent) {
    setObjectName(objectName);
    setWindowTitle(caption);
    lblForm->setText(caption);
    // Loaded in the constructor because tambahRekening fills both product boxes from this list.
    jagaDb([&] { produk_ = LD::daftarProduk(Dmodul()->dbVyx()); });
    resize(560, 300);
}

QString LapDepositoForm::tgl(const QDate &d) { return FormatTanggal(d, QStringLiteral("dd/mm/yyyy")); }

void LapDepositoForm::tambahTanggal() {
    dbTanggal1 = new DatePicker(pnlIsi);
    dbTanggal1->setObjectName(QStringLiteral("dbTanggal1"));
    dbTanggal2 = new DatePicker(pnlIsi);
    dbTanggal2->setObjectName(QStringLiteral("dbTanggal2"));
    auto *h = new QHBoxLayout;
    h->addWidget(dbTanggal1);
    h->addWidget(new QLabel(QStringLiteral("s/d")));
    h->addWidget(dbTanggal2);
    h->addStretch(1);
    formIsi->addRow(QStringLiteral("Tanggal"), h);
}

void LapDepositoForm::tambahRekening() {
    // Builds one end of the range. The pointers come in by reference, so the form's own members
    // are set, and n is captured by value because the slot runs long after this call has ended.
    auto bound = [&](QComboBox *&produk, QLabel *&prefix, QLineEdit *&serial, int n) {
        produk = new QComboBox(pnlIsi);
        produk->setObjectName(QStringLiteral("dbProduk%1").arg(n));
        for (const LD::Produk &p : produk_) produk->addItem(p.produkId + QStringLiteral(" - ") + p.nama, p.produkId);
        // No product is chosen at first, so pilih warns until the user picks one, even though
        // isiBawaan has already filled in the prefixes.
        produk->setCurrentIndex(-1);
        prefix = new QLabel(pnlIsi);
        prefix->setObjectName(QStringLiteral("vProduk%1").arg(n));
        serial = new QLineEdit(pnlIsi);
        serial->setObjectName(QStringLiteral("dbNorek_Dep%1").arg(n));
        serial->setMaxLength(5);
        serial->setMaximumWidth(70);
        auto *h = new QHBoxLayout;
        h->addWidget(produk, 1);
        h->addWidget(prefix);
        h->addWidget(serial);
        formIsi->addRow(n == 1 ? QStringLiteral("Dari Rekening") : QStringLiteral("s/d Rekening"), h);
        // activated is sent for a choice by the user only, so the setCurrentIndex above does not
        // start closeUp.
        connect(produk, qOverload<int>(&QComboBox::activated), this, [this, n] { closeUp(n); });
    };
    bound(dbProduk1, vProduk1, dbNorek_Dep1, 1);
    bound(dbProduk2, vProduk2, dbNorek_Dep2, 2);
    keys->bind(Qt::Key_F1, [this] { dbNorek_Dep1CustomDlg(); });
    keys->bind(Qt::Key_F2, [this] { dbNorek_Dep2CustomDlg(); });
}

void LapDepositoForm::tambahUrut(const QList<QPair<QString, LD::Urutan>> &pilihan) {
    urut_ = pilihan;
    dbUrut = new QComboBox(pnlIsi);
    dbUrut->setObjectName(QStringLiteral("dbUrut"));
    for (const auto &p : pilihan) dbUrut->addItem(p.first);
    dbUrut->setCurrentIndex(0);
    formIsi->addRow(QStringLiteral("Urut Berdasarkan"), dbUrut);
}

// The box's index is used directly in urut_, which holds the choices in the same order. A form
// without a sort row gets NoRekening.
LD::Urutan LapDepositoForm::urutan() const {
    const int i = dbUrut ? dbUrut->currentIndex() : -1;
    return i >= 0 && i < urut_.size() ? urut_[i].second : LD::Urutan::NoRekening;
}

void LapDepositoForm::isiBawaan() {
    const QDate d = tanggalKerja();
    if (dbTanggal1) dbTanggal1->setDate(d);
    if (dbTanggal2) dbTanggal2->setDate(d);
    // A form without account rows is finished here; the prefix labels used below do not exist in
    // it.
    if (!dbProduk1) return;
    QString pre = FUtama()->PrefixRekSimpBerjangka;
    // If the main window has no deposit prefix, the first product stands in: product "D1" and
    // branch "02" give "D102".
    if (pre.isEmpty() && !produk_.isEmpty()) pre = produk_.first().produkId + FUtama()->Cabang;
    // The dot is stored in the label, so adding serial "00007" gives "D102.00007".
    vProduk1->setText(pre + QLatin1Char('.'));
    vProduk2->setText(pre + QLatin1Char('.'));
    QPair<QString, QString> ab;
    jagaDb([&] { ab = LD::serialAwalAkhir(Dmodul()->dbVyx(), pre); });
    dbNorek_Dep1->setText(ab.first);
    dbNorek_Dep2->setText(ab.second);
}

QString LapDepositoForm::rekening1() const { return vProduk1->text() + dbNorek_Dep1->text().trimmed(); }
QString LapDepositoForm::rekening2() const { return vProduk2->text() + dbNorek_Dep2->text().trimmed(); }

// Changes its own end of the range only: end 1 gets the first serial under the new prefix and end
// 2 the last.
void LapDepositoForm::closeUp(int bound) {
    QComboBox *produk = bound == 1 ? dbProduk1 : dbProduk2;
    if (produk->currentIndex() < 0) return;
    const QString pre = produk->currentData().toString() + FUtama()->Cabang;
    (bound == 1 ? vProduk1 : vProduk2)->setText(pre + QLatin1Char('.'));
    QPair<QString, QString> ab;
    jagaDb([&] { ab = LD::serialAwalAkhir(Dmodul()->dbVyx(), pre); });
    (bound == 1 ? dbNorek_Dep1 : dbNorek_Dep2)->setText(bound == 1 ? ab.first : ab.second);
}

void LapDepositoForm::dbProduk1CloseUp() { closeUp(1); }
void LapDepositoForm::dbProduk2CloseUp() { closeUp(2); }

void LapDepositoForm::pilih(int bound) {
    QComboBox *produk = bound == 1 ? dbProduk1 : dbProduk2;
    QLineEdit *serial = bound == 1 ? dbNorek_Dep1 : dbNorek_Dep2;
    if (produk->currentIndex() < 0) {
        Dialogs::warning(QStringLiteral("Jenis Produk Tidak Boleh Blank ..!"));
        produk->setFocus();
        return;
    }
    // The box was filled from produk_ in order, so its index is valid in the list as long as
    // neither is sorted or changed alone.
    const LD::Produk &p = produk_[produk->currentIndex()];
    TFlistSimpBerjangka l(this);
    l.PrefixProduk = p.produkId + FUtama()->Cabang;
    l.lblForm->setText(p.nama);
    l.KodePilih.clear();
    Modal::runModal(&l);
    // Leaving the list without a choice keeps the serial already typed.
    if (!l.KodePilih.isEmpty()) serial->setText(l.KodePilih);
    serial->setFocus();
}

void LapDepositoForm::dbNorek_Dep1CustomDlg() { pilih(1); }
void LapDepositoForm::dbNorek_Dep2CustomDlg() { pilih(2); }

void LapDepositoForm::kepala(rpt::LayoutBuilder &b, bool landscape) {
    b.a4(landscape);
    rpt::HeadingNames n = rpt::HeadingNames::reportBuilder();
    // The label names are shifted against their contents: the company goes under lblGroupPT, the
    // address under lblNamaPT and the city under lblAlamat. isiKepala passes the same three names
    // in the same order, so change both together.
    n.company = QStringLiteral("lblGroupPT");
    n.address = QStringLiteral("lblNamaPT");
    n.city = QStringLiteral("lblAlamat");
    b.heading(n);
}

void LapDepositoForm::isiKepala(rpt::Report &r, const QString &judul, const QString &periode) {
    Laporan::isiKop(r, {QStringLiteral("lblGroupPT"), QStringLiteral("lblNamaPT"), QStringLiteral("lblAlamat")});
    // ppJudul and ppTanggal are not created in kepala, so each report layout has to provide labels
    // with these names.
    r.setLabel(QStringLiteral("ppJudul"), judul);
    r.setLabel(QStringLiteral("ppTanggal"), periode);
}
