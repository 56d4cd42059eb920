#pragma once

#include "platform/UserDialogs.h"

#include <QString>

#include <functional>

namespace lumo {

// How the wizards' commands ask for the file they write (a page, a
// package, a worksheet, a GIFT file): the save dialog, the name as the
// command writes it, and the question "Datei überschreiben..." where that
// file exists already; No asks for another name. Nothing is written here.
class SaveFileRequest
{
public:
    // The name as the command writes it, from the name the author chose
    // (PageExport::PagePath, for instance, adds ".html").
    using TargetOf = std::function<QString(const QString &chosen)>;

    SaveFileRequest(QString title, QString initialDir, QString types, QString typeDescription);

    // The name the dialog proposes.
    SaveFileRequest &Propose(const QString &name);
    // The file's name beside the document: its name without extension and
    // extension ("rechnen.pdf"); untitled, for an untitled document.
    static QString BesideDocument(const QString &documentPath, const QString &extension,
                                  const QString &untitled = {});

    // The file to write; empty when the author cancelled.
    QString Ask(const TargetOf &targetOf) const;
    // The folder of a chosen file, ending with "/", where the next dialog
    // of its kind starts.
    static QString FolderOf(const QString &path);
    // Whether an existing file is to be replaced.
    static bool AskOverwrite(const QString &path);

private:
    UserDialogs::FileRequest m_request;
};

} // namespace lumo
