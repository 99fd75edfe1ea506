#include <gtest/gtest.h>
#include <QApplication>
#include <QLocale>
#include "platform/WindowStyle.h"

int main(int argc, char **argv) {
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    // The windows under test look as they do in the program.
    QApplication::setStyle(WindowStyle::gaya());
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
