// Editing and deleting a loan account before its schedule exists, and the
// list "Master Pinjaman". The faults pinned: an edit of a number with no
// account once inserted a new row; a delete checked the schedule only
// before its question and sent two statements outside a transaction, so a
// disbursement in between left a schedule without its account; over a
// loan book larger than the first page's bound on examined rows, a click
// on a title whose order no index gives ("NOREK", "TGL PJM") showed the
// server's "Sort aborted" instead of the rows; the test login lost the
// level's edit right at the main window's first show.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include "app/AmountField.h"
#include "loans/PembukaanPinjaman.h"
#include "loans/PinjamanFixture.h"
#include "loans/TFMasterPinjaman.h"
#include "loans/TFTambahAcPinjaman.h"
#include "platform/DatePicker.h"
#include "platform/Modal.h"
#include "platform/PagedQueryModel.h"
#include "platform/Screenshot.h"
#include "platform/SqlLike.h"
#include "support/ListWait.h"

// Runs account edits and deletes against a real database, first through PembukaanPinjaman alone
// and then through the list window and its dialog. SetUp leaves three undisbursed accounts: a is
// 0301.00001, b is 0301.00002 and c is 0401.00001. A test that needs a schedule disburses one of
// them first with cair(). Edits start from the stored account, change some fields and are judged
// by comparing the whole row as text. The window fixture derives from this one, while the large
// loan book has its own fixture and compares the list with a plain query.
class AkunPinjaman : public PinjamanFixture {
protected:
    void SetUp() override {
        PinjamanFixture::SetUp();
        TestDb::clear({"tp_pinj_d_temp", "tm_sektor_ekonomi", "tm_jaminan"});
        // PJ-LAMA is a marker for the last issued number: an edit that wrote a new number there
        // would replace it.
        TestDb::runSql("INSERT INTO tm_sektor_ekonomi (sektor_ekonomi_id, sektor_ekonomi) VALUES ('1', 'PERTANIAN'),"
                       " ('3', 'PERDAGANGAN');"
                       "INSERT INTO tm_jaminan (jaminan_id, jaminan) VALUES ('1', 'BPKB KENDARAAN');"
                       "UPDATE tm_setupall SET nilaichar = 'PJ-LAMA' WHERE `groups` = 'Nomor';");
        a = buka("00001", "00001", "1000000", 3, "2");
        b = buka("00002", "00002", "500000", 3, "2");
        c = buka("00001", "00003", "700000", 3, "2", 1, "04");
        // Gives account a values that an edit does not set itself. If an edit reset the
        // replication status or the extension count, the 1 and the 2 would be missing from the
        // text baris() returns.
        Db::exec(db(), "UPDATE tp_pinj_m SET STATUS_REPLIKASI = '1', PERPANJANGAN_KE = 2, JAMINAN_ID = '1'"
                       " WHERE NOREK_PINJ = ?", {a});
    }
    // Builds an edit request from what is stored, so a test states only the fields it changes. The
    // result of muat() is dereferenced unchecked, so the account must exist; only user and edit
    // time are replaced.
    PermintaanBuka edit(const QString &norek) {
        PermintaanBuka r = *PembukaanPinjaman(db()).muat(norek);
        r.userId = "kasir";
        r.tglEdit = QDateTime(QDate(2026, 12, 21), QTime(9, 0));
        return r;
    }
    // Joins the account's columns into one text so that a single comparison covers them all. An
    // empty text means there is no such account, which the delete test relies on. CONCAT_WS leaves
    // out NULL values, so a column that became NULL would shorten the text rather than show as an
    // empty part.
    QString baris(const QString &norek) {
        QSqlQuery q = Db::exec(db(), "SELECT CONCAT_WS('|', ANGGOTA_ID, NO_PK, PLAFON, BAKI_DEBET, BUNGA_BLN, BUNGA, JW,"
                                     " DATE(TGL_BUKA), DATE(TGL_JTEMPO), SEKTOR_EKONOMI_ID, STATUS_REPLIKASI,"
                                     " PERPANJANGAN_KE, STAFF_ID) FROM tp_pinj_m WHERE NOREK_PINJ = ?", {norek});
        return q.next() ? q.value(0).toString() : QString();
    }
    int count(const char *sql) { return Db::scalar(db(), QString::fromLatin1(sql)).toInt(); }
    QString a, b, c;
};

