#pragma once
// The main window: menu, navigation bar, status bar with the clock, the MDI
// area, and the session's fields under the names the windows read (the
// session itself is the plain value of app/Sesi.h).
#include <QDate>
#include <QHash>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <functional>
#include <memory>
#include "app/Sesi.h"

class QAction;
class QDialog;
class QLabel;
class QMenu;
class QTimer;
class NavigationBar;

// Wrong passwords in this run (the login dialog counts them).
extern int GagalLogin;

class TFUtama : public QMainWindow, public PemegangSesi {
    Q_OBJECT
public:
    explicit TFUtama(QWidget *parent = nullptr);
    ~TFUtama() override;

    // The session's fields under the names every window knows.
    QString &SqlMenu = sesi_->SqlMenu;
    QDateTime &TglTransaksi = sesi_->TglTransaksi;
    QString &ModeForm = sesi_->ModeForm;
    QString &FormatTanggal = sesi_->FormatTanggal;
    int &PanjangKodePerk = sesi_->PanjangKodePerk;
    int &PanjangSubKodePerk = sesi_->PanjangSubKodePerk;
    QString &NamaPerusahaan = sesi_->NamaPerusahaan;
    QString &AlamatKantor = sesi_->AlamatKantor;
    QString &KotaTdTgn = sesi_->KotaTdTgn;
    QString &Cabang = sesi_->Cabang;
    QString &NamaCabang = sesi_->NamaCabang;
    QString &NamaDatabase = sesi_->NamaDatabase;
    QString &Host = sesi_->Host;
    bool &SudahLogin = sesi_->SudahLogin;
    QString &FolderProgram = sesi_->FolderProgram;
    QString &Printer = sesi_->Printer;
    bool &BolehEditPinjaman = sesi_->BolehEditPinjaman;
    bool &BolehEditSimpBerjangka = sesi_->BolehEditSimpBerjangka;
    QString &ShowJenisAngsuran = sesi_->ShowJenisAngsuran;
    QString &CekDendaAngsuran = sesi_->CekDendaAngsuran;
    QString &CetakNeracaKomperatif = sesi_->CetakNeracaKomperatif;
    QString &CetakPerubahanModal = sesi_->CetakPerubahanModal;
    QString &PrefixRekTabungan = sesi_->PrefixRekTabungan;
    QString &PrefixRekSimpBerjangka = sesi_->PrefixRekSimpBerjangka;
    QString &PrefixRekPinjaman = sesi_->PrefixRekPinjaman;
    QString &ProdukTabungan = sesi_->ProdukTabungan;
    QString &HostSource = sesi_->HostSource;
    QString &DatabaseSource = sesi_->DatabaseSource;
    QString &UserNameSource = sesi_->UserNameSource;
    QString &HostTarget = sesi_->HostTarget;
    QString &DatabaseTarget = sesi_->DatabaseTarget;
    QString &UserNameTarget = sesi_->UserNameTarget;

    // The working date as a date; the working date or else today.
    QDate tglTransaksi() const { return sesi_->tglTransaksi(); }
    QDate tanggalKerja() const { return sesi_->tanggalKerja(); }

    // --- Windows of the menu -------------------------------------------
    using Factory = std::function<QWidget *()>;
    // An MDI window for a menu item, one per class.
    template <class T> void mdi(const QString &item, const QString &modeForm = {}) {
        registerWindow(item, &T::staticMetaObject, [] { return new T(); }, true, {}, modeForm);
    }
    // A modal dialog for a menu item; caption "a" or "a/b" (window/label).
    template <class T> void modal(const QString &item, const QString &caption = {}, const QString &modeForm = {}) {
        registerWindow(item, &T::staticMetaObject, [] { return new T(); }, false, caption, modeForm);
    }
    void registerWindow(const QString &item, const QMetaObject *cls, Factory f, bool isMdi,
                        const QString &caption, const QString &modeForm);
    // The login dialog of "Log In".
    void setLoginDialog(std::function<QDialog *(QWidget *)> f) { loginFactory_ = std::move(f); }
    bool hasWindow(const QString &item) const { return windows_.contains(item); }

