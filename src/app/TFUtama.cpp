#include "app/TFUtama.h"
#include "app/TFViewFile.h"
#include "app/Umum.h"
#include "app/dm.h"
#include "platform/Dialogs.h"
#include "platform/PesanDb.h"
#include "platform/WindowStyle.h"
#include "platform/Modal.h"
#include "platform/NavigationBar.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QMenuBar>
#include <QResizeEvent>
#include <QSqlQuery>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

int GagalLogin = 0;

static TFUtama *g_utama = nullptr;
TFUtama *FUtama() { return g_utama; }

namespace {
// The whole menu, in order. parent "" is the menu bar; kind 'G' a group
// (submenu), 'I' an item, 'C' a check item, 'S' a separator before the item.
struct MenuDef {
    const char *name;
    const char *parent;
    const char *caption;
    const char *shortcut;
    char kind;
};

const MenuDef kMenu[] = {
    {"File1", "", "File", "", 'G'},
    {"LogIn1", "File1", "Log In", "Ctrl+L", 'I'},
    {"LogOut1", "File1", "Log Out", "Ctrl+Q", 'I'},
    {"RubahPassword1", "File1", "Rubah Password", "", 'I'},
    {"SettingUser1", "File1", "Setting User", "", 'I'},
    {"SettingLevelUser1", "File1", "Setting Level User", "", 'I'},
    {"Setupall1", "File1", "Setup", "", 'S'},
    {"OutLook1", "File1", "Menu", "", 'C'},
    {"Master1", "", "Master", "", 'G'},
    {"Perkiraan1", "Master1", "Perkiraan", "", 'I'},
    {"FormatRugiLaba1", "Master1", "Format Laporan Rugi Laba", "", 'I'},
    {"Konfigurasi1", "Master1", "Konfigurasi", "", 'I'},
    {"Anggota2", "Master1", "Anggota", "", 'I'},
    {"SettingCetak1", "Master1", "Setting Cetak", "", 'I'},
    {"KonfigurasiProduk1", "Master1", "Konfigurasi Produk", "", 'I'},
    {"Area1", "Master1", "Area Anggota", "", 'I'},
    {"SektorEkonomi1", "Master1", "Sektor Ekonomi", "", 'I'},
    {"JenisAngsuran1", "Master1", "Jenis Angsuran", "", 'I'},
    {"Jaminan1", "Master1", "Jaminan", "", 'I'},
    {"Harilibur1", "Master1", "Hari Libur", "", 'I'},
    {"Transaksi1", "", "Transaksi", "", 'G'},
    {"JurnalUmum1", "Transaksi1", "Jurnal Umum", "", 'I'},
    {"Tabungan1", "Transaksi1", "Tabungan", "", 'G'},
    {"RekeningBaruTab1", "Tabungan1", "Penambahan Rekening Tabungan", "", 'I'},
    {"TransaksiTabungan", "Tabungan1", "Transaksi Tabungan", "", 'I'},
    {"SimpBerjangka1", "Transaksi1", "Simpanan Berjangka", "", 'G'},
    {"RekeningBaruSimpBerjangka1", "SimpBerjangka1", "Pembukaan Simp. Berjangka", "", 'I'},
    {"MasterSimpBerjangka1", "SimpBerjangka1", "Master Simp. Berjangka", "", 'I'},
    {"TransaksiSimpBerjangka1", "SimpBerjangka1", "Transaksi Simp. Berjangka", "", 'I'},
    {"PerpanjanganSimpBerjangka1", "SimpBerjangka1", "Jatuh Tempo Simp. Berjangka", "", 'I'},
    {"pinjaman1", "Transaksi1", "Pinjaman", "", 'G'},
    {"RekeningBaruPinjaman1", "pinjaman1", "Pembukaan Pinjaman", "", 'I'},
    {"PindahSaldoPinjaman1", "pinjaman1", "Pindah Saldo Pinjaman", "", 'I'},
    {"MasterPinjaman1", "pinjaman1", "Master Pinjaman", "", 'I'},
    {"TransaksiPinjaman1", "pinjaman1", "Transaksi Pinjaman", "", 'I'},
    {"PerpanjanganPinjaman1", "pinjaman1", "Perpanjangan Pinjaman", "", 'I'},
    {"CetakPK1", "pinjaman1", "Cetak PK", "", 'I'},
    {"Kartu1", "", "Kartu", "", 'G'},
    {"KartuSimpBerjangka1", "Kartu1", "Kartu Simp Berjangka", "", 'I'},
    {"KartuPinjaman1", "Kartu1", "Kartu Pinjaman", "", 'I'},
    {"Laporan1", "", "Laporan", "", 'G'},
    {"Perkiraan2", "Laporan1", "Perkiraan", "", 'I'},
    {"LaporanJurnal1", "Laporan1", "Jurnal", "", 'I'},
    {"BukuBesarPembantu1", "Laporan1", "Buku Besar Pembantu", "", 'I'},
    {"BukuBesar1", "Laporan1", "Buku Besar", "", 'I'},
    {"Neraca1", "Laporan1", "Neraca", "", 'I'},
    {"NeracaSaldo1", "Laporan1", "Neraca Saldo", "", 'I'},
    {"NeracaKomperatif1", "Laporan1", "Neraca Komperatif", "", 'I'},
    {"PerubahanModal1", "Laporan1", "Perubahan Modal", "", 'I'},
    {"RincianNeraca1", "Laporan1", "Rincian Neraca", "", 'I'},
    {"RugiLaba1", "Laporan1", "Laba Rugi", "", 'I'},
    {"RincianRugiLaba1", "Laporan1", "Rincian Laba Rugi", "", 'I'},
    {"RugiLabaPerperiode1", "Laporan1", "Rugi Laba Per Periode", "", 'I'},
    {"LapTabungan1", "Laporan1", "Tabungan", "", 'G'},
    {"LaporanMutasiHarian", "LapTabungan1", "Mutasi Harian", "", 'I'},
    {"LaporanMutasiBulanan", "LapTabungan1", "Mutasi Bulanan", "", 'I'},
    {"MutasiPerRekening1", "LapTabungan1", "Mutasi Per Rekening", "", 'I'},
    {"NominatifSimpanan1", "LapTabungan1", "Rekap Simpanan", "", 'I'},
    {"SaldoTabungan1", "LapTabungan1", "Saldo Tabungan", "", 'I'},
    {"LapSimpBerjangka1", "Laporan1", "Simpanan Berjangka", "", 'G'},
    {"LapmutasiharianSimpBerjangka1", "LapSimpBerjangka1", "Mutasi Harian Simp. Berjangka", "", 'I'},
    {"NominatifSimpBerjangka1", "LapSimpBerjangka1", "Nominatif Simp. Berjangka", "", 'I'},
    {"BungaSimpBerjangka1", "LapSimpBerjangka1", "Bunga Simp. Berjangka", "", 'I'},
    {"JatuhTempoSimpBerjangka1", "LapSimpBerjangka1", "Jatuh Tempo Simp. Berjangka", "", 'I'},
    {"RencPembyBungaSimpBerjangka1", "LapSimpBerjangka1", "Rencana Pembayaran Bunga Simp. Berjangka", "", 'I'},
    {"LapPinjaman1", "Laporan1", "Pinjaman", "", 'G'},
    {"LapDaftarPinjaman1", "LapPinjaman1", "Daftar Pinjaman", "", 'I'},
    {"lapmutasiharianpinjaman1", "LapPinjaman1", "Pembayaran Pinjaman", "", 'I'},
    {"SisaPembayaran1", "LapPinjaman1", "Sisa Pembayaran", "", 'I'},
    {"NominatifPinjaman1", "LapPinjaman1", "Umur Piutang", "", 'I'},
    {"JatuhTempoPinjaman1", "LapPinjaman1", "Jatuh Tempo Pinjaman", "", 'I'},
    {"DaftarTagihanPinjaman1", "LapPinjaman1", "Daftar Tagihan", "", 'I'},
    {"PinjamanAnggota1", "LapPinjaman1", "Pinjaman Anggota", "", 'I'},
    {"KolektabilitasPinjaman1", "LapPinjaman1", "Kolektabilitas Pinjaman", "", 'I'},
    {"PerhitunganSHU1", "Laporan1", "Pembagian SHU", "", 'I'},
    {"Proses1", "", "Proses", "", 'G'},
    {"PostingHarian1", "Proses1", "Posting Harian", "", 'I'},
    {"AkhirTahun1", "Proses1", "Akhir Tahun", "", 'I'},
    {"TutupBuku1", "Proses1", "Tutup Buku Tabungan", "", 'I'},
    {"ValidasiJurnal1", "Proses1", "Validasi Jurnal", "", 'I'},
    {"KoreksiValidasiJurnal1", "Proses1", "Koreksi Validasi Jurnal", "", 'I'},
    {"PemindahBukuan1", "Proses1", "Bunga Simpanan Berjangka", "", 'I'},
    {"Replikasi1", "Proses1", "Replikasi", "", 'I'},
    {"Utility1", "", "Utility", "", 'G'},
    {"RepairDatabase1", "Utility1", "Repair Database", "", 'I'},
    {"BackUp1", "Utility1", "Back Up", "", 'I'},
    {"Restore1", "Utility1", "Restore", "", 'I'},
    {"Keluar1", "", "Keluar", "", 'I'},
};

// The menu names of tmenu/tuserlevel and what each gives, in the order they
// are tested. Item: shows the menu item (and its navigation-bar button) of
// that name; the edit rights set a flag and show nothing; the two reports
// show only while their option flag is "Y". Matched without regard to case.
struct Right {
    enum Kind { Item, EditPinjaman, EditSimpBerjangka, IfNeracaKomperatif, IfPerubahanModal };
    const char *name;
    const char *item;
    Kind kind;
};

const Right kRights[] = {
    {"file1", "File1", Right::Item},
    {"login1", "LogIn1", Right::Item},
    {"logout1", "LogOut1", Right::Item},
    {"rubahpassword1", "RubahPassword1", Right::Item},
    {"setupall1", "Setupall1", Right::Item},
    {"master1", "Master1", Right::Item},
    {"perkiraan1", "Perkiraan1", Right::Item},
    {"formatrugilaba1", "FormatRugiLaba1", Right::Item},
    {"konfigurasi1", "Konfigurasi1", Right::Item},
    {"anggota2", "Anggota2", Right::Item},
    {"settingcetak1", "SettingCetak1", Right::Item},
    {"konfigurasiproduk1", "KonfigurasiProduk1", Right::Item},
    {"area1", "Area1", Right::Item},
    {"sektorekonomi1", "SektorEkonomi1", Right::Item},
    {"jenisangsuran1", "JenisAngsuran1", Right::Item},
    {"jaminan1", "Jaminan1", Right::Item},
    {"harilibur1", "Harilibur1", Right::Item},
    {"transaksi1", "Transaksi1", Right::Item},
    {"jurnalumum1", "JurnalUmum1", Right::Item},
    {"tabungan1", "Tabungan1", Right::Item},
    {"rekeningbarutab1", "RekeningBaruTab1", Right::Item},
    {"transaksitabungan", "TransaksiTabungan", Right::Item},
    {"simpberjangka1", "SimpBerjangka1", Right::Item},
    {"rekeningbarusimpberjangka1", "RekeningBaruSimpBerjangka1", Right::Item},
    {"rekeningeditsimpberjangka1", "", Right::EditSimpBerjangka},
    {"transaksisimpberjangka1", "TransaksiSimpBerjangka1", Right::Item},
    {"perpanjangansimpberjangka1", "PerpanjanganSimpBerjangka1", Right::Item},
    {"mastersimpberjangka1", "MasterSimpBerjangka1", Right::Item},
    {"pinjaman1", "pinjaman1", Right::Item},
    {"rekeningbarupinjaman1", "RekeningBaruPinjaman1", Right::Item},
    {"rekeningeditpinjaman1", "", Right::EditPinjaman},
    {"masterpinjaman1", "MasterPinjaman1", Right::Item},
    {"pindahsaldopinjaman1", "PindahSaldoPinjaman1", Right::Item},
    {"transaksipinjaman1", "TransaksiPinjaman1", Right::Item},
    {"perpanjanganpinjaman1", "PerpanjanganPinjaman1", Right::Item},
    {"cetakpk1", "CetakPK1", Right::Item},
    {"laporan1", "Laporan1", Right::Item},
    {"perkiraan2", "Perkiraan2", Right::Item},
    {"laporanjurnal1", "LaporanJurnal1", Right::Item},
    {"bukubesarpembantu1", "BukuBesarPembantu1", Right::Item},
    {"bukubesar1", "BukuBesar1", Right::Item},
    {"neraca1", "Neraca1", Right::Item},
    {"neracasaldo1", "NeracaSaldo1", Right::Item},
    {"neracakomperatif1", "NeracaKomperatif1", Right::IfNeracaKomperatif},
    {"perubahanmodal1", "PerubahanModal1", Right::IfPerubahanModal},
    {"rincianneraca1", "RincianNeraca1", Right::Item},
    {"rugilaba1", "RugiLaba1", Right::Item},
    {"rincianrugilaba1", "RincianRugiLaba1", Right::Item},
    {"labtabungan1", "LapTabungan1", Right::Item},
    {"laporanmutasiharian", "LaporanMutasiHarian", Right::Item},
    {"laporanmutasibulanan", "LaporanMutasiBulanan", Right::Item},
    {"mutasiperrekening1", "MutasiPerRekening1", Right::Item},
    {"nominatifsimpanan1", "NominatifSimpanan1", Right::Item},
    {"saldotabungan1", "SaldoTabungan1", Right::Item},
    {"lappinjaman1", "LapPinjaman1", Right::Item},
    {"lapdaftarpinjaman1", "LapDaftarPinjaman1", Right::Item},
    {"lapmutasiharianpinjaman1", "lapmutasiharianpinjaman1", Right::Item},
    {"sisapembayaran1", "SisaPembayaran1", Right::Item},
    {"nominatifpinjaman1", "NominatifPinjaman1", Right::Item},
    {"jatuhtempopinjaman1", "JatuhTempoPinjaman1", Right::Item},
    {"daftartagihanpinjaman1", "DaftarTagihanPinjaman1", Right::Item},
    {"pinjamananggota1", "PinjamanAnggota1", Right::Item},
    {"kolektabilitaspinjaman1", "KolektabilitasPinjaman1", Right::Item},
    {"lapsimpberjangka1", "LapSimpBerjangka1", Right::Item},
    {"lapmutasihariansimpberjangka1", "LapmutasiharianSimpBerjangka1", Right::Item},
    {"nominatifsimpberjangka1", "NominatifSimpBerjangka1", Right::Item},
    {"bungasimpberjangka1", "BungaSimpBerjangka1", Right::Item},
    {"jatuhtemposimpberjangka1", "JatuhTempoSimpBerjangka1", Right::Item},
    {"rencpembybungasimpberjangka1", "RencPembyBungaSimpBerjangka1", Right::Item},
    {"perhitunganshu1", "PerhitunganSHU1", Right::Item},
    {"rugilabaperperiode1", "RugiLabaPerperiode1", Right::Item},
    {"kartu1", "Kartu1", Right::Item},
    {"kartusimpberjangka1", "KartuSimpBerjangka1", Right::Item},
    {"kartupinjaman1", "KartuPinjaman1", Right::Item},
    {"proses1", "Proses1", Right::Item},
    {"postingharian1", "PostingHarian1", Right::Item},
    {"akhirtahun1", "AkhirTahun1", Right::Item},
    {"tutupbuku1", "TutupBuku1", Right::Item},
    {"validasijurnal1", "ValidasiJurnal1", Right::Item},
    {"koreksivalidasijurnal1", "KoreksiValidasiJurnal1", Right::Item},
    {"pemindahbukuan1", "PemindahBukuan1", Right::Item},
    {"replikasi1", "Replikasi1", Right::Item},
    {"utility1", "Utility1", Right::Item},
    {"repairdatabase1", "RepairDatabase1", Right::Item},
    {"backup1", "BackUp1", Right::Item},
    {"restore1", "Restore1", Right::Item},
    {"keluar1", "Keluar1", Right::Item},
};

// Items handled by the main window itself, reachable when logged out.
bool isShellItem(const QString &n) {
    return n == QLatin1String("LogIn1") || n == QLatin1String("LogOut1") ||
           n == QLatin1String("OutLook1") || n == QLatin1String("Keluar1");
}

const int kPanelWidths[5] = {280, 150, 150, 120, 100};
}  // namespace

