#pragma once
// The look shared by the edit windows: the entry panel at the top, the
// button bar at the bottom, and the grids with alternating rows.
#include <QColor>
#include <QIcon>
#include <QString>
class QFrame;
class QWidget;
class QTableView;
class QLabel;
class QPushButton;
class QWidget;
class QVBoxLayout;
class QStyle;

namespace WindowStyle {
void entryPanel(QFrame *panel);
void buttonBar(QFrame *bar);
// A new button bar ("Panel1") for the bottom of the window.
QFrame *newButtonBar(QWidget *window);
// The window's parts from top to bottom, edge to edge.
QVBoxLayout *column(QWidget *window);
// The one kind of button of a window's button rows: Enter does not press it
// (its function key or a click does), and it is wide enough for "F9 - &Simpan".
QPushButton *button(QWidget *parent, const QString &objectName, const QString &caption);
// A button beside the fields ("Display" after the dates): Enter, walking the
// fields, reaches it and presses it.
QPushButton *fieldButton(QWidget *parent, const QString &objectName, const QString &caption);
// A button on the bar, right-aligned after those before it.
QPushButton *addButton(QFrame *bar, const QString &caption);
// Read-only, whole rows, alternating, centred two-line titles; Tab leaves it.
void grid(QTableView *grid);
// The width of a grid's amount column: a sum in the hundreds of billions
// shows whole.
int lebarJumlah(const QWidget *grid);
void heading(QLabel *label);   // the heading line of a window
// The program's own icon, for the main window and every window it opens.
QIcon ikon();
// The program's style: the platform's own, with one clear focus mark on
// every kind of field, button and grid, whatever moved the focus there. A
// new one at each call: the application takes one (main), a field with a
// style of its own builds on another.
QStyle *gaya();
// The blue of that mark.
QColor biruFokus();
// The one look of every window the program opens (the main window calls it
// for each child and dialog): its icon, the background of the edit windows,
// and grids whose columns fit their contents (ukurKolom).
void jendela(QWidget *window);
// Columns sized to their contents, the widest column of names or
// descriptions taking the room left (the last one when no column holds
// text); again whenever the rows change. A grid whose window set its own
// column modes keeps them.
void ukurKolom(QTableView *grid);
// A grid whose first column is a number column of its own ("No." or "No")
// numbers its rows there only: the row titles, which would number them again, are hidden.
// grid() and ukurKolom() see to it, again whenever the titles change.
bool kolomNomor(const QTableView *grid);
void nomorBaris(QTableView *grid);
}
