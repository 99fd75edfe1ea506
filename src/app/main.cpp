#include "app/TFUtama.h"
#include <QApplication>

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("koperasi"));
    TFUtama utama;
    registerWindows(&utama);
    utama.showMaximized();
    return app.exec();
}