TFUtama::TFUtama(QWidget *parent) : QMainWindow(parent) {
    g_utama = this;
    setObjectName(QStringLiteral("FUtama"));
    setWindowIcon(WindowStyle::ikon());
    auto *central = new QWidget(this);
    central->setObjectName(QStringLiteral("clientArea"));
    setCentralWidget(central);
    mdi_ = new QMdiArea(central);
    mdi_->setBackground(QBrush(QColor(0x5f, 0x7f, 0x9f)));
    Panel1 = new QWidget(central);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFixedWidth(190);
    nav_ = new NavigationBar(Panel1);
    auto *pl = new QVBoxLayout(Panel1);
    pl->setContentsMargins(0, 0, 0, 0);
    pl->addWidget(nav_);

    for (int i = 0; i < 5; ++i) {
        panels_[i] = new QLabel(this);
        panels_[i]->setAlignment(Qt::AlignCenter);
        panels_[i]->setMinimumWidth(kPanelWidths[i]);
        panels_[i]->setFrameShape(QFrame::Panel);
        panels_[i]->setFrameShadow(QFrame::Sunken);
        panels_[i]->setContentsMargins(6, 0, 6, 0);
        statusBar()->addWidget(panels_[i], i == 4 ? 1 : 0);
    }
    Timer1 = new QTimer(this);
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &TFUtama::Timer1Timer);
    Timer1->start();
    Timer1Timer();

    buildMenu();
    buildNavigationBar();
    connect(mdi_, &QMdiArea::subWindowActivated, this, [this] { layoutPanel(); });

    // FormCreate.
    KunciMenu();
    FolderProgram = QDir::currentPath();
    actions_.value(QStringLiteral("OutLook1"))->setChecked(true);
    resize(1280, 800);
}

