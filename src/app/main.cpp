#include "app/TFUtama.h"
#include "platform/Screenshot.h"
#include "platform/WindowStyle.h"
#include <QApplication>
#include <QTimer>

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    QApplication::setStyle(WindowStyle::gaya());
    QApplication::setApplicationName(QStringLiteral("koperasi"));
    QApplication::setWindowIcon(WindowStyle::ikon());
    TFUtama utama;
    registerWindows(&utama);
    utama.showMaximized();
    // For a look at the program without a screen: a picture of the main window.
    if (qEnvironmentVariableIsSet("KOPERASI_SCREENSHOTS"))
        QTimer::singleShot(1500, &utama, [&utama] { saveScreenshot(&utama, QStringLiteral("koperasi-start")); });
    return app.exec();
}
