/*
 * Runs the member window: a number typed or double-clicked in the grid is loaded into the fields,
 * edited, and saved or deleted through AnggotaRules. The grid reads through dbMydac, while
 * members, photos and lookups go through dbVyx, so Awal reloads the grid after a change.
 * anggotaLayar_ holds the number the screen belongs to, and pendingFoto_ a chosen photo that waits
 * for the next save. Both must change together when another member comes on screen, or a photo
 * could end up with the wrong person. Database work mostly runs inside jagaDb, whose false result
 * ends the handler where later steps depend on it.
 */
#include "master/TFAnggota.h"
#include "app/TFUtama.h"
#include "app/dm.h"
#include "master/ListAnggota.h"
#include "master/TFPrintMasterAnggota.h"
#include "platform/DatePicker.h"
#include "platform/Ketikan.h"
#include "platform/Dialogs.h"
#include "platform/EntryKeys.h"
#include "platform/JagaDb.h"
#include "platform/Pilihan.h"
#include "platform/LookupCombo.h"
#include "platform/Modal.h"
#include "platform/PagedQueryModel.h"
#include "platform/PesanDb.h"
#include "platform/SqlRowsModel.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

using namespace AnggotaRules;

namespace {
// One chooser shared by all windows of this class, created on first use, so setFileChooser
// replaces it for every later call. The default returns an empty string when the dialog is
// cancelled.
TFAnggota::FileChooser &chooser() {
    static TFAnggota::FileChooser c = [](QWidget *parent) {
        return QFileDialog::getOpenFileName(parent, QStringLiteral("Buka File Gambar"), QString(),
                                            QStringLiteral("Gambar JPG (*.jpg *.jpeg *.JPG *.JPEG);;Semua File (*)"));
    };
    return c;
}

// Any identity code but K shows as SIM, NULL included, because a comparison with NULL falls to the
// ELSE. The aliases matter: wwDBGrid1DblClick and btnHapusClick read the columns anggota_id and
// jab by name. RefreshGrid counts the rows with a separate statement, so a filter added here must
// be added there too.
const char *kGrid =
    "SELECT a.anggota_id, a.nama, a.alamat, "
    "CASE WHEN a.identitas_id = 'K' THEN 'KTP' ELSE 'SIM' END AS identitas, a.no_identitas, a.jk, a.area_id, a.tgl_buka, "
    "a.jab_id, CASE a.jab_id WHEN 1 THEN 'ANGGOTA' WHEN 2 THEN 'CALON ANGGOTA' ELSE 'A K L' END AS jab "
    "FROM tm_anggota a";
}  // namespace

void TFAnggota::setFileChooser(FileChooser c) { chooser() = std::move(c); }

TFAnggota::TFAnggota(QWidget *parent) : TFEditWindow(parent) {
    setObjectName(QStringLiteral("FAnggota"));
    setWindowTitle(QStringLiteral("Master Anggota"));
    // Has to come first: the widget pointers are null until it runs, and the connections below use
    // them.
    buatTampilan();

    bindSimpan([this] { btnSimpanClick(); });
    bindHapus([this] { btnHapusClick(); });
    bindKey(Qt::Key_F1, [this] { dbAnggota_idCustomDlg(); });
    bindKey(Qt::Key_F8, [this] { btnCetakClick(); });
    connect(btnHapusTampil, &QPushButton::clicked, this, [this] { btnHapusTampilClick(); });
    connect(btnCetak, &QPushButton::clicked, this, [this] { btnCetakClick(); });
    connect(btnAnggota_id, &QToolButton::clicked, this, [this] { dbAnggota_idCustomDlg(); });
    connect(dbAnggota_id, &QLineEdit::returnPressed, this, [this] { dbAnggota_idKeyDown(); });
    connect(wwDBGrid1, &QTableView::doubleClicked, this, [this] { wwDBGrid1DblClick(); });
    connect(dbAgama_id, &LookupCombo::closeUp, this, [this] { dbAgama_idCloseUp(); });
    connect(dbArea_id, &LookupCombo::closeUp, this, [this] { dbArea_idCloseUp(); });
    connect(dbJab_id, &LookupCombo::closeUp, this, [this] { dbJab_idCloseUp(); });
    // A code typed by hand shows its name too.
    connect(dbAgama_id, &LookupCombo::textEdited, this, [this] { dbAgama_idCloseUp(); });
    connect(dbArea_id, &LookupCombo::textEdited, this, [this] { dbArea_idCloseUp(); });
    connect(dbJab_id, &LookupCombo::textEdited, this, [this] { dbJab_idCloseUp(); });
    connect(btnOpenPicture, &QPushButton::clicked, this, [this] { btnOpenPictureClick(); });
    connect(btnDeletePicture, &QPushButton::clicked, this, [this] { btnDeletePictureClick(); });
    connect(this, &TFEditWindow::closed, this, [this] { FormClose(); });
    EntryKeys::onEnter(dbTahun, [this] { dbTahunKeyDown(); });
    onFirstShow([this] { FormShow(); });
}