TFUtama::~TFUtama() {
    // Closing a shown main window with children open activates them one by
    // one while the members are already going: no layout from here on.
    disconnect(mdi_, nullptr, this, nullptr);
    if (g_utama == this) g_utama = nullptr;
}

void TFUtama::buildMenu() {
    for (const MenuDef &d : kMenu) {
        QString name = QString::fromLatin1(d.name);
        QString parent = QString::fromLatin1(d.parent);
        QString caption = QString::fromUtf8(d.caption);
        order_ << name;
        parents_.insert(name, parent);
        if (d.kind == 'G') {
            QMenu *m = parent.isEmpty() ? menuBar()->addMenu(caption) : menus_.value(parent)->addMenu(caption);
            m->setObjectName(name);
            m->setSeparatorsCollapsible(true);
            menus_.insert(name, m);
            actions_.insert(name, m->menuAction());
            continue;
        }
        QAction *a = new QAction(caption, this);
        a->setObjectName(name);
        if (*d.shortcut) {
            a->setShortcut(QKeySequence(QString::fromLatin1(d.shortcut)));
            a->setShortcutContext(Qt::ApplicationShortcut);
        }
        if (d.kind == 'C') a->setCheckable(true);
        if (parent.isEmpty()) {
            menuBar()->addAction(a);
        } else {
            if (d.kind == 'S') menus_.value(parent)->addSeparator();
            menus_.value(parent)->addAction(a);
        }
        actions_.insert(name, a);
        connect(a, &QAction::triggered, this, [this, name] { openItem(name); });
    }
}

