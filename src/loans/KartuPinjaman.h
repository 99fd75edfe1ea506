#pragma once
// The loan card of TFKartuPinjaman: one loan with its member and terms, its
// schedule or its payments. No widgets here.
#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include "loans/DaftarPinjaman.h"
#include "platform/Currency.h"

struct DataKartuPinjaman {
    bool ada = false;
    QString norek, anggota_id, nama, alamat, jnsProduk, jnsAngsuran, ao, hmb;
    Currency plafon, bakiDebet, bunga;
    QDate tglBuka, tglJtempo;
    int jw = 0;
    // The instalment period: "HARI", "MINGGU", "BULAN" (empty otherwise).
    static QString waktu(const QString &hmb);
};

class KartuPinjaman {
public:
    explicit KartuPinjaman(QSqlDatabase db) : db_(db) {}
    // The product's name is found from the number's first two characters
    // even when no loan has the number.
    DataKartuPinjaman baca(const QString &norek) const;
    // NOMOR, TGL_ANGS, TGL_TRANS, POKOK, BUNGA, TOTAL_ANGS, BAKI_DEBET,
    // TOTAL_BUNGA, AO, STATUS_ANGS, by NOMOR.
    TabelPinjaman jadwal(const QString &norek) const;
    // The movements but the disbursement (NO_URUT 0), under the schedule's
    // names: NOMOR, TGL_ANGS, POKOK, BUNGA, TOTAL_ANGS, BAKI_DEBET, TOTAL_BUNGA.
    TabelPinjaman realisasi(const QString &norek) const;

private:
    QSqlDatabase db_;
};
