#pragma once
// The rules of the four small code tables (areas, economic sectors,
// instalment types, collateral types): read, check, save and delete one
// (code, name) pair. No widgets; the windows call these.
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <optional>
#include "platform/TableUse.h"

struct RefTableDef {
    QString table;        // tm_area
    QString keyColumn;    // area_id
    QString nameColumn;   // area
    int keyMax;           // widths of the columns
    int nameMax;
    QString keyLabel;     // "Kode"
    QString nameLabel;    // "Bagian"
    QString word;         // the item's word in the questions: "Area"
    bool upperCase;       // code and name typed in capitals
    QList<TableUse::Ref> usedBy;  // rows that still carry the code

    static const RefTableDef &area();
    static const RefTableDef &sektorEkonomi();
    static const RefTableDef &jenisAngsuran();
    static const RefTableDef &jaminan();
};

class RefTable {
public:
    RefTable(QSqlDatabase db, const RefTableDef &def) : db_(db), def_(def) {}
    const RefTableDef &def() const { return def_; }

    // The name of the row with this key; nothing when there is none.
    std::optional<QString> name(const QString &key) const;
    bool exists(const QString &key) const { return name(key).has_value(); }

    // Why the pair cannot be saved ("Pengisian data tidak boleh kosong ..!",
    // a too-long code or name), or empty when it can.
    QString checkSave(const QString &key, const QString &name) const;
    // The questions of the windows.
    QString saveQuestion(bool exists) const;
    QString editQuestion(const QString &key) const;    // "Edit Kode Area 01..?"
    QString deleteQuestion(const QString &key) const;  // "Yakin Hapus Kode Area '01'..?"
    // Why the row cannot be deleted (other tables still use it), or empty.
    QString checkDelete(const QString &key) const;

    // Writes the pair in one transaction: the name of an existing row is
    // replaced, a new key is inserted. Throws DbError.
    void save(const QString &key, const QString &name) const;
    // Deletes the row unless other tables use it (checked again inside the
    // transaction). Returns the refusal, empty when deleted. Throws DbError.
    QString remove(const QString &key) const;

    // The statement of the grid and lookup: all rows, no order clause.
    QString listSql() const;

private:
    QSqlDatabase db_;
    RefTableDef def_;
};
