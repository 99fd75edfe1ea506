/*
 * Adds editing, deleting and exporting to the deposit list it inherits. The constructor hands the
 * three actions to the base class as callbacks, and each works on the list's current state:
 * nilai() supplies the account number, and an empty one ends the edit or the deletion without a
 * message.
 */
#include "deposits/TFMasterSimpBerjangka.h"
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
    setMasterActions({[this] { btnEditClick(); }, [this] { btnHapusClick(); }, [this] { btnExportClick(); }});
}

void TFMasterSimpBerjangka::btnEditClick() {
    TFUtama *u = FUtama();
    // A missing main window counts as having no edit right.
    if (!u || !u->BolehEditSimpBerjangka) {
        Dialogs::warning(QStringLiteral("Anda Tidak Mempunyai Hak Akses Untuk Menu Edit Simpanan Berjangka ..!"));
        return;
    }
    const QString norek = nilai(QStringLiteral("NOREK"));
    if (norek.isEmpty()) return;
    // ModeForm is shared state on the main window; it is set before the edit window is
    // constructed.
    u->ModeForm = QStringLiteral("Edit");
    TFEditAcSijangka f(this);
    f.setRekening(nilai(QStringLiteral("JNS_DEP")) + '.', norek);
    Modal::runModal(&f);
}

void TFMasterSimpBerjangka::btnHapusClick() {
    const QString norek = nilai(QStringLiteral("NOREK_DEP"));
    if (norek.isEmpty()) return;
    RekeningSimpBerjangka r(Dmodul()->dbVyx(), FUtama() ? FUtama()->Cabang : QString());
    // The check for transactions comes before the question, so the user is not asked to confirm a
    // deletion that would be refused. hapus() returns a message when it refuses; the list is read
    // again only after a deletion that went through.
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
