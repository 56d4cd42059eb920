/*
 * Exercises the wizard main window of both program profiles, LumoCalc and LumoQuiz, through its
 * toolbar actions, drop-down menus, pages and preview setting, plus a few helpers it starts with.
 * Each fixture test starts a window with start() or startQuiz() and works it through the fake
 * editor pane, the recording dialogs, the document context and the INI store that the fixture
 * provides. The expected toolbar is written out as a table of ButtonRow values from toolbarOf(),
 * and the test compares it entry by entry with the real QToolBar action list. visibleKeys() and
 * entriesOf() reduce the toolbar and the menus to string lists so whole layouts compare with a
 * single EXPECT_EQ.
 */
#include "WindowFixture.h"

#include "windows/shell/EmptyExercisePane.h"
#include "gui/Icons.h"
#include "apps/startup/Startup.h"
#include "platform/cMRUList.h"
#include "platform/cSettings.h"
#include "windows/commands/file/cSpecialOrdner.h"
#include "editors/document/ucSettings.h"

#include <QAction>
#include <QActionGroup>
#include <QCoreApplication>
#include <QImage>
#include <QMenu>
#include <QSettings>
#include <QStandardPaths>
#include <QToolBar>
#include <QToolButton>
#include <optional>

namespace lumo {

namespace {

// Kind of toolbar entry a row expects: Separator has no button; DropDown has a menu with the split
// popup; Group is checkable inside an action group; Check is checkable alone; Plain is neither.
enum class Style { Separator, DropDown, Group, Check, Plain };

// One expected toolbar entry, in toolbar order; shown is the visibility on the head page, where
// the window starts.
struct ButtonRow
{
    QString key; // empty: an unnamed separator
    Style style;
    QString tooltip;
    QString accessibleName;
    // False for the record buttons and btnSepBody, which appear only once the exercise page is
    // shown.
    bool shown;
};

// Builds the expected toolbar for one profile; quiz picks the LumoQuiz wording and keys, otherwise
// LumoCalc.
QList<ButtonRow> toolbarOf(bool quiz)
{
    // Chooses between the two wordings of a caption or key, e.g. t("Aufgabe", "Fragen") gives
    // "Fragen" for the quiz.
    auto t = [quiz](const char *calc, const char *quizText) { return QString::fromUtf8(quiz ? quizText : calc); };
    // The order here must match the real toolbar exactly, because the test pairs rows and actions
    // by index.
    QList<ButtonRow> rows{
        {{}, Style::Separator, {}, {}, true},
        {QStringLiteral("btnOpen"), Style::DropDown, QStringLiteral("Datei öffnen oder neu anlegen"), {}, true},
        {QStringLiteral("btnSave"), Style::DropDown, QStringLiteral("Speichern / Speichern unter"), {}, true},
        {{}, Style::Separator, {}, {}, true},
        {QStringLiteral("btnHead"), Style::Group, QStringLiteral("Kopfdaten"), {}, true},
        {t("btnExercise", "btnBody"), Style::Group, t("Aufgabe", "Fragen"), {}, true},
        {QStringLiteral("btnFirst"), Style::Plain, t("Erste Aufgabe", "Ersten Frage"), {}, false},
        {QStringLiteral("btnPrev"), Style::Plain, t("Vorhergehende Aufgabe", "Vorhergehenden Frage"), {}, false},
        {QStringLiteral("btnNext"), Style::Plain, t("Nächste Aufgabe", "Nächsten Frage"), {}, false},
        {QStringLiteral("btnLast"), Style::Plain, t("Letzte Aufgabe", "Letzten Frage"), {}, false},
        {QStringLiteral("btnAdd"), Style::Plain, t("Neue Aufgabe", "Neue Frage"), {}, false},
        {QStringLiteral("btnDelete"), Style::Plain, t("Aufgabe löschen", "Frage löschen"), {}, false},
        {QStringLiteral("btnDuplicate"), Style::Plain, t("Variante duplizieren", "Frage duplizieren"), {}, false},
        {QStringLiteral("btnOverview"), Style::Check, QStringLiteral("Übersicht"), {}, false},
        {QStringLiteral("btnSepBody"), Style::Separator, {}, {}, false},
        {QStringLiteral("btnPreview"), Style::DropDown, QStringLiteral("Vorschau"), {}, true},
        {{}, Style::Separator, {}, {}, true},
    };
    // Only LumoCalc has the line-break button; it sits between the trailing separator and btnHelp.
    if (!quiz)
        rows.append({QStringLiteral("btnLineBreak"), Style::Check, {}, QStringLiteral("Zeilenumbruch"), false});
    // btnHelp and btnLineBreak carry no tooltip, so their expected accessible name comes from the
    // fourth field instead.
    rows.append({QStringLiteral("btnHelp"), Style::DropDown, {}, QStringLiteral("Hilfe"), true});
    rows.append({QStringLiteral("btnQuit"), Style::Plain, QStringLiteral("Programm beenden"), {}, true});
    return rows;
}

// Lists the objectName of each visible toolbar action in order, writing "|" for unnamed
// separators; a named separator such as btnSepBody appears by its name.
QStringList visibleKeys(const fMain &window)
{
    QStringList keys;
    for (QAction *action : window.ToolBar()->actions()) {
        if (action->isVisible())
            keys << (action->isSeparator() && action->objectName().isEmpty() ? QStringLiteral("|") : action->objectName());
    }
    return keys;
}

// Plain captions and picture presence of a menu's entries.
QStringList entriesOf(QMenu *menu)
{
    // Separators become "-"; every other entry is its caption with the mnemonic ampersand kept,
    // plus " [icon]" when it has a picture.
    QStringList entries;
    for (QAction *action : menu->actions()) {
        if (action->isSeparator())
            entries << QStringLiteral("-");
        else
            entries << action->text() + (action->icon().isNull() ? QString() : QStringLiteral(" [icon]"));
    }
    return entries;
}

}

// Checks both profiles against toolbarOf() and then checks the start state: head page selected and
// an untitled document.
TEST_F(WizardTest, ToolbarHasEveryButtonInOrderWithStyleTooltipNameAndStartState)
{
    for (const WizardProfile &profile : {LumoCalcWindow::Profile(), LumoQuizWindow::Profile()}) {
        SCOPED_TRACE(profile.program.title.toStdString());
        fMain &w = start(profile);
        // The profile is told apart by its program title, the same way in every test here.
        const QList<ButtonRow> rows = toolbarOf(profile.program.title == u"LumoQuiz");
        const QList<QAction *> actions = w.ToolBar()->actions();
        // Stops this profile at once on a count mismatch, since the index loop below would read
        // past one of the lists.
        ASSERT_EQ(actions.size(), rows.size());
        for (int i = 0; i < rows.size(); ++i) {
            const ButtonRow &row = rows.at(i);
            QAction *action = actions.at(i);
            SCOPED_TRACE(row.key.toStdString());
            EXPECT_EQ(action->objectName(), row.key);
            EXPECT_EQ(action->isVisible(), row.shown);
            // Separators only need to be separators; they have no button, tooltip or icon to
            // check.
            if (row.style == Style::Separator) {
                EXPECT_TRUE(action->isSeparator());
                continue;
            }
            EXPECT_EQ(w.Button(row.key), action);
            EXPECT_EQ(action->toolTip(), row.tooltip);
            auto *button = qobject_cast<QToolButton *>(w.ToolBar()->widgetForAction(action));
            ASSERT_NE(button, nullptr);
            // Buttons with a tooltip must use it as their accessible name; the others need the
            // explicit name from the row.
            EXPECT_EQ(button->accessibleName(), row.tooltip.isEmpty() ? row.accessibleName : row.tooltip);
            EXPECT_FALSE(button->accessibleName().isEmpty());
            EXPECT_NE(button->focusPolicy() & Qt::TabFocus, 0) << "reachable by keyboard";
            EXPECT_FALSE(action->icon().isNull());
            // A DropDown button must show the split arrow and own a menu, and no other style may
            // have either.
            EXPECT_EQ(button->popupMode() == QToolButton::MenuButtonPopup, row.style == Style::DropDown);
            EXPECT_EQ(button->menu() != nullptr, row.style == Style::DropDown);
            // Group and Check are the only checkable styles, and only Group has an action group,
            // which keeps the page buttons mutually exclusive.
            EXPECT_EQ(action->isCheckable(), row.style == Style::Group || row.style == Style::Check);
            EXPECT_EQ(action->actionGroup() != nullptr, row.style == Style::Group);
        }
        EXPECT_TRUE(w.Button(QStringLiteral("btnHead"))->isChecked());
        EXPECT_FALSE(w.ExercisePageShown());
        EXPECT_EQ(w.ShownTitle(), QStringLiteral("Unbenannt - ") + profile.program.title);
    }
}

// Runs on the quiz window; the expected captions below are LumoQuiz wording.
TEST_F(WizardTest, DropDownMenusHoldTheirEntriesCaptionsPicturesAndShortcuts)
{
    fMain &w = startQuiz();
    EXPECT_EQ(entriesOf(w.Menu(QStringLiteral("MSave"))),
              (QStringList{QStringLiteral("&Speichern unter... [icon]"), QStringLiteral("-"),
                           QStringLiteral("Script in die &Zwischenablage kopieren [icon]"),
                           QStringLiteral("Als &HTML-Aufgabe exportieren [icon]"),
                           QStringLiteral("Als SC&ORM-Paket exportieren… [icon]"),
                           QStringLiteral("Arbeitsblatt als &PDF… [icon]"),
                           QStringLiteral("Als &GIFT exportieren… [icon]"),
                           QStringLiteral("Als &Moodle-XML exportieren… [icon]")}));
    // Only the first five entries of the open menu are fixed; the rest are the recently used file
    // slots.
    QStringList open = entriesOf(w.Menu(QStringLiteral("MOpen")));
    EXPECT_EQ(open.mid(0, 5), (QStringList{QStringLiteral("&Neue Aufgabe [icon]"),
                                           QStringLiteral("Aufgabe &öffnen [icon]"),
                                           QStringLiteral("Fragen &importieren… [icon]"),
                                           QStringLiteral("Fragen aus der &Zwischenablage importieren [icon]"),
                                           QStringLiteral("-")}));
    // The menu holds one slot for every possible recent file, so its size does not depend on how
    // many files were opened.
    EXPECT_EQ(open.size(), 5 + cMRUList::MaxEntries);
    EXPECT_EQ(entriesOf(w.Menu(QStringLiteral("MPreviewBrowser"))),
              (QStringList{QStringLiteral("Vorschaufenster"), QStringLiteral("Eigenes Vorschaufenster"),
                           QStringLiteral("System-Browser")}));
    EXPECT_EQ(entriesOf(w.Menu(QStringLiteral("MHelp"))),
              (QStringList{QStringLiteral("Auf &Updates prüfen [icon]"), QStringLiteral("&Info [icon]")}));
    EXPECT_EQ(w.Menu(QStringLiteral("MHelp"))->title(), QStringLiteral("&Hilfe"));
    EXPECT_EQ(w.Menu(QStringLiteral("MOpen"))->title(), QStringLiteral("Öffnen"));

    // Expected key bindings, looked up through Button(), which also finds menu entries by object
    // name such as mnuSaveAs.
    const struct
    {
        const char *key;
        QKeySequence shortcut;
    } shortcuts[] = {
        {"mnuNewFile", QKeySequence(QStringLiteral("Ctrl+N"))},
        {"mnuOpenFile", QKeySequence(QStringLiteral("Ctrl+O"))},
        {"btnSave", QKeySequence(QStringLiteral("Ctrl+S"))},
        {"mnuSaveAs", QKeySequence(QStringLiteral("Ctrl+Shift+S"))},
        {"btnPreview", QKeySequence(QStringLiteral("F5"))},
        {"btnHelp", QKeySequence(QStringLiteral("F1"))},
        {"btnDuplicate", QKeySequence(QStringLiteral("Ctrl+D"))},
        {"mnuMoveUp", QKeySequence(QStringLiteral("Alt+Up"))},
        {"mnuMoveDown", QKeySequence(QStringLiteral("Alt+Down"))},
    };
    for (const auto &row : shortcuts) {
        QAction *action = w.Button(QString::fromLatin1(row.key));
        ASSERT_NE(action, nullptr) << row.key;
        EXPECT_EQ(action->shortcut(), row.shortcut) << row.key;
        // Effective while the menus are closed: the action sits in the window.
        EXPECT_TRUE(action->associatedObjects().contains(w.ToolBar()) || w.actions().contains(action)) << row.key;
    }
}

// For both profiles: going to the exercise page shows the record buttons, forwards them to the
// pane, and going back restores the head layout.
TEST_F(WizardTest, PageSwitchShowsTheRecordButtonsAndSavesTheEditors)
{
    for (const WizardProfile &profile : {LumoCalcWindow::Profile(), LumoQuizWindow::Profile()}) {
        SCOPED_TRACE(profile.program.title.toStdString());
        const bool quiz = profile.program.title == u"LumoQuiz";
        fMain &w = start(profile);
        const QString bodyKey = quiz ? QStringLiteral("btnBody") : QStringLiteral("btnExercise");
        // Remembers the head-page layout so the return trip can be compared with it.
        const QStringList head = visibleKeys(w);

        // Typing leaves an unsaved edit in the pane; the page switch must write it into the
        // document, which is what IsModified checks.
        pane->Type(QStringLiteral("Was ist 2 + 2?"));
        w.Button(bodyKey)->trigger();
        EXPECT_TRUE(w.ExercisePageShown());
        EXPECT_TRUE(w.Body()->isVisibleTo(&w));
        EXPECT_FALSE(w.Head()->isVisibleTo(&w));
        EXPECT_TRUE(w.Button(bodyKey)->isChecked());
        EXPECT_FALSE(w.Button(QStringLiteral("btnHead"))->isChecked());
        EXPECT_TRUE(context->document.IsModified()) << "the unsaved edit went into the store";
        // On the exercise page every row of toolbarOf() is visible, so this list is the whole
        // toolbar in its order.
        QStringList exercise{QStringLiteral("|"), QStringLiteral("btnOpen"), QStringLiteral("btnSave"),
                             QStringLiteral("|"), QStringLiteral("btnHead"), bodyKey, QStringLiteral("btnFirst"),
                             QStringLiteral("btnPrev"), QStringLiteral("btnNext"), QStringLiteral("btnLast"),
                             QStringLiteral("btnAdd"), QStringLiteral("btnDelete"), QStringLiteral("btnDuplicate"),
                             QStringLiteral("btnOverview"), QStringLiteral("btnSepBody"),
                             QStringLiteral("btnPreview"), QStringLiteral("|")};
        if (!quiz)
            exercise << QStringLiteral("btnLineBreak");
        exercise << QStringLiteral("btnHelp") << QStringLiteral("btnQuit");
        EXPECT_EQ(visibleKeys(w), exercise);

        // Each record button must reach the pane; the fake pane records the move names in the
        // order they arrive.
        for (const char *key : {"btnFirst", "btnPrev", "btnNext", "btnLast", "btnAdd", "btnDelete"})
            w.Button(QString::fromLatin1(key))->trigger();
        EXPECT_EQ(pane->moves, (QStringList{QStringLiteral("first"), QStringLiteral("prev"), QStringLiteral("next"),
                                            QStringLiteral("last"), QStringLiteral("add"), QStringLiteral("delete")}));

        w.Button(QStringLiteral("btnHead"))->trigger();
        EXPECT_FALSE(w.ExercisePageShown());
        EXPECT_TRUE(w.Head()->isVisibleTo(&w));
        EXPECT_EQ(visibleKeys(w), head);
    }
}

// When the shown page cannot be saved, the switch is cancelled, the old page button stays checked
// and exactly one error message is shown.
TEST_F(WizardTest, FailedSaveOfTheShownPageKeepsThePage)
{
    fMain &w = startQuiz();
    w.Button(QStringLiteral("btnBody"))->trigger();
    pane->failSave = true;
    w.Button(QStringLiteral("btnHead"))->trigger();
    EXPECT_TRUE(w.ExercisePageShown());
    EXPECT_TRUE(w.Button(QStringLiteral("btnBody"))->isChecked());
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages.first().title, QStringLiteral("Fehler..."));
    // The message text ends with the location tag the window's error handling adds; the whole text
    // is printed when the check fails.
    EXPECT_TRUE(dialogs.messages.first().text.endsWith(QStringLiteral(" Main.tb_ButtonClick.0")))
        << qPrintable(dialogs.messages.first().text);
}