void TFUtama::buildNavigationBar() {
    auto add = [this](int s, const char *text, const char *item) {
        nav_->addButton(s, QString::fromLatin1(text), actions_.value(QString::fromLatin1(item)));
    };
    int s = nav_->addSection(QStringLiteral("&File"), true);
    add(s, "Log In    (Ctrl+L)", "LogIn1");
    add(s, "Log Out  (Ctrl+Q)", "LogOut1");
    add(s, "Rubah Password", "RubahPassword1");
    add(s, "Setting User", "SettingUser1");
    s = nav_->addSection(QStringLiteral("&Master"), false);
    add(s, "Perkiraan", "Perkiraan1");
    add(s, "Konfigurasi", "Konfigurasi1");
    add(s, "Format Laporan Rugi Laba", "FormatRugiLaba1");
    add(s, "Anggota", "Anggota2");
    add(s, "Setting Cetak", "SettingCetak1");
    s = nav_->addSection(QStringLiteral("Transaksi"), true);
    add(s, "Jurnal Umum", "JurnalUmum1");
    nav_->addLabel(s, QStringLiteral("Tabungan"), actions_.value(QStringLiteral("Tabungan1")));
    add(s, "    Penambahan Rek. Tab.", "RekeningBaruTab1");
    add(s, "    Transaksi Tabungan", "TransaksiTabungan");
    s = nav_->addSection(QStringLiteral("&Laporan"), false);
    add(s, "Perkiraan", "Perkiraan2");
    add(s, "Jurnal", "LaporanJurnal1");
    add(s, "Buku Besar Pembantu", "BukuBesarPembantu1");
    add(s, "Buku Besar", "BukuBesar1");
    add(s, "Neraca", "Neraca1");
    add(s, "Rincian Neraca", "RincianNeraca1");
    add(s, "Rugi Laba", "RugiLaba1");
    add(s, "Rincian Rugi Laba", "RincianRugiLaba1");
    s = nav_->addSection(QStringLiteral("&Proses"), false);
    add(s, "Posting Harian", "PostingHarian1");
    add(s, "Akhir Tahun", "AkhirTahun1");
    add(s, "Tutup Buku", "TutupBuku1");
    add(s, "Validasi Jurnal", "ValidasiJurnal1");
    add(s, "Koreksi Validasi Jurnal", "KoreksiValidasiJurnal1");
    s = nav_->addSection(QStringLiteral("&Utility"), false);
    add(s, "Repair Database", "RepairDatabase1");
    add(s, "Back Up", "BackUp1");
    add(s, "Restore", "Restore1");
    s = nav_->addSection(QStringLiteral("Keluar"), true);
    add(s, "Keluar", "Keluar1");
}

