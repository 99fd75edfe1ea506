/*
 * Lets the user choose one loan, type the salary, deductions, signatory and planned use, and then
 * preview the filled agreement or open its layout in the editor. The list dialog hands back an
 * account number; pilihRekening reads that loan into pinjaman_, which the printing and design
 * paths share. isian gathers the typed values, catatan joins them with the loan under the rules of
 * PerjanjianKredit, and the result is poured into the layout held by report_. The layout has to be
 * loaded before a report is built, because the new report takes its layout from the old one.
 */
#include "loans/TFPrintPK.h"
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include "app/Laporan.h"
#include "app/Sesi.h"
#include "app/TFUtama.h"
#include "app/dm.h"
#include "platform/AmountField.h"
#include "platform/Dialogs.h"
#include "platform/EntryKeys.h"
#include "platform/JagaDb.h"
#include "platform/Modal.h"
#include "platform/WindowStyle.h"

namespace {
QSqlDatabase db() { return Dmodul()->dbVyx(); }

// The format defaults to plain text, so only date and amount columns name one.
PickColumn kolom(const char *field, const char *title, int width, const char *expr,
                 PickFormat f = PickFormat::Text) {
    PickColumn c;
    c.field = QLatin1String(field);
    c.title = QLatin1String(title);
    c.width = width;
    c.expr = QLatin1String(expr);
    c.format = f;
    return c;
}
}  // namespace

// ---- the list of loans ----

TFlistPK::TFlistPK(QWidget *owner) : TFlist(owner) {
    setObjectName(QStringLiteral("TFlistPK"));
    setWindowTitle(QStringLiteral("List Pinjaman"));
    // The first argument has to match a column name or alias from statement(), while the fourth is
    // the SQL expression behind it. NPP shows the difference: it is the alias, a.ANGGOTA_ID the
    // expression.
    setColumns({kolom("NO_PK", "NO_PK", 14, "a.NO_PK"), kolom("NOREK_PINJ", "NOREK_PINJ", 10, "a.NOREK_PINJ"),
                kolom("NPP", "NPP", 7, "a.ANGGOTA_ID"), kolom("TGL_BUKA", "TGL BUKA", 10, "a.TGL_BUKA", PickFormat::Date),
                kolom("PLAFON", "PLAFON", 12, "a.PLAFON", PickFormat::Amount),
                kolom("STAFF_ID", "STAFF_ID", 8, "a.STAFF_ID"), kolom("NAMA", "NAMA", 25, "b.nama"),
                kolom("ALAMAT", "ALAMAT", 30, "b.alamat")});
    setStartSort(QStringLiteral("TGL_BUKA"), QStringLiteral("Desc"));
    // The account identifies the row, since one agreement number can appear on several rows.
    // pilihRekening looks the loan up by this value.
    setKeyField(QStringLiteral("NOREK_PINJ"));
    setReturnFields(QStringLiteral("NOREK_PINJ"), QStringLiteral("NAMA"), QStringLiteral("ALAMAT"));
}

TFlist::Statement TFlistPK::statement() const {
    // The left join keeps a loan in the list even when its member row is missing; name and address
    // are then null. "where true" filters nothing, so a further condition can follow with "and".
    return {QStringLiteral("select a.NO_PK, a.NOREK_PINJ, a.ANGGOTA_ID as NPP, a.TGL_BUKA, a.PLAFON, a.STAFF_ID,"
                           " b.nama as NAMA, b.alamat as ALAMAT"),
            QStringLiteral("from tp_pinj_m a left join tm_anggota b on b.anggota_id = a.ANGGOTA_ID where true")};
}

// ---- the window ----

