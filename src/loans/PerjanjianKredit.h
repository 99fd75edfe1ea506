#pragma once
// The loan application and loan agreement print ("Cetak PK", TFPrintPK):
// the loan chosen, the salary and deductions typed, the signatory proposed
// from the "SettingCetakPK" settings, the one print record with its totals,
// and the report over the required layout "CetakPK" (two sections: the
// application and the agreement). Nothing is written to the database.
// No widgets here.
#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <optional>
#include <variant>
#include "platform/Currency.h"
#include "platform/Refusal.h"
#include "platform/report/Layout.h"
#include "platform/report/Report.h"

// One loan as the print takes it: the account with its member and the
// member's unit. The loan is chosen by its account number, since an
// agreement number may be shared by several accounts.
struct PinjamanPK {
    QString norek, noPK, anggotaId, nama, alamat, noTelp;
    QString tempatLahir;
    QDate tglLahir;
    QString bagian;                     // area of the member's area_id
    QDate tglBuka;
    Currency plafon;
    int jw = 0;
    std::optional<Currency> angsuran;   // total_angs of the first schedule row; none without a schedule
};

// What the user typed. An amount left empty is none (printed empty,
// counted as 0).
struct IsianPK {
    std::optional<Currency> gajiBersih, bri, bJatim, potPajak, dresk, swKopkar;
    QString manager, jabatan, rencanaPenggunaan;
};

struct Penandatangan {
    QString nama, jabatan;
};

// The print record.
struct CatatanPK {
    PinjamanPK pinjaman;
    IsianPK isian;
    Currency totalPotongan;     // BRI + BJatim + PotPajak + Dresk + SWKopkar
    Currency totalGajiBersih;   // GajiBersih - TotalPotongan
};

// The heading and the place and date printed under both sections.
struct KopPK {
    QString namaPerusahaan, alamatKantor, kota;
    QDate tanggalCetak;
};

enum class FieldPK { NoPK, GajiBersih, BRI, BJatim, PotPajak, Dresk, SWKopkar };

class PerjanjianKredit {
public:
    explicit PerjanjianKredit(QSqlDatabase db);

    static inline const QString NamaLayout = QStringLiteral("CetakPK");

    // The loan of an account, or none when there is no such account.
    std::optional<PinjamanPK> pinjaman(const QString &norek) const;
    // The "SettingCetakPK" rows in subgroups order: the first gives the
    // name, the second the title; a missing row leaves its text empty.
    Penandatangan penandatangan() const;

    // The print record, or the refusal (no loan chosen, a negative amount).
    static std::variant<CatatanPK, Refusal<FieldPK>> catatan(const std::optional<PinjamanPK> &pinjaman,
                                                             const IsianPK &isian);
    // The report of the record over a layout (the shipped "CetakPK").
    static rpt::Report laporan(const CatatanPK &c, const KopPK &kop, rpt::Layout layout);
    // The layout shipped as Report/CetakPK.json (A4: the application on the
    // first page, the agreement on the second).
    static rpt::Layout tataLetak();

    static QString pesanNoPK() { return QStringLiteral("Nomor PK Tidak Boleh Blank ..!"); }
    static QString pesanNegatif(const QString &caption) {
        return caption + QStringLiteral(" tidak boleh kurang dari nol ..!");
    }

private:
    QSqlDatabase db_;
};
