// The loan application and agreement print ("Cetak PK"). Pins the faults
// of the print as first written: place and date of birth never filled, the
// signatory taken from the first two settings rows as the server happened
// to return them, the member's unit looked up by the agreement number (which
// two loans may share, so another member's unit printed), a missing layout
// ending in the report library's error, and leaving the number field again
// replacing the signatory the user had typed. Also: the totals with empty
// deductions, the shipped layout's text against a fixture, the window
// through the menu and "Design PK".
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTest>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolButton>
#include "loans/PerjanjianKredit.h"
#include "loans/PinjamanFixture.h"
#include "loans/TFPrintPK.h"
#include "platform/AmountField.h"
#include "platform/Screenshot.h"
#include "platform/report/Preview.h"

namespace {
QString shipped() { return QStringLiteral(KOPERASI_SOURCE_DIR "/Report/CetakPK.json"); }
QString fixture() { return QStringLiteral(KOPERASI_SOURCE_DIR "/tests/loans/fixtures/cetak-pk.txt"); }
}  // namespace

// The file in Report/ is the layout built in code (KOPERASI_TULIS_LAYOUT=1
// writes it again after a change there).
TEST(LayoutCetakPK, TheShippedLayoutIsTheOneBuiltInCode) {
    if (qEnvironmentVariableIsSet("KOPERASI_TULIS_LAYOUT")) PerjanjianKredit::tataLetak().save(shipped());
    ASSERT_TRUE(QFile::exists(shipped()));
    EXPECT_EQ(QString::fromUtf8(rpt::Layout::load(shipped()).toJson()), QString::fromUtf8(PerjanjianKredit::tataLetak().toJson()));
    // Each section fills one page of its own: more than half the sheet's
    // height, no more than the whole.
    const rpt::Layout l = PerjanjianKredit::tataLetak();
    const double tinggi = l.page.size().height() - l.page.marginTop - l.page.marginBottom;
    ASSERT_EQ(l.bands.size(), 2);
    for (const rpt::Band &b : l.bands) {
        EXPECT_GT(b.height, tinggi / 2) << b.name.toStdString();
        EXPECT_LE(b.height, tinggi) << b.name.toStdString();
        for (const rpt::Element &e : b.elements) EXPECT_LE(e.y + e.h, b.height) << e.name.toStdString();
    }
}

// Two loans under one agreement number, of two members in two units; the
// first is disbursed (it has a schedule), the second not yet.
class CetakPKTest : public PinjamanFixture {
protected:
    QTemporaryDir data;
    QString a, b;
    void SetUp() override {
        qputenv("XDG_DATA_HOME", data.path().toUtf8());
        QDir().mkpath(data.path() + "/koperasi/Report");
        QFile::copy(shipped(), data.path() + "/koperasi/Report/CetakPK.json");
        PinjamanFixture::SetUp();
        TestDb::runSql("DELETE FROM tm_area;"
                       "INSERT INTO tm_area (area_id, area) VALUES ('01', 'PRODUKSI'), ('02', 'GUDANG');"
                       "UPDATE tm_anggota SET tempat_lahir = 'Bandung', tgl_lahir = '1985-03-12',"
                       " no_telp = '0812-2233-4455', area_id = '01' WHERE anggota_id = '00001';"
                       "UPDATE tm_anggota SET tempat_lahir = 'Cimahi', tgl_lahir = '1990-07-01',"
                       " no_telp = '0813-1000-2000', area_id = '02' WHERE anggota_id = '00002';"
                       "DELETE FROM tm_setupall WHERE `groups` = 'SettingCetakPK';"
                       "INSERT INTO tm_setupall (`groups`, subgroups, nilaichar) VALUES"
                       " ('SettingCetakPK', 'SettingCetakPK1', 'H. RAHMAT'), ('SettingCetakPK', 'SettingCetakPK2', 'KETUA');");
        a = buka("00001", "00001", "1000000", 3, "2");
        b = buka("00002", "00002", "1200000", 12, "1.5", 1, "03", QDate(2026, 12, 10));
        TransaksiPinjaman t = aturan(false);
        cair(t, a);
        utama->NamaPerusahaan = QStringLiteral("KOPERASI SEJAHTERA");
        utama->AlamatKantor = QStringLiteral("Jl. Merdeka 1, Bandung");
        utama->KotaTdTgn = QStringLiteral("Bandung");
    }
    void TearDown() override {
        PinjamanFixture::TearDown();
        qunsetenv("XDG_DATA_HOME");
    }
    PinjamanPK muat(const QString &norek) {
        auto p = PerjanjianKredit(db()).pinjaman(norek);
        EXPECT_TRUE(p.has_value());
        return p.value_or(PinjamanPK{});
    }
    static std::optional<Currency> uang(const char *s) {
        if (!s) return std::nullopt;
        return rp(s);
    }
};

