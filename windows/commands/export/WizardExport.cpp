/*
 * Runs the two export commands for the current document. ToClipboard builds the bare script and
 * puts it on the clipboard. ToFile asks for a page name, then writes the page, the framework files
 * and the pictures through PageExport. Both build the code first, so a compile error stops them
 * before any dialog; then runsOrExportAnyway offers a way past a variant that fails at run time,
 * and every error is caught into showError. The folder of the last export is kept both here and in
 * the recent-files list while one is set.
 */
#include "windows/commands/export/WizardExport.h"

#include "platform/LumoError.h"
#include "document/Document.h"
#include "gui/ProgramContext.h"
#include "platform/UserDialogs.h"
#include "windows/commands/SaveFileRequest.h"
#include "export/KindTraits.h"
#include "export/PageBuilder.h"
#include "platform/cMRUList.h"
#include "export/PageExport.h"
#include "windows/commands/file/cSpecialOrdner.h"
#include "platform/TextHelpers.h"
#include "quiz/QuestionNotes.h"

#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QWidget>

namespace lumo {

namespace {

using Answer = PageExport::Answer;

// Yes and Ok both mean Yes and No means No; Cancel, and any value the switch does not name, fall
// through to Cancel.
Answer toExportAnswer(UserDialogs::Answer answer)
{
    switch (answer) {
    case UserDialogs::Answer::Yes:
    case UserDialogs::Answer::Ok:
        return Answer::Yes;
    case UserDialogs::Answer::No:
        return Answer::No;
    case UserDialogs::Answer::Cancel:
        break;
    }
    return Answer::Cancel;
}

// The file name part of the document path without its extension, followed
// by ".html"; nothing for an untitled document.
QString proposedPageName(const QString &documentPath, const QString &extension)
{
    // An empty path, or one no longer than the extension alone, counts as untitled and proposes no
    // name.
    if (documentPath.size() <= extension.size())
        return {};
    const QString name = TextHelpers::FileNameOf(documentPath);
    const qsizetype dot = name.lastIndexOf(u'.');
    // A dot at position 0, or no dot at all, keeps the whole name: "task.lumoquiz" gives
    // "task.html", while ".x" gives ".x.html".
    return (dot > 0 ? name.left(dot) : name) + QStringLiteral(".html");
}

} // namespace

namespace {

// The questions ToFile passes to the export for framework files or pictures that already exist.
// Each lambda ignores the path it gets and asks with Yes as the default answer; closing the box
// maps to Cancel.
PageExport::Decisions askedDecisions()
{
    PageExport::Decisions decisions;
    decisions.replaceFrameworkFile = [](const QString &) {
        return toExportAnswer(UserDialogs::instance().message(
            QStringLiteral("Mindestens eine Script-Datei die Sie exportieren wollen existiert bereits.\r\n"
                           "Sollen vorhandene Script-Dateien überschrieben werden?"),
            QStringLiteral("Scripte exportieren..."), UserDialogs::Icon::Question,
            UserDialogs::Buttons::YesNoCancel, UserDialogs::Answer::Yes));
    };
    decisions.replacePictures = [](const QString &) {
        return toExportAnswer(UserDialogs::instance().message(
            QStringLiteral("Mindestens ein Bild, dass Sie exportieren wollen existiert bereits. "
                           "Sollen vorhandene Bilder überschrieben werden?"),
            QStringLiteral("Bilder exportieren..."), UserDialogs::Icon::Question,
            UserDialogs::Buttons::YesNoCancel, UserDialogs::Answer::Yes));
    };
    return decisions;
}

} // namespace

// Starts from the context's window, recent-files list and showRow callback; SetRecentFiles and
// SetShowVariant can replace the last two later.
WizardExport::WizardExport(const CommandContext &context)
    : m_context(context)
    , m_window(context.window)
    , m_recent(context.recentFiles)
    , m_showVariant(context.showRow)
{
}

void WizardExport::SetRecentFiles(cMRUList *recent)
{
    m_recent = recent;
}

QString WizardExport::LastPathExport() const
{
    // The list's remembered folder wins while the list exists; m_recent is a QPointer, so once the
    // list is destroyed the folder kept in this object is used.
    return m_recent ? m_recent->LastPathExport() : m_lastPathExport;
}

void WizardExport::SetShowVariant(std::function<void(const QString &)> showVariant)
{
    m_showVariant = std::move(showVariant);
}

QString WizardExport::StartFolder(const QString &documentPath) const
{
    const QString last = LastPathExport();
    if (!last.isEmpty())
        return last;
    // E.g. with no last export and document "/home/u/a/task.lumoquiz" this gives "/home/u/a/"; an
    // untitled document gives the lumo documents folder.
    return documentPath.isEmpty() ? cSpecialOrdner::LumoDocuments() : QFileInfo(documentPath).absolutePath() + u'/';
}

void WizardExport::setLastPathExport(const QString &folder)
{
    // Kept in both places, so LastPathExport still has the folder when no list is set or the list
    // is gone.
    m_lastPathExport = folder;
    if (m_recent)
        m_recent->SetLastPathExport(folder);
}

void WizardExport::showError(const QString &handlerTag, const QString &onlyGuid) const
{
    // Reads the exception being handled, so this must run inside a catch block.
    const LumoError error = LumoError::fromCurrent(m_context.Title());
    // Only compile errors with an open store are mapped to a variant; every other error goes to
    // the standard error box under handlerTag.
    if (error.number() == LumoErrors::Compiler && m_context.document.HasStore()) {
        std::optional<PageBuilder::Problem> problem;
        try {
            // onlyGuid limits the search to the variant the script was built from; an empty
            // onlyGuid searches all variants.
            problem = KindTraits::For(m_context.document.Kind()).Builder().FirstCompileProblem(m_context.document.Store(), onlyGuid);
        } catch (...) {
            // The compiler's own words are still worth showing.
        }
        // Without a problem, the compiler's description is shown unchanged.
        const QString text = problem
            ? QStringLiteral("Variante %1: %2").arg(problem->Position).arg(problem->Message)
            : error.description();
        UserDialogs::instance().message(text, QStringLiteral("Fehler"), UserDialogs::Icon::Critical);
        if (problem && m_showVariant)
            m_showVariant(problem->Guid);
        return;
    }
    ShowErrorBox(error, handlerTag);
}

bool WizardExport::runsOrExportAnyway(const QString &onlyGuid) const
{
    // Without a store there is nothing to run, so the export goes on.
    if (!m_context.document.HasStore())
        return true;
    std::optional<PageBuilder::Problem> problem;
    try {
        problem = KindTraits::For(m_context.document.Kind())
                      .Builder()
                      .FirstRunProblem(m_context.document.Store(), m_context.archive, onlyGuid);
    } catch (...) {
        // No framework to run the scripts with: the export itself says
        // what is missing.
        return true;
    }
    if (!problem)
        return true;
    // The default answer is No; any answer but Yes stops the export and shows the failing variant.
    const UserDialogs::Answer answer = UserDialogs::instance().message(
        QStringLiteral("Variante %1: %2\r\n\r\nSo wird die Seite nicht richtig funktionieren. Trotzdem exportieren?")
            .arg(problem->Position)
            .arg(problem->Message),
        QStringLiteral("Aufgabe exportieren..."), UserDialogs::Icon::Warning, UserDialogs::Buttons::YesNo,
        UserDialogs::Answer::No);
    if (answer == UserDialogs::Answer::Yes)
        return true;
    if (m_showVariant)
        m_showVariant(problem->Guid);
    return false;
}

QString WizardExport::questionNotesText() const
{
    if (!m_context.document.HasStore())
        return {};
    const QStringList notes = KindTraits::For(m_context.document.Kind()).Builder().Notes(m_context.document.Store());
    if (notes.isEmpty())
        return {};
    // E.g. two notes give the heading, CRLF, note 1, CRLF, note 2 and a final CRLF.
    return QuestionNotes::ExportHeading() + QStringLiteral("\r\n") + notes.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

void WizardExport::ToClipboard(const QString &documentPath, const QString &shownVariantGuid, bool shownVariantOnly)
{
    const PageBuilder &builder = KindTraits::For(m_context.document.Kind()).Builder();
    // The shown-variant form is used only when the builder's ScriptsShownExercise is true;
    // otherwise both arguments have no effect.
    shownVariantOnly = shownVariantOnly && builder.ScriptsShownExercise();
    try {
        QClipboard *clipboard = QGuiApplication::clipboard();
        // Cleared first, so a build that fails or is declined leaves an empty clipboard rather
        // than an older script.
        clipboard->clear();
        PageExport::Options options;
        if (shownVariantOnly) {
            options.preview = true;
            options.variantGuid = shownVariantGuid;
        }
        // The code is built before the run check, so a compile error reaches showError before any
        // question is asked.
        const QString script = m_context.Exporter(documentPath).CreateCode(options, true);
        // The run check uses the same variant restriction as the script.
        if (!runsOrExportAnyway(shownVariantOnly ? shownVariantGuid : QString()))
            return;
        clipboard->setText(script);
        const QString notes = questionNotesText();
        // Notes follow the builder's message after a blank line and turn the confirmation into a
        // warning.
        UserDialogs::instance().message(
            builder.CopiedMessage() + (notes.isEmpty() ? QString() : QStringLiteral("\r\n\r\n") + notes),
            QStringLiteral("Aufgabe exportieren..."),
            notes.isEmpty() ? UserDialogs::Icon::Information : UserDialogs::Icon::Warning);
    } catch (...) {
        // The error box gets the variant GUID only when the script was limited to that variant.
        showError(QStringLiteral(" Main.mnuExportToClipboard_Click."),
                  shownVariantOnly ? shownVariantGuid : QString());
    }
}

QString WizardExport::ToFile(const QString &documentPath)
{
    QString page;
    try {
        const PageExport exporter = m_context.Exporter(documentPath);
        // An exercise that cannot be built asks for no file name.
        exporter.CreateCode({}, false);
        // A declined run problem ends the command before any name is asked.
        if (!runsOrExportAnyway({}))
            return {};

        // The first export starts beside the document, or in the user's lumo
        // folder, never where the platform's dialog was last.
        page = SaveFileRequest(QStringLiteral("Aufgabe exportieren..."), StartFolder(documentPath),
                               QStringLiteral("*.html"), QStringLiteral("HTML Datei"))
                   .Propose(proposedPageName(documentPath, m_context.program.documentExtension))
                   .Ask(&PageExport::PagePath);
        // An empty answer is a cancelled dialog: nothing is remembered or written.
        if (page.isEmpty())
            return {};
        // The folder is remembered before writing, so it is kept even when the export then fails.
        setLastPathExport(SaveFileRequest::FolderOf(page));

        // askedDecisions asks before replacing existing framework files or pictures.
        const PageExport::Result result = exporter.ExportToFile(page, {}, askedDecisions());
        // A failure inside the result becomes an exception, so the catch below reports it through
        // showError.
        if (const auto &failure = result.failure())
            throw failure->ToError();
        // Missing pictures, and files that are no pictures or would replace
        // the page or a framework file, are named in one closing message,
        // with the questions that reach the page other than the editor
        // shows them.
        QStringList parts;
        // After a cancelled question, the picture report is left out.
        if (!result.framework.cancelled && !result.pictures.cancelled)
            parts << PageExport::MissingPicturesText(result.pictures);
        parts << questionNotesText();
        // Empty parts are dropped, so the join leaves no blank lines and an empty text shows no
        // message.
        parts.removeAll(QString());
        const QString text = parts.join(QStringLiteral("\r\n"));
        if (!text.isEmpty())
            UserDialogs::instance().message(text, m_context.Title(), UserDialogs::Icon::Warning);
        // Only a completed export returns the page path; any error returns empty from below.
        return page;
    } catch (...) {
        showError(QStringLiteral(" Main.mnuExportToFile_Click."));
    }
    return {};
}

} // namespace lumo
