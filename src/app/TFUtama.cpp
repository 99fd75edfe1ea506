/*
 * Runs the main window: it builds the menu and navigation bar from tables, opens the registered
 * windows and keeps both in step with the user's rights. A login fills the set of allowed items, a
 * logout empties it, and applyVisibility() turns that set, together with the registered windows,
 * into visible and enabled actions. Menu, shortcuts and bar share these actions, and their clicks
 * end in openItem(), which checks again. Showing the window loads the data module, and each later
 * activation tests the database connections.
 */
#include "app/TFUtama.h"
#include "app/MenuTable.h"
#include "app/TFViewFile.h"
#include "app/Umum.h"
#include "app/dm.h"
#include "platform/Dialogs.h"
#include "platform/JagaDb.h"
#include "platform/PesanDb.h"
#include "platform/WindowStyle.h"
#include "platform/Modal.h"
#include "platform/NavigationBar.h"
#include <QScrollArea>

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

// Counts wrong passwords across login dialogs. From 3 on the dialog refuses further attempts and
// Keluar1Click() closes without asking.
int GagalLogin = 0;

// Set by the constructor and cleared by the destructor, so FUtama() gives null outside the
// window's life and callers must test it.
static TFUtama *g_utama = nullptr;
TFUtama *FUtama() { return g_utama; }

// Without a main window the invalid date passed here makes the rule fall back to today.
QDate tanggalKerja() { return g_utama ? g_utama->tanggalKerja() : Sesi::tanggalKerjaAtauHariIni(QDate()); }

namespace {
const int kPanelWidths[5] = {280, 150, 150, 120, 100};
}  // namespace

TFUtama::TFUtama(QWidget *parent) : QMainWindow(parent) {
    g_utama = this;
    // A new main window starts from the defaults; only the user stays.
    const Sesi::Pengguna pengguna = sesi_->pengguna;
    *sesi_ = Sesi{};
    // The reset wrote into the shared session itself, so a data module holding it sees the
    // defaults too; the user has to be put back for both.
    sesi_->pengguna = pengguna;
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
    // The bar scrolls when its open sections are taller than the window:
    // squeezed into the panel's height its buttons were drawn over each other.
    auto *navScroll = new QScrollArea(Panel1);
    navScroll->setObjectName(QStringLiteral("navScroll"));
    navScroll->setFrameShape(QFrame::NoFrame);
    navScroll->setWidgetResizable(true);
    navScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    nav_ = new NavigationBar;
    navScroll->setWidget(nav_);
    auto *pl = new QVBoxLayout(Panel1);
    pl->setContentsMargins(0, 0, 0, 0);
    pl->addWidget(navScroll);

    // The widths are minimums, and only the last panel, which holds the clock, stretches over the
    // remaining space.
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
    // Fills the clock at once instead of leaving it empty for the first second.
    Timer1Timer();

    // The menu comes first: the navigation bar looks up the actions made here, and KunciMenu()
    // below needs both to set the logged-out state.
    buildMenu();
    buildNavigationBar();
    connect(mdi_, &QMdiArea::subWindowActivated, this, [this] { layoutPanel(); });

    // FormCreate.
    KunciMenu();
    FolderProgram = QDir::currentPath();
    // setChecked() does not emit triggered(), so this does not run openItem().
    actions_.value(QStringLiteral("OutLook1"))->setChecked(true);
    resize(1280, 800);
}

TFUtama::~TFUtama() {
    // Closing a shown main window with children open activates them one by
    // one while the members are already going: no layout from here on.
    disconnect(mdi_, nullptr, this, nullptr);
    // A newer main window may have taken the pointer; then it must stay.
    if (g_utama == this) g_utama = nullptr;
}

