/*
 * Installs the message-box script before the test's connection is opened, and fails a test that
 * leaves scripted answers unused.
 */
#include "support/DbFixture.h"

void DbFixture::SetUp() {
    Dialogs::Script::install();
    Dialogs::Script::onUnscripted([](const QString &text) {
        ADD_FAILURE() << "unscripted question: " << text.toStdString();
    });
    db_ = TestDb::connection(QStringLiteral("rules"));
}

void DbFixture::TearDown() {
    EXPECT_EQ(Dialogs::Script::pendingAnswers(), 0) << "answers left unused";
    Dialogs::Script::uninstall();
}
