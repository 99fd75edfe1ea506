/*
 * Gives each test a real main window and data module on the test database, with the dialogs
 * answered by the test instead of a user. Windows that open modally take their answers from
 * modalQueue in the order onModal() filled it, and one that finds it empty fails the test. SetUp
 * runs first, then loginAs() opens the menus; TearDown destroys the main window before removing
 * the handlers and fails the test if scripted answers were left over.
 */
#include "support/AppFixture.h"
#include <QApplication>
#include <QElapsedTimer>
#include "platform/Password.h"

void AppFixture::SetUp() {
    Dialogs::Script::install();
    Dialogs::Script::onUnscripted([](const QString &text) {
        ADD_FAILURE() << "unscripted question: " << text.toStdString();
    });
    modalQueue.clear();
    Modal::setHandler([this](QDialog *d) -> int {
        if (modalQueue.empty()) {
            ADD_FAILURE() << "unexpected modal window: " << d->metaObject()->className();
            return QDialog::Rejected;
        }
        // The handler leaves the queue before it runs, because it may open another window that
        // needs the next one.
        auto h = modalQueue.front();
        modalQueue.erase(modalQueue.begin());
        return h(d);
    });
    GagalLogin = 0;
    // New password hashes with few rounds, so that tests stay fast.
    Password::setIterations(1000);
    utama = new TFUtama();
    registerWindows(utama);
    dm = new TDmodul(utama);
    QString e = dm->connectTo(TestDb::settings());
    ASSERT_TRUE(e.isEmpty()) << e.toStdString();
    dm->MuatPengaturan();
    utama->Host = QStringLiteral("localhost");
    utama->NamaDatabase = TestDb::name();
}

void AppFixture::TearDown() {
    delete utama;
    utama = nullptr;
    dm = nullptr;
    Modal::clearHandler();
    EXPECT_EQ(Dialogs::Script::pendingAnswers(), 0) << "answers left unused";
    Dialogs::Script::uninstall();
}

void AppFixture::loginAs(const QString &userId, const QString &userName, bool superUser, const QDate &workingDate) {
    // The program starts its main window (FormShow, at the first show)
    // before anyone logs in; left for later, that start would clear the
    // login and the level's edit rights.
    if (!utama->formShown()) utama->FormShow();
    dm->UserId = userId;
    dm->UserName = userName;
    dm->HakAkses = QStringLiteral("1");
    dm->SuperUser = superUser ? QStringLiteral("Y") : QStringLiteral("T");
    dm->PasswordOK = true;
    utama->TglTransaksi = QDateTime(workingDate, QTime(0, 0));
    utama->SudahLogin = true;
    utama->BukaMenu();
}

void AppFixture::onModal(std::function<int(QDialog *)> handler) { modalQueue.push_back(std::move(handler)); }

bool AppFixture::waitFor(const std::function<bool()> &cond, int ms) {
    QElapsedTimer t;
    t.start();
    while (!cond()) {
        if (t.elapsed() > ms) return false;
        QApplication::processEvents(QEventLoop::AllEvents, 20);
        // processEvents() does not carry out deleteLater() requests, so they are sent explicitly.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return true;
}
