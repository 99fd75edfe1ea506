#include "master/TFAnggota.h"
#include "app/TFUtama.h"
#include "app/dm.h"
#include "master/ListAnggota.h"
#include "master/TFPrintMasterAnggota.h"
#include "platform/DatePicker.h"
#include "platform/Dialogs.h"
#include "platform/EntryKeys.h"
#include "platform/LookupCombo.h"
#include "platform/Modal.h"
#include "platform/PagedQueryModel.h"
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
TFAnggota::FileChooser &chooser() {
    static TFAnggota::FileChooser c = [](QWidget *parent) {
        return QFileDialog::getOpenFileName(parent, QStringLiteral("Buka File Gambar"), QString(),
                                            QStringLiteral("Gambar JPG (*.jpg *.jpeg *.JPG *.JPEG);;Semua File (*)"));
    };
    return c;
}

const QSize kFoto(120, 160);

// Letters typed into the field become capitals at once.
void hurufBesar(QLineEdit *e) {
    QObject::connect(e, &QLineEdit::textEdited, e, [e](const QString &t) {
        if (t == t.toUpper()) return;
        int pos = e->cursorPosition();
        e->setText(t.toUpper());
        e->setCursorPosition(pos);
    });
}

QComboBox *pilihan(QWidget *parent, const QStringList &items) {
    auto *c = new QComboBox(parent);
    c->setEditable(true);
    c->addItems(items);
    c->setInsertPolicy(QComboBox::NoInsert);
    c->lineEdit()->setMaxLength(1);
    c->setMaximumWidth(60);
    hurufBesar(c->lineEdit());
    return c;
}

const char *kGrid =
    "SELECT a.anggota_id, a.nama, a.alamat, "
    "CASE WHEN a.identitas_id = 'K' THEN 'KTP' ELSE 'SIM' END AS identitas, a.no_identitas, a.jk, a.area_id, a.tgl_buka, "
    "a.jab_id, CASE a.jab_id WHEN 1 THEN 'ANGGOTA' WHEN 2 THEN 'CALON ANGGOTA' ELSE 'A K L' END AS jab "
    "FROM tm_anggota a";
}  // namespace

void TFAnggota::setFileChooser(FileChooser c) { chooser() = std::move(c); }

