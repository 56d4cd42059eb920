#include "windows/commands/file/cFileDialog.h"

namespace lumo {

void cFileDialog::AddFileType(const QString &pattern, const QString &description)
{
    m_types.append({pattern, description});
}

UserDialogs::FileRequest cFileDialog::Request() const
{
    UserDialogs::FileRequest request;
    request.title = Title;
    request.initialDir = InitialDir;
    request.types = m_types;
    request.filterIndex = m_filterIndex;
    return request;
}

// The owner is the active window, which is the one the command came from.
QString cFileDialog::ShowOpen(QWidget *) const
{
    return UserDialogs::instance().openFile(Request());
}

QString cFileDialog::ShowSave(QWidget *, const QString &proposedName) const
{
    UserDialogs::FileRequest request = Request();
    request.proposedName = proposedName;
    return UserDialogs::instance().saveFile(request);
}

} // namespace lumo