TEST_F(AkunPinjaman, AnEditWritesTheAccountAndLeavesReplicationExtensionsAndTheLastNumber) {
    PembukaanPinjaman p(db());
    PermintaanBuka r = edit(a);
    r.anggotaId = "00002";
    r.noPk = "pk-baru";
    r.plafon = rp("1500000");
    r.bungaBln = rp("1.6667");
    r.jw = 1;
    // The last day of January with a term of one month has no matching day in February, so the due
    // date must fall back to 2026-02-28.
    r.tglBuka = QDate(2026, 1, 31);
    r.sektor = "3";
    auto h = p.simpanEdit(r, "00001");
    ASSERT_TRUE(std::holds_alternative<QString>(h));
    EXPECT_EQ(std::get<QString>(h), a);
    // The derived values are checked with the entered ones: the balance follows the new plafond of
    // 1500000, the yearly rate is 12 * 1.6667 = 20.0004, and the agreement number is stored in
    // capitals. The 1 and 2 before the user are the replication status and extension count from
    // SetUp, unchanged.
    EXPECT_EQ(baris(a), "00002|PK-BARU|1500000.0000|1500000.0000|1.6667|20.0004|1|2026-01-31|2026-02-28|3|1|2|kasir");
    EXPECT_EQ(Db::scalar(db(), "SELECT nilaichar FROM tm_setupall WHERE `groups` = 'Nomor' LIMIT 1").toString(), "PJ-LAMA");
    EXPECT_EQ(count("SELECT COUNT(*) FROM tp_pinj_m"), 3);
}

TEST_F(AkunPinjaman, EditRefusalsChangeNoRow) {
    PembukaanPinjaman p(db());
    TransaksiPinjaman t = aturan();
    cair(t, b);
    struct Case {
        const char *name;
        QString norek, serial;
        const char *message;
        FokusBuka fokus;
    } cases[] = {
        {"disbursed: the schedule exists", b, "00002", "Rekening Tidak Dapat Di Edit Karena Sudah Ada Transaksi ..!",
         FokusBuka::Produk},
        {"no serial", a, "", "Edit Data, No.Rek Pinjaman Tidak Boleh Blank ..!", FokusBuka::Norek},
        {"a number with no account", a, "00077", "No.Rek Pinjaman 0301.00077, Tidak Ada ..!", FokusBuka::Norek},
    };
    // Both rows are kept from before the first case, so each refusal is compared with the same
    // untouched state and a write to the wrong account shows too.
    const QString sebelumA = baris(a), sebelumB = baris(b);
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        // The request is always loaded from an existing account, even for the number with no
        // account. There only the serial 00077 differs, and the message shows it is the serial
        // with the product prefix that decides which account is meant.
        PermintaanBuka r = edit(k.norek);
        // Changes a field on purpose: with the stored values alone, an edit that was wrongly
        // written could leave the row looking the same.
        r.plafon = rp("999999");
        auto h = p.simpanEdit(r, k.serial);
        ASSERT_TRUE(std::holds_alternative<PenolakanBuka>(h));
        EXPECT_EQ(std::get<PenolakanBuka>(h).message.toStdString(), k.message);
        // The enum values are compared as int so that a failure prints readable numbers.
        EXPECT_EQ(int(std::get<PenolakanBuka>(h).field), int(k.fokus));
        EXPECT_EQ(baris(a), sebelumA);
        EXPECT_EQ(baris(b), sebelumB);
        EXPECT_EQ(count("SELECT COUNT(*) FROM tp_pinj_m"), 3);
        // A refusal must leave the session in autocommit, otherwise later statements on this
        // connection would wait for a commit.
        EXPECT_EQ(Db::scalar(db(), "SELECT @@autocommit").toInt(), 1);
    }
}