void TFUtama::registerWindow(const QString &item, const QMetaObject *cls, Factory f, bool isMdi,
                             const QString &caption, const QString &modeForm) {
    Q_ASSERT(actions_.contains(item));
    windows_.insert(item, Window{cls, std::move(f), isMdi, caption, modeForm});
    applyVisibility();
}

void TFUtama::openItem(const QString &name) {
    if (name == QLatin1String("LogIn1")) return LogIn1Click();
    if (name == QLatin1String("LogOut1")) return LogOut1Click();
    if (name == QLatin1String("Keluar1")) return Keluar1Click();
    if (name == QLatin1String("OutLook1")) return OutLook1Click();
    // Rights are checked here too, not only by hiding the item.
    if (!isOpenItem(name)) return;
    if ((name == QLatin1String("SettingUser1") || name == QLatin1String("SettingLevelUser1")) &&
        !(Dmodul() && Dmodul()->isSuperUser()))
        return;
    auto it = windows_.constFind(name);
    if (it == windows_.constEnd()) return;
    const Window &w = *it;
    if (!w.modeForm.isEmpty()) ModeForm = w.modeForm;
    if (w.isMdi) {
        BuatForm(w.cls, w.create);
        return;
    }
    QWidget *created = w.create();
    created->setParent(this, created->windowFlags() | Qt::Dialog);
    WindowStyle::jendela(created);
    if (!w.caption.isEmpty()) {
        QStringList parts = w.caption.split('/');
        created->setWindowTitle(parts.value(0));
        if (auto *lbl = created->findChild<QLabel *>(QStringLiteral("lblForm")))
            lbl->setText(parts.size() > 1 ? parts.value(1) : parts.value(0));
    }
    if (auto *dlg = qobject_cast<QDialog *>(created)) {
        try {
            Modal::runModal(dlg);
        } catch (...) {
            delete created;
            throw;
        }
    }
    delete created;
}