TFAnggota::TFAnggota(QWidget *parent) : TFMasterEdit(parent) {
    setObjectName(QStringLiteral("FAnggota"));
    setWindowTitle(QStringLiteral("Master Anggota"));

    // The base key field is not used: the member number has its own.
    QGridLayout *g = entryLayout();
    g->removeWidget(Label1);
    g->removeWidget(dbCombo);
    Label1->hide();
    dbCombo->hide();
    g->removeWidget(Label2);
    g->removeWidget(dbNama);

    QWidget *p = Panel2;
    auto label = [p](const char *text) { return new QLabel(QString::fromUtf8(text), p); };
    dbAnggota_id = new QLineEdit(p);
    dbAnggota_id->setObjectName(QStringLiteral("dbAnggota_id"));
    dbAnggota_id->setMaxLength(MaxNomor);
    dbAnggota_id->setMaximumWidth(110);
    hurufBesar(dbAnggota_id);
    btnAnggota_id = new QToolButton(p);
    btnAnggota_id->setText(QStringLiteral("…"));
    btnAnggota_id->setToolTip(QStringLiteral("List Anggota (F1)"));
    btnAnggota_id->setFocusPolicy(Qt::NoFocus);
    auto *nomor = new QHBoxLayout;
    nomor->setSpacing(1);
    nomor->addWidget(dbAnggota_id);
    nomor->addWidget(btnAnggota_id);
    nomor->addStretch(1);

    dbTahun = new QDateEdit(p);
    dbTahun->setObjectName(QStringLiteral("dbTahun"));
    dbTahun->setDisplayFormat(QStringLiteral("yyyy"));
    dbTahun->setCalendarPopup(true);
    dbNama->setMaxLength(40);
    hurufBesar(dbNama);
    dbAlamat = new QLineEdit(p);
    dbAlamat->setObjectName(QStringLiteral("dbAlamat"));
    dbAlamat->setMaxLength(85);
    dbAlamat->setMinimumWidth(420);
    hurufBesar(dbAlamat);
    dbTempatLahir = new QLineEdit(p);
    dbTempatLahir->setObjectName(QStringLiteral("dbTempatLahir"));
    dbTempatLahir->setMaxLength(20);
    hurufBesar(dbTempatLahir);
    dbTglLahir = new DatePicker(p);
    dbTglLahir->setObjectName(QStringLiteral("dbTglLahir"));
    dbTglLahir->setSpecialValueText(QStringLiteral(" "));   // the first date shows empty: not given
    dbIdentitas_id = pilihan(p, {QStringLiteral("K"), QStringLiteral("S")});
    dbIdentitas_id->setObjectName(QStringLiteral("dbIdentitas_id"));
    dbNo_identitas = new QLineEdit(p);
    dbNo_identitas->setObjectName(QStringLiteral("dbNo_identitas"));
    dbNo_identitas->setMaxLength(20);
    dbNo_identitas->setMinimumWidth(190);
    hurufBesar(dbNo_identitas);
    dbJK = pilihan(p, {QStringLiteral("L"), QStringLiteral("P")});
    dbJK->setObjectName(QStringLiteral("dbJK"));

    auto lookup = [p](const char *name, int maxLen) {
        auto *l = new LookupCombo(p);
        l->setObjectName(QString::fromLatin1(name));
        l->setMaxLength(maxLen);
        l->setMaximumWidth(90);
        return l;
    };
    QAgama = new SqlRowsModel(this);
    QArea = new SqlRowsModel(this);
    QJabatan = new SqlRowsModel(this);
    dbAgama_id = lookup("dbAgama_id", 4);
    dbAgama_id->setLookup(QAgama, 0, {0, 1}, {QStringLiteral("KODE"), QStringLiteral("AGAMA")});
    dbArea_id = lookup("dbArea_id", 2);
    dbArea_id->setUpperCase(true);
    dbArea_id->setLookup(QArea, 0, {0, 1}, {QStringLiteral("KODE"), QStringLiteral("AREA")});
    dbJab_id = lookup("dbJab_id", 2);
    dbJab_id->setLookup(QJabatan, 0, {0, 1}, {QStringLiteral("KODE"), QStringLiteral("ANGGOTA")});
    dbAgama = new QLabel(p);
    dbArea = new QLabel(p);
    dbJab = new QLabel(p);
    for (QLabel *l : {dbAgama, dbArea, dbJab}) {
        l->setMinimumWidth(200);
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }
    dbNo_telp = new QLineEdit(p);
    dbNo_telp->setObjectName(QStringLiteral("dbNo_telp"));
    dbNo_telp->setMaxLength(20);

    auto pair = [p](QWidget *a, QLabel *b) {
        auto *w = new QWidget(p);
        auto *h = new QHBoxLayout(w);
        h->setContentsMargins(0, 0, 0, 0);
        h->addWidget(a);
        h->addWidget(b, 1);
        return w;
    };
    int r = 0;
    g->addWidget(label("Nomor Registrasi"), r, 0);
    g->addLayout(nomor, r, 1);
    g->addWidget(label("Tahun Registrasi"), r, 2, Qt::AlignRight);
    g->addWidget(dbTahun, r++, 3, Qt::AlignLeft);
    g->addWidget(Label2, r, 0);
    g->addWidget(dbNama, r++, 1, 1, 3);
    g->addWidget(label("Alamat"), r, 0);
    g->addWidget(dbAlamat, r++, 1, 1, 3);
    g->addWidget(label("Tempat Lahir"), r, 0);
    g->addWidget(dbTempatLahir, r, 1);
    g->addWidget(label("Tanggal Lahir"), r, 2, Qt::AlignRight);
    g->addWidget(dbTglLahir, r++, 3, Qt::AlignLeft);
    g->addWidget(label("Identitas Ktp(K) / Sim(S)"), r, 0);
    g->addWidget(dbIdentitas_id, r, 1, Qt::AlignLeft);
    g->addWidget(label("No"), r, 2, Qt::AlignRight);
    g->addWidget(dbNo_identitas, r++, 3);
    g->addWidget(label("Jenis Kelamin"), r, 0);
    g->addWidget(dbJK, r++, 1, Qt::AlignLeft);
    g->addWidget(label("Agama"), r, 0);
    g->addWidget(pair(dbAgama_id, dbAgama), r++, 1, 1, 3);
    g->addWidget(label("Area"), r, 0);
    g->addWidget(pair(dbArea_id, dbArea), r++, 1, 1, 3);
    g->addWidget(label("Anggota (1) / Calon (2) / Akl (3)"), r, 0);
    g->addWidget(pair(dbJab_id, dbJab), r++, 1, 1, 3);
    g->addWidget(label("No Telp"), r, 0);
    g->addWidget(dbNo_telp, r++, 1);

    grpFoto = new QGroupBox(QStringLiteral("Foto"), p);
    grpFoto->setObjectName(QStringLiteral("grpFoto"));
    imgFotoAnggota = new QLabel(grpFoto);
    imgFotoAnggota->setObjectName(QStringLiteral("imgFotoAnggota"));
    imgFotoAnggota->setFixedSize(kFoto);
    imgFotoAnggota->setAlignment(Qt::AlignCenter);
    imgFotoAnggota->setFrameShape(QFrame::Box);
    imgFotoAnggota->setStyleSheet(QStringLiteral("QLabel#imgFotoAnggota { background: white; }"));
    btnOpenPicture = new QPushButton(QStringLiteral("Buka File Gambar"), grpFoto);
    btnOpenPicture->setObjectName(QStringLiteral("btnOpenPicture"));
    btnDeletePicture = new QPushButton(QStringLiteral("Hapus File Gambar"), grpFoto);
    btnDeletePicture->setObjectName(QStringLiteral("btnDeletePicture"));
    for (QPushButton *b : {btnOpenPicture, btnDeletePicture}) {
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::NoFocus);
    }
    auto *note = new QLabel(QStringLiteral("Ingat Harus Gambar dengan Resolusi 120x160 Pixel dan bertipe JPG!"), grpFoto);
    note->setWordWrap(true);
    note->setMaximumWidth(220);
    auto *fl = new QGridLayout(grpFoto);
    fl->addWidget(imgFotoAnggota, 0, 0, 3, 1);
    fl->addWidget(btnOpenPicture, 0, 1);
    fl->addWidget(btnDeletePicture, 1, 1);
    fl->addWidget(note, 2, 1, Qt::AlignTop);
    g->addWidget(grpFoto, 0, 4, r, 1, Qt::AlignTop | Qt::AlignLeft);
    g->setColumnStretch(5, 1);

    setTabOrder(dbAnggota_id, dbNama);
    setTabOrder(dbNama, dbAlamat);
    setTabOrder(dbAlamat, dbTempatLahir);
    setTabOrder(dbTempatLahir, dbTglLahir);
    setTabOrder(dbTglLahir, dbIdentitas_id);
    setTabOrder(dbIdentitas_id, dbNo_identitas);
    setTabOrder(dbNo_identitas, dbJK);
    setTabOrder(dbJK, dbAgama_id);
    setTabOrder(dbAgama_id, dbArea_id);
    setTabOrder(dbArea_id, dbJab_id);
    setTabOrder(dbJab_id, dbNo_telp);
    setTabOrder(dbNo_telp, dbTahun);

    // The grid: every member, a page at a time; a title click does nothing.
    QAnggota = new PagedQueryModel(this);
    QAnggota->setObjectName(QStringLiteral("QAnggota"));
    QList<PagedQueryModel::Column> cols = {
        {QStringLiteral("anggota_id"), QStringLiteral("NO REG"), {}, Qt::AlignLeft | Qt::AlignVCenter},
        {QStringLiteral("nama"), QStringLiteral("NAMA"), {}, Qt::AlignLeft | Qt::AlignVCenter},
        {QStringLiteral("alamat"), QStringLiteral("ALAMAT"), {}, Qt::AlignLeft | Qt::AlignVCenter},
        {QStringLiteral("identitas"), QStringLiteral("IDENTITAS"), {}, Qt::AlignLeft | Qt::AlignVCenter},
        {QStringLiteral("no_identitas"), QStringLiteral("NO"), {}, Qt::AlignLeft | Qt::AlignVCenter},
        {QStringLiteral("jk"), QStringLiteral("L/P"), {}, Qt::AlignCenter},
        {QStringLiteral("area_id"), QStringLiteral("AREA"), {}, Qt::AlignCenter},
        {QStringLiteral("tgl_buka"), QStringLiteral("TGL REG."),
         [](const QVariant &v) {
             QDateTime t = v.toDateTime();
             return t.isValid() ? QString::number(t.date().year()) : QString();
         },
         Qt::AlignCenter},
    };
    QAnggota->setColumns(cols);
    wwDBGrid1->setModel(QAnggota);
    wwDBGrid1->horizontalHeader()->setSectionsClickable(false);
    const int cw = wwDBGrid1->fontMetrics().averageCharWidth();
    const int widths[] = {8, 24, 48, 9, 15, 4, 4, 18};
    for (int i = 0; i < 8; ++i) wwDBGrid1->setColumnWidth(i, widths[i] * cw + 12);

    btnHapus->setText(QStringLiteral("&Hapus 1 Data"));
    btnCetak = new QPushButton(QStringLiteral("F8 - &Cetak"), Panel1);
    btnCetak->setObjectName(QStringLiteral("btnCetak"));
    btnHapusTampil = new QPushButton(QStringLiteral("&Hapus Tampil"), Panel1);
    btnHapusTampil->setObjectName(QStringLiteral("btnHapusTampil"));
    if (auto *bl = qobject_cast<QHBoxLayout *>(Panel1->layout())) {
        for (QPushButton *b : {btnCetak, btnHapusTampil}) {
            b->setMinimumSize(120, 30);
            b->setAutoDefault(false);
        }
        bl->insertWidget(1, btnHapusTampil);
        bl->insertWidget(1, btnCetak);
    }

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
    connect(this, &TFMasterEdit::closed, this, [this] { FormClose(); });
    dbTahun->installEventFilter(this);
    onFirstShow([this] { FormShow(); });
}