TEST_F(AkunPinjaman, ADeleteTakesTheExtensionCopyAndRefusesAScheduledAccount) {
    PembukaanPinjaman p(db());
    // Two extension rows belong to a and one to c. Deleting a must take its two and leave the one
    // of c, which is the count of 1 checked below.
    Db::exec(db(), "INSERT INTO tp_pinj_d_temp (DET_ID, NOREK_PINJ, NOMOR) VALUES (1, ?, 1), (2, ?, 2), (1, ?, 1)",
             {a, a, c});
    EXPECT_EQ(p.hapus(a), std::nullopt);
    EXPECT_EQ(baris(a), "");
    EXPECT_EQ(count("SELECT COUNT(*) FROM tp_pinj_d_temp"), 1);
    TransaksiPinjaman t = aturan();
    cair(t, b);
    EXPECT_EQ(p.hapus(b), PembukaanPinjaman::pesanTidakDapatHapus());
    EXPECT_NE(baris(b), "");
    // Deleting a number with no account counts as done, not as a refusal, and takes nothing: of
    // three accounts only a is gone, so two remain.
    EXPECT_EQ(p.hapus("0301.00099"), std::nullopt);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tp_pinj_m"), 2);
}

TEST_F(AkunPinjaman, ADeleteRacingADisbursementLeavesEitherTheLoanWithItsScheduleOrNothing) {
    // Which station comes first is left to timing, so several rounds give both orders a chance to
    // occur.
    for (int round = 0; round < 5; ++round) {
        SCOPED_TRACE(round);
        // Clears schedule, movements and journal before the accounts, so each round starts from
        // one undisbursed loan and the counts below concern that loan alone.
        TestDb::runSql("DELETE FROM tp_pinj_d; DELETE FROM tp_pinj_mutasi; DELETE FROM tjurnal; DELETE FROM tp_pinj_m;");
        a = buka("00001", "00001", "1000000", 3, "2");
        Workstations::bersamaan([&](int station, QSqlDatabase k) {
            if (station == 0) {
                PembukaanPinjaman(k).hapus(a);
            } else {
                TransaksiPinjaman t(k);
                t.muatPengaturan(true);
                RekeningPinjaman rek = t.muatRekening(a);
                // The delete may already have won, and then there is nothing to disburse. If it
                // wins after this point, the saving itself has to notice, which is the case the
                // test is after.
                if (!rek.ada) return;
                auto s = t.siapkan(rek, "31", QDate(2026, 12, 1));
                if (!std::holds_alternative<PersiapanPinjaman>(s)) return;
                PermintaanPinjaman r = minta(rek, "31", QDate(2026, 12, 1));
                r.biayaAdm = std::get<PersiapanPinjaman>(s).biayaAdm;
                r.penjMtr = std::get<PersiapanPinjaman>(s).penjMtr;
                r.persMtr = std::get<PersiapanPinjaman>(s).persMtr;
                // The result is not checked, because a refusal is as valid here as a success; only
                // the state of the tables afterwards counts.
                t.simpan(r);
            }
        });
        const int akun = count("SELECT COUNT(*) FROM tp_pinj_m");
        const int jadwal = count("SELECT COUNT(*) FROM tp_pinj_d");
        // The loan runs three months, so a disbursement leaves exactly three schedule rows.
        // Allowed are one account with three rows or no account with none; 0 and 3 would be a
        // schedule without its loan, 1 and 0 would mean that neither station got through.
        EXPECT_TRUE((akun == 1 && jadwal == 3) || (akun == 0 && jadwal == 0)) << akun << " " << jadwal;
        // Movements must exist exactly when the disbursement won, so a deleted loan leaves none
        // behind.
        EXPECT_EQ(count("SELECT COUNT(*) FROM tp_pinj_mutasi") > 0, akun == 1 && jadwal == 3);
    }
}

