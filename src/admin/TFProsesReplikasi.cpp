/*
 * Runs a replication between two named database connections and shows the counts per table in a
 * grid. The constructor builds the window and ends in FormShow, which copies the connection
 * settings from the main window, opens the source and reads the control list into kontrol_. The
 * target has to be opened by its own button before btnProsesClick goes on. That handler passes the
 * entries to Replikasi::proses one after another, stores the counts in jumlah_ and redraws through
 * isiGrid. kontrol_ and jumlah_ share their row numbers with the grid, so a row taken from one has
 * to leave the other too.
 */
#include "admin/TFProsesReplikasi.h"
#include <QAction>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "admin/UtilitasUi.h"
#include "app/Konfigurasi.h"
#include "app/TFUtama.h"
#include "app/dm.h"
#include "platform/Db.h"
#include "platform/Dialogs.h"
#include "platform/JagaDb.h"
#include "platform/WindowStyle.h"

namespace {
QLineEdit *field(QWidget *parent, const QString &name) {
    auto *e = new QLineEdit(parent);
    e->setObjectName(name);
    return e;
}
// The line edits and the button arrive as children of the dialog; adding them to the layout of g
// makes g their parent, so the group box owns them from then on.
QGroupBox *group(QWidget *parent, const QString &title, QLineEdit *host, QLineEdit *database, QLineEdit *user,
                 QPushButton *button) {
    auto *g = new QGroupBox(title, parent);
    auto *f = new QFormLayout(g);
    f->addRow(QStringLiteral("Connection"), host);
    f->addRow(QStringLiteral("Database"), database);
    f->addRow(QStringLiteral("User Name"), user);
    f->addRow(QString(), button);
    return g;
}
}  // namespace