bool TFAnggota::eventFilter(QObject *watched, QEvent *event) {
    if (watched == dbTahun && event->type() == QEvent::KeyPress) {
        int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) dbTahunKeyDown();
    }
    return TFMasterEdit::eventFilter(watched, event);
}

bool TFAnggota::superUser() { return Dmodul() && Dmodul()->isSuperUser(); }

void TFAnggota::FormShow() {
    dbTahun->setDate(FUtama() ? FUtama()->tglTransaksi() : QDate::currentDate());
    Awal();
    try {
        QSqlDatabase db = Dmodul()->dbVyx();
        QAgama->load(db, QStringLiteral("SELECT agama_id, agama FROM tm_agama ORDER BY agama_id"));
        QArea->load(db, QStringLiteral("SELECT area_id, area FROM tm_area ORDER BY area_id"));
        QJabatan->load(db, QStringLiteral("SELECT jab_id, jabatan FROM tm_jabatan ORDER BY jab_id"));
    } catch (const DbError &e) {
        Dialogs::error(e.message());
    }
    const bool su = superUser();
    btnHapus->setVisible(su);
    btnHapusTampil->setVisible(su);
}

void TFAnggota::Awal() {
    RefreshGrid();
    dbAnggota_id->setFocus();
}

void TFAnggota::RefreshGrid() {
    try {
        QAnggota->setQuery(Dmodul()->dbMydac(), QString::fromLatin1(kGrid), {{QStringLiteral("anggota_id")}}, {},
                           QStringLiteral("SELECT COUNT(*) FROM tm_anggota"));
    } catch (const DbError &e) {
        Dialogs::error(e.message());
        return;
    }
    if (FUtama()) FUtama()->setStatusPanel(3, QStringLiteral("Jumlah Tampil: ") + QString::number(QAnggota->total()));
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
    list.KodePilih.clear();
    Modal::runModal(&list);
    if (!list.KodePilih.isEmpty()) dbAnggota_id->setText(list.KodePilih);
    dbAnggota_id->setFocus();
}