// Opens the list from its menu item in the main window and waits until its rows have arrived. The
// accounts are altered before that, so the first load already shows b in sector 3, past its due
// date and with a member of another status.
class MasterPinjamanWindow : public AkunPinjaman {
protected:
    void SetUp() override {
        AkunPinjaman::SetUp();
        Db::exec(db(), "UPDATE tp_pinj_m SET SEKTOR_EKONOMI_ID = 3, TGL_JTEMPO = '2020-01-01' WHERE NOREK_PINJ = ?", {b});
        Db::exec(db(), "UPDATE tm_anggota SET jab_id = 3 WHERE anggota_id = '00002'");
        utama->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(utama));
        utama->item("MasterPinjaman1")->trigger();
        w = qobject_cast<TFMasterPinjaman *>(utama->findMdi(&TFMasterPinjaman::staticMetaObject));
        ASSERT_NE(w, nullptr);
        ASSERT_TRUE(waitFor([this] { return w->isVisible(); }));
        ASSERT_TRUE(settle(*w));
    }
    QStringList kolom(const char *col) {
        QStringList v;
        for (int r = 0; r < w->recordCount(); ++r) v << w->Qlist->value(r, QString::fromLatin1(col)).toString();
        return v;
    }
    // Searches in the column the list is sorted by, so the title is clicked first when another
    // column is wanted. A column that is already the sort column is not clicked again.
    void cari(const char *sortBy, const char *text) {
        if (w->SortFieldName != QLatin1String(sortBy)) w->GridlistTitleButtonClick(QString::fromLatin1(sortBy));
        w->editCari->setText(QString::fromLatin1(text));
        ASSERT_TRUE(settle(*w));
    }
    // This overload hides the inherited baris() that takes an account number, so tests on this
    // fixture select a row with it and read the database by other means.
    void baris(int row) { w->Gridlist->setCurrentIndex(w->Qlist->index(row, 0)); }
    TFMasterPinjaman *w = nullptr;
};

TEST_F(MasterPinjamanWindow, ShowsEveryAccountWithItsSectorSplitAndMemberStatus) {
    EXPECT_EQ(w->windowTitle(), "Master Pinjaman");
    EXPECT_EQ(kolom("nama"), QStringList({"BUDI SANTOSO", "DEWI KARTIKA", "SITI AMINAH"}));
    EXPECT_EQ(kolom("JNS_PINJ"), QStringList({"0301", "0401", "0301"}));
    EXPECT_EQ(kolom("NOREK"), QStringList({"00002", "00001", "00001"}));
    EXPECT_EQ(kolom("FL_M"), QStringList({"F", "M", "F"}));
    // The balance appears only in the column of the loan's own sector: BUDI SANTOSO's 500000
    // stands under SE3 and leaves SE1 at zero, while SITI AMINAH's 1000000 stands under SE1.
    EXPECT_EQ(Db::money(w->Qlist->value(0, "SE3")), rp("500000"));
    EXPECT_EQ(Db::money(w->Qlist->value(0, "SE1")), Currency());
    EXPECT_EQ(Db::money(w->Qlist->value(2, "SE1")), rp("1000000"));
    EXPECT_EQ(kolom("STT")[0], "AKL");
    EXPECT_TRUE(WarnaPinjaman::lewatTempo(*w, 0, QDateTime::currentDateTime()));
    EXPECT_NE(w->lblJmlRecord->text().indexOf("3"), -1);
    // Two-line titles break the line; the list showed "PINJAMAN~JENIS".
    QStringList titles;
    for (int c = 0; c < w->Qlist->columnCount(); ++c) titles << w->Qlist->headerData(c, Qt::Horizontal).toString();
    for (const QString &t : titles) EXPECT_FALSE(t.contains('~')) << t.toStdString();
    for (const char *t : {"PINJAMAN\nJENIS", "PINJAMAN\nNOREK", "NO\nREG.", "BAKI\nDEBET", "ACC.\nOFFICER"})
        EXPECT_TRUE(titles.contains(QString::fromLatin1(t))) << t << " in " << titles.join('|').toStdString();
    saveScreenshot(w, "TFMasterPinjaman");
}