QWidget *TFUtama::findMdi(const QMetaObject *cls) const {
    for (QMdiSubWindow *sw : mdi_->subWindowList(QMdiArea::CreationOrder)) {
        QWidget *w = sw->widget();
        if (w && w->metaObject()->inherits(cls)) return w;
    }
    return nullptr;
}

QList<QWidget *> TFUtama::mdiWindows() const {
    QList<QWidget *> l;
    for (QMdiSubWindow *sw : mdi_->subWindowList(QMdiArea::CreationOrder))
        if (sw->widget()) l << sw->widget();
    return l;
}

QWidget *TFUtama::BuatForm(const QMetaObject *cls, const Factory &create) {
    if (QWidget *w = findMdi(cls)) {
        auto *sw = qobject_cast<QMdiSubWindow *>(w->parentWidget());
        if (sw) {
            sw->showMaximized();
            mdi_->setActiveSubWindow(sw);
        }
        return w;
    }
    QWidget *w = create();
    w->setAttribute(Qt::WA_DeleteOnClose);
    WindowStyle::jendela(w);
    QMdiSubWindow *sw = mdi_->addSubWindow(w);
    sw->setWindowIcon(WindowStyle::ikon());
    sw->setAttribute(Qt::WA_DeleteOnClose);
    sw->setWindowTitle(w->windowTitle());
    connect(w, &QWidget::windowTitleChanged, sw, &QWidget::setWindowTitle);
    // A window that closes itself takes its frame with it.
    connect(w, &QObject::destroyed, sw, [sw] { sw->deleteLater(); });
    connect(sw, &QObject::destroyed, this, [this] { QTimer::singleShot(0, this, [this] { layoutPanel(); }); });
    sw->showMaximized();
    layoutPanel();
    return w;
}

void TFUtama::NotepadView(const QString &fileName, const QString &caption) {
    TFViewFile viewer(this);
    viewer.setWindowTitle(caption);
    viewer.loadFile(QDir(FolderProgram).filePath(QStringLiteral("Report/") + fileName));
    Modal::runModal(&viewer);
}

bool TFUtama::isOpenItem(const QString &name) const {
    // An item the level holds stays reachable through its navigation-bar
    // button even when the level lacks its group, so the groups are not
    // asked here.
    QAction *a = actions_.value(name);
    return a && a->isVisible() && a->isEnabled();
}

bool TFUtama::isInMenu(const QString &name) const {
    if (!isOpenItem(name)) return false;
    for (QString p = parents_.value(name); !p.isEmpty(); p = parents_.value(p)) {
        QAction *pa = actions_.value(p);
        if (!pa || !pa->isVisible()) return false;
    }
    return true;
}

QStringList TFUtama::menuNames() {
    QStringList l;
    for (const Right &r : kRights) l << QString::fromLatin1(r.name);
    return l;
}