TFPrintPK::TFPrintPK(QWidget *parent) : TFMasterPrint(parent) {
    setObjectName(QStringLiteral("FPrintPK"));
    setWindowTitle(QStringLiteral("Cetak PK"));
    lblForm->setText(QStringLiteral("Cetak Perjanjian Kredit"));
    grpSetting = new QGroupBox(QStringLiteral("Setting Cetak"), pnlIsi);
    formIsi->addRow(grpSetting);
    auto *f = new QFormLayout(grpSetting);
    f->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);

    dbNoPK = new QLineEdit(grpSetting);
    dbNoPK->setObjectName(QStringLiteral("dbNoPK"));
    // Chosen from the list only: an agreement number may belong to several
    // accounts, so a typed one would not say which loan is meant.
    dbNoPK->setReadOnly(true);
    btnNoPK = new QToolButton(grpSetting);
    btnNoPK->setText(QStringLiteral("..."));
    auto *pk = new QHBoxLayout;
    pk->addWidget(dbNoPK, 1);
    pk->addWidget(btnNoPK);
    f->addRow(QStringLiteral("NoPK"), pk);
    lblPinjaman = new QLabel(grpSetting);
    f->addRow(QString(), lblPinjaman);

    // The pointer is taken by reference because the lambda creates the field and stores it in the
    // member. The order of the calls below is the order of the rows on the form.
    auto uang = [&](AmountField *&a, const char *nama, const char *caption) {
        a = new AmountField(2, grpSetting);
        a->setObjectName(QLatin1String(nama));
        a->setAlignment(Qt::AlignRight);
        a->clear();   // an amount not typed prints empty
        f->addRow(QLatin1String(caption), a);
    };
    uang(dbGajiBersih, "dbGajiBersih", "Gaji Bersih");
    uang(dbBRI, "dbBRI", "BRI");
    uang(dbBJatim, "dbBJatim", "B. Jatim");
    uang(dbPotPajak, "dbPotPajak", "Pot Pajak");
    uang(dbDresk, "dbDresk", "Dresk");
    uang(dbSwKopkar, "dbSwKopkar", "SW. Kopkar");
    dbManager = new QLineEdit(grpSetting);
    dbManager->setObjectName(QStringLiteral("dbManager"));
    f->addRow(QStringLiteral("Manager"), dbManager);
    dbJabatan = new QLineEdit(grpSetting);
    dbJabatan->setObjectName(QStringLiteral("dbJabatan"));
    f->addRow(QStringLiteral("Jabatan"), dbJabatan);
    dbRencanaPenggunaan = new QPlainTextEdit(grpSetting);
    dbRencanaPenggunaan->setObjectName(QStringLiteral("dbRencanaPenggunaan"));
    // Tab moves to the next field instead of putting a tab character into the printed text.
    dbRencanaPenggunaan->setTabChangesFocus(true);
    dbRencanaPenggunaan->setFixedHeight(60);
    f->addRow(QStringLiteral("Rencana Penggunaan"), dbRencanaPenggunaan);

    XPButton1 = WindowStyle::button(FlatPanel1, QStringLiteral("XPButton1"), QStringLiteral("Design PK"));
    // The cast relies on the panel's layout being a QHBoxLayout; index 0 puts the button ahead of
    // those already there.
    static_cast<QHBoxLayout *>(FlatPanel1->layout())->insertWidget(0, XPButton1);

    connect(btnNoPK, &QToolButton::clicked, this, &TFPrintPK::dbNoPKClick);
    connect(btnCetak, &QPushButton::clicked, this, &TFPrintPK::btnCetakClick);
    connect(XPButton1, &QPushButton::clicked, this, &TFPrintPK::XPButton1Click);
    resize(520, 470);
}

// Qt sends a show event each time the window is shown again, so shown_ lets FormShow run only the
// first time.
void TFPrintPK::showEvent(QShowEvent *e) {
    TFMasterPrint::showEvent(e);
    if (!shown_) {
        shown_ = true;
        FormShow();
    }
}

void TFPrintPK::FormShow() {
    XPButton1->setVisible(bolehDesain());
    // The layout is read here to say at once when it is missing; the window
    // stays open and the print reads it again.
    muatLayout();
    // The number field is read-only, so work starts at the list button.
    btnNoPK->setFocus();
}

// Superusers pass at once; others need the main window with its item CetakPK1 open. Without a main
// window the answer is no.
bool TFPrintPK::bolehDesain() {
    // Offered to every user who may open this window.
    if (sesiProgram()->isSuperUser()) return true;
    const TFUtama *u = FUtama();
    return u && u->isOpenItem(QStringLiteral("CetakPK1"));
}

// Loads into report_ and tells whether that worked. Printing and designing both stop on false.
bool TFPrintPK::muatLayout() { return Laporan::muatLayoutWajib(report_, PerjanjianKredit::NamaLayout); }

void TFPrintPK::dbNoPKClick() {
    TFlistPK list(this);
    // Cleared beforehand, so that an empty value afterwards means nothing was chosen.
    list.KodePilih.clear();
    Modal::runModal(&list);
    if (list.KodePilih.isEmpty()) {
        btnNoPK->setFocus();
        return;
    }
    pilihRekening(list.KodePilih);
    // On to the salary: Enter on the list button would open the list again.
    dbGajiBersih->setFocus();
}

// The loan is read into a local first, so a failed read leaves the previous choice and its display
// untouched. An account that is not found does replace it: pinjaman_ becomes empty and both texts
// are blanked.
void TFPrintPK::pilihRekening(const QString &norek) {
    std::optional<PinjamanPK> p;
    if (!jagaDb([&] { p = PerjanjianKredit(db()).pinjaman(norek); })) return;
    pinjaman_ = p;
    dbNoPK->setText(p ? p->noPK : QString());
    lblPinjaman->setText(p ? p->norek + QStringLiteral("  ") + p->nama : QString());
    dbNoPKExit();
}

