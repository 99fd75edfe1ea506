#pragma once
// The base of tests that need the program: a main window and the data
// module connected to the test database, the message-box script installed
// (an unscripted question fails the test), and modal windows answered by the
// test's own handler.
#include <gtest/gtest.h>
#include <QDialog>
#include <functional>
#include "app/TFUtama.h"
#include "app/dm.h"
#include "platform/Dialogs.h"
#include "platform/Modal.h"
#include "support/DbFixture.h"
#include "support/TestDb.h"

class AppFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Logs in without the login dialog: the user fields, then the menu of
    // the seeded level "1", which holds every menu name (so every window of
    // the program, both edit rights, and for a superuser the user and level
    // windows; "Neraca Komperatif" and "Perubahan Modal" only while the test
    // has set their option flag to "Y"), working date as given.
    void loginAs(const QString &userId, const QString &userName, bool superUser = true,
                 const QDate &workingDate = QDate(2026, 12, 21));
    // Plays the user's part for the next modal windows, in order. Each
    // handler gets the dialog and returns its result.
    void onModal(std::function<int(QDialog *)> handler);
    QSqlDatabase db() const { return Dmodul()->dbVyx(); }
    // Process events until the condition holds or the time runs out.
    static bool waitFor(const std::function<bool()> &cond, int ms = 2000);

    TFUtama *utama = nullptr;
    TDmodul *dm = nullptr;
    std::vector<std::function<int(QDialog *)>> modalQueue;
};