TEST_F(CetakPKTest, TheLoanIsTheChosenAccountWithItsMembersBirthAndUnit) {
    const PinjamanPK pa = muat(a), pb = muat(b);
    EXPECT_EQ(pa.noPK, pb.noPK);   // one agreement number, two loans
    EXPECT_EQ(QStringList({pa.nama, pa.tempatLahir, pa.tglLahir.toString(Qt::ISODate), pa.bagian, pa.noTelp}),
              QStringList({"SITI AMINAH", "Bandung", "1985-03-12", "PRODUKSI", "0812-2233-4455"}));
    EXPECT_EQ(QStringList({pb.nama, pb.tempatLahir, pb.tglLahir.toString(Qt::ISODate), pb.bagian, pb.anggotaId}),
              QStringList({"BUDI SANTOSO", "Cimahi", "1990-07-01", "GUDANG", "00002"}));
    EXPECT_EQ(pb.plafon, rp("1200000"));
    EXPECT_EQ(pb.jw, 12);
    EXPECT_EQ(pb.tglBuka, QDate(2026, 12, 10));
    // The instalment is the first schedule row's; none before the schedule.
    const Currency pertama = Db::money(Db::scalar(db(), "SELECT TOTAL_ANGS FROM tp_pinj_d WHERE NOREK_PINJ = ?"
                                                        " AND NOMOR = 1", {a}));
    ASSERT_TRUE(pa.angsuran.has_value());
    EXPECT_EQ(*pa.angsuran, pertama);
    EXPECT_FALSE(pb.angsuran.has_value());
    EXPECT_FALSE(PerjanjianKredit(db()).pinjaman("0301.99999").has_value());
}

TEST_F(CetakPKTest, TheSignatoryComesFromTheSettingsInSubgroupOrder) {
    // The name's row written last, so that it is not the first by row id.
    TestDb::runSql("DELETE FROM tm_setupall WHERE `groups` = 'SettingCetakPK';"
                   "INSERT INTO tm_setupall (`groups`, subgroups, nilaichar) VALUES"
                   " ('SettingCetakPK', 'SettingCetakPK2', 'KETUA'), ('SettingCetakPK', 'SettingCetakPK1', 'H. RAHMAT');");
    Penandatangan p = PerjanjianKredit(db()).penandatangan();
    EXPECT_EQ(p.nama, "H. RAHMAT");
    EXPECT_EQ(p.jabatan, "KETUA");
    // With one row, the title stays empty.
    TestDb::runSql("DELETE FROM tm_setupall WHERE subgroups = 'SettingCetakPK2'");
    p = PerjanjianKredit(db()).penandatangan();
    EXPECT_EQ(p.nama, "H. RAHMAT");
    EXPECT_EQ(p.jabatan, "");
}

TEST_F(CetakPKTest, TotalsCountOnlyTheTypedDeductions) {
    struct Case {
        const char *name;
        const char *gaji, *bri, *bJatim, *pajak, *dresk, *sw;
        const char *potongan, *bersih;
    } cases[] = {
        {"no deductions", "5000000", nullptr, nullptr, nullptr, nullptr, nullptr, "0", "5000000"},
        {"some deductions", "5000000", "750000", nullptr, "125000.50", nullptr, "50000", "925000.50", "4074999.50"},
        {"every deduction", "4000000", "1000000", "500000", "100000", "25000", "50000", "1675000", "2325000"},
        {"nothing typed", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, "0", "0"},
        {"deductions above the salary", "1000000", "1500000", nullptr, nullptr, nullptr, nullptr, "1500000", "-500000"},
    };
    const PinjamanPK p = muat(a);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        IsianPK i{uang(c.gaji), uang(c.bri), uang(c.bJatim), uang(c.pajak), uang(c.dresk), uang(c.sw), {}, {}, {}};
        auto r = PerjanjianKredit::catatan(p, i);
        ASSERT_TRUE(std::holds_alternative<CatatanPK>(r));
        EXPECT_EQ(std::get<CatatanPK>(r).totalPotongan, rp(c.potongan));
        EXPECT_EQ(std::get<CatatanPK>(r).totalGajiBersih, rp(c.bersih));
    }
    // No loan chosen, or a negative amount: refused, with the field to go back to.
    IsianPK i;
    EXPECT_EQ(std::get<Refusal<FieldPK>>(PerjanjianKredit::catatan(std::nullopt, i)),
              (Refusal<FieldPK>{"Nomor PK Tidak Boleh Blank ..!", FieldPK::NoPK}));
    i.dresk = rp("-1");
    EXPECT_EQ(std::get<Refusal<FieldPK>>(PerjanjianKredit::catatan(p, i)),
              (Refusal<FieldPK>{"Dresk tidak boleh kurang dari nol ..!", FieldPK::Dresk}));
}