void TFPrintPK::dbNoPKExit() {
    if (!pinjaman_) return;
    Penandatangan t;
    if (!jagaDb([&] { t = PerjanjianKredit(db()).penandatangan(); })) return;
    // The settings propose the signatory; what the user typed stays.
    if (dbManager->text().trimmed().isEmpty()) dbManager->setText(t.nama);
    if (dbJabatan->text().trimmed().isEmpty()) dbJabatan->setText(t.jabatan);
}

// Empty fields are skipped before they are parsed, so they are no error. With only the salary
// typed, gajiBersih gets a value and the other five amounts stay unset.
std::optional<IsianPK> TFPrintPK::isian() {
    IsianPK i;
    // The table order is the checking order; the first refused amount ends the loop.
    const std::pair<AmountField *, std::optional<Currency> *> jumlah[] = {
        {dbGajiBersih, &i.gajiBersih}, {dbBRI, &i.bri},     {dbBJatim, &i.bJatim},
        {dbPotPajak, &i.potPajak},     {dbDresk, &i.dresk}, {dbSwKopkar, &i.swKopkar}};
    for (const auto &[field, nilai] : jumlah) {
        if (field->text().trimmed().isEmpty()) continue;   // left empty: printed empty, counted as 0
        if (!field->terimaKetikan()) return std::nullopt;
        *nilai = field->value();
    }
    i.manager = dbManager->text().trimmed();
    i.jabatan = dbJabatan->text().trimmed();
    i.rencanaPenggunaan = dbRencanaPenggunaan->toPlainText().trimmed();
    return i;
}

void TFPrintPK::fokus(FieldPK f) {
    QWidget *w = nullptr;
    switch (f) {
    // The number cannot be typed, so a refusal about the loan leads to the list button.
    case FieldPK::NoPK: w = btnNoPK; break;
    case FieldPK::GajiBersih: w = dbGajiBersih; break;
    case FieldPK::BRI: w = dbBRI; break;
    case FieldPK::BJatim: w = dbBJatim; break;
    case FieldPK::PotPajak: w = dbPotPajak; break;
    case FieldPK::Dresk: w = dbDresk; break;
    case FieldPK::SWKopkar: w = dbSwKopkar; break;
    }
    if (w) w->setFocus();
}

std::optional<CatatanPK> TFPrintPK::catatan() {
    const std::optional<IsianPK> i = isian();
    if (!i) return std::nullopt;
    // The loan is passed even when none is chosen; judging that case is left to the rules, which
    // answer with a record or a Refusal naming the field.
    auto c = PerjanjianKredit::catatan(pinjaman_, *i);
    if (auto *r = std::get_if<Refusal<FieldPK>>(&c)) {
        Dialogs::warning(r->message);
        fokus(r->field);
        return std::nullopt;
    }
    return std::get<CatatanPK>(c);
}

// The values are given by position and must follow the field order of KopPK. Holding the shared
// pointer keeps the session alive while they are read.
static KopPK kopSesi() {
    const std::shared_ptr<Sesi> s = sesiProgram();
    return {s->NamaPerusahaan, s->AlamatKantor, s->KotaTdTgn, s->tanggalKerja()};
}

void TFPrintPK::btnCetakClick() {
    Laporan::CetakGuard guard(btnCetak);
    const std::optional<CatatanPK> c = catatan();
    if (!c) return;
    // A missing layout is said and the window stays open.
    if (!muatLayout()) return;
    // The old layout is read before the assignment replaces report_, so the new report carries it
    // on.
    report_ = PerjanjianKredit::laporan(*c, kopSesi(), report_.layout());
    Laporan::pratinjau(this, report_);
}

void TFPrintPK::XPButton1Click() {
    // The right is checked again at the click, and before the layout is loaded.
    if (!bolehDesain() || !muatLayout()) return;
    // The editor shows the loan chosen, when there is one.
    if (pinjaman_) {
        // Refused input does not stop the design: the editor then opens on the layout as loaded. A
        // refusal by the rules is not shown here, unlike when printing.
        if (const std::optional<IsianPK> i = isian()) {
            auto c = PerjanjianKredit::catatan(pinjaman_, *i);
            if (auto *r = std::get_if<CatatanPK>(&c)) report_ = PerjanjianKredit::laporan(*r, kopSesi(), report_.layout());
        }
    }
    Laporan::desain(this, report_, true, true);
}