// The line-break state travels both ways: the button sets the pane, and the pane's signal updates
// the button without a new trigger.
TEST_F(WizardTest, LineBreakButtonFollowsTheEditorBothWays)
{
    fMain &w = start(LumoCalcWindow::Profile());
    QAction *lineBreak = w.Button(QStringLiteral("btnLineBreak"));
    lineBreak->trigger();
    EXPECT_TRUE(pane->LineBreak());
    Q_EMIT pane->LineBreakChanged(false);
    EXPECT_FALSE(lineBreak->isChecked());
    // The quiz window has no such button, so Button() gives nullptr for the key.
    EXPECT_EQ(startQuiz().Button(QStringLiteral("btnLineBreak")), nullptr);
}

// Installs recording commands in place of the real help, preview and export handlers and checks
// what each receives.
TEST_F(WizardTest, HelpPreviewAndExportCommandsGetTheirArgumentsAfterTheEditorsSaved)
{
    fMain &w = startQuiz();
    QList<HelpContext> help;
    QList<PreviewRoute> previews;
    QStringList exports;
    RecordingCommands &commands = RecordingCommands::Install(w);
    commands.help = [&](HelpContext topic) { help << topic; };
    commands.preview = [&](PreviewRoute route) {
        // The pane still holds the text typed before the click, so a false DataChanged here shows
        // the window saved it before calling the preview.
        EXPECT_FALSE(pane->DataChanged()) << "the editor saved before the preview";
        previews << route;
    };
    commands.exportToClipboard = [&] { exports << QStringLiteral("clipboard"); };
    commands.exportToFile = [&] {
        EXPECT_FALSE(pane->DataChanged());
        exports << QStringLiteral("file");
    };

    w.Button(QStringLiteral("btnHelp"))->trigger();
    w.Button(QStringLiteral("btnBody"))->trigger();
    w.Button(QStringLiteral("btnHelp"))->trigger();
    // Help follows the shown page: first on the head page, then on the exercise page after
    // btnBody.
    EXPECT_EQ(help, (QList<HelpContext>{HelpContext::Head, HelpContext::Exercise}));

    pane->Type(QStringLiteral("Frage"));
    w.Button(QStringLiteral("btnPreview"))->trigger();
    pane->Type(QStringLiteral("Frage 2"));
    w.Button(QStringLiteral("mnuExportToFile"))->trigger();
    w.Button(QStringLiteral("mnuExportToClipboard"))->trigger();
    // The order is that of the two triggers, file first, then clipboard.
    EXPECT_EQ(exports, (QStringList{QStringLiteral("file"), QStringLiteral("clipboard")}));

    // Each entry of the preview menu is stored at once and previews by its route.
    for (int route : {2, 1, 0}) {
        w.Button(QStringLiteral("mnuPreviewBrowser%1").arg(route))->trigger();
        EXPECT_EQ(context->settings->PrevBrowser(), route);
        EXPECT_EQ(QSettings(storePath(), QSettings::IniFormat).value(QStringLiteral("Settings/PrevBrowser")).toInt(),
                  route);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(w.Button(QStringLiteral("mnuPreviewBrowser%1").arg(i))->isChecked(), i == route);
    }
    // The first route comes from btnPreview with the start choice 0; then entries 2, 1 and 0 give
    // SystemBrowser, OwnWindow and ProgramWindow, matching the menu order Vorschaufenster, Eigenes
    // Vorschaufenster, System-Browser.
    EXPECT_EQ(previews, (QList<PreviewRoute>{PreviewRoute::ProgramWindow, PreviewRoute::SystemBrowser,
                                             PreviewRoute::OwnWindow, PreviewRoute::ProgramWindow}));
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

// Stored choices outside 0 to 2, above the range or negative, must fall back to the first entry
// both in the check mark and in the route btnPreview uses.
TEST_F(WizardTest, StoredPreviewChoiceOutOfRangeChecksAndPreviewsWithTheFirstEntry)
{
    for (int storedChoice : {5, 7, -1}) {
        {
            QSettings store(storePath(), QSettings::IniFormat);
            store.setValue(QStringLiteral("Settings/PrevBrowser"), storedChoice);
        }
        fMain &w = startQuiz();
        std::optional<PreviewRoute> route;
        RecordingCommands::Install(w).preview = [&](PreviewRoute r) { route = r; };
        EXPECT_TRUE(w.Button(QStringLiteral("mnuPreviewBrowser0"))->isChecked()) << storedChoice;
        w.Button(QStringLiteral("btnPreview"))->trigger();
        EXPECT_EQ(route, PreviewRoute::ProgramWindow) << storedChoice;
    }
}

// GetFileTitle must cut at either slash or backslash, keep a bare name unchanged, and name an
// empty path "Unbenannt".
TEST_F(WizardTest, GetFileTitleGivesTheFileNameOrUnbenannt)
{
    fMain &w = startQuiz();
    const struct
    {
        QString path;
        QString title;
    } cases[] = {
        {QStringLiteral("/home/lehrer/lumo/Brüche.lumoquiz"), QStringLiteral("Brüche.lumoquiz")},
        {QStringLiteral("C:\\Aufgaben\\test.lumoquiz"), QStringLiteral("test.lumoquiz")},
        {QStringLiteral("ohne-ordner.lumoquiz"), QStringLiteral("ohne-ordner.lumoquiz")},
        {QString(), QStringLiteral("Unbenannt")},
    };
    for (const auto &c : cases)
        EXPECT_EQ(w.GetFileTitle(c.path), c.title) << qPrintable(c.path);
}

// LumoCalc must fit 800 by 600; LumoQuiz must be at least its pane size and may not shrink below
// its start size.
TEST_F(WizardTest, WindowStartsAtItsSizeAndQuitClosesIt)
{
    fMain &calc = start(LumoCalcWindow::Profile());
    EXPECT_LE(calc.width(), 800);
    EXPECT_LE(calc.height(), 600);

    fMain &quiz = startQuiz();
    // 8535 x 8400 twips of panes at 15 twips per pixel, 4 pixels around them
    // (wider where the toolbar needs it).
    EXPECT_GE(quiz.width(), 569 + 8);
    EXPECT_GE(quiz.height(), 560 + 8 + quiz.ToolBar()->sizeHint().height());
    EXPECT_EQ(quiz.minimumSize(), quiz.size()) << "it may grow, never shrink below its start";
    EXPECT_EQ(quiz.maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));

    quiz.show();
    // An unmodified document closes on quit without any question to the user.
    quiz.Button(QStringLiteral("btnQuit"))->trigger();
    EXPECT_FALSE(quiz.isVisible());
    EXPECT_TRUE(dialogs.messages.isEmpty()) << "nothing changed, nothing asked";
}