TFProsesReplikasi::TFProsesReplikasi(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FProsesReplikasi"));
    setWindowTitle(QStringLiteral("Proses Replikasi"));
    dbHostSource = field(this, QStringLiteral("dbHostSource"));
    dbDatabaseSource = field(this, QStringLiteral("dbDatabaseSource"));
    dbUserNameSource = field(this, QStringLiteral("dbUserNameSource"));
    dbHostTarget = field(this, QStringLiteral("dbHostTarget"));
    dbDatabaseTarget = field(this, QStringLiteral("dbDatabaseTarget"));
    dbUserNameTarget = field(this, QStringLiteral("dbUserNameTarget"));
    btnConSource = WindowStyle::button(this, QStringLiteral("btnConSource"), QStringLiteral("Connect"));
    // The caption tells the state, not the action: it reads Disconnect until btnConTargetClick
    // succeeds, and the warning in btnProsesClick refers to it by that word.
    btnConTarget = WindowStyle::button(this, QStringLiteral("btnConTarget"), QStringLiteral("Disconnect"));
    grpSource = group(this, QStringLiteral("Source"), dbHostSource, dbDatabaseSource, dbUserNameSource, btnConSource);
    grpTarget = group(this, QStringLiteral("Target"), dbHostTarget, dbDatabaseTarget, dbUserNameTarget, btnConTarget);
    auto *atas = new QHBoxLayout;
    atas->addWidget(grpSource);
    atas->addWidget(grpTarget);

    // Fourteen columns, in the same order as the header labels below and the cells list in
    // isiGrid; a new column has to be added in all three places.
    DBGrid1 = new QTableWidget(0, 14, this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setHorizontalHeaderLabels({"No", "Nama Tabel", "Keterangan", "Jml Insert", "Jml Update", "Nama Filter",
                                        "Isi Filter", "Key1", "TypeKey1", "Key2", "TypeKey2", "Key3", "TypeKey3",
                                        "KeyDate"});
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->verticalHeader()->hide();
    // With this policy Qt builds the right-click menu from the grid's own actions, so adding
    // hapus1 is enough to show it.
    DBGrid1->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto *hapus1 = new QAction(QStringLiteral("Hapus"), DBGrid1);
    hapus1->setObjectName(QStringLiteral("Hapus1"));
    DBGrid1->addAction(hapus1);

    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setValue(0);
    lblJmlRecord = new QLabel(QStringLiteral("Jml Record: "), this);
    lblTabel = new QLabel(QStringLiteral("Tabel: "), this);
    lblNomor = new QLabel(this);
    auto *info = new QHBoxLayout;
    info->addWidget(lblJmlRecord);
    info->addWidget(lblTabel, 1);
    info->addWidget(lblNomor);

    btnProses = WindowStyle::button(this, QStringLiteral("btnProses"), QStringLiteral("&Proses"));
    btnHapus = WindowStyle::button(this, QStringLiteral("btnHapus"), QStringLiteral("&Hapus"));
    btnClose = WindowStyle::button(this, QStringLiteral("btnClose"), QStringLiteral("&Close"));
    auto *tombol = new QHBoxLayout;
    tombol->addStretch(1);
    tombol->addWidget(btnProses);
    tombol->addWidget(btnHapus);
    tombol->addWidget(btnClose);

    auto *l = new QVBoxLayout(this);
    l->addLayout(atas);
    l->addWidget(DBGrid1, 1);
    l->addLayout(info);
    l->addWidget(ProgressBar1);
    l->addLayout(tombol);
    resize(900, 520);

    // QObject::connect is written in full because the class has its own connect with other
    // parameters, which hides the inherited one.
    QObject::connect(btnConSource, &QPushButton::clicked, this, &TFProsesReplikasi::btnConSourceClick);
    QObject::connect(btnConTarget, &QPushButton::clicked, this, &TFProsesReplikasi::btnConTargetClick);
    QObject::connect(btnProses, &QPushButton::clicked, this, &TFProsesReplikasi::btnProsesClick);
    QObject::connect(btnHapus, &QPushButton::clicked, this, &TFProsesReplikasi::btnHapusClick);
    QObject::connect(hapus1, &QAction::triggered, this, &TFProsesReplikasi::Hapus1Click);
    QObject::connect(btnClose, &QPushButton::clicked, this, &TFProsesReplikasi::btnCloseClick);
    // Has to come last, as it fills the fields and the grid made above.
    FormShow();
}

// Named connections live in Qt's global list and would outlast the dialog, so both names are
// closed and taken out here.
TFProsesReplikasi::~TFProsesReplikasi() {
    for (const QString &n : {sourceName(), targetName()}) {
        Db::close(n);
        QSqlDatabase::removeDatabase(n);
    }
}

void TFProsesReplikasi::FormShow() {
    TFUtama *u = FUtama();
    dbHostSource->setText(u->HostSource);
    dbDatabaseSource->setText(u->DatabaseSource);
    dbUserNameSource->setText(u->UserNameSource);
    dbHostTarget->setText(u->HostTarget);
    dbDatabaseTarget->setText(u->DatabaseTarget);
    dbUserNameTarget->setText(u->UserNameTarget);
    // Only the source is opened here; btnProsesClick refuses to start until the user has connected
    // the target.
    targetConnected_ = false;
    if (connect(sourceName(), dbHostSource, dbDatabaseSource, dbUserNameSource)) tandai(grpSource, btnConSource);
    jagaDb([&] { kontrol_ = Replikasi::muatKontrol(Dmodul()->dbMydac()); });
    // One pair of insert and update counts per control entry, starting at zero. isiGrid reads this
    // list by grid row, so it has to have its size before the grid is filled.
    jumlah_ = QList<std::pair<int, int>>(kontrol_.size(), {0, 0});
    isiGrid();
    UtilitasUi::centre(this);
}

// A host that is a path ("/run/mysqld/mysqld.sock") names the local server's socket.
bool TFProsesReplikasi::connect(const QString &name, QLineEdit *host, QLineEdit *database, QLineEdit *user) {
    ConnectionSettings s;
    const QString h = host->text().trimmed();
    if (h.startsWith(QLatin1Char('/'))) s.socket = h;
    else s.host = h;
    s.database = database->text().trimmed();
    s.user = user->text().trimmed();
    const KonfigurasiFile &k = Dmodul()->konfigurasi;
    QString error;
    // The connection name decides which stored password is used: the source's for sourceName(),
    // the target's otherwise. If it cannot be had, the reason is shown and no connection is tried.
    if (!KonfigurasiFile::sandi(name == sourceName() ? k.PasswordSourceText : k.PasswordTargetText, &s.password,
                                &error)) {
        Dialogs::warning(error);
        return false;
    }
    // Db::open answers with a text, and an empty one counts as success.
    return Db::open(name, s).isEmpty();
}

void TFProsesReplikasi::tandai(QGroupBox *g, QPushButton *b) {
    // The style sheet draws the border itself, so margin-top keeps a strip free above it for the
    // title.
    g->setStyleSheet(QStringLiteral("QGroupBox { border: 2px solid orange; margin-top: 1.2em; }"
                                    "QGroupBox::title { subcontrol-origin: margin; left: 8px; }"));
    b->setStyleSheet(QStringLiteral("color: red;"));
}

void TFProsesReplikasi::btnConSourceClick() {
    if (!connect(sourceName(), dbHostSource, dbDatabaseSource, dbUserNameSource)) return;
    Dialogs::information(QStringLiteral("Database Source Connect ..!"));
    tandai(grpSource, btnConSource);
}

void TFProsesReplikasi::btnConTargetClick() {
    if (!connect(targetName(), dbHostTarget, dbDatabaseTarget, dbUserNameTarget)) {
        Dialogs::warning(QStringLiteral("Database Target Tidak Connect ..!"));
        return;
    }
    Dialogs::information(QStringLiteral("Database Target Connect ..!"));
    tandai(grpTarget, btnConTarget);
    btnConTarget->setText(QStringLiteral("Connect"));
    // Opens the gate in btnProsesClick, so it is set only after connect has succeeded.
    targetConnected_ = true;
}

void TFProsesReplikasi::isiGrid() {
    DBGrid1->setRowCount(int(kontrol_.size()));
    for (int r = 0; r < kontrol_.size(); ++r) {
        const Replikasi::Kontrol &k = kontrol_[r];
        const QStringList cells = {QString::number(k.idmreplikasi), k.NamaTabel, k.Keterangan,
                                   QString::number(jumlah_[r].first), QString::number(jumlah_[r].second),
                                   k.NamaFieldFilter, k.IsiFieldFilter, k.key[0].nama, k.key[0].type, k.key[1].nama,
                                   k.key[1].type, k.key[2].nama, k.key[2].type, k.keydate};
        // setItem takes ownership of the new item and deletes the one it replaces, so refilling
        // the grid does not pile up items.
        for (int c = 0; c < cells.size(); ++c) DBGrid1->setItem(r, c, new QTableWidgetItem(cells[c]));
    }
    WindowStyle::ukurKolom(DBGrid1);
}

// Drops the entry from the lists in memory, so the next run passes that table over. This handler
// touches no database, and FormShow would read the full list again. currentRow is -1 when no row
// is chosen.
void TFProsesReplikasi::btnHapusClick() {
    const int r = DBGrid1->currentRow();
    if (r < 0 || r >= kontrol_.size()) return;
    kontrol_.removeAt(r);
    jumlah_.removeAt(r);
    isiGrid();
}

void TFProsesReplikasi::btnProsesClick() {
    if (!targetConnected_) {
        Dialogs::warning(QStringLiteral("Database Target Tidak Connect, Klik Disconnect ..!"));
        return;
    }
    // The false keeps Qt from opening a closed connection as a side effect of looking it up.
    QSqlDatabase source = QSqlDatabase::database(sourceName(), false);
    QSqlDatabase target = QSqlDatabase::database(targetName(), false);
    int inserts = 0, updates = 0;
    QStringList masalah;
    btnProses->setEnabled(false);
    bool ok = true;
    // The first table that fails ends the run; the ones after it are not tried.
    for (int r = 0; r < kontrol_.size() && ok; ++r) {
        const Replikasi::Kontrol &k = kontrol_[r];
        lblTabel->setText(QStringLiteral("Tabel: ") + k.NamaTabel);
        lblNomor->setText(QString::number(k.idmreplikasi));
        bool first = true;
        // Takes the position and the total within one table. The first call for a table sets up
        // the label and the bar: 12500 rows show as 12,500 and give a range of 0 to 12500. A total
        // of 0 becomes 1, since Qt shows a busy animation for a bar ranging from 0 to 0.
        const auto progress = [&](int i, int n) {
            if (first) {
                lblJmlRecord->setText(QStringLiteral("Jml Record: ") + QLocale(QLocale::English).toString(n));
                ProgressBar1->setRange(0, std::max(n, 1));
                first = false;
            }
            ProgressBar1->setValue(i);
            UtilitasUi::idle();
        };
        Replikasi::Hasil h;
        // A Replikasi::Error is shown here and turned into false, which ends the loop through ok.
        ok = jagaDb([&]() -> bool {
            try {
                h = Replikasi::proses(source, target, k, progress);
                return true;
            } catch (const Replikasi::Error &e) {
                Dialogs::error(e.message());
                return false;
            }
        });
        // first is still true when no progress was reported, so the label does not keep the total
        // of the table before.
        if (first) lblJmlRecord->setText(QStringLiteral("Jml Record: 0"));
        jumlah_[r] = {h.insert, h.update};
        inserts += h.insert;
        updates += h.update;
        masalah << h.masalah;
        isiGrid();
    }
    btnProses->setEnabled(true);
    if (!ok) return;
    // The rows left out are gathered over all tables and shown once at the end, so they do not
    // interrupt the run.
    if (!masalah.isEmpty()) Dialogs::warning(QStringLiteral("Baris ini tidak direplikasi:\n") + masalah.join('\n'));
    // The totals span the tables: 3 inserts and 2 updates in one and 5 updates in another give "3
    // Insert, 7 Update".
    Dialogs::information(QStringLiteral("Proses Sudah Selesai, %1 Insert, %2 Update  ..!").arg(inserts).arg(updates));
    ProgressBar1->setValue(0);
}