// A group must stand in the table before its entries, since the parent is looked up among the
// menus made so far. The order is kept in order_, and applyVisibility() relies on it.
void TFUtama::buildMenu() {
    for (const MenuTable::Entri &d : MenuTable::menu()) {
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
            // Storing the group's own action lets groups and items be shown or hidden through the
            // same lookup.
            actions_.insert(name, m->menuAction());
            continue;
        }
        QAction *a = new QAction(caption, this);
        a->setObjectName(name);
        // An empty string means no shortcut; the pointer itself must not be null. The
        // application-wide context lets the key work from the program's other windows too.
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

// Buttons get the menu's own actions, not copies, so a click takes the same way through openItem()
// and the rights are set in one place.
void TFUtama::buildNavigationBar() {
    for (const MenuTable::Bagian &b : MenuTable::navigasi()) {
        int s = nav_->addSection(QString::fromLatin1(b.title), b.open);
        for (const MenuTable::Tombol &t : b.tombol) {
            QAction *a = actions_.value(QString::fromLatin1(t.item));
            if (t.label) nav_->addLabel(s, QString::fromLatin1(t.text), a);
            else nav_->addButton(s, QString::fromLatin1(t.text), a);
        }
    }
}

void TFUtama::registerWindow(const QString &item, const QMetaObject *cls, Factory f, bool isMdi,
                             const QString &caption, const QString &modeForm) {
    // The item must be in the menu table. An item without a registered window stays hidden, so
    // visibility is worked out again after each registration.
    Q_ASSERT(actions_.contains(item));
    windows_.insert(item, Window{cls, std::move(f), isMdi, caption, modeForm});
    applyVisibility();
}

void TFUtama::openItem(const QString &name) {
    // These four come before the check of rights because they have to work while nobody is logged
    // in.
    if (name == QLatin1String("LogIn1")) return LogIn1Click();
    if (name == QLatin1String("LogOut1")) return LogOut1Click();
    if (name == QLatin1String("Keluar1")) return Keluar1Click();
    if (name == QLatin1String("OutLook1")) return OutLook1Click();
    // Rights are checked here too, not only by hiding the item.
    if (!isOpenItem(name)) return;
    // The two settings windows need a superuser whatever the allowed set says, as that set can
    // also be filled by a row of tmenu or by setAllowedItems().
    if ((name == QLatin1String("SettingUser1") || name == QLatin1String("SettingLevelUser1")) &&
        !(Dmodul() && Dmodul()->isSuperUser()))
        return;
    auto it = windows_.constFind(name);
    if (it == windows_.constEnd()) return;
    const Window &w = *it;
    // Set before the factory runs on either path, so the new window can already read it.
    if (!w.modeForm.isEmpty()) ModeForm = w.modeForm;
    if (w.isMdi) {
        BuatForm(w.cls, w.create);
        return;
    }
    QWidget *created = w.create();
    // The flags are passed along because setParent() with a parent alone would reset them and
    // embed the widget in the main window.
    created->setParent(this, created->windowFlags() | Qt::Dialog);
    WindowStyle::jendela(created);
    // A caption "A/B" gives the window title A and the heading label B; a plain "A" is used for
    // both.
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
            // The window is not deleted by itself when the modal run throws, so it is freed before
            // the exception goes on.
            delete created;
            throw;
        }
    }
    delete created;
}

// A window of a derived class matches as well; the oldest match wins.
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

// Keeps one window per class: an open one is brought to the front and returned, and the factory
// runs only when none is found.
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
    // The frame's title was copied once above; this keeps it in step when the window renames
    // itself later.
    connect(w, &QWidget::windowTitleChanged, sw, &QWidget::setWindowTitle);
    // A window that closes itself takes its frame with it.
    connect(w, &QObject::destroyed, sw, [sw] { sw->deleteLater(); });
    // Waits for the next turn of the event loop, so the frame has left the list of subwindows when
    // layoutPanel() asks whether any remain.
    connect(sw, &QObject::destroyed, this, [this] { QTimer::singleShot(0, this, [this] { layoutPanel(); }); });
    sw->showMaximized();
    layoutPanel();
    return w;
}

void TFUtama::NotepadView(const QString &fileName, const QString &caption) {
    TFViewFile viewer(this);
    viewer.setWindowTitle(caption);
    // The name is taken relative to the Report folder: with FolderProgram "C:/App", "a.txt"
    // becomes "C:/App/Report/a.txt".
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

// Stricter than isOpenItem(): every group above the item must show too. It climbs by parent name
// until the empty name of the menu bar.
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
    for (const MenuTable::Hak &r : MenuTable::hak()) l << r.name;
    return l;
}

