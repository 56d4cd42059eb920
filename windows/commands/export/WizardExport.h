#pragma once

#include "windows/commands/CommandContext.h"

#include <QPointer>
#include <QString>

#include <functional>

class QWidget;

namespace lumo {

class cMRUList;

// The export commands of the wizards' window: the bare script to the
// clipboard and the page to a file, with the framework files and the
// pictures beside it. Page and script come from the export engine, so a
// page written here is the one the lumo tool writes for the same document.
// The window lets its editors Save before it calls a command; each command
// shows its own questions, notices and errors and never throws.
class WizardExport
{
public:
    // The context's recent files and showRow serve as SetRecentFiles and
    // SetShowVariant.
    explicit WizardExport(const CommandContext &context);

    // Where the export dialog starts and where it remembers the folder of
    // the last export. Without a list the folder is kept for this object's
    // life only.
    void SetRecentFiles(cMRUList *recent);

    // The bare script. In LumoCalc with shownVariantOnly (Shift held) the
    // script of the shown variant only, in its preview form; LumoQuiz
    // ignores both arguments.
    void ToClipboard(const QString &documentPath, const QString &shownVariantGuid, bool shownVariantOnly);
    // Asks for the page's name and writes the page, the framework files a
    // linked LumoQuiz page needs, and the pictures. documentPath is the
    // current document's path (empty when untitled): it proposes the page's
    // name and is where relative picture paths start. The page written, or
    // nothing when the export was cancelled or failed before the page.
    QString ToFile(const QString &documentPath);

    QString LastPathExport() const;

    // Called after the error box of a LumoCalc variant that does not
    // compile, with the variant's GUID, so the window can show it.
    void SetShowVariant(std::function<void(const QString &guid)> showVariant);

    // Where a file dialog of an export starts: the folder of the last
    // export, else beside the document, else the user's lumo folder.
    QString StartFolder(const QString &documentPath) const;
    void setLastPathExport(const QString &folder);
    // Shows the error being handled (inside a catch): the compiler's in
    // LumoCalc as the first variant that does not compile, "Variante 3:
    // Zeile 2: ...", and then that variant; every other in the standard
    // error box. With onlyGuid the script held that variant alone.
    void showError(const QString &handlerTag, const QString &onlyGuid = {}) const;

private:
    // LumoCalc: a variant that compiles but fails when its page runs it (a
    // calculation that calls itself without end, an unknown function) names
    // itself and its line; the author decides whether to export anyway, else
    // sees the variant. True when the export goes on.
    bool runsOrExportAnyway(const QString &onlyGuid) const;
    // LumoQuiz: the questions whose page differs from the editor (a response
    // after an empty one, no right answer), for the closing message; empty
    // when there are none.
    QString questionNotesText() const;

    CommandContext m_context;
    QPointer<QWidget> m_window;
    QPointer<cMRUList> m_recent;
    QString m_lastPathExport;
    std::function<void(const QString &)> m_showVariant;
};

} // namespace lumo
