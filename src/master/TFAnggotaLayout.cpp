// The widgets of "Master Anggota": the entry fields in the order the Enter
// key walks them, the photo box, the member grid and the extra buttons.
#include "master/TFAnggota.h"
#include "platform/DatePicker.h"
#include "platform/HurufBesar.h"
#include "platform/LookupCombo.h"
#include "platform/PagedQueryModel.h"
#include "platform/SqlRowsModel.h"
#include "platform/WindowStyle.h"
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>

using namespace AnggotaRules;

namespace {
// A one-letter drop-down that also takes typing, in capitals.
QComboBox *pilihan(QWidget *parent, const QStringList &items) {
    // The letters in items are only suggestions: any other single letter can still be typed, so
    // code that reads the value cannot assume it is one of them.
    auto *c = new QComboBox(parent);
    // This has to come before lineEdit() is used below, because a combo that is not editable
    // returns a null line edit.
    c->setEditable(true);
    c->addItems(items);
    // Keeps a typed letter from becoming a new list entry when Enter is pressed.
    c->setInsertPolicy(QComboBox::NoInsert);
    c->lineEdit()->setMaxLength(1);
    c->setMaximumWidth(60);
    HurufBesar::pasang(c->lineEdit());
    return c;
}
}  // namespace

// Width and height of the photo box in pixels. The note beside the photo spells out the same
// 120x160 as plain text, so a change here must be made there too.
const QSize TFAnggota::kFoto(120, 160);

