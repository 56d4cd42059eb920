#pragma once

#include "export/PageExport.h"
#include "export/ScormManifest.h"

#include <QString>
#include <QStringList>

namespace lumo {

class ZipWriter;

// A package for a learning platform: a zip with the manifest, the page
// (named LaunchPage) with the framework files it links beside it and the
// runtime script that hands its result to the platform, and the pictures.
// The page is the one the export writes, except that it always links the
// framework, never embeds it. Like PageExport it asks and prints nothing.
class ScormPackage
{
public:
    static const QString LaunchPage;     // "index.html"
    static const QString ManifestName;   // "imsmanifest.xml"
    static const QString RuntimeScript;  // the framework entry that talks to the platform

    struct Result
    {
        QString package;
        QStringList files;                   // the names inside, manifest first
        PageExport::FileReport pictures;     // missing and refused pictures
        std::optional<PageExport::Failure> failure; // the package could not be written
    };

    // documentPath: where relative picture paths start; empty for an
    // untitled document.
    ScormPackage(DocumentKind kind, cModel &model, const cAssembly &archive, QString documentPath);

    // The package's name for a name the user chose: ".zip" is added unless
    // it ends in ".zip"; a folder's package is named after the document.
    static QString PackagePath(const QString &chosen);
    static QString PackageInFolder(const QString &folder, const QString &documentPath);

    // The package in memory. Everything is built before the caller writes
    // anything, so an error of the exercise (LumoError tagged
    // " Main.CreateCode.") or of the archive leaves every file as it was.
    ZipWriter Build(ScormVersion version, PageExport::FileReport *pictures) const;
    // Built and written atomically: a failure keeps the old package.
    Result Write(const QString &packagePath, ScormVersion version) const;

    // The closing message of a package made: where it is, and the pictures
    // that are not in it. CR LF line ends.
    static QString DoneText(const Result &result, ScormVersion version);

private:
    PageExport m_export;
    cModel &m_model;
    const cAssembly &m_archive;
    QString m_documentPath;
};

} // namespace lumo