TEST_F(MasterPinjamanWindow, SearchesTheSortColumnsExpressionAndFiltersByProduct) {
    struct Case {
        const char *sortBy, *text;
        QStringList nama;
    } cases[] = {
        {"nama", "TI", {"DEWI KARTIKA", "SITI AMINAH"}},
        {"nama", "S", {"DEWI KARTIKA", "SITI AMINAH"}},  // one character: the last search stays
        {"NOREK", "0002", {"BUDI SANTOSO"}},
        {"JNS_PINJ", "0401", {"DEWI KARTIKA"}},
        {"FL_M", "M%", {}},                              // the text is a value, "%" only itself
        {"STT", "AKL", {"BUDI SANTOSO"}},
        {"anggota_id", "003", {"DEWI KARTIKA"}},
        {"SE3", "500", {"BUDI SANTOSO"}},
    };
    // The cases share one window and must run in this order, because the single character "S" is
    // expected to keep the result of "TI" before it. Searched for itself, "S" would match BUDI
    // SANTOSO and not DEWI KARTIKA.
    for (const Case &k : cases) {
        SCOPED_TRACE(std::string(k.sortBy) + " " + k.text);
        cari(k.sortBy, k.text);
        QStringList n = kolom("nama");
        // The rows come in the order of whichever column is being searched, so the names are
        // sorted before they are compared.
        n.sort();
        EXPECT_EQ(n, k.nama);
    }
    // Empties the search first; otherwise the last text would still limit the rows and hide what
    // the product filter does.
    cari("nama", "");
    w->cbJnsPinjaman->setChecked(true);
    w->cbJnsPinjamanClick();
    ASSERT_TRUE(settle(*w));
    EXPECT_EQ(kolom("JNS_PINJ"), QStringList({"0301", "0301"}));
}

TEST_F(MasterPinjamanWindow, EditsThroughTheDialogAndDeletesAnUndisbursedAccount) {
    cari("nama", "SITI");
    baris(0);
    // The handler has to be registered before btnEditClick(), since the modal dialog holds that
    // call until it is closed. The checks on the dialog therefore run inside the handler.
    onModal([&](QDialog *d) {
        auto *e = qobject_cast<TFEditAcPinjaman *>(d);
        EXPECT_NE(e, nullptr);
        if (!e) return 0;
        e->show();
        TFTambahAcPinjaman *f = e->form;
        EXPECT_EQ(f->lblForm->text(), "Edit Rekening Pinjaman");
        EXPECT_EQ(f->vProduk_pinj->text(), "0301.");
        EXPECT_EQ(f->dbNorek_pinj->text(), "00001");
        // The exit handler is called directly in place of a change of focus; after it the account
        // counts as loaded and its fields are filled.
        f->dbNorek_pinjExit();
        EXPECT_EQ(f->norekDimuat(), a);
        EXPECT_EQ(f->dbNoreg->text(), "00001");
        EXPECT_EQ(f->dbPlafon->value().value_or(Currency()), rp("1000000"));
        f->dbNoregExit();   // keeps the stored agreement number
        EXPECT_EQ(f->dbNo_pk->text(), "PJ26000001");
        f->dbPlafon->setValue(rp("1250000"));
        saveScreenshot(e, "TFEditAcPinjaman");
        // The answer is queued before the click because saving asks its question within
        // btnSimpanClick().
        answer({Yes});
        f->btnSimpanClick();
        EXPECT_EQ(Dialogs::Script::texts(), QStringList({"Simpan Edit Data ..?"}));
        EXPECT_EQ(f->norekDimuat(), a);
        return 0;
    });
    ASSERT_EQ(w->nilai("NOREK"), "00001");
    w->btnEditClick();
    // An empty queue proves that the dialog really opened; without this, a button that did nothing
    // would skip all the checks in the handler unnoticed.
    EXPECT_TRUE(modalQueue.empty());
    EXPECT_EQ(Db::money(Db::scalar(db(), "SELECT BAKI_DEBET FROM tp_pinj_m WHERE NOREK_PINJ = ?", {a})), rp("1250000"));

    // Drops the texts recorded during the edit, so the next comparison sees the delete's question
    // alone.
    Dialogs::Script::clear();
    answer({Yes});
    w->btnHapusClick();
    EXPECT_EQ(Dialogs::Script::texts(), QStringList({"Yakin Hapus Data Norek: 0301.00001 ..?"}));
    EXPECT_EQ(count("SELECT COUNT(*) FROM tp_pinj_m WHERE NOREK_PINJ = '0301.00001'"), 0);
    ASSERT_TRUE(settle(*w));
    // The search for SITI still applies, so the list is empty although two other accounts remain
    // in the table.
    EXPECT_EQ(w->recordCount(), 0);
}

