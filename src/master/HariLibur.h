#pragma once
// The rules of the holiday table: one row per date, its description and its
// year. No widgets; TFMasterHariLibur calls these.
#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <optional>

class HariLibur {
public:
    explicit HariLibur(QSqlDatabase db) : db_(db) {}
    static constexpr int KetMax = 30;

    // The description of the holiday on that date; nothing when there is none.
    std::optional<QString> keterangan(const QDate &d) const;
    // Why the holiday cannot be saved, or empty.
    static QString checkSave(const QDate &d, const QString &keterangan);
    static QString saveQuestion(bool exists);
    static QString editQuestion(const QDate &d);    // "Edit Hari Libur 21/12/2026..?"
    static QString deleteQuestion(const QDate &d);  // "Yakin Hapus Hari Libur '21 Des 2026'..?"
    // Writes the date, its description and its year in one transaction; a
    // date that has a row gets the new description. Throws DbError.
    void save(const QDate &d, const QString &keterangan) const;
    // Deletes the row of that date (nothing when there is none).
    void remove(const QDate &d) const;
    // The statement of the list of one year, ordered by date (one bound value).
    static QString listSql();

private:
    QSqlDatabase db_;
};
