#pragma once

#include "platform/UserDialogs.h"

#include <QFlags>
#include <QString>

class QWidget;

namespace lumo {

// One open or save dialog: set the properties, add the file types, show it
// once. The dialogs go through UserDialogs, so tests answer them.
class cFileDialog
{
public:
    // The switches the wizards use. The open dialog always wants an existing
    // file in an existing folder and selects one file; the save dialog never
    // asks before overwriting (the callers ask themselves).
    enum Switch {
        FF_EXPLORER = 0x1,
        FF_FILEMUSTEXIST = 0x2,
        FF_PATHMUSTEXIST = 0x4,
        FF_HIDEREADONLY = 0x8,
        FF_ALLOWMULTISELECT = 0x10,
        FF_OVERWRITEPROMPT = 0x20,
    };
    Q_DECLARE_FLAGS(Switches, Switch)

    QString InitialDir;
    QString Title;
    Switches Flags;

    int FilterIndex() const { return m_filterIndex; }
    // Below 1 counts as 1.
    void SetFilterIndex(int index) { m_filterIndex = index < 1 ? 1 : index; }

    // pattern: "*.lumoquiz", or several joined by ";" ("*.JPG; *.GIF").
    void AddFileType(const QString &pattern, const QString &description);

    // The chosen path, empty when cancelled.
    QString ShowOpen(QWidget *owner) const;
    QString ShowSave(QWidget *owner, const QString &proposedName) const;

    UserDialogs::FileRequest Request() const;

private:
    int m_filterIndex = 1;
    QList<UserDialogs::FileType> m_types;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(cFileDialog::Switches)

} // namespace lumo
