/*
 * Assembles a SCORM zip in memory from one document and can write it to disk. Build asks the
 * kind's page builder for the head, the page and the picture list, and makes the page link the
 * framework instead of carrying it. It then inserts the runtime script tag and gathers into a
 * ZipWriter the linked archive entries, the pictures copied through PageExport into a private
 * folder, the manifest and the schema files. Write calls Build and stores the zip. Build errors
 * propagate as LumoError, while a write error becomes a Failure in the result. DoneText turns that
 * result into the closing message.
 */
#include "export/ScormPackage.h"

#include "export/KindTraits.h"
#include "export/PageBuilder.h"
#include "framework/cAssembly.h"
#include "platform/Guid.h"
#include "platform/LumoError.h"
#include "platform/PrivateTempFolder.h"
#include "platform/TextHelpers.h"
#include "platform/ZipWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace lumo {

const QString ScormPackage::LaunchPage = QStringLiteral("index.html");
const QString ScormPackage::ManifestName = QStringLiteral("imsmanifest.xml");
const QString ScormPackage::RuntimeScript = QStringLiteral("lumoscorm-1.0.0.js");

namespace {

// The runtime script is linked last in the head, after the framework, so
// that it hears the framework's result; it learns the version from the tag.
QString withRuntime(const QString &page, ScormVersion version)
{
    // Example for 2004: a script tag with the runtime script as src and data-scorm="2004" goes in
    // directly before the page's first "</head>".
    const QString tag = QStringLiteral("<script type=\"text/javascript\" src=\"%1\" data-scorm=\"%2\"></script>\r\n")
                            .arg(ScormPackage::RuntimeScript, ScormManifest::VersionName(version));
    const qsizetype at = page.indexOf(QLatin1String("</head>"));
    // A page without "</head>" is returned as it is, without the tag.
    if (at < 0)
        return page;
    QString out = page;
    out.insert(at, tag);
    return out;
}

bool links(const QString &page, const QString &name)
{
    // An entry counts as linked only when the page names it exactly in a double-quoted src or href
    // attribute. Any other spelling of the path does not match.
    return page.contains(QStringLiteral("src=\"%1\"").arg(name)) || page.contains(QStringLiteral("href=\"%1\"").arg(name));
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw LumoError(LumoErrors::PathFileAccess,
                        QStringLiteral("Die Datei „%1“ kann nicht gelesen werden: %2").arg(path, file.errorString()));
    return file.readAll();
}

} // namespace

// m_export is declared first, so it is built from documentPath before the last initialiser moves
// that string away. Reordering the members would hand it an empty path.
ScormPackage::ScormPackage(DocumentKind kind, cModel &model, const cAssembly &archive, QString documentPath)
    : m_export(kind, model, archive, documentPath)
    , m_model(model)
    , m_archive(archive)
    , m_documentPath(std::move(documentPath))
{
}

QString ScormPackage::PackagePath(const QString &chosen)
{
    return chosen.endsWith(QLatin1String(".zip"), Qt::CaseInsensitive) ? chosen : chosen + QStringLiteral(".zip");
}

QString ScormPackage::PackageInFolder(const QString &folder, const QString &documentPath)
{
    // completeBaseName drops only the last suffix. Example: folder F and document "Quiz.v2.lq"
    // give "F/Quiz.v2.zip".
    return QDir(folder).filePath(QFileInfo(documentPath).completeBaseName() + QStringLiteral(".zip"));
}