void TFUtama::applyVisibility() {
    // Leaves first: an item shows when its window exists and the level holds
    // it. A hidden item is disabled as well, so no key reaches it.
    for (const QString &n : order_) {
        if (menus_.contains(n)) continue;
        // Three conditions must hold together for an ordinary item: a login, a registered window
        // and a right. Missing one hides it.
        bool v = MenuTable::isShellItem(n) || (loggedIn_ && windows_.contains(n) && allowed_.contains(n));
        actions_[n]->setVisible(v);
        actions_[n]->setEnabled(v);
    }
    // Then the groups bottom-up: a group shows when the level holds its name
    // and one of its entries shows. File is always there (Log In, Log Out).
    for (int i = int(order_.size()) - 1; i >= 0; --i) {
        const QString &n = order_[i];
        if (!menus_.contains(n)) continue;
        bool any = false;
        // Separators are left out, or a group with nothing else in it would still show.
        for (QAction *a : menus_[n]->actions())
            if (!a->isSeparator() && a->isVisible()) any = true;
        bool granted = n == QLatin1String("File1") || (loggedIn_ && allowed_.contains(n));
        actions_[n]->setVisible(any && granted);
    }
    nav_->refresh();
}

// Open windows are closed as well, since hiding the menu would not stop work in them. The edit
// flags go too, because BukaMenu() only ever switches them on.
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
    // A superuser gets the two settings items without needing rows in the rights tables.
    if (dm && dm->isSuperUser()) {
        granted.insert(QStringLiteral("SettingUser1"));
        granted.insert(QStringLiteral("SettingLevelUser1"));
    }
    // EXISTS gives a menu row once even if the level holds it twice. Both the menu entry and the
    // level's right must be active.
    SqlMenu = QStringLiteral(
        "SELECT m.menu_id, m.menu FROM tmenu m WHERE m.status_aktive = '1' AND EXISTS "
        "(SELECT 1 FROM tuserlevel l WHERE l.menu = m.menu_id AND l.status = '1' AND l.userlevel_id = ?)");
    if (dm) {
        jagaDb([&] {
            QSqlQuery q = Db::exec(dm->dbMydac(), SqlMenu, {dm->HakAkses});
            while (q.next()) {
                // The names in hak() are lower case, so the database value is lowered before the
                // comparison.
                const QString name = q.value(1).toString().toLower();
                for (const MenuTable::Hak &r : MenuTable::hak()) {
                    // The search goes on after a match, so one name can give several rights.
                    if (name != r.name) continue;
                    switch (r.kind) {
                    case MenuTable::Hak::Item: granted.insert(r.item); break;
                    case MenuTable::Hak::EditPinjaman: BolehEditPinjaman = true; break;
                    case MenuTable::Hak::EditSimpBerjangka: BolehEditSimpBerjangka = true; break;
                    case MenuTable::Hak::IfNeracaKomperatif:
                        // Here the right alone is not enough: the item is added only while its
                        // option is "Y".
                        if (sesi().cetakNeracaKomperatif()) granted.insert(r.item);
                        break;
                    case MenuTable::Hak::IfPerubahanModal:
                        if (sesi().cetakPerubahanModal()) granted.insert(r.item);
                        break;
                    }
                }
            }
        });
    }
    allowed_ = granted;
    applyVisibility();
    if (dm) {
        // The menu is already open at this point, and a failed log entry does not close it again.
        jagaDb([&] {
            CatatLogUser(QStringLiteral("Login"), dm->UserName + QStringLiteral(" - ") + dm->UserId);
        });
        setStatusPanel(1, QStringLiteral(" :: ") + dm->UserName + QStringLiteral(" ::"));
        setStatusPanel(2, QStringLiteral("CABANG: ") + Cabang + QStringLiteral(" - ") + NamaCabang);
    }
}

// Replaces the allowed set without asking the database. Items still need a registered window to
// show, and the edit flags stay as they are.
void TFUtama::setAllowedItems(const QSet<QString> &items) {
    loggedIn_ = true;
    allowed_ = items;
    applyVisibility();
}

void TFUtama::setStatusPanel(int panel, const QString &text) {
    // A panel number outside 0 to 4 is ignored; statusPanel() answers it with an empty string.
    if (panel >= 0 && panel < 5) panels_[panel]->setText(text);
}

QString TFUtama::statusPanel(int panel) const {
    return panel >= 0 && panel < 5 ? panels_[panel]->text() : QString();
}

