#pragma once
// The two member pick lists. Both list members of tm_anggota (alias a) with
// their religion and area names, search and sort as every pick list does,
// and carry the registration-year field that their callers preset (it takes
// part in the keys only; the rows are not restricted by it).
#include "platform/DatePicker.h"
#include "app/TFlist.h"

class ListAnggotaDasar : public TFlist {
    Q_OBJECT
public:
    explicit ListAnggotaDasar(QWidget *owner = nullptr);

    DatePicker *dbTahun = nullptr;   // "Tahun Reg."

    void dbTahunKeyDown();          // Enter: search again, then the search box
    void dbTahunKeyPress();         // Esc: close with nothing chosen

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    // The select list of both lists.
    // The select list of both lists; keyAlias gives the number and the
    // name (a: tm_anggota, tg: the name pieces).
    static QString selectList(bool withJenisAnggota, const QString &keyAlias = QStringLiteral("a"));
    // The same rows read through the pieces of the names (tanggota_trigram),
    // the rows let through by condition (over tg and a).
    static ByTrigram byTrigram(bool withJenisAnggota, const QString &condition);
    static QList<PickColumn> memberColumns(bool withJenisAnggota);
};

// "List Anggota": every member; returns KodePilih = anggota_id.
class TFlistAnggota : public ListAnggotaDasar {
    Q_OBJECT
public:
    explicit TFlistAnggota(QWidget *owner = nullptr);
protected:
    Statement statement() const override;
};

// "List Anggota" of the account-opening windows: the members that the
// caller's KriteriaList lets through (it continues the statement after
// "from tm_anggota a " with a join and a where condition; it runs in a
// subquery of its own, so its aliases are its own), each once;
// returns KodePilih = anggota_id, NamaPilih = nama, AlamatPilih = alamat.
class TFlistAnggSimpBerjangka : public ListAnggotaDasar {
    Q_OBJECT
public:
    explicit TFlistAnggSimpBerjangka(QWidget *owner = nullptr);
protected:
    Statement statement() const override;
};