void TFAnggota::kosongkanIsian() {
    dbNama->clear();
    dbAlamat->clear();
    dbTempatLahir->clear();
    dbTglLahir->setDate(dbTglLahir->minimumDate());
    dbNo_identitas->clear();
    dbNo_telp->clear();
}

void TFAnggota::dbAnggota_idKeyDown() {
    // Without a usable number the focus stays here, after the move that
    // Enter makes in every field.
    auto stay = [this] {
        QPointer<QLineEdit> e(dbAnggota_id);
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
    try {
        row = load(Dmodul()->dbVyx(), *nomor);
    } catch (const DbError &e) {
        Dialogs::error(e.message());
        return;
    }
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
        dbAgama_id->setText(QStringLiteral("1"));
        dbJab_id->setText(QStringLiteral("2"));
        dbIdentitas_id->setCurrentText(QStringLiteral("K"));
        dbJK->setCurrentText(QStringLiteral("L"));
        dbNo_telp->clear();
        try {
            dbAgama->setText(namaAgama(Dmodul()->dbVyx(), QStringLiteral("1")));
            dbJab->setText(namaJabatan(Dmodul()->dbVyx(), QStringLiteral("2")));
        } catch (const DbError &) {
        }
        tampilFoto({});
        dbAnggota_id->setFocus();
    }
}