// Without a data module nobody counts as super user, so the delete handlers refuse.
bool TFAnggota::superUser() { return Dmodul() && Dmodul()->isSuperUser(); }

void TFAnggota::FormShow() {
    dbTahun->setDate(tanggalKerja());
    Awal();
    jagaDb([&] {
        QSqlDatabase db = Dmodul()->dbVyx();
        // Each lookup has the code in column 0 and the name in column 1; the closeUp handlers read
        // the name by that index. A failure here does not stop FormShow, so the delete buttons are
        // still shown or hidden below.
        QAgama->load(db, QStringLiteral("SELECT agama_id, agama FROM tm_agama ORDER BY agama_id"));
        QArea->load(db, QStringLiteral("SELECT area_id, area FROM tm_area ORDER BY area_id"));
        QJabatan->load(db, QStringLiteral("SELECT jab_id, jabatan FROM tm_jabatan ORDER BY jab_id"));
    });
    const bool su = superUser();
    // Hiding is only the visible half: both delete handlers ask superUser again before doing
    // anything.
    btnHapus->setVisible(su);
    btnHapusTampil->setVisible(su);
}

void TFAnggota::Awal() {
    RefreshGrid();
    dbAnggota_id->setFocus();
}

// When the query fails, the status panel and the selection are left as they were.
void TFAnggota::RefreshGrid() {
    if (!jagaDb([&] {
        QAnggota->setQuery(Dmodul()->dbMydac(), QString::fromLatin1(kGrid), {{QStringLiteral("anggota_id")}}, {},
                           QStringLiteral("SELECT COUNT(*) FROM tm_anggota"));
    })) return;
    if (FUtama()) FUtama()->setStatusPanel(3, QStringLiteral("Jumlah Tampil: ") + QString::number(QAnggota->total()));
    // Selects the last row: with 25 members that is row 24. An empty table is skipped, as the row
    // would be -1.
    if (QAnggota->total() > 0) {
        QModelIndex last = QAnggota->index(QAnggota->total() - 1, 0);
        wwDBGrid1->setCurrentIndex(last);
        wwDBGrid1->scrollTo(last);
    }
}

void TFAnggota::FormClose() {
    if (FUtama()) {
        FUtama()->setStatusPanel(2, QString());
        FUtama()->setStatusPanel(3, QString());
    }
}

void TFAnggota::dbAnggota_idCustomDlg() {
    TFlistAnggota list(this);
    list.dbTahun->setDate(dbTahun->date());
    // Cleared beforehand so that an empty value afterwards means nothing was picked and the typed
    // number stays. A picked number is only put in the field; the member is read when Enter is
    // pressed there.
    list.KodePilih.clear();
    Modal::runModal(&list);
    if (!list.KodePilih.isEmpty()) dbAnggota_id->setText(list.KodePilih);
    dbAnggota_id->setFocus();
}

// Empties only the typed fields and the birth date. The number, the combos and the lookup codes
// with their names keep their contents, so callers set those themselves.
void TFAnggota::kosongkanIsian() {
    dbNama->clear();
    dbAlamat->clear();
    dbTempatLahir->clear();
    dbTglLahir->setDate(QDate());
    dbNo_identitas->clear();
    dbNo_telp->clear();
}