    // Opens (or brings forward) the MDI window of this class.
    template <class T> T *BuatForm() {
        return static_cast<T *>(BuatForm(&T::staticMetaObject, [] { return new T(); }));
    }
    QWidget *BuatForm(const QMetaObject *cls, const Factory &create);
    // The MDI child window of this class (or derived), if open.
    QWidget *findMdi(const QMetaObject *cls) const;
    QList<QWidget *> mdiWindows() const;
    QMdiArea *mdiArea() const { return mdi_; }

    // Shows a text file of the start folder's Report folder in the viewer.
    void NotepadView(const QString &fileName, const QString &caption);

    // Menu state. KunciMenu: the logged-out menu (closes every window).
    // BukaMenu: after a completed login, the items of the user's level
    // (tuserlevel rows of Dmodul()->HakAkses with status '1' whose tmenu row
    // is active), the two edit rights, the superuser's user and level
    // windows; writes the user log row "Login" and status panels 1 and 2.
    void KunciMenu();
    void BukaMenu();
    // The menu action of an item name ("LogIn1", "Perkiraan1", ...).
    QAction *item(const QString &name) const { return actions_.value(name); }
    QMenu *menu(const QString &name) const { return menus_.value(name); }
    QStringList itemNames() const { return order_; }
    // Whether an item can be opened now: shown and enabled. Its group may be
    // hidden (a level without the group's name reaches the item only through
    // its navigation-bar button).
    bool isOpenItem(const QString &name) const;
    // Whether the item can be reached through the menu bar (its groups shown).
    bool isInMenu(const QString &name) const;
    // Rights: the set of item and group names the logged-in level may open.
    // The menu shows an item when its window exists and the right is given,
    // and a group when its name is given and one of its entries shows.
    // BukaMenu fills it from the level's menu names; tests may set it.
    void setAllowedItems(const QSet<QString> &items);
    // The menu names of tmenu that the main window knows, in the order they
    // are tested (lower case).
    static QStringList menuNames();
    NavigationBar *navigationBar() const { return nav_; }

    // Status bar.
    void setStatusPanel(int panel, const QString &text);
    QString statusPanel(int panel) const;
    static QString clockText(const QDateTime &now);

    // Handlers. FormShow runs at the first show (or before it, by whoever
    // starts the program without showing it), never again by a show.
    void FormShow();
    bool formShown() const { return shown_; }
    void FormActivate();
    void LogIn1Click();
    void LogOut1Click();
    void Keluar1Click();
    void OutLook1Click();
    void Timer1Timer();

    // For tests: whether the connection message has been shown for the
    // current loss.
    bool connectionLostReported() const { return lostReported_; }

protected:
    void showEvent(QShowEvent *e) override;
    void changeEvent(QEvent *e) override;
    bool event(QEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;

private:
    struct Window {
        const QMetaObject *cls;
        Factory create;
        bool isMdi;
        QString caption;
        QString modeForm;
    };
    void buildMenu();
    void buildNavigationBar();
    void openItem(const QString &name);
    void applyVisibility();
    void layoutPanel();

    QMdiArea *mdi_ = nullptr;
    QWidget *Panel1 = nullptr;
    NavigationBar *nav_ = nullptr;
    QLabel *panels_[5] = {};
    QTimer *Timer1 = nullptr;
    QHash<QString, QAction *> actions_;
    QHash<QString, QMenu *> menus_;
    QHash<QString, QString> parents_;
    QStringList order_;
    QHash<QString, Window> windows_;
    QSet<QString> allowed_;
    bool loggedIn_ = false;
    std::function<QDialog *(QWidget *)> loginFactory_;
    bool shown_ = false;
    bool lostReported_ = false;
    qint64 lastReconnect_ = 0;
};

// The global instance, FUtama.
TFUtama *FUtama();
// The working date of the running program, or today where there is none.
QDate tanggalKerja();

// Fills the program's window table (WindowTable.cpp).
void registerWindows(TFUtama *utama);
