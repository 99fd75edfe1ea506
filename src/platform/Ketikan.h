#pragma once
// Before a save: every date and amount field of the window takes what the
// clerk typed into it. The first that holds no date or amount refuses with
// its message and keeps the focus, and the save stops there.
class QWidget;

namespace Ketikan {
bool terimaSemua(QWidget *window);
}
