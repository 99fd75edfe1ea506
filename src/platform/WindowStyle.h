#pragma once
// The look shared by the edit windows: the entry panel at the top, the
// button bar at the bottom, and the grids with alternating rows.
#include <QString>
class QFrame;
class QTableView;
class QLabel;

namespace WindowStyle {
void entryPanel(QFrame *panel);
void buttonBar(QFrame *bar);
void grid(QTableView *grid);   // read-only, whole rows, alternating, centred two-line titles
void heading(QLabel *label);   // the heading line of a window
}