void TFAnggota::dbAnggota_idKeyDown() {
    // Without a usable number the focus stays here, after the move that
    // Enter makes in every field.
    auto stay = [this] {
        QPointer<QLineEdit> e(dbAnggota_id);
        // A zero timer fires once control is back in the event loop, after the current key press
        // is finished. By then the window may be gone, so the field is held through a QPointer,
        // which turns null when it is destroyed.
        QTimer::singleShot(0, this, [e] {
            if (!e) return;
            e->setFocus();
            e->selectAll();
        });
    };
    if (dbAnggota_id->text().trimmed().isEmpty()) {
        stay();
        return;
    }
    QString error;
    std::optional<QString> nomor = padNomor(dbAnggota_id->text(), &error);
    if (!nomor) {
        Dialogs::warning(error);
        stay();
        return;
    }
    dbAnggota_id->setText(*nomor);
    anggotaLayar_ = *nomor;
    // Another member: a photo chosen for the one before is forgotten.
    pendingFoto_.reset();
    pendingFile_.clear();
    std::optional<Anggota> row;
    if (!jagaDb([&] {
        row = load(Dmodul()->dbVyx(), *nomor);
    })) return;
    // Emptied only after the read succeeded; a database error returns above and leaves the typed
    // data in place.
    kosongkanIsian();
    if (row) {
        if (Dialogs::confirm(QStringLiteral("Edit Nomor Registrasi ") + *nomor + QStringLiteral("..?"))) {
            setFields(*row);
            EditFoto();
        } else {
            tampilFoto({});
        }
        dbNama->setFocus();
    } else {
        // An unknown number starts a new member with default codes; position 2 is the one the grid
        // shows as CALON ANGGOTA.
        dbAgama_id->setText(QStringLiteral("1"));
        dbJab_id->setText(QStringLiteral("2"));
        Pilihan::setel(dbIdentitas_id, QStringLiteral("K"));
        Pilihan::setel(dbJK, QStringLiteral("L"));
        dbNo_telp->clear();
        // The names are only labels and fields() does not collect them, so a failed lookup is
        // passed over and entry goes on with the codes.
        try {
            dbAgama->setText(namaAgama(Dmodul()->dbVyx(), QStringLiteral("1")));
            dbJab->setText(namaJabatan(Dmodul()->dbVyx(), QStringLiteral("2")));
        } catch (const DbError &) {
        }
        tampilFoto({});
        dbAnggota_id->setFocus();
    }
}

// Reads the member afresh instead of copying the grid row, which holds only some of the columns.
void TFAnggota::wwDBGrid1DblClick() {
    int r = gridRow();
    if (r < 0) return;
    const QString nomor = QAnggota->value(r, QStringLiteral("anggota_id")).toString();
    if (Dialogs::confirm(QStringLiteral("Edit Nomor Registrasi ") + nomor + QStringLiteral("..?"))) {
        kosongkanIsian();
        std::optional<Anggota> row;
        jagaDb([&] {
            row = load(Dmodul()->dbVyx(), nomor);
        });
        if (row) {
            // The position name comes from the grid's CASE text, so code 1 shows ANGGOTA whatever
            // load supplied.
            row->jabatan = QAnggota->value(r, QStringLiteral("jab")).toString();
            setFields(*row);
        }
        dbAnggota_id->setText(nomor);
        // Must be set before EditFoto, which reads the photo of anggotaLayar_. The photo waiting
        // for the previous member is dropped at the same time.
        anggotaLayar_ = nomor;
        pendingFoto_.reset();
        pendingFile_.clear();
        EditFoto();
    }
    dbNama->setFocus();
}

// Takes the contents as they stand, so the number may not have its five digits yet; btnSimpanClick
// sees to that. The names beside the lookups are left out, since only codes are saved.
Anggota TFAnggota::fields() const {
    Anggota a;
    a.anggota_id = dbAnggota_id->text();
    a.nama = dbNama->text();
    a.alamat = dbAlamat->text();
    a.tempat_lahir = dbTempatLahir->text();
    a.tgl_lahir = dbTglLahir->date();
    a.jab_id = dbJab_id->text();
    a.identitas_id = dbIdentitas_id->currentText();
    a.no_identitas = dbNo_identitas->text();
    a.no_telp = dbNo_telp->text();
    a.jk = dbJK->currentText();
    a.agama_id = dbAgama_id->text();
    a.area_id = dbArea_id->text();
    return a;
}