// Compares the drawn pixels of each icon with the named picture, since two QIcon objects cannot be
// compared directly.
TEST_F(WizardTest, EveryButtonMenuEntryAndWindowShowsItsPicture)
{
    struct Row
    {
        const char *key;
        const char *picture;
    };
    const Row rows[] = {
        {"btnOpen", "open"},
        {"btnSave", "save"},
        {"btnHead", "settings"},
        {"btnExercise", "questions"},
        {"btnFirst", "first"},
        {"btnPrev", "prev"},
        {"btnNext", "next"},
        {"btnLast", "last"},
        {"btnAdd", "add"},
        {"btnDelete", "delete"},
        {"btnPreview", "preview"},
        {"btnLineBreak", "line-break"},
        {"btnHelp", "help"},
        {"btnQuit", "back"},
        {"mnuSaveAs", "save"},
        {"mnuExportToClipboard", "save-clipboard"},
        {"mnuExportToFile", "save-html"},
        {"mnuExportToScorm", "save-package"},
        {"mnuNewFile", "new"},
        {"mnuOpenFile", "open"},
        {"mnuUpdate", "download"},
        {"mnuInfo", "info"},
    };
    // Draws at 24 by 24 with device pixel ratio 2, so the high resolution rendering is compared.
    auto drawing = [](const QIcon &icon) { return icon.pixmap(QSize(24, 24), 2.0).toImage(); };
    auto picture = [&](const char *name) { return drawing(Icons::Icon(QString::fromLatin1(name))); };
    fMain &calc = start(LumoCalcWindow::Profile());
    for (const Row &row : rows) {
        QAction *action = calc.Button(QString::fromLatin1(row.key));
        ASSERT_NE(action, nullptr) << row.key;
        EXPECT_EQ(drawing(action->icon()), picture(row.picture)) << row.key;
    }
    // Each profile has its own window icon, while btnExercise and the quiz's btnBody share the
    // "questions" picture.
    EXPECT_EQ(drawing(calc.windowIcon()), picture("lumocalc"));
    fMain &quiz = startQuiz();
    EXPECT_EQ(drawing(quiz.Button(QStringLiteral("btnBody"))->icon()), picture("questions"));
    EXPECT_EQ(drawing(quiz.windowIcon()), picture("lumoquiz"));
}

