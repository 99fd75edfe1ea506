#pragma once
// The passbook print of one savings account: its movement rows laid out on
// the passbook's pages as tm_set_print says, continuing on the page where
// the last print stopped, reprinting chosen pages, or previewing into a text
// file. Every byte goes through TextPrinter. No widgets here;
// TFPrintBukuTabungan reads its controls and calls these.
//
// A row's print state (status_cetak) holds the page (1-3), the line (4-5)
// and "1" once printed. A page's new states are written in one transaction
// after its lines have reached the printer, so a failed write never leaves a
// row marked printed that is not on paper.
#include <QDateTime>
#include <QSqlDatabase>
#include <QString>
#include <functional>
#include <vector>
#include "platform/Currency.h"
#include "savings/SettingCetak.h"

struct BarisBuku {
    int detId = 0;
    QString statusCetak;    // six characters
    QDateTime tglTrans;
    QString sandi;
    Currency tarik;
    Currency setor;
    Currency saldo;
    QString staffId;
};

struct RekeningBuku {
    QString norek;
    QString nama;
    QString alamat;
};

enum class ModeBuku { Cetak, Lihat };

struct PermintaanBuku {
    ModeBuku mode = ModeBuku::Cetak;
    bool cetakNama = false;     // "Cetak Nama": the name block on the first page
    bool cetakUlang = false;    // "Cetak Ulang": reprint pages hal1 to hal2
    int hal1 = 1;
    int hal2 = 9999;
    QString printer;            // the device name (configuration)
    QString folder;             // where a relative printer name is taken from
    QString fileTeks;           // the text file (preview, pages not printed)
};

struct HasilBuku {
    int halaman = 0;        // the last page reached (0: the text file failed)
    QString pesan;          // empty, "Buku Sudah Dicetak ..!", "Printer GAGAL!" or the I/O error
    bool selesai = false;   // the run reached its end
};

class BukuTabungan {
public:
    explicit BukuTabungan(QSqlDatabase db);

    RekeningBuku rekening(const QString &norek) const;
    // The account's rows in account order (date, then row number).
    std::vector<BarisBuku> baris(const QString &norek) const;

    // The whole print (btnCetakClick): reads the account, its rows and the
    // layout, then runs it. pindahBuku is called at each page break, after
    // the page's lines are written and its states stored: the window asks
    // the operator to turn the page there.
    HasilBuku cetak(const QString &norek, const PermintaanBuku &r, const std::function<void()> &pindahBuku) const;

    // The run itself (CetakBukutabungan) over given rows and layout.
    HasilBuku CetakBukutabungan(const RekeningBuku &rek, std::vector<BarisBuku> rows, const SetPrint &s,
                                const PermintaanBuku &r, const std::function<void()> &pindahBuku) const;

    // One transaction line (without its line end).
    static QByteArray barisTransaksi(const SetPrint &s, const BarisBuku &b, const QString &status, bool sandiTengah);
    // "ppplll1": page and line right-aligned, zero-padded.
    static QString cap(int halaman, int baris);

private:
    void simpanCap(const QString &norek, const std::vector<std::pair<int, QString>> &cap) const;
    QSqlDatabase db_;
};
