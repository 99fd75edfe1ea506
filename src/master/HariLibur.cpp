/*
 * Reads and writes the holiday rows of tm_harilibur by their date, and words the questions and
 * refusals that go with them. save checks nothing itself, so checkSave has to pass first; listSql
 * then finds the row by the year that save stored.
 */
#include "master/HariLibur.h"
#include "app/Umum.h"
#include "platform/Db.h"

// A row with a blank description gives an empty string, not nullopt, so the caller can still tell
// a holiday from an ordinary day.
std::optional<QString> HariLibur::keterangan(const QDate &d) const {
    if (!d.isValid()) return std::nullopt;
    QSqlQuery q = Db::exec(db_, QStringLiteral("SELECT ket_harilibur FROM tm_harilibur WHERE harilibur = ?"), {Db::date(d)});
    if (!q.next()) return std::nullopt;
    return q.value(0).toString();
}

QString HariLibur::checkSave(const QDate &d, const QString &keterangan) {
    if (keterangan.trimmed().isEmpty()) return QStringLiteral("Pengisian Data Tidak Lengkap* ..!");
    if (!d.isValid()) return QStringLiteral("Tanggal Libur tidak valid ..!");
    // Counts the text as typed, blanks at the ends included: 30 characters pass, 31 are refused.
    if (keterangan.size() > KetMax)
        return QStringLiteral("Keterangan tidak boleh lebih dari %1 karakter ..!").arg(KetMax);
    return {};
}

QString HariLibur::saveQuestion(bool exists) {
    return exists ? QStringLiteral("Simpan Edit Data..?") : QStringLiteral("Simpan Data Baru..?");
}

QString HariLibur::editQuestion(const QDate &d) {
    return QStringLiteral("Edit Hari Libur ") + d.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral("..?");
}

QString HariLibur::deleteQuestion(const QDate &d) {
    return QStringLiteral("Yakin Hapus Hari Libur '") + FormatTanggal(d, QStringLiteral("dd mmm yyyy")) +
           QStringLiteral("'..?");
}

void HariLibur::save(const QDate &d, const QString &keterangan) const {
    Db::Transaction t(db_);
    // The year is taken from the date, so the two cannot disagree: 21/12/2026 is stored with tahun
    // 2026.
    Db::exec(db_,
             QStringLiteral("INSERT INTO tm_harilibur (harilibur, ket_harilibur, tahun) VALUES (?, ?, ?) "
                            "ON DUPLICATE KEY UPDATE ket_harilibur = VALUES(ket_harilibur), tahun = VALUES(tahun)"),
             {Db::date(d), keterangan, d.year()});
    t.commit();
}

void HariLibur::remove(const QDate &d) const {
    if (!d.isValid()) return;
    Db::exec(db_, QStringLiteral("DELETE FROM tm_harilibur WHERE harilibur = ?"), {Db::date(d)});
}

QString HariLibur::listSql() {
    return QStringLiteral("SELECT tahun, harilibur, ket_harilibur FROM tm_harilibur WHERE tahun = ? ORDER BY harilibur");
}
