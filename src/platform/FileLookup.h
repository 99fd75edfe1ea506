#pragma once
// Files and folders by name without regard to letter case ("report" and
// "Report" are one folder to the program), and the user's data folder for
// output that cannot go beside the program.
#include <QString>

namespace FileLookup {
// The entry of folder named name in any letter case: the exact name when it
// exists, else the first case-insensitive match, else empty.
QString find(const QString &folder, const QString &name);
// folder/sub/name with each step found as find() does; empty when missing.
QString find(const QString &folder, const QString &sub, const QString &name);
// The folder sub under folder in its existing spelling, or folder/sub.
QString subFolder(const QString &folder, const QString &sub);
// ${XDG_DATA_HOME:-~/.local/share}/koperasi
QString userDataFolder();
// Whether a file can be written at path (its folder is created first).
bool canWrite(const QString &path);
}
