#pragma once
// The look shared by the edit windows: the entry panel at the top, the
// button bar at the bottom, and the grids with alternating rows.
#include <QString>
class QFrame;
class QTableView;
class QLabel;
class QPushButton;

namespace WindowStyle {
void entryPanel(QFrame *panel);
void buttonBar(QFrame *bar);
// A button on the bar, right-aligned after those before it.
QPushButton *addButton(QFrame *bar, const QString &caption);
void grid(QTableView *grid);   // read-only, whole rows, alternating, centred two-line titles
void heading(QLabel *label);   // the heading line of a window
}