void TFAnggota::wwDBGrid1DblClick() {
    int r = gridRow();
    if (r < 0) return;
    const QString nomor = QAnggota->value(r, QStringLiteral("anggota_id")).toString();
    if (Dialogs::confirm(QStringLiteral("Edit Nomor Registrasi ") + nomor + QStringLiteral("..?"))) {
        kosongkanIsian();
        std::optional<Anggota> row;
        try {
            row = load(Dmodul()->dbVyx(), nomor);
        } catch (const DbError &e) {
            Dialogs::error(e.message());
        }
        if (row) {
            row->jabatan = QAnggota->value(r, QStringLiteral("jab")).toString();
            setFields(*row);
        }
        dbAnggota_id->setText(nomor);
        anggotaLayar_ = nomor;
        pendingFoto_.reset();
        pendingFile_.clear();
        EditFoto();
    }
    dbNama->setFocus();
}

Anggota TFAnggota::fields() const {
    Anggota a;
    a.anggota_id = dbAnggota_id->text();
    a.nama = dbNama->text();
    a.alamat = dbAlamat->text();
    a.tempat_lahir = dbTempatLahir->text();
    a.tgl_lahir = dbTglLahir->date() == dbTglLahir->minimumDate() ? QDate() : dbTglLahir->date();
    a.jab_id = dbJab_id->text();
    a.identitas_id = dbIdentitas_id->currentText();
    a.no_identitas = dbNo_identitas->text();
    a.no_telp = dbNo_telp->text();
    a.jk = dbJK->currentText();
    a.agama_id = dbAgama_id->text();
    a.area_id = dbArea_id->text();
    return a;
}

