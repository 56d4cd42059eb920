#include "document/Document.h"

#include "platform/LumoError.h"
#include "platform/TextHelpers.h"

namespace lumo {

Document::Document(const std::unique_ptr<cModel> &store, QObject *parent)
    : QObject(parent)
    , m_store(store)
{
}

Document::~Document() = default;

cModel &Document::Store() const
{
    if (!m_store)
        throw LumoError::runtime(91);
    return *m_store;
}

DocumentKind Document::Kind() const
{
    return Store().program();
}

QString Document::TitleOf(const QString &path)
{
    return path.isEmpty() ? QStringLiteral("Unbenannt") : TextHelpers::FileNameOf(path);
}

QString Document::Title() const
{
    return TitleOf(m_filePath);
}

void Document::SetModified(bool modified)
{
    if (m_modified == modified)
        return;
    m_modified = modified;
    Q_EMIT modifiedChanged(modified);
}

void Document::setFilePath(const QString &path)
{
    if (m_filePath == path)
        return;
    m_filePath = path;
    Q_EMIT filePathChanged(path);
}

void Document::New()
{
    Store().CreateDB();
    setFilePath(QString());
    SetModified(false);
}

void Document::Open(const QString &path)
{
    Store().OpenFile(path);
    setFilePath(path);
    SetModified(false);
}

void Document::Save()
{
    if (m_filePath.isEmpty())
        throw LumoError::runtime(LumoErrors::BadFileName);
    Store().SaveFile(m_filePath);
    SetModified(false);
}

void Document::SaveAs(const QString &path)
{
    Store().SaveFile(path);
    setFilePath(path);
    SetModified(false);
}

} // namespace lumo
