/*
 * Builds the wizards' menus and toolbar from tables of items and hands them to the bar. The four
 * menus are made first, because each entry finds its menu by name. Then come the fixed save and
 * open entries, the profile's own entries, and one long table: recent-file slots, browser choices,
 * help entries and every toolbar button, in the order they show. Handlers run inside RunCommand
 * with the program title, or after the editors were saved. The remaining lines check the stored
 * browser and wire the two toggles, whose handlers need the new checked state.
 */
#include "windows/shell/CommandTable.h"

#include "gui/ExercisePane.h"
#include "platform/RunCommand.h"
#include "platform/cMRUList.h"
#include "platform/cSettings.h"
#include "windows/commands/WizardCommands.h"
#include "windows/commands/file/FileCommands.h"
#include "windows/commands/preview/WizardPreview.h"
#include "windows/shell/WizardProfile.h"

#include <QAction>

namespace lumo {

namespace {

using P = CommandBar::Place;
using Item = CommandBar::Item;

// An empty profile caption falls back to the given text, e.g. an empty duplicate caption gives
// "Duplizieren".
QString orDefault(const QString &caption, const char *fallback)
{
    return caption.isEmpty() ? QString::fromUtf8(fallback) : caption;
}

}

void CommandTable::Fill(CommandBar &bar, const WizardProfile &profile, const CommandContext &context,
                        FileCommands &file, const Window &window, QObject *owner)
{
    // Each RunCommand below receives this title.
    const QString title = context.Title();
    const QString save = QStringLiteral("MSave"), open = QStringLiteral("MOpen"), help = QStringLiteral("MHelp");
    const QString previews = QStringLiteral("MPreviewBrowser");
    // A command beyond the window; one that reads the document runs after
    // the editors wrote what they show.
    const auto beyond = [&window](void (WizardCommands::*run)()) {
        // Copies the std::function rather than its result, so every click asks for the
        // WizardCommands current at that moment.
        return [commands = window.commands, run] { (commands().*run)(); };
    };
    const auto withSaved = [&window, &file](const char *tag, void (WizardCommands::*run)()) {
        // The file commands are held by reference and must outlive the bar's actions; the tag is
        // converted once, when the table is built.
        return [commands = window.commands, &file, tag = QString::fromUtf8(tag), run] {
            file.RunWithSavedEditors(tag, [&] { (commands().*run)(); });
        };
    };
    ExercisePane *body = context.pane;
    // The pane is the exercise page's editor from the context, and record moves act on it.
    const auto onBody = [body, title](void (ExercisePane::*run)()) {
        return [body, title, run] { RunCommand(u" Main.tb_ButtonClick.", [&] { (body->*run)(); }, title); };
    };
    const auto onWindow = [title](std::function<void()> run) {
        return [title, run] { RunCommand(u" Main.tb_ButtonClick.", run, title); };
    };

    // Menus come before any entry or button that names them, since Add looks each menu up by name.
    bar.AddMenu(save, QStringLiteral("Speichern"), QStringLiteral("Speichern"));
    bar.AddMenu(open, QStringLiteral("Öffnen"), QStringLiteral("Öffnen"));
    bar.AddMenu(previews, QStringLiteral("PreviewBrowser"), QStringLiteral("Vorschau-Browser"));
    bar.AddMenu(help, QStringLiteral("&Hilfe"), QStringLiteral("Hilfe"));
    bar.Add(QList<Item>{
        {P::Entry, "mnuSaveAs", "&Speichern unter...", "save", [&file] { file.SaveAs(); },
         Qt::CTRL | Qt::SHIFT | Qt::Key_S, save},
        {P::EntrySeparator, "mnuL1", {}, {}, {}, {}, save},
        {P::Entry, "mnuExportToClipboard", "Script in die &Zwischenablage kopieren", "save-clipboard",
         withSaved(" Main.mnuExportToClipboard_Click.", &WizardCommands::ExportToClipboard), {}, save},
        {P::Entry, "mnuExportToFile", "Als &HTML-Aufgabe exportieren", "save-html",
         withSaved(" Main.mnuExportToFile_Click.", &WizardCommands::ExportToFile), {}, save},
        {P::Entry, "mnuExportToScorm", "Als SC&ORM-Paket exportieren…", "save-package",
         withSaved(" Main.mnuExportToScorm_Click.", &WizardCommands::ExportToScorm), {}, save},
        {P::Entry, "mnuWorksheet", "Arbeitsblatt als &PDF…", "save-worksheet",
         withSaved(" Main.mnuWorksheet_Click.", &WizardCommands::Worksheet), {}, save},
        {P::Entry, "mnuNewFile", "&Neue Aufgabe", "new", [&file] { file.New(); }, QKeySequence::New, open},
        {P::Entry, "mnuOpenFile", "Aufgabe &öffnen", "open", [&file] { file.Open(); }, QKeySequence::Open, open},
    });
    // What only this program has (LumoQuiz's question bank) ends the menus.
    if (profile.addCommands) {
        // The profile's entries go after New and Open and before the recent-file separator; Insert
        // makes them reachable through Action by object name.
        for (QAction *entry : profile.addCommands(context, bar.Menu(open), bar.Menu(save), owner))
            bar.Insert(entry);
    }
    // Slot 0 is a separator, followed by MaxEntries uncaptioned entries that open recent file i;
    // their texts and visibility are set elsewhere.
    QList<Item> table = {{P::EntrySeparator, "mnuMRU0", {}, {}, {}, {}, open}};
    for (int i = 1; i <= cMRUList::MaxEntries; ++i)
        table.append({P::Entry, QStringLiteral("mnuMRU%1").arg(i), {}, {}, [&file, i] { file.OpenRecent(i); }, {}, open});
    // One checkable entry per browser caption, keyed mnuPreviewBrowser0 upward, all in the
    // exclusive group "preview".
    const QStringList browsers = WizardPreview::BrowserCaptions();
    for (int i = 0; i < browsers.size(); ++i)
        table.append({P::Entry, QStringLiteral("mnuPreviewBrowser%1").arg(i), browsers.at(i), {},
                      [&bar, settings = context.settings, title, i] {
                          // Stored at once, then the preview with it.
                          const bool chosen = RunCommand(u" Main.mnuPreviewBrowser_Click.", [&] {
                              // The entry is checked and the choice stored inside RunCommand, and
                              // the settings may be absent.
                              bar.Action(QStringLiteral("mnuPreviewBrowser%1").arg(i))->setChecked(true);
                              if (settings)
                                  settings->SetPrevBrowser(qint16(i));
                          }, title);
                          // The preview runs only when storing went through, and btnPreview then
                          // reads the route just stored.
                          if (chosen)
                              bar.Action(QStringLiteral("btnPreview"))->trigger();
                      }, {}, previews, "preview"});
    // Record buttons carry record = true, so they stay hidden until the exercise page shows.
    const WizardProfile::RecordCaptions &r = profile.records;
    table += QList<Item>{
        {P::Entry, "mnuUpdate", "Auf &Updates prüfen", "download", beyond(&WizardCommands::CheckUpdates), {}, help},
        {P::Entry, "mnuInfo", "&Info", "info", beyond(&WizardCommands::ShowInfo), {}, help},
        {P::Separator},
        {P::Button, "btnOpen", "Datei öffnen oder neu anlegen", "open", onWindow([&file] {
             // btnOpen's drop-down is the open menu; a plain click runs OpenFile with an empty
             // path inside onWindow's RunCommand.
             QString path;
             file.OpenFile(path);
         }), {}, open},
        {P::Button, "btnSave", "Speichern / Speichern unter", "save", [&file] { file.Save(); }, QKeySequence::Save, save},
        {P::Separator},
        {P::Button, "btnHead", "Kopfdaten", "settings", [show = window.showPage] { show(false); }, {}, {}, "page"},
        {P::Button, profile.bodyKey, profile.bodyCaption, "questions", [show = window.showPage] { show(true); }, {}, {},
         "page"},
        {P::Button, "btnFirst", r.first, "first", onBody(&ExercisePane::MoveFirst), {}, {}, {}, false, true},
        {P::Button, "btnPrev", r.previous, "prev", onBody(&ExercisePane::MovePrevious), {}, {}, {}, false, true},
        {P::Button, "btnNext", r.next, "next", onBody(&ExercisePane::MoveNext), {}, {}, {}, false, true},
        {P::Button, "btnLast", r.last, "last", onBody(&ExercisePane::MoveLast), {}, {}, {}, false, true},
        {P::Button, "btnAdd", r.add, "add", onBody(&ExercisePane::AddNew), {}, {}, {}, false, true},
        {P::Button, "btnDelete", r.remove, "delete", onBody(&ExercisePane::Delete), {}, {}, {}, false, true},
        {P::Button, "btnDuplicate", orDefault(r.duplicate, "Duplizieren"), "copy", onBody(&ExercisePane::Duplicate),
         Qt::CTRL | Qt::Key_D, {}, {}, false, true},
        {P::Button, "btnOverview", "Übersicht", "exercise", {}, {}, {}, {}, true, true},
        // Not on the toolbar: the moves by Alt+arrow and in the overview's menu.
        {P::Shortcut, "mnuMoveUp", orDefault(r.moveUp, "Nach oben"), {}, onBody(&ExercisePane::MoveUp),
         Qt::ALT | Qt::Key_Up, {}, {}, false, true},
        {P::Shortcut, "mnuMoveDown", orDefault(r.moveDown, "Nach unten"), {}, onBody(&ExercisePane::MoveDown),
         Qt::ALT | Qt::Key_Down, {}, {}, false, true},
        {P::Separator, "btnSepBody", {}, {}, {}, {}, {}, {}, false, true},
        {P::Button, "btnPreview", "Vorschau", "preview", [commands = window.commands, &file, settings = context.settings] {
             // The preview starts only after the editors have written their fields, then reads the
             // stored route, with 0 when there are no settings.
             file.RunWithSavedEditors(QStringLiteral(" Main.tb_ButtonClick."), [&] {
                 commands().Preview(WizardPreview::RouteOf(settings ? settings->PrevBrowser() : 0));
             });
         }, Qt::Key_F5, previews},
        {P::Separator},
    };
    // This button has no caption, so its tooltip is empty and it is known only by its accessible
    // name; it is checkable and hidden with the records.
    if (profile.lineBreakButton)
        table.append({P::Button, "btnLineBreak", {}, "line-break", {}, {}, {}, {}, true, true, "Zeilenumbruch"});
    table += QList<Item>{
        {P::Button, "btnHelp", {}, "help", onWindow([commands = window.commands, shown = context.shownHelpContext] {
             // Help opens at the page now shown, or at the head page when the context gives no way
             // to ask.
             commands().Help(shown ? shown() : HelpContext::Head);
         }), Qt::Key_F1, help, {}, false, false, "Hilfe"},
        {P::Button, "btnQuit", "Programm beenden", "back", window.close},
    };
    // Every item is added in table order: entries to their menus, buttons from left to right on
    // the toolbar.
    bar.Add(table);
    // The preview's route as stored; an unknown one is the program window's.
    const int route = context.settings ? context.settings->PrevBrowser() : 0;
    // A stored route outside 0..2 checks entry 0, so a stored 5 checks mnuPreviewBrowser0.
    bar.Action(QStringLiteral("mnuPreviewBrowser%1").arg(route < 0 || route > 2 ? 0 : route))->setChecked(true);
    // The toggles run with their new state.
    QAction *overview = bar.Action(QStringLiteral("btnOverview"));
    // btnOverview has no run in the table. This handler reads isChecked after Qt has toggled the
    // action, so show gets the new state.
    QObject::connect(overview, &QAction::triggered, overview, [overview, show = window.showOverview] {
        show(overview->isChecked());
    });
    // This action exists only when the profile asked for the line-break button; otherwise Action
    // returns null and nothing is wired.
    if (QAction *lineBreak = bar.Action(QStringLiteral("btnLineBreak"))) {
        QObject::connect(lineBreak, &QAction::triggered, lineBreak, [lineBreak, body, title] {
            RunCommand(u" Main.tb_ButtonClick.", [&] { body->SetLineBreak(lineBreak->isChecked()); }, title);
        });
        // The button follows the variant the editor shows.
        QObject::connect(body, &ExercisePane::LineBreakChanged, lineBreak, &QAction::setChecked);
    }
}

} // namespace lumo
