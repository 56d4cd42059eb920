/*
 * Writes a document's page to disk and places beside it the files it needs: the framework's script
 * files from the archive and copies of its pictures. ExportToFile gets head, code and image list
 * through the kind's builder and writes the page first. It then writes the framework files, but
 * only for a linking, non-preview page, and copies the pictures last. A failure or cancel in a
 * step ends the export there. Questions about replacing existing files go through the Decisions
 * callbacks. Result gathers what was written, kept, missing or refused, plus the failure.
 */
#include "export/PageExport.h"

#include "platform/AtomicFile.h"
#include "platform/FileKind.h"
#include "platform/LumoError.h"
#include "export/KindTraits.h"
#include "export/PageBuilder.h"
#include "document/PictureFile.h"
#include "document/PictureNames.h"
#include "document/StoredValue.h"
#include "framework/cAssembly.h"

#include <QDir>
#include <QFileInfo>

namespace lumo {

namespace {

// An empty callback counts as No, so existing files are kept without asking.
PageExport::Answer ask(const std::function<PageExport::Answer(const QString &)> &question, const QString &target)
{
    return question ? question(target) : PageExport::Answer::No;
}

} // namespace

PageExport::Decisions PageExport::Decisions::Always(Answer answer)
{
    // One lambda answers both the framework question and the picture question; Always(Answer::Yes)
    // replaces every existing file unasked.
    const auto same = [answer](const QString &) { return answer; };
    return {same, same};
}

QString PageExport::Failure::Text() const
{
    // A reason is appended after a colon, otherwise a period closes the sentence; the name and
    // folder steps never use it.
    const QString why = reason.isEmpty() ? QStringLiteral(".") : QStringLiteral(": ") + reason;
    switch (step) {
    case Step::Page:
        return QStringLiteral("Die Seite „%1“ kann nicht geschrieben werden").arg(path) + why;
    case Step::FrameworkName:
        return QStringLiteral("Der Archiv-Eintrag „%1“ hat einen unzulässigen Namen und wird nicht geschrieben.")
            .arg(path);
    case Step::FrameworkFolder:
        return QStringLiteral("Der Ordner für „%1“ kann nicht angelegt werden.").arg(path);
    case Step::FrameworkFile:
        return QStringLiteral("Die Script-Datei „%1“ kann nicht geschrieben werden").arg(path) + why;
    case Step::Picture:
        return QStringLiteral("Das Bild „%1“ kann nicht nach „%2“ kopiert werden").arg(path, target) + why;
    }
    return QString();
}

LumoError PageExport::Failure::ToError() const
{
    return LumoError(LumoErrors::PathFileAccess, Text());
}

const std::optional<PageExport::Failure> &PageExport::Result::failure() const
{
    // A reference is returned, so the no-failure case needs an object that outlives the call. The
    // failures are tested in the order the export runs its steps.
    static const std::optional<Failure> none;
    if (pageFailure)
        return pageFailure;
    if (framework.failure)
        return framework.failure;
    if (pictures.failure)
        return pictures.failure;
    return none;
}

QString PageExport::PagePath(const QString &chosen)
{
    // "Seite.HTM" stays as it is, while "Seite" becomes "Seite.html" and "Seite.txt" becomes
    // "Seite.txt.html".
    if (chosen.endsWith(QLatin1String(".html"), Qt::CaseInsensitive)
        || chosen.endsWith(QLatin1String(".htm"), Qt::CaseInsensitive))
        return chosen;
    return chosen + QStringLiteral(".html");
}

QString PageExport::PageBesideDocument(const QString &documentPath)
{
    const QFileInfo info(documentPath);
    // completeBaseName drops only the last suffix: "/a/Test.v2.lumocalc" gives "/a/Test.v2.html".
    return info.dir().filePath(info.completeBaseName() + QStringLiteral(".html"));
}

QString PageExport::MissingPicturesText(const FileReport &pictures)
{
    // An empty text means nothing is to report, so callers can test isEmpty.
    if (pictures.missing.isEmpty() && pictures.refused.isEmpty())
        return QString();
    QString text = QStringLiteral("Es konnten nicht alle Bilddateien exportiert werden.");
    if (!pictures.missing.isEmpty()) {
        text += QStringLiteral(" Folgende Dateien wurden im angegebenen Pfad nicht gefunden:\r\n");
        for (const QString &image : pictures.missing)
            text += image + QStringLiteral("\r\n");
    }
    if (!pictures.refused.isEmpty()) {
        // When both lists appear, the missing list already ends in a line break; otherwise a space
        // separates this from the opening sentence.
        text += pictures.missing.isEmpty() ? QStringLiteral(" ") : QString();
        text += QStringLiteral("Folgende Dateien wurden nicht exportiert:\r\n");
        for (const Refusal &refusal : pictures.refused)
            text += refusal.path + QStringLiteral(" (") + refusal.reason + QStringLiteral(")\r\n");
    }
    return text;
}

PageExport::PageExport(DocumentKind kind, cModel &model, const cAssembly &archive, QString documentPath)
    : m_kind(KindTraits::For(kind))
    , m_builder(m_kind.Builder())
    , m_model(model)
    , m_archive(archive)
    , m_documentPath(std::move(documentPath))
{
}

QStringList PageExport::VariantGuids() const
{
    return m_kind.VariantGuids(m_model);
}

PageHead PageExport::ReadHead() const
{
    return m_builder.ReadHead(m_model);
}

QString PageExport::CreateCode(const Options &options, bool scriptOnly) const
{
    return m_builder.CreateCode(m_model, m_archive, options.preview, scriptOnly, options.variantGuid);
}

QStringList PageExport::ToImageList() const
{
    return m_builder.ToImageList(m_model);
}

PageExport::Result PageExport::ExportToFile(const QString &pagePath, const Options &options,
                                              const Decisions &decisions) const
{
    // Read once and used twice: by the builder, and below for includeScript.
    const PageHead head = ReadHead();
    const QString html = m_builder.CreateCode(m_model, head, m_archive, options.preview, false, options.variantGuid);
    const QStringList images = ToImageList();

    Result result;
    result.page = pagePath;
    // The page comes first; if it cannot be written, no framework file or picture is touched.
    result.pageFailure = WritePage(pagePath, html);
    if (result.pageFailure)
        return result;
    result.pageWritten = true;
    // A page written into a pipe or a device has no folder of its own to
    // put files beside it.
    if (!FileKind::Special(pagePath).isEmpty())
        return result;
    const QString folder = QFileInfo(pagePath).absolutePath();

    // A page that links the framework needs its files beside it, or it
    // cannot run; a preview page always embeds them.
    if (!head.includeScript && !options.preview) {
        result.framework = WriteFrameworkFiles(folder, decisions);
        if (result.framework.stopped())
            return result;
    }

    // The prefix depends on preview, so preview copies and export copies get their own names.
    result.pictures =
        CopyPictures(images, folder, m_builder.PictureNamePrefix(options.preview), decisions, pagePath);
    return result;
}

std::optional<PageExport::Failure> PageExport::WritePage(const QString &pagePath, const QString &html) const
{
    QString why;
    if (AtomicFile::Write(pagePath, html.toUtf8(), &why))
        return std::nullopt;
    return Failure{Failure::Step::Page, pagePath, {}, why};
}

PageExport::FileReport PageExport::WriteFrameworkFiles(const QString &folder, const Decisions &decisions) const
{
    FileReport report;
    const QDir dir(folder);
    // A Yes to one existing file replaces every later one unasked. A No keeps only that file and
    // asks again at the next.
    bool replaceAll = false;
    for (int i = 0; i < m_archive.Count(); ++i) {
        const QString name = m_archive.GetKey(i);
        // A rejected entry name stops the loop; files written before it stay and are not listed in
        // a failure.
        if (!cAssembly::IsSafeEntryName(name)) {
            report.failure = Failure{Failure::Step::FrameworkName, name, {}, {}};
            return report;
        }
        const QString target = dir.filePath(name);
        if (QFileInfo::exists(target) && !replaceAll) {
            const Answer answer = ask(decisions.replaceFrameworkFile, target);
            if (answer == Answer::Cancel) {
                report.cancelled = true;
                return report;
            }
            if (answer == Answer::No) {
                report.kept.append(target);
                continue;
            }
            replaceAll = true;
        }
        // Entry names may include subfolders; mkpath creates the missing ones and succeeds when
        // they already exist.
        if (!QDir().mkpath(QFileInfo(target).absolutePath())) {
            report.failure = Failure{Failure::Step::FrameworkFolder, target, {}, {}};
            return report;
        }
        QString why;
        if (!AtomicFile::Write(target, m_archive.GetData(i), &why)) {
            report.failure = Failure{Failure::Step::FrameworkFile, target, {}, why};
            return report;
        }
        report.written.append(target);
    }
    return report;
}

PageExport::FileReport PageExport::CopyPictures(const QStringList &images, const QString &folder,
                                                  const QString &namePrefix, const Decisions &decisions,
                                                  const QString &pagePath) const
{
    FileReport report;
    const QDir dir(folder);
    // Compared without regard to case: the folder may lie on a file system
    // that ignores it.
    QStringList reserved;
    for (int i = 0; i < m_archive.Count(); ++i)
        reserved.append(m_archive.GetKey(i).toLower());
    const QString pageName = pagePath.isEmpty() ? QString() : QFileInfo(pagePath).fileName().toLower();
    // Unlike the framework loop, the first answer is kept for every later existing picture, so one
    // No keeps them all.
    std::optional<Answer> answer;
    // Each picture once, under the name every output gives it; two
    // pictures of one file name never land on one file.
    const PictureNames names = PictureNames::FromImageList(images);
    for (const PictureNames::Picture &picture : names.Pictures()) {
        const QString &stored = picture.stored;
        // A stored relative path is resolved against the document's location.
        const QString source = StoredValue::LocalPath(stored, m_documentPath);
        const QFileInfo sourceInfo(source);
        // A pipe or a device is there, but no picture; it is not read.
        if (const QString kind = FileKind::Special(source); !kind.isEmpty()) {
            report.refused.append({stored, QStringLiteral("keine Bilddatei, sondern ") + kind});
            continue;
        }
        if (!sourceInfo.exists()) {
            report.missing.append(stored);
            continue;
        }
        const QString name = namePrefix + picture.name;
        // The picture would overwrite the page, for example "quiz.html" under an empty prefix
        // beside the page "Quiz.html".
        if (name.toLower() == pageName) {
            report.refused.append({stored, QStringLiteral("trägt den Namen der Seite")});
            continue;
        }
        // Checked against every archive entry, including those kept or not yet written, so a
        // picture never replaces a framework file.
        if (reserved.contains(name.toLower())) {
            report.refused.append({stored, QStringLiteral("trägt den Namen einer Script-Datei des Frameworks")});
            continue;
        }
        if (const auto refusal = PictureFile::Refusal(source)) {
            report.refused.append({stored, *refusal});
            continue;
        }
        const QString target = dir.filePath(name);
        const QFileInfo targetInfo(target);
        if (targetInfo.exists()) {
            // The target is already the source file, reached under its own name or a link; copying
            // it onto itself is skipped and counted as kept.
            if (targetInfo.canonicalFilePath() == sourceInfo.canonicalFilePath()) {
                report.kept.append(target);
                continue;
            }
            if (!answer)
                answer = ask(decisions.replacePictures, target);
            if (*answer == Answer::Cancel) {
                report.cancelled = true;
                return report;
            }
            if (*answer == Answer::No) {
                report.kept.append(target);
                continue;
            }
        }
        QString why;
        // A copy failure ends the loop; earlier copies stay listed under written.
        if (!AtomicFile::Copy(source, target, &why)) {
            report.failure = Failure{Failure::Step::Picture, source, target, why};
            return report;
        }
        report.written.append(target);
    }
    return report;
}

} // namespace lumo
