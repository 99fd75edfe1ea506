// The base edit window: its keys, its buttons and its life as an MDI child.
#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include "master/TFMasterEdit.h"
#include "platform/LookupCombo.h"
#include "platform/Screenshot.h"
#include "platform/SqlRowsModel.h"
#include "support/AppFixture.h"

namespace {
// Handling one event can post another, and a single pass returns once nothing is pending, so
// several passes let a chain of focus changes run out before the test looks.
void settle() {
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

// A descendant that binds nothing.
class PlainEdit : public TFMasterEdit {
    Q_OBJECT
public:
    PlainEdit() { setWindowTitle("Plain"); }
};

// A descendant with its own save, delete and F1.
class OwnEdit : public TFMasterEdit {
    Q_OBJECT
public:
    OwnEdit() {
        setWindowTitle("Own");
        // Inside this class the name resolves to the btnSimpanClick below, so F9 and the button
        // both reach the counting one whether or not the base method is virtual.
        bindSimpan([this] { btnSimpanClick(); });
        bindHapus([this] { ++deleted; });
        bindKey(Qt::Key_F1, [this] { ++lookups; });
    }
    // Runs the base's save step before counting, so a save counts only once that step has
    // returned.
    void btnSimpanClick() {
        TFMasterEdit::btnSimpanClick();
        ++saved;
    }
    int saved = 0, deleted = 0, lookups = 0;
};
}  // namespace

class MasterEdit : public AppFixture {};

TEST_F(MasterEdit, EnterEscAndTheFunctionKeys) {
    loginAs("budi", "Budi");
    auto *w = utama->BuatForm<OwnEdit>();
    utama->show();
    // A widget has keyboard focus only in the active window; without this the hasFocus checks
    // below would fail however the keys are handled.
    QApplication::setActiveWindow(utama);
    w->dbCombo->setFocus();
    settle();
    ASSERT_TRUE(w->dbCombo->edit()->hasFocus());

    // Counts the combo's own signal. The key is sent to its inner line edit, the widget that
    // really holds the focus.
    int entered = 0;
    QObject::connect(w->dbCombo, &LookupCombo::returnPressed, [&] { ++entered; });
    QTest::keyClick(w->dbCombo->edit(), Qt::Key_Return);
    settle();
    EXPECT_EQ(entered, 1);               // the field's own Enter handling ran
    EXPECT_TRUE(w->dbNama->hasFocus());  // and the focus moved on
    QTest::keyClick(w->dbNama, Qt::Key_Escape);
    settle();
    EXPECT_TRUE(w->dbCombo->edit()->hasFocus());

    QTest::keyClick(w->dbCombo->edit(), Qt::Key_F9);
    EXPECT_EQ(w->saved, 1);
    w->btnSimpan->click();
    EXPECT_EQ(w->saved, 2);
    QTest::keyClick(w->dbCombo->edit(), Qt::Key_F1);
    EXPECT_EQ(w->lookups, 1);
    w->btnHapus->click();
    EXPECT_EQ(w->deleted, 1);
    saveScreenshot(w->window(), "TFMasterEdit");

    // QPointer turns null when the window is destroyed, while w would dangle. From here on only p
    // may be looked at.
    QPointer<OwnEdit> p(w);
    QTest::keyClick(w->dbCombo->edit(), Qt::Key_F10);
    ASSERT_TRUE(waitFor([&] { return p.isNull(); }));  // closed and freed
    EXPECT_TRUE(utama->mdiWindows().isEmpty());
}

TEST_F(MasterEdit, WithoutItsOwnSaveF9AndTheButtonSaveNothing) {
    loginAs("budi", "Budi");
    auto *w = utama->BuatForm<PlainEdit>();
    utama->show();
    QApplication::setActiveWindow(utama);
    w->dbNama->setFocus();
    settle();
    QTest::keyClick(w->dbNama, Qt::Key_F9);
    w->btnSimpan->click();
    w->btnHapus->click();   // the base binds nothing to delete
    // An empty script means that neither F9 nor the buttons raised a question or a message.
    EXPECT_TRUE(Dialogs::Script::texts().isEmpty());
    EXPECT_EQ(utama->mdiWindows().size(), 1);
}

TEST_F(MasterEdit, ClosingFreesAndTheNextOpeningStartsEmpty) {
    loginAs("budi", "Budi");
    auto *w = utama->BuatForm<OwnEdit>();
    w->dbCombo->setText("01");
    w->dbNama->setText("Pusat");
    EXPECT_EQ(utama->BuatForm<OwnEdit>(), w);  // one per class
    QPointer<OwnEdit> p(w);
    w->btnClose->click();
    ASSERT_TRUE(waitFor([&] { return p.isNull(); }));
    // Opened only after p is null: while the old window lives, BuatForm returns that one, with its
    // text still in the fields.
    auto *again = utama->BuatForm<OwnEdit>();
    EXPECT_TRUE(again->dbCombo->text().isEmpty());
    EXPECT_TRUE(again->dbNama->text().isEmpty());
}

TEST_F(MasterEdit, TheLookupDialogPutsTheChosenKeyInTheField) {
    auto *w = utama->BuatForm<PlainEdit>();
    // The rows come from literals, so the lookup needs no table. Row 0 is '01' and row 1 is '02'.
    w->QEditData->load(db(), "SELECT '01' AS kode, 'Pusat' AS nama UNION ALL SELECT '02', 'Cabang'");
    // Column 0 gives the key put into the field; columns 0 and 1 are shown under the two titles.
    w->dbCombo->setLookup(w->QEditData, 0, {0, 1}, {"KODE", "NAMA"});
    int closedUp = -1;
    QObject::connect(w->dbCombo, &LookupCombo::closeUp, [&](int r) { closedUp = r; });
    // Set up before openLookup, which does not return until the dialog is answered. The value
    // returned here is the dialog's result.
    onModal([](QDialog *d) {
        auto *l = qobject_cast<LookupDialog *>(d);
        EXPECT_EQ(d->windowTitle(), "Lookup");
        EXPECT_EQ(l->grid()->model()->headerData(0, Qt::Horizontal).toString(), "KODE");
        l->setCurrentRow(1);
        d->show();
        saveScreenshot(d, "LookupDialog");
        d->hide();
        return int(QDialog::Accepted);
    });
    // The result is the row chosen, counted from 0: row 1 holds '02', and closeUp carries the same
    // 1.
    EXPECT_EQ(w->dbCombo->openLookup(), 1);
    EXPECT_EQ(w->dbCombo->text(), "02");
    EXPECT_EQ(closedUp, 1);
    // Cancel changes nothing.
    onModal([](QDialog *) { return int(QDialog::Rejected); });
    EXPECT_EQ(w->dbCombo->openLookup(), -1);
    EXPECT_EQ(w->dbCombo->text(), "02");
}

#include "masteredit_test.moc"
