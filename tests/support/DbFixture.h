#pragma once
// The base of tests of rule classes: a connection to the test database and
// the message-box script (an unscripted question fails the test). No main
// window and no data module: the rules take every value from the test.
#include <gtest/gtest.h>
#include <QSqlDatabase>
#include "platform/Dialogs.h"
#include "support/TestDb.h"

class DbFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    QSqlDatabase db() const { return db_; }

private:
    QSqlDatabase db_;
};

// Answers for the next confirmations.
inline void answer(std::initializer_list<Dialogs::Answer> as) { Dialogs::Script::answers(as); }
inline constexpr Dialogs::Answer Yes = Dialogs::Answer::Yes;
inline constexpr Dialogs::Answer No = Dialogs::Answer::No;
inline constexpr Dialogs::Answer Cancel = Dialogs::Answer::Cancel;
