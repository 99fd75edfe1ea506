#pragma once
// The server lock over the ledger's report work tables (neracaawal,
// bukubesarawal, lapneracaa, lapneracap ... and the saldo column of
// mperkiraan). These tables carry no user key, so a run that fills them and
// then reads them back holds this lock from the first statement to the last
// read; a second workstation waits until the first is done. The lock belongs
// to the connection's session and may be taken again by the same connection
// (each holder releases its own share).
#include <QSqlDatabase>
#include <QString>

class LedgerWorkLock {
public:
    static constexpr const char *Name = "koperasi.ledger.work";
    // Waits up to timeoutSeconds; throws DbError with a message for the user
    // when another workstation holds the lock that long.
    explicit LedgerWorkLock(QSqlDatabase db, int timeoutSeconds = 120);
    ~LedgerWorkLock();
    LedgerWorkLock(const LedgerWorkLock &) = delete;
    LedgerWorkLock &operator=(const LedgerWorkLock &) = delete;
    void release();

    static QString pesanSibuk();

private:
    QSqlDatabase db_;
    bool held_ = false;
};