// Personal must map to the documents location; other known numbers give a path without a trailing
// slash, and an unknown number gives an empty string.
TEST(SpecialFolderTest, DocumentsFolderByNumberAndNothingForAnUnknownNumber)
{
    const cSpecialOrdner folders;
    EXPECT_EQ(folders.GetSpecialFolder(cSpecialOrdner::Personal),
              QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    EXPECT_FALSE(folders.GetSpecialFolder(5).endsWith(QLatin1Char('/')));
    EXPECT_EQ(folders.GetSpecialFolder(9999), QString());
}

// Saving the empty pane, even with true, must leave it unchanged, and it still needs an accessible
// name.
TEST(EmptyPaneTest, EmptyExercisePaneNeverChangesTheDocument)
{
    EmptyExercisePane pane;
    pane.Save(true);
    EXPECT_FALSE(pane.DataChanged());
    EXPECT_FALSE(pane.accessibleName().isEmpty());
}

// With every button shown, the toolbar fits the window's start width, so no
// command hides behind the overflow arrow. LUMO_SCREENSHOT_DIR keeps a
// picture of each page for a look by eye.
TEST_F(WizardTest, WholeToolbarFitsTheWindowAtItsStartSize)
{
    // When the variable is unset or empty, no screenshots are written.
    const QString shots = qEnvironmentVariable("LUMO_SCREENSHOT_DIR");
    for (const WizardProfile &profile : {LumoCalcWindow::Profile(), LumoQuizWindow::Profile()}) {
        fMain &w = start(profile);
        w.show();
        // Lets the window lay out and size its toolbar before it is grabbed or measured.
        QCoreApplication::processEvents();
        if (!shots.isEmpty())
            w.grab().save(shots + QLatin1Char('/') + profile.program.title + QStringLiteral("-head.png"));
        // Measured on the exercise page, where every toolbar button is visible and the bar is
        // widest.
        w.Button(profile.program.title == u"LumoQuiz" ? QStringLiteral("btnBody") : QStringLiteral("btnExercise"))->trigger();
        QCoreApplication::processEvents();
        EXPECT_LE(w.ToolBar()->sizeHint().width(), w.width()) << qPrintable(profile.program.title);
        if (!shots.isEmpty())
            w.grab().save(shots + QLatin1Char('/') + profile.program.title + QStringLiteral("-body.png"));
    }
}

// After loading, Qt's own dialog and text-edit strings must come out in German.
TEST(QtTranslationsTest, QtsOwnTextsAreGermanAfterStart)
{
    Startup::LoadQtTranslations();
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Abbrechen"));
    EXPECT_EQ(QCoreApplication::translate("QWidgetTextControl", "&Copy"), QStringLiteral("&Kopieren"));
}

} // namespace lumo
