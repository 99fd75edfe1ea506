#pragma once
#include <QString>
class QWidget;
// When KOPERASI_SCREENSHOTS names a folder, saves a PNG of the widget there
// as <name>.png. Returns the path written, or empty.
QString saveScreenshot(QWidget *w, const QString &name);
