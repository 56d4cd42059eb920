/*
 * Declares the cFSO implementation. It keeps no state; the three members that change files are
 * non-const, and every other member only reads.
 */
#pragma once
#include "platform/rc5/RichClient.h"

namespace lumo {

class FileSystem final : public rc5::cFSO
{
public:
    bool FileExists(const QString &path) const override;
    bool FolderExists(const QString &path) const override;
    QString GetTmpPath() const override;
    QString GetFilePath(const QString &path) const override;
    QString GetFileNameFromPath(const QString &path) const override;
    QByteArray ReadByteContent(const QString &path) const override;
    void WriteByteContent(const QString &path, const QByteArray &content) override;
    void WriteTextContent(const QString &path, const QString &text) override;
    void DeleteFile(const QString &path) override;
    rc5::DirList GetDirList(const QString &folder, const QString &pattern, bool includeHidden) const override;
};

} // namespace lumo