// The shipped layout laid out for the second loan: the application on the
// first page, the agreement on the second; empty deductions and the missing
// instalment print empty.
TEST_F(CetakPKTest, TheShippedLayoutPrintsBothSections) {
    IsianPK i;
    i.gajiBersih = rp("4500000");
    i.bri = rp("750000");
    i.swKopkar = rp("50000");
    i.manager = "H. RAHMAT";
    i.jabatan = "KETUA";
    i.rencanaPenggunaan = "Renovasi rumah";
    auto c = PerjanjianKredit::catatan(muat(b), i);
    ASSERT_TRUE(std::holds_alternative<CatatanPK>(c));
    rpt::Report r = PerjanjianKredit::laporan(std::get<CatatanPK>(c),
                                              {"KOPERASI SEJAHTERA", "Jl. Merdeka 1, Bandung", "Bandung", QDate(2026, 12, 21)},
                                              rpt::Layout::load(shipped()));
    const rpt::Document d = r.render();
    EXPECT_TRUE(d.warnings.isEmpty()) << d.warnings.join(", ").toStdString();
    ASSERT_EQ(d.pageCount(), 2);
    if (qEnvironmentVariableIsSet("KOPERASI_SCREENSHOTS"))
        d.writePdf(QDir(qEnvironmentVariable("KOPERASI_SCREENSHOTS")).filePath("CetakPK.pdf"));
    QString teks;
    for (int p = 0; p < d.pageCount(); ++p) teks += QStringLiteral("-- halaman %1\n").arg(p + 1) + d.lines(p).join('\n') + '\n';
    if (qEnvironmentVariableIsSet("KOPERASI_TULIS_LAYOUT")) {
        QFile w(fixture());
        ASSERT_TRUE(w.open(QIODevice::WriteOnly | QIODevice::Truncate));
        w.write(teks.toUtf8());
    }
    QFile f(fixture());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(teks, QString::fromUtf8(f.readAll()));
}

class CetakPKWindow : public CetakPKTest {
protected:
    void SetUp() override {
        CetakPKTest::SetUp();
        loginAs("kasir", "Kasir Satu", false, QDate(2026, 12, 21));
        utama->KotaTdTgn = QStringLiteral("Bandung");
    }
    // Runs main inside the window opened by the menu.
    void lewatMenu(std::function<void(TFPrintPK *)> main) {
        onModal([&](QDialog *d) {
            auto *w = qobject_cast<TFPrintPK *>(d);
            EXPECT_NE(w, nullptr);
            if (w) {
                w->show();
                main(w);
            }
            return int(QDialog::Rejected);
        });
        utama->item("CetakPK1")->trigger();
        EXPECT_TRUE(modalQueue.empty());
    }
    // The list answers with the row of the account.
    void pilihDariDaftar(const QString &norek) {
        onModal([norek](QDialog *d) {
            auto *l = qobject_cast<TFlistPK *>(d);
            EXPECT_NE(l, nullptr);
            if (!l) return 0;
            l->show();
            EXPECT_EQ(l->Qlist->value(0, "NOREK_PINJ").toString(), "0301.00002");   // newest opening first
            for (int r = 0; r < l->recordCount(); ++r)
                if (l->Qlist->value(r, "NOREK_PINJ").toString() == norek) {
                    l->Gridlist->setCurrentIndex(l->Qlist->index(r, 0));
                    l->GridlistDblClick();
                }
            return 1;
        });
    }
    rpt::Document cetak(TFPrintPK *w) {
        rpt::Document doc;
        onModal([&](QDialog *d) {
            auto *p = qobject_cast<rpt::PreviewDialog *>(d);
            EXPECT_NE(p, nullptr);
            if (p) doc = p->document();
            return 0;
        });
        w->btnCetakClick();
        return doc;
    }
};

