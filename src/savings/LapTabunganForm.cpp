/*
 * Assembles a report window's settings in two stages. The constructor makes an empty form inside
 * grpSetting, and a derived window then calls the tambah methods for the inputs it needs. Inputs
 * that were not added stay null, and isiBawaan uses this to fill what exists, so it has to run
 * after the tambah calls. The account fields hold the digits while the labels hold the prefix, and
 * rekening1 and rekening2 join them for the report query.
 */
#include "savings/LapTabunganForm.h"
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include "app/TFUtama.h"
#include "app/Umum.h"
#include "app/dm.h"
#include "platform/DatePicker.h"
#include "platform/EntryKeys.h"
#include "platform/JagaDb.h"
#include "platform/Modal.h"
#include "savings/LaporanTabungan.h"
#include "savings/TFlistTabungan.h"

LapTabunganForm::LapTabunganForm(const QString &objectName, const QString &caption, QWidget *parent)
    : TFMasterPrint(parent) {
    setObjectName(objectName);
    setWindowTitle(caption);
    lblForm->setText(caption);
    grpSetting = new QGroupBox(QStringLiteral("Setting Cetak"), pnlIsi);
    grpSetting->setLayout(new QFormLayout);
    formIsi->addRow(grpSetting);
    resize(520, 280);
}

namespace {
// The layout and its label start without a parent. Adding the row to the group's form takes them
// over, so the result must be handed to addRow.
QHBoxLayout *baris(QWidget *a, QWidget *b, const QString &antara = QStringLiteral("s/d")) {
    auto *h = new QHBoxLayout;
    h->addWidget(a);
    h->addWidget(new QLabel(antara));
    h->addWidget(b);
    h->addStretch(1);
    return h;
}
// The cast is unchecked and relies on the constructor having given grpSetting a QFormLayout.
QFormLayout *formOf(QGroupBox *g) { return static_cast<QFormLayout *>(g->layout()); }
}  // namespace

void LapTabunganForm::tambahTanggal() {
    dbTanggal1 = new DatePicker(grpSetting);
    dbTanggal1->setObjectName(QStringLiteral("dbTanggal1"));
    dbTanggal2 = new DatePicker(grpSetting);
    dbTanggal2->setObjectName(QStringLiteral("dbTanggal2"));
    formOf(grpSetting)->addRow(QStringLiteral("Tanggal"), baris(dbTanggal1, dbTanggal2));
}

void LapTabunganForm::tambahPeriode() {
    dbPeriode = new DatePicker(grpSetting);
    dbPeriode->setObjectName(QStringLiteral("dbPeriode"));
    dbPeriode->setDisplayFormat(QStringLiteral("MM/yyyy"));
    formOf(grpSetting)->addRow(QStringLiteral("Periode"), dbPeriode);
}

void LapTabunganForm::tambahRekening() {
    // Takes the pointers by reference, so one lambda fills the label and field members of both
    // ends.
    auto bagian = [&](QLabel *&prefix, QLineEdit *&field, const char *name) {
        auto *w = new QWidget(grpSetting);
        auto *h = new QHBoxLayout(w);
        h->setContentsMargins(0, 0, 0, 0);
        prefix = new QLabel(w);
        field = new QLineEdit(w);
        field->setObjectName(QString::fromLatin1(name));
        // The limit also cuts text set from code, such as the code taken from the pick list.
        field->setMaxLength(5);
        field->setMaximumWidth(70);
        h->addWidget(prefix);
        h->addWidget(field);
        return w;
    };
    QWidget *a = bagian(lblPrefix1, dbNorek_simp1, "dbNorek_simp1");
    QWidget *b = bagian(lblPrefix2, dbNorek_simp2, "dbNorek_simp2");
    formOf(grpSetting)->addRow(QStringLiteral("No. Rekening"), baris(a, b));
    // Bound here and not in the constructor, so the handlers cannot run while the account fields
    // are still null.
    keys->bind(Qt::Key_F1, [this] { dbNorek_simp1CustomDlg(); });
    keys->bind(Qt::Key_F2, [this] { dbNorek_simp2CustomDlg(); });
}

void LapTabunganForm::isiBawaan() {
    const QDate d = tanggalKerja();
    if (dbTanggal1) dbTanggal1->setDate(d);
    if (dbTanggal2) dbTanggal2->setDate(d);
    if (dbPeriode) dbPeriode->setDate(d);
    // tambahRekening creates both labels and both fields together, so this one test covers all
    // four.
    if (dbNorek_simp1) {
        const QString prefix = FUtama()->PrefixRekTabungan + QLatin1Char('.');
        lblPrefix1->setText(prefix);
        lblPrefix2->setText(prefix);
        // Declared outside the lambda because it is used afterwards. With no accounts both parts
        // are empty and the fields stay blank.
        QPair<QString, QString> ab;
        jagaDb([&] { ab = LaporanTabungan::rekeningAwalAkhir(Dmodul()->dbVyx()); });
        dbNorek_simp1->setText(ab.first);
        dbNorek_simp2->setText(ab.second);
    }
}

// The label already ends in a dot: "11." and "00012" give "11.00012". A short entry is not
// zero-padded. Needs tambahRekening first, since the label is null without it.
QString LapTabunganForm::rekening1() const { return lblPrefix1->text() + dbNorek_simp1->text().trimmed(); }
QString LapTabunganForm::rekening2() const { return lblPrefix2->text() + dbNorek_simp2->text().trimmed(); }

void LapTabunganForm::pilih(QLineEdit *field) {
    TFlistTabungan l(this);
    l.KodePilih.clear();
    Modal::runModal(&l);
    // An empty code after the dialog means nothing was chosen, and the field keeps its text. The
    // focus returns to it either way.
    if (!l.KodePilih.isEmpty()) field->setText(l.KodePilih);
    field->setFocus();
}

void LapTabunganForm::dbNorek_simp1CustomDlg() { pilih(dbNorek_simp1); }
void LapTabunganForm::dbNorek_simp2CustomDlg() { pilih(dbNorek_simp2); }

QString LapTabunganForm::periodeTanggal(const QDate &dari, const QDate &sampai) {
    // In these patterns mm is the month, while the Qt display format of dbPeriode writes it MM.
    return QStringLiteral("TANGGAL : ") + FormatTanggal(dari, QStringLiteral("dd/mm/yyyy")) + QStringLiteral(" s/d ") +
           FormatTanggal(sampai, QStringLiteral("dd/mm/yyyy"));
}
