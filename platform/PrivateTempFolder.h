#pragma once

#include <QString>

namespace lumo {

// The programs' own folder for files with fixed names: the information page,
// the preview page and its pictures, the start-up lock. In the shared
// temporary folder a second user's program would collide with the same
// names, and another user could plant a link under such a name.
//
// The folder is "lumo" below $XDG_RUNTIME_DIR when that names a folder (the
// session's folder, private to the user already), else "lumo-<uid>" below
// the temporary folder ($TMPDIR or /tmp). It is owned by the user and open to
// nobody else (mode 0700). Whatever else stands under that name is never
// used: the user's own link or file is replaced; someone else's entry, or a
// folder open to others, is left alone, and the process makes one fresh
// private folder "<name>-<pid>-XXXXXX" beside it instead, for everything it
// would have put there, which it removes at exit when empty.
class PrivateTempFolder
{
public:
    // The folder, ending with "/", made when missing and checked on every
    // call. Error 75 when no private folder can be had.
    static QString Path();
    // The same for a folder of the given name below base.
    static QString Below(const QString &base, const QString &name);
    // Removes the files of the folder whose names match the wildcard pattern
    // (any letter case); a file that cannot be removed stays, without a
    // message.
    static void RemoveFiles(const QString &pattern);
};

} // namespace lumo
