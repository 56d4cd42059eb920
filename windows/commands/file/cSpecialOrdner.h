#pragma once

#include <QString>

namespace lumo {

// A user's special folder by the number the wizards know it by (5: the
// documents folder), from QStandardPaths.
class cSpecialOrdner
{
public:
    static constexpr int Desktop = 0;
    static constexpr int Personal = 5; // the documents folder
    static constexpr int MyMusic = 13;
    static constexpr int MyVideo = 14;
    static constexpr int AppData = 26;
    static constexpr int LocalAppData = 28;
    static constexpr int MyPictures = 39;
    static constexpr int Profile = 40;

    // The folder without a final "/"; empty for a number without a folder.
    QString GetSpecialFolder(int number) const;

    // The folder "lumo" in the user's documents folder, with a final "/",
    // where the wizards' dialogs start when nothing else is known. Made when
    // missing, so that a dialog can open it.
    static QString LumoDocuments();
};

} // namespace lumo
