/*
 * Edits the passbook print settings, stored as one SetPrint, in a column of text fields. One index
 * ties together a number's label, its column name, its edit field and the field a refusal points
 * at. Opening reads the stored record into the fields; saving converts all texts first and writes
 * when none is refused; deleting removes the record and reads again.
 */
#include "savings/TFSettingCetak.h"
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include "app/dm.h"
#include "ledger/LedgerUi.h"
#include "platform/Db.h"
#include "platform/Dialogs.h"
#include "platform/EntryKeys.h"
#include "platform/WindowStyle.h"
#include "platform/JagaDb.h"

TFSettingCetak::TFSettingCetak(QWidget *parent) : QWidget(parent) {
    setObjectName(QStringLiteral("FSettingCetak"));
    setWindowTitle(QStringLiteral("Setting Cetak"));

    auto *g = new QGroupBox(QStringLiteral("Setting Cetak Buku Tabungan"), this);
    auto *gl = new QGridLayout(g);
    for (int i = 0; i < SettingCetak::Jumlah; ++i) {
        gl->addWidget(new QLabel(QString::fromLatin1(SettingCetak::label()[size_t(i)]), g), i, 0);
        auto *e = new QLineEdit(g);
        // The object name is the setting's column name, so a field can be found by the column it
        // edits.
        e->setObjectName(QString::fromLatin1(SettingCetak::kolom()[size_t(i)]));
        e->setAlignment(Qt::AlignRight);
        e->setMaximumWidth(90);
        gl->addWidget(e, i, 1);
        fields[size_t(i)] = e;
    }
    gl->setColumnStretch(2, 1);

    auto *bottom = new QWidget(this);
    auto *bl = new QHBoxLayout(bottom);
    XPButton3 = WindowStyle::button(bottom, QStringLiteral("XPButton3"), QStringLiteral("&Hapus"));
    btnSimpan = WindowStyle::button(bottom, QStringLiteral("btnSimpan"), QStringLiteral("F9 - &Simpan"));
    btnKeluar = WindowStyle::button(bottom, QStringLiteral("btnKeluar"), QStringLiteral("F10 - &Keluar"));
    bl->addWidget(XPButton3);
    bl->addStretch(1);
    bl->addWidget(btnSimpan);
    bl->addWidget(btnKeluar);

    auto *l = new QVBoxLayout(this);
    l->addWidget(g);
    l->addStretch(1);
    l->addWidget(bottom);

    connect(btnSimpan, &QPushButton::clicked, this, &TFSettingCetak::btnSimpanClick);
    connect(XPButton3, &QPushButton::clicked, this, &TFSettingCetak::XPButton3Click);
    connect(btnKeluar, &QPushButton::clicked, this, &TFSettingCetak::btnKeluarClick);
    auto *k = new EntryKeys(this);
    k->bindButton(Qt::Key_F9, btnSimpan);
    k->bindButton(Qt::Key_F10, btnKeluar);
    // Has to come after the loop above, since it fills the fields array and focuses its first
    // entry.
    FormShow();
}

// Without a record, and also when reading fails, s stays empty and the fields are left blank. The
// default SetPrint merely gives nilai() something to work on; its numbers are not shown, because
// the text depends on s.
void TFSettingCetak::FormShow() {
    std::optional<SetPrint> s;
    jagaDb([&] { s = SettingCetak::baca(Dmodul()->dbVyx()); });
    const auto v = SettingCetak::nilai(s.value_or(SetPrint{}));
    for (int i = 0; i < SettingCetak::Jumlah; ++i)
        fields[size_t(i)]->setText(s ? QString::number(v[size_t(i)]) : QString());
    fields[0]->setFocus();
}

void TFSettingCetak::btnSimpanClick() {
    std::array<QString, SettingCetak::Jumlah> teks;
    for (int i = 0; i < SettingCetak::Jumlah; ++i) teks[size_t(i)] = fields[size_t(i)]->text();
    auto r = SettingCetak::dariTeks(teks);
    // A refusal carries the index of the field at fault, which gets the focus. Nothing has been
    // written by then.
    if (auto *p = std::get_if<SettingCetak::Penolakan>(&r)) {
        Dialogs::warning(p->message);
        fields[size_t(p->field)]->setFocus();
        return;
    }
    SettingCetak::Hasil h{};
    // On failure the window stays open with the typed texts, so the save can be tried again.
    if (!jagaDb([&] { h = SettingCetak::simpan(Dmodul()->dbVyx(), std::get<SetPrint>(r)); })) return;
    Dialogs::information(h == SettingCetak::Hasil::Diupdate ? QStringLiteral("Proses Update Sudah Selesai")
                                                             : QStringLiteral("Proses Simpan Sudah Selesai"));
    // Reads the record back before closing, so the fields hold the stored values if this window is
    // shown again.
    FormShow();
    close();
}

void TFSettingCetak::XPButton3Click() {
    if (!Dialogs::confirm(QStringLiteral("Data Akan Di Hapus ?"))) return;
    if (!jagaDb([&] { SettingCetak::hapus(Dmodul()->dbVyx()); })) return;
    Dialogs::information(QStringLiteral("Data Sudah Terhapus"));
    // The window stays open here, unlike after a save, and the new read blanks the fields.
    FormShow();
}