void TFAnggota::setFields(const Anggota &a) {
    dbAnggota_id->setText(a.anggota_id);
    dbNama->setText(a.nama);
    dbAlamat->setText(a.alamat);
    dbTempatLahir->setText(a.tempat_lahir);
    dbTglLahir->setDate(a.tgl_lahir.isValid() ? a.tgl_lahir : dbTglLahir->minimumDate());
    dbIdentitas_id->setCurrentText(a.identitas_id);
    dbNo_identitas->setText(a.no_identitas);
    dbJK->setCurrentText(a.jk);
    dbAgama_id->setText(a.agama_id);
    dbArea_id->setText(a.area_id);
    dbJab_id->setText(a.jab_id);
    dbNo_telp->setText(a.no_telp);
    dbAgama->setText(a.agama);
    dbArea->setText(a.area);
    dbJab->setText(a.jabatan);
}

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
    TFMasterEdit::btnSimpanClick();
    QDateTime now = QDateTime::currentDateTime();
    now.setTime(QTime(now.time().hour(), now.time().minute(), now.time().second()));
    Anggota a = fields();
    QSqlDatabase db = Dmodul()->dbVyx();
    bool ada = false;
    try {
        if (auto f = check(db, a)) {
            Dialogs::warning(f->message);
            focusField(f->field);
            return;
        }
        // Stored as the five-digit text, whether or not Enter was pressed.
        a.anggota_id = *padNomor(a.anggota_id);
        dbAnggota_id->setText(a.anggota_id);
        ada = exists(db, a.anggota_id);
    } catch (const DbError &e) {
        Dialogs::error(e.message());
        return;
    }
    if (!Dialogs::confirm(ada ? QStringLiteral("Simpan Edit Data..?") : QStringLiteral("Simpan Data Baru..?"))) return;
    // A photo chosen for another member than this one is not stored for it.
    std::optional<QByteArray> foto;
    if (pendingFoto_ && (anggotaLayar_.isEmpty() || anggotaLayar_ == a.anggota_id)) foto = pendingFoto_;
    try {
        save(db, a, !ada, now, foto);
    } catch (const DbError &e) {
        Dialogs::error(e.message());
        return;
    }
    anggotaLayar_ = a.anggota_id;
    pendingFoto_.reset();
    pendingFile_.clear();
    Awal();
}

void TFAnggota::btnHapusClick() {
    if (!superUser()) return;
    int r = gridRow();
    const QString nomor = r >= 0 ? QAnggota->value(r, QStringLiteral("anggota_id")).toString() : QString();
    if (!nomor.isEmpty() &&
        Dialogs::confirm(QStringLiteral("Yakin Hapus Nomor Anggota '") + nomor + QStringLiteral("'..?"), Dialogs::Buttons::OkCancel)) {
        try {
            DeleteResult d = hapus(Dmodul()->dbVyx(), nomor);
            if (!d.refusal.isEmpty()) Dialogs::warning(d.refusal);
        } catch (const DbError &e) {
            Dialogs::error(e.message());
        }
        Awal();
    }
    dbAnggota_id->clear();
    dbNama->clear();
    dbAlamat->clear();
}

void TFAnggota::btnHapusTampilClick() {
    if (!superUser()) return;
    const int year = dbTahun->date().year();
    if (Dialogs::confirm(QStringLiteral("Yakin Hapus Nomor Anggota Yang Tampil (Tahun ") + QString::number(year) +
                             QStringLiteral(")..?"),
                         Dialogs::Buttons::OkCancel)) {
        try {
            DeleteResult d = hapusTahun(Dmodul()->dbVyx(), year);
            if (!d.refusal.isEmpty()) Dialogs::warning(d.refusal);
        } catch (const DbError &e) {
            Dialogs::error(e.message());
        }
        Awal();
    }
    dbAnggota_id->clear();
    dbNama->clear();
    dbAlamat->clear();
}

bool TFAnggota::adaFoto() const { return !imgFotoAnggota->pixmap().isNull(); }

void TFAnggota::tampilFoto(const QByteArray &jpeg) {
    QImage img;
    if (jpeg.isEmpty() || !img.loadFromData(jpeg, "JPEG")) {
        imgFotoAnggota->clear();
        return;
    }
    imgFotoAnggota->setPixmap(QPixmap::fromImage(img.scaled(kFoto, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

void TFAnggota::EditFoto() {
    QByteArray jpeg;
    try {
        if (!anggotaLayar_.isEmpty()) jpeg = readFoto(Dmodul()->dbVyx(), anggotaLayar_);
    } catch (const DbError &e) {
        Dialogs::error(e.message());
    }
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
        error = e.message();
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
    try {
        if (!nomor.isEmpty()) clearFoto(Dmodul()->dbVyx(), nomor);
    } catch (const DbError &e) {
        Dialogs::error(e.message());
        return;
    }
    imgFotoAnggota->clear();
    pendingFoto_.reset();
    pendingFile_.clear();
}

void TFAnggota::btnCetakClick() {
    TFPrintMasterAnggota dlg(this);
    Modal::runModal(&dlg);
}
