#pragma once
// The rules of the member register (tm_anggota): member numbers, the checks
// of a save, loading, saving, the photo and the deletes. No widgets here;
// the window TFAnggota reads its fields into an Anggota and calls these.
#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <optional>
#include "platform/Refusal.h"

struct Anggota {
    QString anggota_id;
    QString nama;
    QString alamat;
    QString tempat_lahir;
    QDate tgl_lahir;          // invalid: not given (stored as the zero date)
    QDateTime tgl_buka;       // set by the first save
    QString jab_id;           // codes as the fields hold them (text)
    QString identitas_id;
    QString no_identitas;
    QString no_telp;
    QString jk;
    QString agama_id;
    QString area_id;
    // Names of the codes, for the labels beside the lookups.
    QString agama;
    QString area;
    QString jabatan;
};

namespace AnggotaRules {

// The fields a check can send the user back to.
enum class Field { Nomor, Nama, Agama, JenisKelamin, Identitas, Jabatan, Area };


// The longest member number the column holds.
inline constexpr int MaxNomor = 10;

// A typed number as it is kept: trimmed; shorter than five digits padded
// with zeros (12 -> 00012); five or more as typed. Not a number, or longer
// than the column: nullopt and the message in *error.
std::optional<QString> padNomor(const QString &typed, QString *error = nullptr);

// The checks of a save, in their order; the first that fails.
std::optional<Refusal<Field>> check(QSqlDatabase db, const Anggota &a);

bool exists(QSqlDatabase db, const QString &anggotaId);
// The member's row with the names of religion, area and membership kind.
std::optional<Anggota> load(QSqlDatabase db, const QString &anggotaId);
// Name of a religion / membership kind / area code, empty when unknown.
QString namaAgama(QSqlDatabase db, const QString &code);
QString namaJabatan(QSqlDatabase db, const QString &code);
QString namaArea(QSqlDatabase db, const QString &code);

// Writes the member in one transaction: an update of the existing row
// (tgl_buka stays) or a new row (tgl_buka = now), status_replikasi '0',
// tgl_edit = now; with a photo, its data in the same transaction.
// isNew says what the user was asked ("Simpan Data Baru" or "Simpan Edit
// Data"); when the row was added or removed meanwhile on another workstation
// nothing is written and DbError says so. Throws DbError.
void save(QSqlDatabase db, const Anggota &a, bool isNew, const QDateTime &now,
          const std::optional<QByteArray> &jpeg = std::nullopt);

// --- Photo -------------------------------------------------------------
// The column holds one leading byte 0 and then the JPEG data.
QByteArray fotoColumn(const QByteArray &jpeg);
// The JPEG data of a stored value (the leading byte skipped); empty when none.
QByteArray fotoJpeg(const QByteArray &column);
// The stored photo's JPEG data of a member; empty when none.
QByteArray readFoto(QSqlDatabase db, const QString &anggotaId);
void clearFoto(QSqlDatabase db, const QString &anggotaId);
// The largest JPEG the column (and the server's packet size) takes.
qint64 maxFotoBytes(QSqlDatabase db);
// Reads a chosen picture file: its bytes when it is a JPEG that fits;
// otherwise nullopt and the message in *error.
std::optional<QByteArray> readFotoFile(QSqlDatabase db, const QString &path, QString *error);

// --- Deletes -----------------------------------------------------------
// The kinds of account that still use a member number ("Tabungan",
// "Simpanan Berjangka", "Pinjaman"), of the account tables that exist.
QStringList usedBy(QSqlDatabase db, const QString &anggotaId);

struct DeleteResult {
    int deleted = 0;
    std::optional<Refusal<>> refusal;   // nothing was deleted, and why
};
// Deletes one member, unless an account still uses the number.
DeleteResult hapus(QSqlDatabase db, const QString &anggotaId);
// Deletes every member registered in the year, unless an account still uses
// one of them (then none is deleted).
DeleteResult hapusTahun(QSqlDatabase db, int year);

}  // namespace AnggotaRules

namespace AnggotaRules {

// --- The member register ------------------------------------------------
enum class Urutan { NomorRegistrasi, TanggalRegistrasi, Nama, Alamat };

struct BarisDaftar {
    QDateTime tgl_buka;
    QString anggota_id;
    QString nama;
    QString alamat;
    QString identitas;      // "KTP" / "SIM"
    QString agama;          // the religion's name
    QString no_identitas;
    QString jk;
    QString anggota;        // 'Y' for a member (kind 1), else 'T'
    QString no_telp;
    QString area_id;
};

// The register's rows: every member, or (semua false) those registered in
// the year, in the order chosen.
QList<BarisDaftar> daftar(QSqlDatabase db, bool semua, int tahun, Urutan urutan);

}  // namespace AnggotaRules