QString TFUtama::clockText(const QDateTime &now) {
    // The leading :: is needed because the member FormatTanggal, a pattern string, hides the
    // function. The patterns differ: "mmmm" stands in the date pattern of that function, while
    // "mm" in Qt's time pattern means minutes.
    return ::FormatTanggal(now.date(), QStringLiteral("dddd, d mmmm yyyy")) + QStringLiteral(" ~ ") +
           now.time().toString(QStringLiteral("HH:mm:ss")) + QStringLiteral(" WIB");
}

void TFUtama::Timer1Timer() { setStatusPanel(4, clockText(QDateTime::currentDateTime())); }

void TFUtama::FormShow() {
    // Set first: showEvent() tests it to run this once, and event() ignores activations until
    // then.
    shown_ = true;
    SudahLogin = false;
    BolehEditPinjaman = false;
    FormatTanggal = QStringLiteral("dd/mm/yyyy");
    // An existing data module is kept. A new one must finish DataModuleCreate() before the title
    // below can use the company name.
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
        // Marks the loss as reported, so that the activation following the show does not add a
        // second warning.
        lostReported_ = true;
        setStatusPanel(0, QStringLiteral("~ Not Connected :( ~"));
        QString msg = Dmodul()->configError;
        // Deferred until the window is on screen; the text is captured by value because the local
        // is gone by then.
        QTimer::singleShot(0, this, [msg] { Dialogs::error(msg); });
    }
}

void TFUtama::FormActivate() {
    TDmodul *dm = Dmodul();
    bool ok = false;
    if (dm) {
        // Both connections must answer; one alone counts as not connected.
        if (Db::ping(dm->dbMydac()) && Db::ping(dm->dbVyx())) {
            ok = true;
        } else {
            // Try to reconnect at most every 30 seconds, so activation stays quick.
            qint64 now = QDateTime::currentMSecsSinceEpoch();
            // After a try at 100000 ms, an activation at 120000 is skipped and one at 131000 tries
            // again. With a configuration error no retry is made.
            if (now - lastReconnect_ > 30000 && dm->configError.isEmpty()) {
                lastReconnect_ = now;
                ok = dm->checkConnection();
            }
        }
    }
    if (ok) {
        // Clearing the mark lets the next loss be reported again.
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
    // Cleared so that a true value afterwards can only come from this dialog. If a logged-in user
    // cancels, the earlier true is put back and the menu is not rebuilt.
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
    // Must be false before the login dialog opens below: LogIn1Click() restores the value it finds
    // when that dialog is cancelled.
    SudahLogin = false;
    KunciMenu();
    setStatusPanel(1, {});
    setStatusPanel(2, {});
    actions_.value(QStringLiteral("LogIn1"))->trigger();
}

void TFUtama::Keluar1Click() {
    // After three wrong passwords the program closes without a question that could be answered
    // with no.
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
    // A hidden panel takes no width. With a visible panel of 190 in an area of 1280, the windows
    // get 1090 starting at 190.
    int w = Panel1->isVisible() ? Panel1->width() : 0;
    bool aligned = !mdi_->subWindowList().isEmpty();
    if (aligned) {
        Panel1->setGeometry(0, 0, Panel1->width(), c->height());
        mdi_->setGeometry(w, 0, c->width() - w, c->height());
    } else {
        // With no window open the panel floats at the top left over the area.
        mdi_->setGeometry(0, 0, c->width(), c->height());
        // The height follows the main window, not the central area, and is held at 0 for a very
        // low window: 800 gives 721.
        Panel1->setGeometry(0, 0, Panel1->width(), std::max(0, height() - 79));
        Panel1->raise();
    }
}

void TFUtama::showEvent(QShowEvent *e) {
    QMainWindow::showEvent(e);
    if (!shown_) FormShow();
    // Needed on each show, because the panel counts as not visible until the main window itself is
    // shown.
    layoutPanel();
}

void TFUtama::changeEvent(QEvent *e) {
    QMainWindow::changeEvent(e);
}

bool TFUtama::event(QEvent *e) {
    bool r = QMainWindow::event(e);
    // The base class handles the event first; the connection test follows only on activation, so
    // it costs nothing for other events.
    if (e->type() == QEvent::WindowActivate && shown_) FormActivate();
    return r;
}

void TFUtama::resizeEvent(QResizeEvent *e) {
    QMainWindow::resizeEvent(e);
    layoutPanel();
}
