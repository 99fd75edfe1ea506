/*
 * Saves a widget's picture to a folder named by the environment, and does nothing when none is
 * named.
 */
#include "platform/Screenshot.h"
#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QWidget>

QString saveScreenshot(QWidget *w, const QString &name) {
    QByteArray dir = qgetenv("KOPERASI_SCREENSHOTS");
    if (dir.isEmpty() || !w) return {};
    QDir().mkpath(QString::fromLocal8Bit(dir));
    // Lets pending layout and paint work finish before the grab.
    QApplication::processEvents();
    QString path = QString::fromLocal8Bit(dir) + '/' + name + QStringLiteral(".png");
    return w->grab().save(path) ? path : QString();
}
