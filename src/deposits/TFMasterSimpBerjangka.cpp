#include "deposits/TFMasterSimpBerjangka.h"
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTableView>
#include "app/TFUtama.h"
#include "app/dm.h"
#include "deposits/RekeningSimpBerjangka.h"
#include "deposits/TFTambahAcSijangka.h"
#include "platform/Dialogs.h"
#include "platform/JagaDb.h"
#include "platform/Modal.h"
#include "platform/export/Export.h"

TFMasterSimpBerjangka::TFMasterSimpBerjangka(QWidget *parent) : TFlistSimpBerjangkaAll(parent, true) {
    setObjectName(QStringLiteral("FMasterSimpBerjangka"));
    setWindowTitle(QStringLiteral("Master Simpanan Berjangka"));
    setModal(false);
    auto *bar = qobject_cast<QHBoxLayout *>(btnKeluar->parentWidget()->layout()->itemAt(
        btnKeluar->parentWidget()->layout()->count() - 1)->layout());
    btnEdit = new QPushButton(QStringLiteral("F7 - &Edit"), this);
    btnHapus = new QPushButton(QStringLiteral("F8 - &Hapus"), this);
    btnExport = new QPushButton(QStringLiteral("F9 - E&xport"), this);
    btnKeluar->setText(QStringLiteral("F10 - &Keluar"));
    for (QPushButton *b : {btnEdit, btnHapus, btnExport}) {
        b->setAutoDefault(false);
        if (bar) bar->insertWidget(bar->indexOf(btnKeluar), b);
    }
    connect(btnEdit, &QPushButton::clicked, this, [this] { btnEditClick(); });
    connect(btnHapus, &QPushButton::clicked, this, [this] { btnHapusClick(); });
    connect(btnExport, &QPushButton::clicked, this, [this] { btnExportClick(); });
}

void TFMasterSimpBerjangka::keyPressEvent(QKeyEvent *e) {
    switch (e->key()) {
    case Qt::Key_F7: btnEditClick(); return;
    case Qt::Key_F8: btnHapusClick(); return;
    case Qt::Key_F9: btnExportClick(); return;
    case Qt::Key_F10: done(Rejected); return;
    default: TFlistSimpBerjangkaAll::keyPressEvent(e);
    }
}

void TFMasterSimpBerjangka::done(int r) {
    // Enter or a double-click on a row edits it; the window stays.
    if (r == Accepted) {
        btnEditClick();
        return;
    }
    TFlistSimpBerjangkaAll::done(r);
    if (auto *sw = qobject_cast<QMdiSubWindow *>(parentWidget())) sw->close();
    else close();
}

QString TFMasterSimpBerjangka::nilai(const QString &field) const {
    const QModelIndex cur = Gridlist->currentIndex();
    if (!cur.isValid() || cur.row() >= Qlist->total()) return {};
    return Qlist->value(cur.row(), field).toString();
}

void TFMasterSimpBerjangka::btnEditClick() {
    TFUtama *u = FUtama();
    if (!u || !u->BolehEditSimpBerjangka) {
        Dialogs::warning(QStringLiteral("Anda Tidak Mempunyai Hak Akses Untuk Menu Edit Simpanan Berjangka ..!"));
        return;
    }
    const QString norek = nilai(QStringLiteral("NOREK"));
    if (norek.isEmpty()) return;
    u->ModeForm = QStringLiteral("Edit");
    TFEditAcSijangka f(this);
    f.setRekening(nilai(QStringLiteral("JNS_DEP")) + '.', norek);
    Modal::runModal(&f);
}

void TFMasterSimpBerjangka::btnHapusClick() {
    const QString norek = nilai(QStringLiteral("NOREK_DEP"));
    if (norek.isEmpty()) return;
    RekeningSimpBerjangka r(Dmodul()->dbVyx(), FUtama() ? FUtama()->Cabang : QString());
    jagaDb([&]() -> bool {
        if (r.adaTransaksi(norek)) {
            Dialogs::warning(RekeningSimpBerjangka::pesanAdaTransaksi());
            return false;
        }
        if (!Dialogs::confirm(RekeningSimpBerjangka::pertanyaanHapus(norek))) return false;
        if (auto m = r.hapus(norek)) {
            Dialogs::warning(*m);
            return false;
        }
        RefreshGrid();
        return true;
    });
}

void TFMasterSimpBerjangka::btnExportClick() {
    Export::exportModel(this, Qlist, QStringLiteral("MasterSimpBerjangka"));
}