TEST_F(MasterPinjamanWindow, RefusesADeleteOfADisbursedAccountAndAnEditWithoutTheRight) {
    TransaksiPinjaman t = aturan();
    cair(t, b);
    cari("nama", "BUDI");
    baris(0);
    w->btnHapusClick();
    // The refusal is the only text recorded: for a disbursed account the user is not asked to
    // confirm a delete that cannot happen.
    EXPECT_EQ(Dialogs::Script::texts(), QStringList({"Master Tidak Dapat Dihapus Karena Sudah Ada Transaksi ..!"}));
    EXPECT_EQ(count("SELECT COUNT(*) FROM tp_pinj_m"), 3);
    Dialogs::Script::clear();
    utama->BolehEditPinjaman = false;
    w->GridlistDblClick();
    EXPECT_EQ(Dialogs::Script::texts(), QStringList({"Anda Tidak Mempunyai Hak Akses Untuk Menu Edit Pinjaman ..!"}));
}

TEST_F(MasterPinjamanWindow, TheLevelsEditRightHoldsAfterTheLoginAndTheFirstShow) {
    // The seeded level 1 holds "RekeningEditPinjaman1"; the main window was
    // shown after the login.
    EXPECT_TRUE(utama->SudahLogin);
    EXPECT_TRUE(utama->BolehEditPinjaman);
    // A level without it: the list refuses to edit, by double click too.
    Db::exec(db(), "UPDATE tuserlevel SET status = '0' WHERE userlevel_id = '1' AND menu = "
                   "(SELECT menu_id FROM tmenu WHERE menu = 'RekeningEditPinjaman1')");
    // The changed right is read at login, so a new login is needed before the flag can show it.
    // The window is then opened from the menu and looked up again instead of using the earlier
    // pointer.
    loginAs("kasir", "Kasir Satu", true, QDate(2026, 12, 21));
    EXPECT_FALSE(utama->BolehEditPinjaman);
    utama->item("MasterPinjaman1")->trigger();
    w = qobject_cast<TFMasterPinjaman *>(utama->findMdi(&TFMasterPinjaman::staticMetaObject));
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(waitFor([this] { return w->isVisible(); }));
    ASSERT_TRUE(settle(*w));
    baris(0);
    Dialogs::Script::clear();
    w->GridlistDblClick();
    EXPECT_EQ(Dialogs::Script::texts(), QStringList({"Anda Tidak Mempunyai Hak Akses Untuk Menu Edit Pinjaman ..!"}));
}