// Fills the entry grid and Panel2 that the window base supplies. The order of the steps matters:
// the fields and their lookup models come first, then the rows of the grid, then the photo box
// that spans those rows, the tab order, and last the member grid and the extra buttons. The models
// are only created and described here; none of them is given a query.
void TFAnggota::buatTampilan() {
    QGridLayout *g = entryLayout();
    QWidget *p = Panel2;
    auto label = [p](const char *text) { return new QLabel(QString::fromUtf8(text), p); };
    dbAnggota_id = new QLineEdit(p);
    dbAnggota_id->setObjectName(QStringLiteral("dbAnggota_id"));
    dbAnggota_id->setMaxLength(MaxNomor);
    dbAnggota_id->setMaximumWidth(110);
    HurufBesar::pasang(dbAnggota_id);
    btnAnggota_id = new QToolButton(p);
    btnAnggota_id->setText(QStringLiteral("…"));
    btnAnggota_id->setToolTip(QStringLiteral("List Anggota (F1)"));
    // Without a focus of its own the button stays out of the tab chain, and a click on it leaves
    // the focus where it was.
    btnAnggota_id->setFocusPolicy(Qt::NoFocus);
    auto *nomor = new QHBoxLayout;
    nomor->setSpacing(1);
    nomor->addWidget(dbAnggota_id);
    nomor->addWidget(btnAnggota_id);
    nomor->addStretch(1);

    dbTahun = new DatePicker(p);
    dbTahun->setObjectName(QStringLiteral("dbTahun"));
    dbTahun->setDisplayFormat(QStringLiteral("yyyy"));
    dbTahun->setCalendarPopup(true);
    dbNama = new QLineEdit(p);
    dbNama->setObjectName(QStringLiteral("dbNama"));
    dbNama->setMaxLength(40);
    HurufBesar::pasang(dbNama);
    dbAlamat = new QLineEdit(p);
    dbAlamat->setObjectName(QStringLiteral("dbAlamat"));
    dbAlamat->setMaxLength(85);
    dbAlamat->setMinimumWidth(420);
    HurufBesar::pasang(dbAlamat);
    dbTempatLahir = new QLineEdit(p);
    dbTempatLahir->setObjectName(QStringLiteral("dbTempatLahir"));
    dbTempatLahir->setMaxLength(20);
    HurufBesar::pasang(dbTempatLahir);
    dbTglLahir = new DatePicker(p);
    dbTglLahir->setObjectName(QStringLiteral("dbTglLahir"));
    dbTglLahir->setBolehKosong(true);   // empty: no birth date given (the zero date)
    dbTglLahir->setDate(QDate());
    dbIdentitas_id = pilihan(p, {QStringLiteral("K"), QStringLiteral("S")});
    dbIdentitas_id->setObjectName(QStringLiteral("dbIdentitas_id"));
    dbNo_identitas = new QLineEdit(p);
    dbNo_identitas->setObjectName(QStringLiteral("dbNo_identitas"));
    dbNo_identitas->setMaxLength(20);
    dbNo_identitas->setMinimumWidth(190);
    HurufBesar::pasang(dbNo_identitas);
    dbJK = pilihan(p, {QStringLiteral("L"), QStringLiteral("P")});
    dbJK->setObjectName(QStringLiteral("dbJK"));

    auto lookup = [p](const char *name, int maxLen) {
        auto *l = new LookupCombo(p);
        l->setObjectName(QString::fromLatin1(name));
        l->setMaxLength(maxLen);
        l->setMaximumWidth(90);
        return l;
    };
    // The three lists are created without rows. Whoever loads them must return the code in column
    // 0 and the name in column 1, the order in which the lookups below use and title them.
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

    // Puts a code field and its bold name label into one grid cell. The label has the stretch, so
    // the field stays at most 90 pixels wide and the name gets the rest.
    auto pair = [p](QWidget *a, QLabel *b) {
        auto *w = new QWidget(p);
        auto *h = new QHBoxLayout(w);
        h->setContentsMargins(0, 0, 0, 0);
        h->addWidget(a);
        h->addWidget(b, 1);
        return w;
    };
    // The row being filled. Where a row holds two fields, the first is placed with r and only the
    // last with r++, as with the number and the year in row 0. Ten rows are filled, so r ends at
    // 10.
    int r = 0;
    g->addWidget(label("Nomor Registrasi"), r, 0);
    g->addLayout(nomor, r, 1);
    g->addWidget(label("Tahun Registrasi"), r, 2, Qt::AlignRight);
    g->addWidget(dbTahun, r++, 3, Qt::AlignLeft);
    g->addWidget(label("Nama"), r, 0);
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
    // The selector goes by object name, so renaming the label would lose the white background.
    imgFotoAnggota->setStyleSheet(QStringLiteral("QLabel#imgFotoAnggota { background: white; }"));
    btnOpenPicture = new QPushButton(QStringLiteral("Buka File Gambar"), grpFoto);
    btnOpenPicture->setObjectName(QStringLiteral("btnOpenPicture"));
    btnDeletePicture = new QPushButton(QStringLiteral("Hapus File Gambar"), grpFoto);
    btnDeletePicture->setObjectName(QStringLiteral("btnDeletePicture"));
    // Tab passes these two by, and a click on them does not take the focus out of the entry
    // fields.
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
    // The box stands beside the fields in column 4 and covers r rows, here 0 to 9. It must be
    // added after the last r++; with a smaller span its height would push the upper rows apart.
    g->addWidget(grpFoto, 0, 4, r, 1, Qt::AlignTop | Qt::AlignLeft);
    // Column 5 holds no widget. It shares the spare width with column 2, which the base stretches
    // too, so the gap inside the form does not take all of it.
    g->setColumnStretch(5, 1);

    // The chain follows the rows with one exception: dbTahun stands in the first row but comes
    // last, after the phone number. Each call links one pair, so a field put in between needs the
    // old link replaced by two new ones.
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
    // The eight columns match the eight widths below by position. Adding, removing or moving one
    // means changing the widths and the loop count with it.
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
             // Shows only the year: 2021-03-15 becomes 2021. A value that is no valid date gives
             // an empty cell.
             QDateTime t = v.toDateTime();
             return t.isValid() ? QString::number(t.date().year()) : QString();
         },
         Qt::AlignCenter},
    };
    QAnggota->setColumns(cols);
    // Replaces QEditData, the model the base put into this grid. setModel also gives the view a
    // new selection model, so connections to the selection model have to be made after this line.
    wwDBGrid1->setModel(QAnggota);
    wwDBGrid1->horizontalHeader()->setSectionsClickable(false);
    const int cw = wwDBGrid1->fontMetrics().averageCharWidth();
    const int widths[] = {8, 24, 48, 9, 15, 4, 4, 18};
    // Characters times the average character width, plus 12 pixels. With an average of 7 the
    // address column gets 48 * 7 + 12 = 348.
    for (int i = 0; i < 8; ++i) wwDBGrid1->setColumnWidth(i, widths[i] * cw + 12);

    btnHapus->setText(QStringLiteral("&Hapus 1 Data"));
    btnCetak = WindowStyle::button(Panel1, QStringLiteral("btnCetak"), QStringLiteral("F8 - &Cetak"));
    btnHapusTampil = WindowStyle::button(Panel1, QStringLiteral("btnHapusTampil"), QStringLiteral("&Hapus Tampil"));
    // Both buttons go in at index 1 and the second insert pushes the first along, so the bar
    // reads: its old first item, btnCetak, btnHapusTampil, then the rest. With another kind of
    // layout the cast gives null and neither is placed.
    if (auto *bl = qobject_cast<QHBoxLayout *>(Panel1->layout())) {
        bl->insertWidget(1, btnHapusTampil);
        bl->insertWidget(1, btnCetak);
    }

}
