#pragma once
// The common frame of the Utility dialogs (back up, restore, repair): the
// heading, the rows, the two buttons on F9 and F10, Enter and Esc moving
// between fields, centred on the screen.
#include <QString>

class QDialog;
class QFormLayout;
class QLabel;
class QPushButton;

namespace UtilitasUi {
struct Frame {
    QLabel *lblForm;
    QFormLayout *isi;
    QPushButton *btnProses;
    QPushButton *btnKeluar;
};
Frame build(QDialog *d, const QString &objectName, const QString &title, const QString &prosesCaption,
            const QString &prosesName, const QString &keluarName);
void centre(QDialog *d);
// Lets the window repaint and take clicks while a long job runs.
void idle();
}
