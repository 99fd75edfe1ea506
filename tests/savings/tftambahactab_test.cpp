// Opening savings accounts: the member entry, the save with its question,
// one account per member, the grid of the year and the delete rule.
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QTest>
#include "master/ListAnggota.h"
#include "platform/DatePicker.h"
#include "platform/AmountField.h"
#include "platform/Screenshot.h"
#include "platform/SqlRowsModel.h"
#include "savings/TFTambahAcTab.h"
#include "savings/TabunganFixture.h"
#include "support/ListWait.h"

// Drives the account-opening window through its menu item, keys and buttons, then checks the
// dialog texts, the grid and the database rows. SetUp leaves one account from 2025 in the table,
// so counts over ts_simp_m start at 1 while the grid for 2026 starts empty. Tests queue a reply
// with answer() before the key or click that raises the question, and clear the dialog script when
// they need to read only the messages of the next step.
class TambahAcTab : public TabunganFixture {
protected:
    void SetUp() override {
        TabunganFixture::SetUp();
        TestDb::runSql("INSERT INTO tm_anggota (anggota_id, nama, alamat) VALUES ('00004', 'EKO PRASETYO', 'Jl. Dahlia 3')");
        // Written before the window opens, so the window's first record count already includes it.
        lama = buka("00004", "75000", QDate(2025, 6, 2));  // opened last year
        utama->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(utama));
        utama->item("RekeningBaruTab1")->trigger();
        w = qobject_cast<TFTambahAcTab *>(utama->findMdi(&TFTambahAcTab::staticMetaObject));
        ASSERT_NE(w, nullptr);
        ASSERT_TRUE(waitFor([this] { return w->isVisible(); }));
        // Drops whatever was recorded while the window opened; later checks compare the complete
        // list of texts.
        Dialogs::Script::clear();
    }

    // setText() alone does not emit returnPressed, so the Return key is sent as well to start the
    // member lookup.
    void masuk(const char *nomor) {
        w->dbNoreg->setText(QString::fromLatin1(nomor));
        QTest::keyClick(w->dbNoreg, Qt::Key_Return);
    }
    // Reads through the view's own model, so the order and the rows are those the user sees after
    // sorting and filtering.
    QStringList shown() {
        QStringList l;
        for (int r = 0; r < w->wwDBGrid1->model()->rowCount(); ++r)
            l << w->wwDBGrid1->model()->index(r, 0).data().toString();
        return l;
    }
    // When no row matches, the current row stays as it was, and a following delete would act on
    // that older row.
    void pilih(const QString &norek) {
        QAbstractItemModel *m = w->wwDBGrid1->model();
        for (int r = 0; r < m->rowCount(); ++r)
            if (m->index(r, 0).data().toString() == norek) w->wwDBGrid1->setCurrentIndex(m->index(r, 0));
    }

    QString lama;
    TFTambahAcTab *w = nullptr;
};

