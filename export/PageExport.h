#pragma once

#include "document/PageHead.h"
#include "export/KindTraits.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace lumo {

class LumoError;
class cAssembly;
class cModel;
class PageBuilder;

// The export of one document, shared by the wizards' windows and the lumo
// tool: the page or the bare script built from the document store, the page
// written atomically, the pictures copied beside it and, for a page that
// links the framework, the framework files. Nothing here prints, shows
// or asks anything: questions are the caller's Decisions, failures of file
// steps come back in the reports, failures while building come as LumoError.
class PageExport
{
public:
    enum class Answer { Yes, No, Cancel };

    // The questions an export may raise, each asked with the existing target.
    struct Decisions
    {
        // Asked at every existing framework file until one is answered Yes,
        // which then holds for the rest. No keeps that file; Cancel ends the
        // export before any picture is copied. Unset: No.
        std::function<Answer(const QString &target)> replaceFrameworkFile;
        // Asked once, at the first picture that would replace a file; the
        // answer holds for every picture of the export. Cancel ends the
        // export there (the page and the pictures copied so far stay).
        // Unset: No.
        std::function<Answer(const QString &target)> replacePictures;

        // The same answer to every question (lumo export: Yes with --force).
        static Decisions Always(Answer answer);
    };

    // A file step that could not be done; the export stops there.
    struct Failure
    {
        enum class Step {
            Page,            // path: the page
            FrameworkName,   // path: an archive entry whose name would leave the folder
            FrameworkFolder, // path: the framework file whose folder cannot be made
            FrameworkFile,   // path: the framework file
            Picture,         // path: the picture, target: where it was to go
        };
        Step step = Step::Page;
        QString path;
        QString target;
        QString reason; // the system's words; empty where there is none

        // One German sentence naming what failed and why.
        QString Text() const;
        // The same as error 75, for the standard error box.
        LumoError ToError() const;
    };

    // A picture that is not exported, and why (German, for the message).
    struct Refusal
    {
        QString path; // as stored in the document
        QString reason;
    };

    // What one step did with each file, in the order of the files.
    struct FileReport
    {
        QStringList written; // targets that now hold the new content
        QStringList kept;    // existing targets left as they were
        QStringList missing; // pictures: stored paths whose file was not found
        // Pictures not copied: not a JPG, GIF, PNG or SVG file, or named
        // like the page or a framework file. Never asked about, also not
        // with Decisions::Always(Yes).
        QList<Refusal> refused;
        bool cancelled = false;
        std::optional<Failure> failure;

        bool stopped() const { return cancelled || failure.has_value(); }
    };

    struct Result
    {
        QString page; // the page's path
        std::optional<Failure> pageFailure; // the old page, if any, stays
        bool pageWritten = false;
        FileReport framework; // untouched when the page carries the framework itself
        FileReport pictures;

        // The failure that stopped the export, if one did.
        const std::optional<Failure> &failure() const;
    };

    struct Options
    {
        bool preview = false; // the preview forms of frame and script
        QString variantGuid;  // LumoCalc preview: the variant shown
    };

    // The page's path for a name the user chose: ".html" is added unless
    // the name ends in ".html" or ".htm".
    static QString PagePath(const QString &chosen);
    // The page beside the document, named after it.
    static QString PageBesideDocument(const QString &documentPath);
    // The closing message of an export whose pictures were not all
    // exported (missing or refused); empty when they were. CR LF line ends.
    static QString MissingPicturesText(const FileReport &pictures);

    // documentPath is where relative picture paths are taken from; empty
    // for an untitled document.
    PageExport(DocumentKind kind, cModel &model, const cAssembly &archive, QString documentPath);

    // What differs between the kinds, chosen once from the kind.
    const KindTraits &Traits() const { return m_kind; }

    // The exercises shown one at a time (LumoCalc's variants), their GUIDs
    // in order of exerciseId; none for a kind that shows all at once.
    QStringList VariantGuids() const;
    // The head fields as the head editor reads them, with this kind's
    // fields of a document without head row.
    PageHead ReadHead() const;
    // The page, or with scriptOnly the bare script (the clipboard form).
    // Errors carry " Main.CreateCode.".
    QString CreateCode(const Options &options, bool scriptOnly) const;
    // The pictures the page refers to (ImageList shape).
    QStringList ToImageList() const;

    // The export to a file. Page, head and picture list are built before
    // anything is written, so an error there (LumoError) leaves every file
    // as it was; then the page is written atomically (a failure keeps the
    // old page and ends the export), the framework files of a page that
    // links them, and the pictures. Errors of the archive while its
    // files are written come as LumoError too.
    Result ExportToFile(const QString &pagePath, const Options &options, const Decisions &decisions) const;

    // The steps of ExportToFile, for callers that put things elsewhere (the
    // preview writes to its own folder under prefixed picture names).
    std::optional<Failure> WritePage(const QString &pagePath, const QString &html) const;
    FileReport WriteFrameworkFiles(const QString &folder, const Decisions &decisions) const;
    // Each distinct picture of the list goes into folder once, as
    // namePrefix followed by the name PictureNames gives it (the name the
    // page's script refers to). A picture that already lies there is its
    // own target and stays. Only JPG, GIF, PNG and SVG files are copied,
    // never under the name of a framework file or of the page (pagePath,
    // when given).
    FileReport CopyPictures(const QStringList &images, const QString &folder, const QString &namePrefix,
                            const Decisions &decisions, const QString &pagePath = QString()) const;

private:
    // Chosen once from the kind; everything that differs between the kinds
    // is asked of it and of its page builder.
    const KindTraits &m_kind;
    const PageBuilder &m_builder;
    cModel &m_model;
    const cAssembly &m_archive;
    QString m_documentPath;
};

} // namespace lumo