// Leaves the photo and anggotaLayar_ alone; callers set both. The three names are taken from the
// member passed in, not looked up.
void TFAnggota::setFields(const Anggota &a) {
    dbAnggota_id->setText(a.anggota_id);
    dbNama->setText(a.nama);
    dbAlamat->setText(a.alamat);
    dbTempatLahir->setText(a.tempat_lahir);
    dbTglLahir->setDate(a.tgl_lahir);
    Pilihan::setel(dbIdentitas_id, a.identitas_id);
    dbNo_identitas->setText(a.no_identitas);
    Pilihan::setel(dbJK, a.jk);
    dbAgama_id->setText(a.agama_id);
    dbArea_id->setText(a.area_id);
    dbJab_id->setText(a.jab_id);
    dbNo_telp->setText(a.no_telp);
    dbAgama->setText(a.agama);
    dbArea->setText(a.area);
    dbJab->setText(a.jabatan);
}

// Runs both when the list closes and while a code is typed. A negative row means no entry matches,
// and the old name is removed so it cannot stand beside a different code.
void TFAnggota::dbAgama_idCloseUp() {
    int r = dbAgama_id->currentRow();
    dbAgama->setText(r >= 0 ? QAgama->value(r, 1).toString() : QString());
}

void TFAnggota::dbArea_idCloseUp() {
    int r = dbArea_id->currentRow();
    dbArea->setText(r >= 0 ? QArea->value(r, 1).toString() : QString());
}

void TFAnggota::dbJab_idCloseUp() {
    int r = dbJab_id->currentRow();
    dbJab->setText(r >= 0 ? QJabatan->value(r, 1).toString() : QString());
}

void TFAnggota::dbTahunKeyDown() { RefreshGrid(); }

void TFAnggota::focusField(Field f) {
    QWidget *w = nullptr;
    switch (f) {
    case Field::Nomor: w = dbAnggota_id; break;
    case Field::Nama: w = dbNama; break;
    case Field::Agama: w = dbAgama_id; break;
    case Field::JenisKelamin: w = dbJK; break;
    case Field::Identitas: w = dbIdentitas_id; break;
    case Field::Jabatan: w = dbJab_id; break;
    case Field::Area: w = dbArea_id; break;
    }
    if (w) w->setFocus();
}

void TFAnggota::btnSimpanClick() {
    TFEditWindow::btnSimpanClick();
    if (!Ketikan::terimaSemua(this)) return;
    QDateTime now = QDateTime::currentDateTime();
    // Drops the milliseconds: 10:15:30.456 becomes 10:15:30.
    now.setTime(QTime(now.time().hour(), now.time().minute(), now.time().second()));
    Anggota a = fields();
    QSqlDatabase db = Dmodul()->dbVyx();
    bool ada = false;
    if (!jagaDb([&] {
            // A broken rule puts the cursor in the field at fault, and returning false ends the
            // save before the question is asked.
            if (auto f = check(db, a)) {
                Dialogs::warning(f->message);
                focusField(f->field);
                return false;
            }
            // Stored as the five-digit text, whether or not Enter was pressed.
            a.anggota_id = *padNomor(a.anggota_id);
            dbAnggota_id->setText(a.anggota_id);
            // Decides the wording of the question and, negated, tells save whether the member is
            // new.
            ada = exists(db, a.anggota_id);
            return true;
        }))
        return;
    if (!Dialogs::confirm(ada ? QStringLiteral("Simpan Edit Data..?") : QStringLiteral("Simpan Data Baru..?"))) return;
    // A photo chosen for another member than this one is not stored for it.
    std::optional<QByteArray> foto;
    // With 00012 on screen and 00015 being saved, the photo is left out. An empty anggotaLayar_
    // means no member was loaded yet, so a photo chosen first goes to the member now saved.
    if (pendingFoto_ && (anggotaLayar_.isEmpty() || anggotaLayar_ == a.anggota_id)) foto = pendingFoto_;
    if (!jagaDb([&] {
        save(db, a, !ada, now, foto);
    })) return;
    // The saved member now owns the screen, so deleting the photo next acts on this number.
    anggotaLayar_ = a.anggota_id;
    pendingFoto_.reset();
    pendingFile_.clear();
    Awal();
}