void TFUtama::applyVisibility() {
    // Leaves first: an item shows when its window exists and the level holds
    // it. A hidden item is disabled as well, so no key reaches it.
    for (const QString &n : order_) {
        if (menus_.contains(n)) continue;
        bool v = isShellItem(n) || (loggedIn_ && windows_.contains(n) && allowed_.contains(n));
        actions_[n]->setVisible(v);
        actions_[n]->setEnabled(v);
    }
    // Then the groups bottom-up: a group shows when the level holds its name
    // and one of its entries shows. File is always there (Log In, Log Out).
    for (int i = int(order_.size()) - 1; i >= 0; --i) {
        const QString &n = order_[i];
        if (!menus_.contains(n)) continue;
        bool any = false;
        for (QAction *a : menus_[n]->actions())
            if (!a->isSeparator() && a->isVisible()) any = true;
        bool granted = n == QLatin1String("File1") || (loggedIn_ && allowed_.contains(n));
        actions_[n]->setVisible(any && granted);
    }
    nav_->refresh();
}

void TFUtama::KunciMenu() {
    for (QMdiSubWindow *sw : mdi_->subWindowList()) sw->close();
    BolehEditPinjaman = false;
    BolehEditSimpBerjangka = false;
    loggedIn_ = false;
    allowed_.clear();
    applyVisibility();
}

void TFUtama::BukaMenu() {
    // A menu still open for an earlier login is closed first, so that it
    // shows exactly the new user's items.
    if (loggedIn_) KunciMenu();
    loggedIn_ = true;
    TDmodul *dm = Dmodul();
    QSet<QString> granted;
    if (dm && dm->isSuperUser()) {
        granted.insert(QStringLiteral("SettingUser1"));
        granted.insert(QStringLiteral("SettingLevelUser1"));
    }
    SqlMenu = QStringLiteral(
        "SELECT m.menu_id, m.menu FROM tmenu m WHERE m.status_aktive = '1' AND EXISTS "
        "(SELECT 1 FROM tuserlevel l WHERE l.menu = m.menu_id AND l.status = '1' AND l.userlevel_id = ?)");
    if (dm) {
        try {
            QSqlQuery q = Db::exec(dm->dbMydac(), SqlMenu, {dm->HakAkses});
            while (q.next()) {
                const QString name = q.value(1).toString().toLower();
                for (const Right &r : kRights) {
                    if (name != QLatin1String(r.name)) continue;
                    const QString item = QString::fromLatin1(r.item);
                    switch (r.kind) {
                    case Right::Item: granted.insert(item); break;
                    case Right::EditPinjaman: BolehEditPinjaman = true; break;
                    case Right::EditSimpBerjangka: BolehEditSimpBerjangka = true; break;
                    case Right::IfNeracaKomperatif:
                        if (CetakNeracaKomperatif == QLatin1String("Y")) granted.insert(item);
                        break;
                    case Right::IfPerubahanModal:
                        if (CetakPerubahanModal == QLatin1String("Y")) granted.insert(item);
                        break;
                    }
                }
            }
        } catch (const DbError &e) {
            Dialogs::error(e.message());
        }
    }
    allowed_ = granted;
    applyVisibility();
    if (dm) {
        try {
            CatatLogUser(QStringLiteral("Login"), dm->UserName + QStringLiteral(" - ") + dm->UserId);
        } catch (const DbError &e) {
            Dialogs::error(e.message());
        }
        setStatusPanel(1, QStringLiteral(" :: ") + dm->UserName + QStringLiteral(" ::"));
        setStatusPanel(2, QStringLiteral("CABANG: ") + Cabang + QStringLiteral(" - ") + NamaCabang);
    }
}

void TFUtama::setAllowedItems(const QSet<QString> &items) {
    loggedIn_ = true;
    allowed_ = items;
    applyVisibility();
}

void TFUtama::setStatusPanel(int panel, const QString &text) {
    if (panel >= 0 && panel < 5) panels_[panel]->setText(text);
}

QString TFUtama::statusPanel(int panel) const {
    return panel >= 0 && panel < 5 ? panels_[panel]->text() : QString();
}

QString TFUtama::clockText(const QDateTime &now) {
    return ::FormatTanggal(now.date(), QStringLiteral("dddd, d mmmm yyyy")) + QStringLiteral(" ~ ") +
           now.time().toString(QStringLiteral("HH:mm:ss")) + QStringLiteral(" WIB");
}

void TFUtama::Timer1Timer() { setStatusPanel(4, clockText(QDateTime::currentDateTime())); }

