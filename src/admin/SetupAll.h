#pragma once
// The rows of the settings table that the setup window edits, kept in
// memory with their changes until the save writes them all in one
// transaction. No widgets.
#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <vector>
#include "platform/Currency.h"

struct SetupRow {
    int id = 0;   // setupall_id; 0 for a row appended in memory
    QString groups, subgroups;
    Currency nilainum;
    QDate nilaitgl;   // invalid: no date
    QString nilaichar, ketnilai;
    bool changed = false;
    bool deleted = false;
};

class SetupAll {
public:
    static constexpr int TextMax = 100;
    static constexpr int NameMax = 30;

    // The rows of the groups whose visible is 'Y' or empty.
    void load(QSqlDatabase db);
    // Those groups, sorted.
    const QStringList &groups() const { return groups_; }
    // The rows of a group in subgroups order (appended rows last); indexes
    // for row().
    std::vector<int> rowsOf(const QString &group) const;
    const SetupRow &row(int i) const { return rows_[size_t(i)]; }
    // Changes a row in memory. The row always belongs to the chosen group.
    void setSubgroups(int i, const QString &v);
    void setNilainum(int i, const Currency &v);
    void setNilaitgl(int i, const QDate &v);
    void setNilaichar(int i, const QString &v);
    void setKetnilai(int i, const QString &v);
    // A new row of the group; returns its index.
    int append(const QString &group);
    void remove(int i);
    bool pending() const;

    static QString saveQuestion() {
        return QStringLiteral("Setup All Akan Merubah Konfigurasi Awal Program, Yakin Simpan ..?");
    }
    // Why the changes cannot be saved (a subgroup twice in a group, too long
    // texts), or empty.
    QString check() const;
    // Writes every change in one transaction and reads the rows again. On a
    // database error nothing is written and the changes stay in memory
    // (DbError is thrown).
    void save(QSqlDatabase db);

private:
    SetupRow &edit(int i);
    std::vector<SetupRow> rows_;
    QStringList groups_;
};