TEST_F(CetakPKWindow, TheChosenLoanPrintsAndATypedSignatoryStays) {
    lewatMenu([&](TFPrintPK *w) {
        EXPECT_EQ(w->windowTitle(), "Cetak PK");
        EXPECT_EQ(w->lblForm->text(), "Cetak Perjanjian Kredit");
        // Not a superuser: "Design PK" is for every user of the window.
        EXPECT_TRUE(w->XPButton1->isVisible());
        // Without a loan nothing prints.
        w->btnCetakClick();
        EXPECT_EQ(Dialogs::Script::last(), "Nomor PK Tidak Boleh Blank ..!");
        pilihDariDaftar(b);
        w->dbNoPKClick();
        ASSERT_TRUE(w->pinjaman().has_value());
        EXPECT_EQ(w->pinjaman()->norek, b);
        EXPECT_EQ(w->dbNoPK->text(), "PJ26000001");
        EXPECT_EQ(w->dbManager->text(), "H. RAHMAT");
        EXPECT_EQ(w->dbJabatan->text(), "KETUA");
        // Another signatory typed, then the other loan of the same number
        // chosen: the typed name stays, its unit is its own.
        w->dbManager->setText("Drs. SUPARMAN");
        pilihDariDaftar(a);
        w->dbNoPKClick();
        EXPECT_EQ(w->pinjaman()->norek, a);
        EXPECT_EQ(w->dbManager->text(), "Drs. SUPARMAN");
        EXPECT_EQ(w->dbJabatan->text(), "KETUA");
        QTest::keyClicks(w->dbGajiBersih, "4.500.000");
        QTest::keyClicks(w->dbBRI, "500.000");
        w->dbRencanaPenggunaan->setPlainText("Biaya sekolah anak");
        saveScreenshot(w, "TFPrintPK");
        const rpt::Document doc = cetak(w);
        ASSERT_EQ(doc.pageCount(), 2);
        const QString semua = doc.text();
        for (const char *t : {"Bagian  :  PRODUKSI", "Tempat Lahir  :  Bandung", "Tanggal Lahir  :  12 Maret 1985",
                              "Jumlah Potongan  :  Rp  500.000,00", "Gaji Bersih setelah Potongan  :  Rp  4.000.000,00",
                              "Angsuran BRI  :  Rp  500.000,00", "Nama  :  Drs. SUPARMAN", "Biaya sekolah anak",
                              "Bandung, 21 Desember 2026"})
            EXPECT_TRUE(semua.contains(QString::fromLatin1(t))) << t << "\n" << semua.toStdString();
        EXPECT_TRUE(w->btnCetak->isEnabled());
        // An amount that is no amount: said, the focus kept, nothing printed.
        QTest::keyClicks(w->dbDresk, "abc");
        const int before = int(Dialogs::Script::texts().size());
        w->btnCetakClick();
        EXPECT_EQ(int(Dialogs::Script::texts().size()), before + 1);
        EXPECT_TRUE(Dialogs::Script::last().startsWith("Pengisian data salah ..!"));
        // "Design PK" opens the layout editor on the layout.
        QString kelas;
        onModal([&](QDialog *d) {
            kelas = d->metaObject()->className();
            return 0;
        });
        w->dbDresk->clear();
        w->XPButton1Click();
        EXPECT_EQ(kelas, "rpt::Designer");
    });
}

TEST_F(CetakPKWindow, AMissingLayoutIsSaidAndTheWindowStaysOpen) {
    QFile::remove(data.path() + "/koperasi/Report/CetakPK.json");
    lewatMenu([&](TFPrintPK *w) {
        ASSERT_EQ(Dialogs::Script::texts().size(), 1);
        EXPECT_TRUE(Dialogs::Script::last().startsWith("Layout laporan \"CetakPK.json\" tidak ditemukan"))
            << Dialogs::Script::last().toStdString();
        pilihDariDaftar(a);
        w->dbNoPKClick();
        w->btnCetakClick();   // no preview: the modal queue would take it
        EXPECT_EQ(Dialogs::Script::texts().size(), 2);
        EXPECT_TRUE(Dialogs::Script::last().startsWith("Layout laporan \"CetakPK.json\" tidak ditemukan"));
        EXPECT_TRUE(w->isVisible());
        EXPECT_TRUE(w->btnCetak->isEnabled());
        // The layout back in place: the same window prints.
        QFile::copy(shipped(), data.path() + "/koperasi/Report/CetakPK.json");
        EXPECT_EQ(cetak(w).pageCount(), 2);
    });
}