// A loan book larger than the bound the first page's walk may examine.
class MasterPinjamanBesar : public AppFixture {
protected:
    static constexpr int kPinjaman = 30000;
    void SetUp() override {
        AppFixture::SetUp();
        TestDb::clear({"tp_pinj_d", "tp_pinj_m", "tm_anggota"});
        const QString digit = "(SELECT 0 d UNION ALL SELECT 1 UNION ALL SELECT 2 UNION ALL SELECT 3 UNION ALL SELECT 4"
                              " UNION ALL SELECT 5 UNION ALL SELECT 6 UNION ALL SELECT 7 UNION ALL SELECT 8 UNION ALL SELECT 9)";
        // Five digit tables crossed give the numbers 1 to 100000, of which the first 30000 are
        // kept. For example d0 = 4 and d1 = 3 with the rest 0 give 1 + 4 + 30 = 35.
        const QString series = "(SELECT 1 + d0.d + 10 * d1.d + 100 * d2.d + 1000 * d3.d + 10000 * d4.d AS n FROM " + digit +
                               " d0, " + digit + " d1, " + digit + " d2, " + digit + " d3, " + digit +
                               " d4) s WHERE n <= " + QString::number(kPinjaman);
        // Loan n belongs to member n. The first names repeat every 7 and the last names every 11,
        // so a full name returns every 77 rows and many loans tie on it; n = 1 is BUDI SANTOSO.
        // Sectors repeat every 6, which puts 5000 loans in sector 3. ANALYZE refreshes the
        // statistics after the bulk insert, so the server plans for the real table size.
        TestDb::runSql("INSERT INTO tm_anggota (anggota_id, nama, alamat, tgl_buka, jab_id) SELECT LPAD(n, 5, '0'),"
                       " CONCAT(ELT(1 + n MOD 7, 'SITI', 'BUDI', 'DEWI', 'AGUS', 'RINA', 'EKO', 'SRI'), ' ',"
                       " ELT(1 + n MOD 11, 'RAHAYU', 'SANTOSO', 'KARTIKA', 'WIJAYA', 'LESTARI', 'SAPUTRA', 'HIDAYAT',"
                       " 'GUNAWAN', 'PURNAMA', 'SETIAWAN', 'KUSNADI')), 'JL. MAWAR', '2020-01-02', 1 FROM " + series + ";"
                       "INSERT INTO tp_pinj_m (NOREK_PINJ, PRODUK_ID, ANGGOTA_ID, TGL_BUKA, JW, TGL_JTEMPO, PLAFON,"
                       " BAKI_DEBET, SEKTOR_EKONOMI_ID)"
                       " SELECT CONCAT('0301.', LPAD(n, 5, '0')), '0301', LPAD(n, 5, '0'),"
                       " DATE_ADD('2020-01-01', INTERVAL n MOD 1500 DAY), 12, '2030-01-01', 1000000, 500000, 1 + n MOD 6"
                       " FROM " + series + ";"
                       "ANALYZE TABLE tm_anggota, tp_pinj_m;");
        loginAs("kasir", "Kasir Satu", true, QDate(2026, 12, 21));
    }
    // The plain query's account numbers in the list's order.
    QStringList plain(const QString &where, const QString &order, const QString &text, int *count) {
        // The condition appears in two statements, and the search text is bound once for each. The
        // count covers every match, while the returned numbers stop at the first 200, so callers
        // compare the full count but only the start of the order.
        const QString from = " FROM tp_pinj_m a JOIN tm_anggota b ON b.anggota_id = a.anggota_id WHERE " + where;
        *count = Db::scalar(db(), "SELECT COUNT(*)" + from, {SqlLike::contains(text)}).toInt();
        QSqlQuery q = Db::exec(db(), "SELECT a.norek_pinj" + from + " ORDER BY " + order + " LIMIT 200",
                               {SqlLike::contains(text)});
        QStringList ids;
        while (q.next()) ids << q.value(0).toString();
        return ids;
    }
};