TEST_F(TambahAcTab, OpensAnAccountForAMemberWithoutOne) {
    EXPECT_EQ(w->windowTitle(), "Penambahan Rekening Tabungan");
    EXPECT_EQ(w->dbTanggal_buka->date(), QDate(2026, 12, 21));
    EXPECT_TRUE(shown().isEmpty());  // the grid shows the accounts of 2026
    EXPECT_EQ(utama->statusPanel(2), "Jumlah Record: 1");
    EXPECT_EQ(utama->statusPanel(3), "Jumlah Tampil: 0");

    masuk("00003");
    EXPECT_EQ(w->lblNama->text(), "DEWI KARTIKA");
    EXPECT_EQ(w->lblAlamat->text(), "Jl. Anggrek 7, Bandung");
    EXPECT_TRUE(w->dbSaldo_awal->isEnabled());
    // The fallback of 1 makes an empty field fail here: only a field that really holds zero equals
    // Currency().
    EXPECT_EQ(w->dbSaldo_awal->value().value_or(Currency::fromUnits(1)), Currency());
    EXPECT_TRUE(Dialogs::Script::texts().isEmpty());
    ketik(w->dbSaldo_awal, "150.000");
    answer({Yes});
    QTest::keyClick(w->dbSaldo_awal, Qt::Key_F9);
    EXPECT_EQ(Dialogs::Script::texts(), QStringList({"Simpan Insert Data ..?"}));

    QSqlQuery q = Db::exec(db(), "SELECT norek_simp, produk_id, anggota_id, tgl_buka, saldo_awal, bunga, nom_bunga, pajak,"
                                 " adm, saldo_akhir, status_tutup, staff_id FROM ts_simp_m WHERE anggota_id = '00003'");
    ASSERT_TRUE(q.next());
    // The account number is the prefix 0101, a dot and the member number: 0101 and 00003 give
    // 0101.00003.
    EXPECT_EQ(q.value(0).toString(), "0101.00003");
    EXPECT_EQ(q.value(1).toString(), "0101");
    EXPECT_EQ(q.value(3).toDateTime().date(), QDate(2026, 12, 21));
    EXPECT_EQ(q.value(3).toDateTime().time(), w->tanggalBuka().time());
    EXPECT_NE(w->tanggalBuka().time(), QTime(0, 0));  // the clock time of the entry
    EXPECT_EQ(Db::money(q.value(4)), rp("150000"));
    EXPECT_EQ(Db::money(q.value(5)), rp("3"));     // the product's rate
    EXPECT_EQ(Db::money(q.value(6)), Currency());
    EXPECT_EQ(Db::money(q.value(7)), Currency());
    EXPECT_EQ(Db::money(q.value(8)), rp("1000"));  // the product's fee
    EXPECT_EQ(Db::money(q.value(9)), rp("150000"));
    EXPECT_EQ(q.value(10).toString(), "0");
    EXPECT_EQ(q.value(11).toString(), "kasir");
    // No movement and no journal line for the opening balance.
    EXPECT_EQ(count("SELECT COUNT(*) FROM ts_simp_d"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tjurnal"), 0);
    EXPECT_EQ(shown(), QStringList({"0101.00003"}));
    // Panel 2 counts the accounts of all years (the one from 2025 and this one), panel 3 only the
    // rows in the grid.
    EXPECT_EQ(utama->statusPanel(2), "Jumlah Record: 2");
    EXPECT_EQ(utama->statusPanel(3), "Jumlah Tampil: 1");
    // Focus can be checked only while the window is active; on a desktop that did not activate it
    // the check passes without it.
    EXPECT_TRUE(w->dbNoreg->hasFocus() || !utama->isActiveWindow());
}

TEST_F(TambahAcTab, AMemberWhoHasAnAccountGetsNoSecond) {
    masuk("00004");
    EXPECT_EQ(Dialogs::Script::texts(), QStringList({"No registrasi '00004' sudah diinput ..!"}));
    // The lookup fills the entry fields from the stored account and locks them, so the figures of
    // 2025 appear here and not the defaults of a new entry.
    EXPECT_EQ(w->dbSaldo_awal->value(), rp("75000"));
    EXPECT_EQ(w->dbTanggal_buka->date(), QDate(2025, 6, 2));
    EXPECT_FALSE(w->dbSaldo_awal->isEnabled());
    EXPECT_FALSE(w->dbTanggal_buka->isEnabled());
    // Saving anyway writes nothing and says nothing more.
    Dialogs::Script::clear();
    answer({Yes});
    w->btnSimpan->click();
    EXPECT_EQ(Dialogs::Script::texts(), QStringList({"Simpan Insert Data ..?"}));
    EXPECT_EQ(count("SELECT COUNT(*) FROM ts_simp_m"), 1);
    // The query has no WHERE and relies on the count of 1 checked just before.
    EXPECT_EQ(Db::money(Db::scalar(db(), "SELECT saldo_awal FROM ts_simp_m")), rp("75000"));
}

TEST_F(TambahAcTab, AnUnknownMember) {
    masuk("00099");
    EXPECT_EQ(Dialogs::Script::texts(), QStringList({"No registrasi '00099' tidak ada ..!"}));
    Dialogs::Script::clear();
    answer({Yes});
    w->btnSimpan->click();
    // The member is checked again on saving, after the question, so the earlier message at the
    // entry does not replace this one.
    EXPECT_EQ(Dialogs::Script::texts(),
              QStringList({"Simpan Insert Data ..?", "Nomor Registrasi 00099 tidak ada di master anggota ..!"}));
    EXPECT_EQ(count("SELECT COUNT(*) FROM ts_simp_m"), 1);
    // No to the question writes nothing either.
    masuk("00002");
    Dialogs::Script::clear();
    // 00002 is a member without an account, so only the answer No keeps the count at 1.
    answer({No});
    w->btnSimpan->click();
    EXPECT_EQ(count("SELECT COUNT(*) FROM ts_simp_m"), 1);
}

TEST_F(TambahAcTab, DeleteOnlyWhileTheAccountHasNoMovement) {
    QString baru = buka("00001", "10000", QDate(2026, 12, 2));
    QString dipakai = buka("00002", "10000", QDate(2026, 12, 3));
    TransaksiTabungan t = aturan();
    simpanOk(t, minta(dipakai, "01", "5000"));
    // The accounts and the movement were written past the window, so it has to read the table
    // again before rows can be picked.
    w->RefreshGrid();
    EXPECT_EQ(shown(), QStringList({baru, dipakai}));

    pilih(dipakai);
    w->btnHapus->click();
    // The refusal comes without a question, which is why no answer is queued for this click.
    EXPECT_EQ(Dialogs::Script::texts(), QStringList({"Nomor Rekening Tidak Dapat Dihapus Karena Sudah Ada Transaksi ..!"}));
    // Three accounts: the one from SetUp, which the grid of 2026 does not show, and the two opened
    // here.
    EXPECT_EQ(count("SELECT COUNT(*) FROM ts_simp_m"), 3);

    Dialogs::Script::clear();
    pilih(baru);
    answer({Cancel});
    w->btnHapus->click();
    EXPECT_EQ(Dialogs::Script::texts(), QStringList({"Yakin Hapus No Rekening: '0101.00001' ..?"}));
    EXPECT_EQ(count("SELECT COUNT(*) FROM ts_simp_m"), 3);
    // The row of baru is still the current one after Cancel, so it is not picked again.
    answer({Yes});
    w->btnHapus->click();
    EXPECT_EQ(count("SELECT COUNT(*) FROM ts_simp_m"), 2);
    EXPECT_EQ(shown(), QStringList({dipakai}));
    EXPECT_EQ(utama->statusPanel(2), "Jumlah Record: 2");
    EXPECT_EQ(utama->statusPanel(3), "Jumlah Tampil: 1");
}

TEST_F(TambahAcTab, TheGridFollowsTheYearAndSortsByATitle) {
    // The lower account number gets the higher balance, so sorting by balance visibly reverses the
    // order by number.
    buka("00001", "20000", QDate(2026, 12, 2));
    buka("00002", "10000", QDate(2026, 12, 3));
    w->RefreshGrid();
    EXPECT_EQ(shown(), QStringList({"0101.00001", "0101.00002"}));
    // The first click sorts ascending (10,000 before 20,000), a second click on the same title
    // descending.
    w->wwDBGrid1TitleButtonClick(5);  // SALDO AWAL
    EXPECT_EQ(shown(), QStringList({"0101.00002", "0101.00001"}));
    w->wwDBGrid1TitleButtonClick(5);
    EXPECT_EQ(shown(), QStringList({"0101.00001", "0101.00002"}));
    EXPECT_EQ(w->wwDBGrid1->model()->headerData(0, Qt::Horizontal).toString(), "NOMOR\nREKENING");
    saveScreenshot(utama, "TFTambahAcTab");

    w->dbTanggal_buka->setDate(QDate(2025, 3, 1));
    // The key moves the date by one step, as a user would. The account opened in June appears for
    // a date in spring, since only the year selects the rows.
    QTest::keyClick(w->dbTanggal_buka, Qt::Key_Up);
    ASSERT_TRUE(waitFor([this] { return shown() == QStringList({lama}); }));
    // All three accounts count as records, whichever year is shown.
    EXPECT_EQ(utama->statusPanel(2), "Jumlah Record: 3");
    EXPECT_EQ(utama->statusPanel(3), "Jumlah Tampil: 1");
}

TEST_F(TambahAcTab, F1OffersOnlyMembersWithoutAnAccount) {
    // The handler must be registered before F1 is pressed, because the modal dialog keeps the key
    // press from returning until it is closed.
    onModal([](QDialog *d) {
        auto *l = qobject_cast<TFlistAnggSimpBerjangka *>(d);
        EXPECT_NE(l, nullptr);
        // An ASSERT cannot be used in a lambda that returns a value, so the null case leaves by
        // hand. int() gives both returns the same type, which the deduced return type needs.
        if (!l) return int(QDialog::Rejected);
        l->show();
        EXPECT_EQ(l->dbTahun->date().year(), 2026);
        EXPECT_EQ(l->recordCount(), 3);  // 00001, 00002, 00003; not 00004
        l->editCari->setText("DEWI");
        // The search text has to take effect first; row 0 is then the one member found and not the
        // first of three.
        settle(*l);
        l->Gridlist->setCurrentIndex(l->Qlist->index(0, 0));
        l->GridlistDblClick();
        return l->result();
    });
    QTest::keyClick(w->dbNoreg, Qt::Key_F1);
    EXPECT_EQ(w->dbNoreg->text(), "00003");
    EXPECT_EQ(w->lblNama->text(), "DEWI KARTIKA");
    EXPECT_EQ(w->lblAlamat->text(), "Jl. Anggrek 7, Bandung");
}

TEST_F(TambahAcTab, TwoWorkstationsOpeningTheSameMember) {
    // A named connection of its own stands for the second workstation. The two saves run one after
    // the other, so the outcome does not depend on timing.
    PembukaanTabungan kedua(TestDb::connection("ws2"));
    kedua.muatProduk("01");
    EXPECT_EQ(kedua.simpan("0101", "00003", QDateTime(QDate(2026, 12, 21), QTime(9, 0)), rp("1000"), "ws2"),
              PembukaanTabungan::Hasil::Disimpan);
    // This window saw no account a moment ago; its save now writes nothing.
    PembukaanTabungan pertama(db());
    pertama.muatProduk("01");
    // Time, amount and user differ from the first save; the member alone decides that the account
    // exists already.
    EXPECT_EQ(pertama.simpan("0101", "00003", QDateTime(QDate(2026, 12, 21), QTime(9, 1)), rp("2000"), "kasir"),
              PembukaanTabungan::Hasil::SudahAda);
    EXPECT_EQ(count("SELECT COUNT(*) FROM ts_simp_m WHERE anggota_id = '00003'"), 1);
    // The unique key holds even for a second prefix.
    EXPECT_THROW(Db::exec(db(), "INSERT INTO ts_simp_m (norek_simp, produk_id, anggota_id) VALUES ('0102.00003', '0102', '00003')"),
                 DbError);
}

// An opening balance typed "1,2,3" was saved as 0. What is no amount, or an
// amount beyond what the columns hold, is refused before the question and
// stays in the field as typed; a wrong opening date is refused too.
TEST_F(TambahAcTab, AnOpeningBalanceThatIsNoAmountIsRefused) {
    const QString besar = "Pengisian data salah ..! Nilai terlalu besar, paling besar 922.337.203.685.477,5807";
    struct C { const char *saldo; const char *tanggal; QString pesan; };
    // The dot groups thousands and the comma starts the decimals, so "12.34" is a broken group and
    // "1,2,3" has two decimal commas. 922.337.203.685.478 is just above the limit named in besar.
    // In the last case the amount is good and only the date is wrong, as November has 30 days.
    const C cases[] = {
        {"1,2,3", "", "Pengisian data salah ..!"},
        {"12.34", "", "Pengisian data salah ..!"},
        {"922.337.203.685.478", "", besar},
        {"100.000", "31/11/2026", "Pengisian tanggal salah ..!"},
    };
    for (const C &c : cases) {
        SCOPED_TRACE(c.saldo);
        Dialogs::Script::clear();
        masuk("00003");
        // An empty string leaves the date at the window's own value, so the amount is the only
        // thing wrong.
        if (*c.tanggal) {
            w->dbTanggal_buka->setFocus();
            QTest::keyClicks(w->dbTanggal_buka, QString::fromLatin1(c.tanggal));
        }
        w->dbSaldo_awal->setFocus();
        // Typed key by key and not set by code, so the field's own handling of keystrokes takes
        // part.
        QTest::keyClicks(w->dbSaldo_awal, QString::fromLatin1(c.saldo));
        QTest::keyClick(w->dbSaldo_awal, Qt::Key_F9);
        QApplication::processEvents();
        ASSERT_FALSE(Dialogs::Script::texts().isEmpty());
        // Compares the start only: the short message may be followed by more detail, while the
        // limit case is given with its number.
        EXPECT_TRUE(Dialogs::Script::texts().first().startsWith(c.pesan)) << Dialogs::Script::texts().join("|").toStdString();
        EXPECT_FALSE(Dialogs::Script::texts().contains("Simpan Insert Data ..?")) << "refused before the question";
        EXPECT_EQ(count("SELECT COUNT(*) FROM ts_simp_m WHERE anggota_id = '00003'"), 0);
        EXPECT_EQ(w->dbSaldo_awal->text(), QString::fromLatin1(c.saldo));
        // All cases share one window, so a wrong date or amount left here would spoil the next
        // case.
        w->dbTanggal_buka->setDate(QDate(2026, 12, 21));
        w->dbSaldo_awal->setValue(Currency());
    }
    // The largest amount the columns hold is taken as typed.
    Dialogs::Script::clear();
    masuk("00003");
    w->dbSaldo_awal->setFocus();
    // In steps of 1/10000 this is 9223372036854775800, seven below the largest 64-bit integer, so
    // it still fits.
    QTest::keyClicks(w->dbSaldo_awal, "922.337.203.685.477,58");
    answer({Yes});
    QTest::keyClick(w->dbSaldo_awal, Qt::Key_F9);
    EXPECT_EQ(Dialogs::Script::texts(), QStringList({"Simpan Insert Data ..?"}));
    // rp() takes the dot as decimal sign, unlike the entry field with its comma.
    EXPECT_EQ(Db::money(Db::scalar(db(), "SELECT saldo_awal FROM ts_simp_m WHERE anggota_id = '00003'")),
              rp("922337203685477.58"));
}