void TFAnggota::btnHapusClick() {
    if (!superUser()) return;
    // Deletes the member selected in the grid, not the number in the entry field. With no row
    // selected the number is empty and no question appears.
    int r = gridRow();
    const QString nomor = r >= 0 ? QAnggota->value(r, QStringLiteral("anggota_id")).toString() : QString();
    if (!nomor.isEmpty() &&
        Dialogs::confirm(QStringLiteral("Yakin Hapus Nomor Anggota '") + nomor + QStringLiteral("'..?"), Dialogs::Buttons::OkCancel)) {
        jagaDb([&] {
            DeleteResult d = hapus(Dmodul()->dbVyx(), nomor);
            if (d.refusal) Dialogs::warning(d.refusal->message);
        });
        Awal();
    }
    dbAnggota_id->clear();
    dbNama->clear();
    dbAlamat->clear();
}

// Goes by the year of dbTahun, not by the selected row: any date in 2024 passes 2024 to
// hapusTahun. The year is read once, so the question and the deletion use the same one.
void TFAnggota::btnHapusTampilClick() {
    if (!superUser()) return;
    const int year = dbTahun->date().year();
    if (Dialogs::confirm(QStringLiteral("Yakin Hapus Nomor Anggota Yang Tampil (Tahun ") + QString::number(year) +
                             QStringLiteral(")..?"),
                         Dialogs::Buttons::OkCancel)) {
        jagaDb([&] {
            DeleteResult d = hapusTahun(Dmodul()->dbVyx(), year);
            if (d.refusal) Dialogs::warning(d.refusal->message);
        });
        Awal();
    }
    dbAnggota_id->clear();
    dbNama->clear();
    dbAlamat->clear();
}

// Tells what the picture shows, so a chosen photo counts before it is stored.
bool TFAnggota::adaFoto() const { return !imgFotoAnggota->pixmap().isNull(); }

// Empty or unreadable data clears the picture, so the previous photo cannot remain. Only the copy
// on screen is scaled, keeping its proportions within kFoto; the bytes to be stored are untouched.
void TFAnggota::tampilFoto(const QByteArray &jpeg) {
    QImage img;
    if (jpeg.isEmpty() || !img.loadFromData(jpeg, "JPEG")) {
        imgFotoAnggota->clear();
        return;
    }
    imgFotoAnggota->setPixmap(QPixmap::fromImage(img.scaled(kFoto, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

void TFAnggota::EditFoto() {
    // Stays empty when no member is on screen or the read fails, and tampilFoto then clears the
    // picture.
    QByteArray jpeg;
    jagaDb([&] {
        if (!anggotaLayar_.isEmpty()) jpeg = readFoto(Dmodul()->dbVyx(), anggotaLayar_);
    });
    tampilFoto(jpeg);
}

void TFAnggota::btnOpenPictureClick() {
    const QString path = chooser()(this);
    if (path.isEmpty()) return;
    QString error;
    std::optional<QByteArray> data;
    try {
        data = readFotoFile(Dmodul()->dbVyx(), path, &error);
    } catch (const DbError &e) {
        error = PesanDb::untukPengguna(e);
    }
    if (!data) {
        Dialogs::warning(error);
        return;
    }
    // Shown at once; stored with the next save.
    tampilFoto(*data);
    pendingFoto_ = *data;
    pendingFile_ = path;
}

void TFAnggota::btnDeletePictureClick() {
    const QString nomor = anggotaLayar_;
    if (!Dialogs::confirm(QStringLiteral("Yakin Hapus File Gambar Anggota '") + nomor + QStringLiteral("'..?"),
                          Dialogs::Buttons::OkCancel))
        return;
    // Takes effect at once, unlike choosing a photo, which waits for a save. Without a member on
    // screen nothing is deleted in the database, but a waiting photo is still dropped. After a
    // database error the picture and the waiting photo stay.
    if (!jagaDb([&] {
        if (!nomor.isEmpty()) clearFoto(Dmodul()->dbVyx(), nomor);
    })) return;
    imgFotoAnggota->clear();
    pendingFoto_.reset();
    pendingFile_.clear();
}

void TFAnggota::btnCetakClick() {
    TFPrintMasterAnggota dlg(this);
    Modal::runModal(&dlg);
}