TEST_F(MasterPinjamanBesar, EveryOrderShowsThePlainRowsAndNoMessage) {
    // The shared model alone, with its first-page walk: the bound stops the
    // sort that an order by an expression needs ("Sort aborted", an error,
    // where the order is the first table's), and the pages sort instead.
    {
        PagedQueryModel m;
        m.setQuery(db(),
                   "SELECT a.norek_pinj AS NOREK_PINJ, right(a.norek_pinj, 5) AS NOREK, b.nama FROM tp_pinj_m a"
                   " JOIN tm_anggota b ON b.anggota_id = a.anggota_id WHERE " + SqlLike::condition("b.nama"),
                   {{"NOREK"}, {"NOREK_PINJ"}}, {SqlLike::contains("SITI")});
        EXPECT_TRUE(m.sortsMatches());
        int n = 0;
        const QStringList want =
            plain(SqlLike::condition("b.nama"), "right(a.norek_pinj, 5), a.norek_pinj", "SITI", &n);
        // Reads only as many rows as the plain query returned, at most 200, so the comparison does
        // not page through the whole loan book.
        QStringList got;
        for (int r = 0; r < want.size(); ++r) got << m.value(r, "NOREK_PINJ").toString();
        EXPECT_EQ(got, want);
    }
    utama->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(utama));
    utama->item("MasterPinjaman1")->trigger();
    auto *w = qobject_cast<TFMasterPinjaman *>(utama->findMdi(&TFMasterPinjaman::staticMetaObject));
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(settle(*w));
    // Without a search text the count must cover the whole loan book, not just the rows of the
    // pages read so far.
    EXPECT_EQ(w->recordCount(), kPinjaman);
    struct Case {
        const char *column, *text, *expr, *order;
    } cases[] = {
        {"nama", "SI", "b.nama", "b.nama, a.norek_pinj"},
        {"nama", "TI RAHAYU", "b.nama", "b.nama, a.norek_pinj"},
        {"NOREK", "0123", "right(a.norek_pinj, 5)", "right(a.norek_pinj, 5), a.norek_pinj"},
        {"TGL_BUKA", "2021-03", "a.TGL_BUKA", "a.TGL_BUKA, a.norek_pinj"},
        {"anggota_id", "99", "a.anggota_id", "a.anggota_id, a.norek_pinj"},
        {"SE3", "500", "(case when a.sektor_ekonomi_id = 3 then a.baki_debet else 0 end)",
         "(case when a.sektor_ekonomi_id = 3 then a.baki_debet else 0 end), a.norek_pinj"},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(std::string(k.column) + " " + k.text);
        if (w->SortFieldName != QLatin1String(k.column)) w->GridlistTitleButtonClick(QString::fromLatin1(k.column));
        w->editCari->setText(QString::fromLatin1(k.text));
        ASSERT_TRUE(settle(*w));
        // A server error would reach the user as a dialog, so an empty list of texts shows that
        // the query for this order ran through.
        EXPECT_EQ(Dialogs::Script::texts(), QStringList());
        int n = 0;
        // The same expression serves for searching and sorting, with the account number as the
        // tie-break. It is needed: all 5000 matches under SE3 hold 500000, so only the number
        // decides their order.
        const QStringList want = plain(SqlLike::condition(k.expr), k.order, k.text, &n);
        EXPECT_EQ(w->recordCount(), n);
        EXPECT_EQ(w->lblJmlRecord->text(), QString("Jumlah Record : %1").arg(n));
        QStringList got;
        for (int r = 0; r < want.size(); ++r) got << w->Qlist->value(r, "NOREK_PINJ").toString();
        EXPECT_EQ(got, want);
        EXPECT_LE(w->Qlist->rowsHeld(), 2 * w->Qlist->pageSize()) << "the list reads its pages, not every loan";
    }
}