// "Design PK" is for whoever may open the window: a user whose level lost
// the item (the menu not yet reloaded) neither sees it nor opens the editor
// by pressing it.
TEST_F(CetakPKWindow, DesignPKFollowsTheRightToTheWindow) {
    utama->setAllowedItems({});
    TFPrintPK w;
    w.show();
    EXPECT_FALSE(w.XPButton1->isVisible());
    w.XPButton1Click();   // an editor would be an unexpected modal window
    // F8 prints the chosen loan.
    w.pilihRekening(a);
    rpt::Document doc;
    onModal([&](QDialog *d) {
        if (auto *p = qobject_cast<rpt::PreviewDialog *>(d)) doc = p->document();
        return 0;
    });
    QTest::keyClick(&w, Qt::Key_F8);
    EXPECT_EQ(doc.pageCount(), 2);
    EXPECT_TRUE(modalQueue.empty());
}

// By keys alone: Enter on the list button opens the list, and once a loan is
// chosen the focus goes on to "Gaji Bersih" and Enter walks the amounts. The
// focus stayed on the list button, so every Enter opened the list again and
// the salary fields were out of reach of the keys.
TEST_F(CetakPKWindow, AfterTheListEnterGoesOnToTheSalary) {
    lewatMenu([&](TFPrintPK *w) {
        QApplication::setActiveWindow(w);
        ASSERT_EQ(QApplication::focusWidget(), w->btnNoPK);
        pilihDariDaftar(a);
        QTest::keyClick(w->btnNoPK, Qt::Key_Return);
        for (int i = 0; i < 5; ++i) QApplication::processEvents();
        ASSERT_TRUE(w->pinjaman().has_value());
        EXPECT_EQ(w->pinjaman()->norek, a);
        ASSERT_EQ(w->focusWidget(), w->dbGajiBersih);
        QApplication::setActiveWindow(w);
        QTest::keyClicks(w->dbGajiBersih, "4500000");
        QTest::keyClick(w->dbGajiBersih, Qt::Key_Return);
        for (int i = 0; i < 5; ++i) QApplication::processEvents();
        EXPECT_EQ(w->focusWidget(), w->dbBRI);
        EXPECT_EQ(w->dbGajiBersih->value(), Currency::parse("4500000"));
        EXPECT_TRUE(modalQueue.empty());
    });
}

// The clerk walks every field with the keys, amounts with cents and a
// signatory in lower case with quotes and accents: the agreement prints
// exactly what was typed.
TEST_F(CetakPKWindow, WhatIsTypedWithTheKeysIsWhatPrints) {
    lewatMenu([&](TFPrintPK *w) {
        QApplication::setActiveWindow(w);
        const auto fokus = [w] {
            for (int i = 0; i < 5; ++i) QApplication::processEvents();
            return w->focusWidget();
        };
        pilihDariDaftar(a);
        QTest::keyClick(w->btnNoPK, Qt::Key_Return);
        for (int i = 0; i < 5; ++i) QApplication::processEvents();
        QApplication::setActiveWindow(w);   // back from the list
        const std::pair<QWidget *, QString> isian[] = {
            {w->dbGajiBersih, "4.500.000,75"}, {w->dbBRI, "500.000,25"}, {w->dbBJatim, "0,01"},
            {w->dbPotPajak, "12.345,60"},     {w->dbDresk, ""},          {w->dbSwKopkar, "7.500"},
            {w->dbManager, QString::fromUtf8("drs. Suparmán \"Oke\" o'neil")}, {w->dbJabatan, "ketua"}};
        for (const auto &[field, text] : isian) {
            ASSERT_EQ(fokus(), field) << field->objectName().toStdString();
            if (auto *e = qobject_cast<QLineEdit *>(field)) e->selectAll();
            for (const QChar ch : text)
                if (ch.unicode() < 128) QTest::keyClick(field, ch.toLatin1());
                else QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(ch), Qt::NoModifier);
            QTest::keyClick(field, Qt::Key_Return);
        }
        ASSERT_EQ(fokus(), w->dbRencanaPenggunaan);
        QTest::keyClicks(w->dbRencanaPenggunaan, "Biaya sekolah anak");
        const QString semua = cetak(w).text();
        for (const QString &t : {QStringLiteral("Rp  4.500.000,75"), QStringLiteral("Angsuran BRI  :  Rp  500.000,25"),
                                 QStringLiteral("Rp  0,01"), QStringLiteral("Rp  12.345,60"), QStringLiteral("Rp  7.500,00"),
                                 QStringLiteral("Jumlah Potongan  :  Rp  519.845,86"),
                                 QStringLiteral("Gaji Bersih setelah Potongan  :  Rp  3.980.154,89"),
                                 QString::fromUtf8("Nama  :  drs. Suparmán \"Oke\" o'neil"), QStringLiteral("ketua"),
                                 QStringLiteral("Biaya sekolah anak")})
            EXPECT_TRUE(semua.contains(t)) << t.toStdString() << "\n" << semua.toStdString();
    });
}