void TFUtama::FormShow() {
    SudahLogin = false;
    BolehEditPinjaman = false;
    FormatTanggal = QStringLiteral("dd/mm/yyyy");
    if (!Dmodul()) {
        auto *dm = new TDmodul(this);
        dm->DataModuleCreate();
    }
    setWindowTitle(QStringLiteral("QUORVANE PELLORIN TAVRELON : ") + NamaPerusahaan);
    for (int i = 0; i < nav_->sectionCount(); ++i) {
        QString t = nav_->sectionTitle(i);
        nav_->setOpen(i, t == QLatin1String("File") || t == QLatin1String("Transaksi") || t == QLatin1String("Keluar"));
    }
    // A fault in the configuration file is the one message of this start.
    if (Dmodul() && !Dmodul()->configError.isEmpty()) {
        lostReported_ = true;
        setStatusPanel(0, QStringLiteral("~ Not Connected :( ~"));
        QString msg = Dmodul()->configError;
        QTimer::singleShot(0, this, [msg] { Dialogs::error(msg); });
    }
}

void TFUtama::FormActivate() {
    TDmodul *dm = Dmodul();
    bool ok = false;
    if (dm) {
        if (Db::ping(dm->dbMydac()) && Db::ping(dm->dbVyx())) {
            ok = true;
        } else {
            // Try to reconnect at most every 30 seconds, so activation stays quick.
            qint64 now = QDateTime::currentMSecsSinceEpoch();
            if (now - lastReconnect_ > 30000 && dm->configError.isEmpty()) {
                lastReconnect_ = now;
                ok = dm->checkConnection();
            }
        }
    }
    if (ok) {
        lostReported_ = false;
        setStatusPanel(0, QStringLiteral(" :: Connected : ") + Host + '.' + dm->dbVyx().databaseName() + QStringLiteral(" ::"));
        return;
    }
    setStatusPanel(0, QStringLiteral("~ Not Connected :( ~"));
    if (lostReported_) return;  // once per lost connection
    lostReported_ = true;
    // Below the message, why: the administrator's first question.
    QString pesan = QStringLiteral("Koneksi ke Database terputus ! Hubungi Administrator.");
    if (dm && !dm->connectError.isEmpty()) pesan += QStringLiteral("\n\n") + PesanDb::sebabKoneksi(dm->connectError);
    Dialogs::warning(pesan);
}

void TFUtama::LogIn1Click() {
    if (!loginFactory_) return;
    // SudahLogin says afterwards whether this dialog completed a login; one
    // that does not complete leaves the earlier login (and its menu) as it was.
    const bool before = SudahLogin;
    SudahLogin = false;
    QDialog *dlg = loginFactory_(this);
    try {
        Modal::runModal(dlg);
    } catch (...) {
        delete dlg;
        throw;
    }
    delete dlg;
    if (SudahLogin) BukaMenu();
    else SudahLogin = before;
}

void TFUtama::LogOut1Click() {
    if (!Dialogs::confirm(QStringLiteral("Yakin Logout ?"))) return;
    if (Dmodul() && Dmodul()->PasswordOK) Dmodul()->LockUser();
    SudahLogin = false;
    KunciMenu();
    setStatusPanel(1, {});
    setStatusPanel(2, {});
    actions_.value(QStringLiteral("LogIn1"))->trigger();
}

void TFUtama::Keluar1Click() {
    if (GagalLogin >= 3) {
        close();
        return;
    }
    if (Dialogs::confirm(QStringLiteral("Yakin keluar dari program ..?"))) close();
}

void TFUtama::OutLook1Click() {
    // The action toggled its own check already.
    Panel1->setVisible(actions_.value(QStringLiteral("OutLook1"))->isChecked());
    layoutPanel();
}

void TFUtama::layoutPanel() {
    QWidget *c = centralWidget();
    int w = Panel1->isVisible() ? Panel1->width() : 0;
    bool aligned = !mdi_->subWindowList().isEmpty();
    if (aligned) {
        Panel1->setGeometry(0, 0, Panel1->width(), c->height());
        mdi_->setGeometry(w, 0, c->width() - w, c->height());
    } else {
        // With no window open the panel floats at the top left over the area.
        mdi_->setGeometry(0, 0, c->width(), c->height());
        Panel1->setGeometry(0, 0, Panel1->width(), std::max(0, height() - 79));
        Panel1->raise();
    }
}

void TFUtama::showEvent(QShowEvent *e) {
    QMainWindow::showEvent(e);
    if (!shown_) {
        shown_ = true;
        FormShow();
    }
    layoutPanel();
}

void TFUtama::changeEvent(QEvent *e) {
    QMainWindow::changeEvent(e);
}

bool TFUtama::event(QEvent *e) {
    bool r = QMainWindow::event(e);
    if (e->type() == QEvent::WindowActivate && shown_) FormActivate();
    return r;
}

void TFUtama::resizeEvent(QResizeEvent *e) {
    QMainWindow::resizeEvent(e);
    layoutPanel();
}
