#pragma once
// The shell's tables as data: the menu (items, groups, captions, shortcuts),
// the navigation bar, and the menu rights of tmenu/tuserlevel, which are
// derived from the menu: a right is the lower-case name of its item, apart
// from a few exceptions kept in a table of their own.
#include <QList>
#include <QString>
#include <vector>

namespace MenuTable {

// One entry of the menu, in order. parent "" is the menu bar; kind 'G' a
// group (submenu), 'I' an item, 'C' a check item, 'S' a separator before the
// item. urutan: the place of its right among the rows of tmenu (0: the
// entry has no right of its own name).
struct Entri {
    const char *name;
    const char *parent;
    const char *caption;
    const char *shortcut;
    char kind;
    int urutan;
};
const std::vector<Entri> &menu();

// What a menu name of tmenu/tuserlevel gives. Item: shows the menu item (and
// its navigation-bar button) of that name; the edit rights set a flag and
// show nothing; the two reports show only while their option flag is "Y".
struct Hak {
    enum Kind { Item, EditPinjaman, EditSimpBerjangka, IfNeracaKomperatif, IfPerubahanModal };
    QString name;   // lower case, as matched
    QString item;
    Kind kind;
};
// Every right, in the order of the rows of tmenu.
const QList<Hak> &hak();

// The navigation bar: sections and their buttons (a label names a group).
struct Tombol {
    const char *text;
    const char *item;
    bool label = false;
};
struct Bagian {
    const char *title;
    bool open;
    std::vector<Tombol> tombol;
};
const std::vector<Bagian> &navigasi();

// Items handled by the main window itself, reachable when logged out.
bool isShellItem(const QString &name);

}  // namespace MenuTable