ZipWriter ScormPackage::Build(ScormVersion version, PageExport::FileReport *pictures) const
{
    const PageBuilder &builder = m_export.Traits().Builder();
    PageHead head = builder.ReadHead(m_model);
    // With includeScript cleared, the builder links the framework files by name instead of
    // embedding them. The entry loop below finds those files through the links.
    head.includeScript = false;
    // The page is built as a non-preview page with no variant, outside the error tag, so the
    // builder's own error tag stays on its errors.
    const QString page = withRuntime(builder.CreateCode(m_model, head, m_archive, false, false, {}), version);
    const QStringList images = builder.ToImageList(m_model);

    return withErrorTag(u" ScormPackage.Build.", [&] {
        // Without the runtime script the package could not report to the platform, so the build
        // stops before anything else is gathered.
        if (!m_archive.Exists(RuntimeScript))
            throw LumoError(LumoErrors::FileNotFound,
                            QStringLiteral("Dem Framework-Archiv fehlt die Datei „%1“.").arg(RuntimeScript));
        // names and contents are parallel lists: index i of one belongs to index i of the other.
        // The launch page comes first.
        QStringList names{LaunchPage};
        QList<QByteArray> contents{page.toUtf8()};
        for (int i = 0; i < m_archive.Count(); ++i) {
            const QString name = m_archive.GetKey(i);
            // An archive entry goes into the package when it is the runtime script (compared
            // without case) or the page links it. All other entries are left out.
            if (name.compare(RuntimeScript, Qt::CaseInsensitive) != 0 && !links(page, name))
                continue;
            // One unsafe entry name aborts the whole build, turned into a LumoError through the
            // FrameworkName failure.
            if (!cAssembly::IsSafeEntryName(name))
                throw PageExport::Failure{PageExport::Failure::Step::FrameworkName, name, {}, {}}.ToError();
            names.append(name);
            contents.append(m_archive.GetData(i));
        }

        // The pictures go the export's way (same names, same refusals) into
        // a private folder, from where they are read into the package.
        QTemporaryDir folder(PrivateTempFolder::Path() + QStringLiteral("scorm-XXXXXX"));
        if (!folder.isValid())
            throw LumoError(LumoErrors::PathFileAccess,
                            QStringLiteral("Der Ordner für die Bilder kann nicht angelegt werden: %1")
                                .arg(folder.errorString()));
        // Always(No) answers every replace question with No, so nothing copied earlier is
        // overwritten. Passing the launch page's path makes CopyPictures refuse a picture that
        // would be named like the page.
        const PageExport::FileReport copied =
            m_export.CopyPictures(images, folder.path(), builder.PictureNamePrefix(false),
                                  PageExport::Decisions::Always(PageExport::Answer::No),
                                  QDir(folder.path()).filePath(LaunchPage));
        // A copy that fails ends the build. Missing and refused pictures only go into the report.
        if (copied.failure)
            throw copied.failure->ToError();
        for (const QString &written : copied.written) {
            // Only the file name is kept: the pictures lie at the package root, under the names
            // the page uses for them.
            names.append(QFileInfo(written).fileName());
            contents.append(readFile(written));
        }
        if (pictures)
            *pictures = copied;

        QString guid = TextHelpers::TrimBlanks(head.id);
        // A length of five or less means only "LUMO-" is left, because the head's id held no
        // letter, digit or hyphen. A fresh GUID is made instead, so such a package gets a new
        // identifier on every build.
        if (ScormManifest::Identifier(guid).size() <= 5)
            guid = NewGuid();
        QString title = TextHelpers::TrimBlanks(head.title);
        // Without a head title, the document's base name serves as the title, or "Aufgabe" for an
        // untitled document.
        if (title.isEmpty())
            title = m_documentPath.isEmpty() ? QStringLiteral("Aufgabe") : QFileInfo(m_documentPath).completeBaseName();

        ZipWriter zip;
        // The manifest is added first, then the files it lists, in the same order.
        zip.Add(ManifestName, ScormManifest::Xml(version, guid, title, LaunchPage, names).toUtf8());
        for (qsizetype i = 0; i < names.size(); ++i)
            zip.Add(names.at(i), contents.at(i));
        // The schema files are no part of the page: the manifest does not
        // list them as the SCO's files.
        for (const QString &schema : ScormManifest::SchemaFiles(version)) {
            const QByteArray data = ScormManifest::SchemaFile(version, schema);
            if (data.isEmpty())
                throw LumoError(LumoErrors::FileNotFound,
                                QStringLiteral("Die Schema-Datei „%1“ fehlt im Programm.").arg(schema));
            // A schema is skipped when a package file of the same name, compared without case, is
            // already in the zip. The check for a missing schema still comes first.
            if (!names.contains(schema, Qt::CaseInsensitive))
                zip.Add(schema, data);
        }
        return zip;
    });
}

ScormPackage::Result ScormPackage::Write(const QString &packagePath, ScormVersion version) const
{
    Result result;
    result.package = packagePath;
    // Errors of Build are not caught here, so result is never returned half built. The picture
    // report is filled through the pointer.
    const ZipWriter zip = Build(version, &result.pictures);
    result.files = zip.Names();
    QString why;
    // A write error is reported as a Page step naming the package path, with the system's reason.
    if (!zip.Write(packagePath, &why))
        result.failure = PageExport::Failure{PageExport::Failure::Step::Page, packagePath, {}, why};
    return result;
}

QString ScormPackage::DoneText(const Result &result, ScormVersion version)
{
    // The package path is shown with the platform's separators. The picture note follows after an
    // empty line only when there is one.
    QString text = QStringLiteral("Das SCORM-%1-Paket wurde gespeichert:\r\n%2")
                       .arg(ScormManifest::VersionName(version), QDir::toNativeSeparators(result.package));
    const QString pictures = PageExport::MissingPicturesText(result.pictures);
    if (!pictures.isEmpty())
        text += QStringLiteral("\r\n\r\n") + pictures;
    return text;
}

} // namespace lumo
