/*
 * Builds and runs the wizards' main window: two stacked pages, the head editor and the exercise
 * editor, under one toolbar whose buttons and drop-down menus carry the commands. The
 * constructor's order matters: the menus exist before the toolbar hands them to drop-down buttons,
 * the toolbar exists before the window is sized, and the recent-files list exists before the
 * command objects that receive it. Most commands run through RunCommand with a handler tag, and
 * callers read its result as whether the step finished. Toolbar buttons, keyed separators and menu
 * entries are kept by object name in m_buttons for Button(). Closing goes through unload, which
 * acts only once.
 */
#include "windows/wizard/fMain.h"

#include "editors/document/ucSettings.h"
#include "export/KindTraits.h"
#include "gui/ExercisePane.h"
#include "gui/FirstPaint.h"
#include "gui/Icons.h"
#include "gui/ProgramContext.h"
#include "gui/ToolBarStyle.h"
#include "platform/LumoError.h"
#include "platform/RunCommand.h"
#include "platform/cMRUList.h"
#include "platform/cSettings.h"
#include "windows/wizard/EmptyExercisePane.h"
#include "windows/wizard/QuestionBankCommands.h"
#include "windows/wizard/ScormCommand.h"
#include "windows/wizard/WizardExport.h"
#include "windows/wizard/WizardHelp.h"
#include "windows/wizard/WizardPreview.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QPalette>
#include <QScreen>
#include <QSplitter>
#include <QStackedWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace lumo {

namespace {

// Window measures are given in twips; the screen has 15 twips per logical
// pixel.
constexpr int twips(int value)
{
    // Integer division truncates, so twips(60) is 4 pixels and twips(20) is 1.
    return value / 15;
}

// Opens a drop-down button's menu from the keyboard (arrow down, Alt+arrow
// down or F4), since a click only runs the button's own command.
class DropDownKeys final : public QObject
{
public:
    using QObject::QObject;

protected:
    // The filter is installed on the tool button itself, so watched is that button; Alt+arrow down
    // also matches because only the key is compared, not the modifiers.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_Down || key == Qt::Key_F4) {
                if (auto *button = qobject_cast<QToolButton *>(watched)) {
                    button->showMenu();
                    // Returning true consumes the key so the button does not also handle it; every
                    // other event passes on unchanged.
                    return true;
                }
            }
        }
        return false;
    }
};

}

// The steps run in a fixed order: pages and editors, menus, toolbar, loading state, command
// objects. Each step relies on what the steps before it built.
fMain::fMain(ProgramContext &context, WizardProfile profile, QWidget *parent)
    : QMainWindow(parent)
    , m_context(context)
    , m_profile(std::move(profile))
{
    // The object names set throughout are the keys that Button(), Menu() and lookups by name
    // depend on.
    setObjectName(QStringLiteral("fMain"));
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(0xf3, 0xf5, 0xf8));
    setPalette(palette);
    setWindowIcon(Icons::Icon(m_profile.icon));

    auto *central = new QWidget(this);
    central->setObjectName(QStringLiteral("panes"));
    auto *layout = new QVBoxLayout(central);
    // Each margin is twips(60), which is 4 pixels.
    layout->setContentsMargins(twips(60), twips(60), twips(60), twips(60));
    m_pages = new QStackedWidget(central);
    m_pages->setObjectName(QStringLiteral("pages"));
    layout->addWidget(m_pages);
    setCentralWidget(central);

    m_head = new ucSettings(context, m_pages);
    m_head->setObjectName(QStringLiteral("ucHead"));
    // A name the editor already gives itself is kept; only an empty one gets the default.
    if (m_head->accessibleName().isEmpty())
        m_head->setAccessibleName(QStringLiteral("Kopfdaten"));
    // The profile's factory may be missing or may return null. Either way an EmptyExercisePane
    // takes its place, so m_body is never null afterwards and later code dereferences it without
    // checks.
    m_body = m_profile.makeBody ? m_profile.makeBody(context, m_pages) : nullptr;
    if (!m_body)
        m_body = new EmptyExercisePane(m_pages);
    m_body->setObjectName(QStringLiteral("ucBody"));
    m_pages->addWidget(m_head);
    buildOverview();
    // The head page shows first, matching the head button that buildToolBar checks.
    m_pages->setCurrentWidget(m_head);
    // Button is looked up each time the signal fires, not now. The line-break button only exists
    // after buildToolBar, and not at all when the profile turns it off, hence the null check.
    connect(m_body, &ExercisePane::LineBreakChanged, this, [this](bool lineBreak) {
        if (QAction *button = Button(QStringLiteral("btnLineBreak")))
            button->setChecked(lineBreak);
    });

    // Menus come first: buildToolBar hands them to its drop-down buttons through m_menus, and a
    // missing menu would be null there.
    buildMenus();
    buildToolBar();

    // These steps are grouped under the load tag. If one throws, the ones after it in the lambda
    // are skipped, so m_mru can stay null; unload checks for that.
    RunCommand(u" Main.Form_Load.", [&] {
        // Without settings the list gets an empty store path.
        m_mru = std::make_unique<cMRUList>(context.settings ? context.settings->StorePath() : QString());
        connect(m_mru.get(), &cMRUList::Changed, this, &fMain::refreshMRU);
        m_mru->GetMRUFileList(QStringLiteral("Lumo"), m_profile.recentFilesKey);
        refreshMRU();
        // Without settings the first preview browser entry is checked.
        checkPreviewEntry(context.settings ? context.settings->PrevBrowser() : 0);
        // placeWindow measures the toolbar, so it has to run after buildToolBar.
        placeWindow();
        m_body->Initialisieren();
    }, context.Title());
    // Runs after the load step, because WizardCommands hands the recent-files list, created there,
    // to its export object.
    connectCommands();
    buildDeleteUndo();
    // The title and its unsaved-changes mark follow the document.
    connect(&m_context.document, &Document::modifiedChanged, this, &fMain::refreshModified);
    connect(&m_context.document, &Document::filePathChanged, this, &fMain::updateTitle);
    // Edits anywhere in the program may change the title's unsaved-changes
    // mark.
    qApp->installEventFilter(this);
    // A start that is only timed ends at the first paint with nothing after.
    if (!FirstPaint::ExitRequested()) {
        // The window may already be unloaded by the time the first paint comes, and then the
        // preview must not be prestarted.
        FirstPaint::AfterFirstPaint(this, [this] {
            if (!m_unloaded)
                m_commands->AfterFirstPaint();
        });
    }

    // The window always opens with a new, untitled document.
    mnuNewFile_Click();
}

fMain::~fMain()
{
    // The filter was installed on the whole application, so it must go before the window is torn
    // down; otherwise events would still reach it.
    qApp->removeEventFilter(this);
    // The document outlives the window; its editors go after this part of it.
    disconnect(&m_context.document, nullptr, this, nullptr);
    // unload does nothing if closeEvent already ran it.
    unload();
}

QAction *fMain::addButton(const QString &key, const QString &picture, const QString &tooltip,
                          void (fMain::*handler)(), const QString &accessibleName)
{
    // A button without tooltip gets no text either, which Qt would show as
    // its tooltip.
    auto *action = new QAction(Icons::Icon(picture), tooltip, this);
    action->setObjectName(key);
    action->setToolTip(tooltip);
    // Registered under its key so Button(key) finds it. A second button with the same key would
    // replace the first in the table.
    m_buttons.insert(key, action);
    connect(action, &QAction::triggered, this, handler);
    m_tb->addAction(action);
    // The toolbar makes a QToolButton for each action; that widget gets the same key and an
    // accessible name, which falls back to accessibleName when there is no tooltip (line break and
    // help buttons).
    if (QWidget *button = m_tb->widgetForAction(action)) {
        button->setObjectName(key);
        button->setAccessibleName(tooltip.isEmpty() ? accessibleName : tooltip);
        // With TabFocus the button can be reached by Tab but does not take the focus when clicked,
        // so a click leaves the cursor in the editor's field.
        button->setFocusPolicy(Qt::TabFocus);
    }
    return action;
}

QAction *fMain::addSeparator(const QString &key)
{
    QAction *separator = m_tb->addSeparator();
    // Only keyed separators are registered, such as "btnSepBody", which is hidden and shown
    // together with the record buttons.
    if (!key.isEmpty()) {
        separator->setObjectName(key);
        m_buttons.insert(key, separator);
    }
    return separator;
}

QAction *fMain::addMenuEntry(QMenu *menu, const QString &key, const QString &caption, const QString &picture)
{
    QAction *entry = menu->addAction(caption);
    // MRU and preview entries pass an empty picture and get no icon.
    if (!picture.isEmpty())
        entry->setIcon(Icons::Icon(picture));
    entry->setObjectName(key);
    // Menu entries share m_buttons with toolbar buttons, so their keys must not clash.
    m_buttons.insert(key, entry);
    return entry;
}

void fMain::setDropDown(QAction *button, QMenu *menu)
{
    // On the button, not on its action: an action with a menu shares its
    // text with the menu's title, and the title would become the tooltip.
    if (auto *toolButton = qobject_cast<QToolButton *>(m_tb->widgetForAction(button))) {
        toolButton->setMenu(menu);
        // MenuButtonPopup splits the button: its main part runs the command, its arrow opens the
        // menu.
        toolButton->setPopupMode(QToolButton::MenuButtonPopup);
        // The key filter is parented to the button, so it is deleted with it. If the action has no
        // QToolButton, no menu is attached at all.
        toolButton->installEventFilter(new DropDownKeys(toolButton));
    }
}

void fMain::buildMenus()
{
    // Each menu is registered by name so Menu() and setDropDown can find it.
    auto makeMenu = [this](const QString &name, const QString &caption, const QString &accessibleName) {
        auto *menu = new QMenu(caption, this);
        menu->setObjectName(name);
        menu->setAccessibleName(accessibleName);
        m_menus.insert(name, menu);
        return menu;
    };

    QMenu *save = makeMenu(QStringLiteral("MSave"), QStringLiteral("Speichern"), QStringLiteral("Speichern"));
    QAction *saveAs = addMenuEntry(save, QStringLiteral("mnuSaveAs"), QStringLiteral("&Speichern unter..."),
                                   QStringLiteral("save"));
    saveAs->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    connect(saveAs, &QAction::triggered, this, &fMain::mnuSaveAs_Click);
    QAction *line = save->addSeparator();
    line->setObjectName(QStringLiteral("mnuL1"));
    // The separator is registered so it can be looked up as "mnuL1" like any entry.
    m_buttons.insert(QStringLiteral("mnuL1"), line);
    connect(addMenuEntry(save, QStringLiteral("mnuExportToClipboard"),
                         QStringLiteral("Script in die &Zwischenablage kopieren"), QStringLiteral("save-clipboard")),
            &QAction::triggered, this, &fMain::cmdExportToClipboard);
    connect(addMenuEntry(save, QStringLiteral("mnuExportToFile"), QStringLiteral("Als &HTML-Aufgabe exportieren"),
                         QStringLiteral("save-html")),
            &QAction::triggered, this, &fMain::cmdExportToFile);
    connect(addMenuEntry(save, QStringLiteral("mnuExportToScorm"), QStringLiteral("Als SC&ORM-Paket exportieren…"),
                         QStringLiteral("save-package")),
            &QAction::triggered, this, [this] {
                // Like the other exports, the package command runs only after both editors have
                // written their fields into the document.
                runWithSavedEditors(QStringLiteral(" Main.mnuExportToScorm_Click."), [this] { ScormCommand(*this).Run(); });
            });
    connect(addMenuEntry(save, QStringLiteral("mnuWorksheet"), QStringLiteral("Arbeitsblatt als &PDF…"),
                         QStringLiteral("save-worksheet")),
            &QAction::triggered, this, &fMain::cmdWorksheet);

    QMenu *open = makeMenu(QStringLiteral("MOpen"), QStringLiteral("Öffnen"), QStringLiteral("Öffnen"));
    QAction *newFile = addMenuEntry(open, QStringLiteral("mnuNewFile"), QStringLiteral("&Neue Aufgabe"),
                                    QStringLiteral("new"));
    newFile->setShortcut(QKeySequence::New);
    connect(newFile, &QAction::triggered, this, &fMain::mnuNewFile_Click);
    QAction *openFile = addMenuEntry(open, QStringLiteral("mnuOpenFile"), QStringLiteral("Aufgabe &öffnen"),
                                     QStringLiteral("open"));
    openFile->setShortcut(QKeySequence::Open);
    connect(openFile, &QAction::triggered, this, &fMain::mnuOpenFile_Click);
    // LumoQuiz's questions also come from and go to a platform's question bank.
    if (KindTraits::For(m_profile.program.documentKind).HasQuestionBank()) {
        // Each bank entry returned is registered under its own object name, beside the entries
        // built here.
        for (QAction *entry : (new QuestionBankCommands(*this))->AddEntries(open, save))
            m_buttons.insert(entry->objectName(), entry);
    }
    QAction *mruLine = open->addSeparator();
    mruLine->setObjectName(QStringLiteral("mnuMRU0"));
    // The MRU separator and entries all start hidden.
    mruLine->setVisible(false);
    m_buttons.insert(QStringLiteral("mnuMRU0"), mruLine);
    // Entries are numbered from 1 to cMRUList::MaxEntries, and each passes its own number to
    // mnuMRU_Click.
    for (int i = 1; i <= cMRUList::MaxEntries; ++i) {
        QAction *entry = addMenuEntry(open, QStringLiteral("mnuMRU%1").arg(i), QString(), QString());
        entry->setVisible(false);
        connect(entry, &QAction::triggered, this, [this, i] { mnuMRU_Click(i); });
    }

    QMenu *preview = makeMenu(QStringLiteral("MPreviewBrowser"), QStringLiteral("PreviewBrowser"),
                              QStringLiteral("Vorschau-Browser"));
    m_previewGroup = new QActionGroup(this);
    // Exclusive, so checking one browser entry unchecks the one before.
    m_previewGroup->setExclusive(true);
    const QStringList browsers = WizardPreview::BrowserCaptions();
    for (int i = 0; i < browsers.size(); ++i) {
        // Entries are numbered from 0, in the order of BrowserCaptions; that index is what gets
        // stored as the preview browser.
        QAction *entry = addMenuEntry(preview, QStringLiteral("mnuPreviewBrowser%1").arg(i), browsers.at(i), {});
        entry->setCheckable(true);
        m_previewGroup->addAction(entry);
        connect(entry, &QAction::triggered, this, [this, i] { mnuPreviewBrowser_Click(i); });
    }

    QMenu *help = makeMenu(QStringLiteral("MHelp"), QStringLiteral("&Hilfe"), QStringLiteral("Hilfe"));
    connect(addMenuEntry(help, QStringLiteral("mnuUpdate"), QStringLiteral("Auf &Updates prüfen"),
                         QStringLiteral("download")),
            &QAction::triggered, this, &fMain::cmdUpdate);
    connect(addMenuEntry(help, QStringLiteral("mnuInfo"), QStringLiteral("&Info"), QStringLiteral("info")),
            &QAction::triggered, this, &fMain::cmdInfo);

    // The menus never show in a menu bar; their shortcuts work through the
    // window.
    addActions({saveAs, newFile, openFile});
}

void fMain::buildToolBar()
{
    m_tb = new QToolBar(this);
    m_tb->setObjectName(QStringLiteral("tb"));
    m_tb->setAccessibleName(QStringLiteral("Symbolleiste"));
    m_tb->setMovable(false);
    m_tb->setFloatable(false);
    // Disabling the toggle action and the context menu means the user cannot hide the toolbar,
    // which holds every command.
    m_tb->toggleViewAction()->setEnabled(false);
    m_tb->setContextMenuPolicy(Qt::PreventContextMenu);
    m_tb->setIconSize(QSize(24, 24));
    m_tb->setToolButtonStyle(Qt::ToolButtonIconOnly);
    // Only the toolbar carries a style sheet: on the window it would restyle
    // every field of both editors, which costs the start and their native look.
    ToolBarStyle::Apply(m_tb);
    addToolBar(Qt::TopToolBarArea, m_tb);

    const WizardProfile::RecordCaptions &records = m_profile.records;

    // The order of the calls below is the order of the buttons on the toolbar.
    addSeparator();
    QAction *open = addButton(QStringLiteral("btnOpen"), QStringLiteral("open"),
                              QStringLiteral("Datei öffnen oder neu anlegen"), &fMain::cmdOpen);
    setDropDown(open, m_menus.value(QStringLiteral("MOpen")));
    QAction *save = addButton(QStringLiteral("btnSave"), QStringLiteral("save"),
                              QStringLiteral("Speichern / Speichern unter"), &fMain::cmdSave);
    // Save's shortcut sits on the toolbar action, which is visible, so it needs no addActions
    // call.
    save->setShortcut(QKeySequence::Save);
    setDropDown(save, m_menus.value(QStringLiteral("MSave")));
    addSeparator();

    m_pageGroup = new QActionGroup(this);
    // Exclusive, so the head and exercise buttons behave as one choice between the two pages.
    m_pageGroup->setExclusive(true);
    QAction *head = addButton(QStringLiteral("btnHead"), QStringLiteral("settings"), QStringLiteral("Kopfdaten"),
                              &fMain::cmdHeadPage);
    QAction *body = addButton(m_profile.bodyKey, QStringLiteral("questions"), m_profile.bodyCaption,
                              &fMain::cmdExercisePage);
    for (QAction *page : {head, body}) {
        page->setCheckable(true);
        m_pageGroup->addAction(page);
    }
    head->setChecked(true);

    // These buttons only make sense on the exercise page, and setRecordButtonsVisible shows or
    // hides them as one set.
    m_recordButtons = {
        addButton(QStringLiteral("btnFirst"), QStringLiteral("first"), records.first, &fMain::cmdFirst),
        addButton(QStringLiteral("btnPrev"), QStringLiteral("prev"), records.previous, &fMain::cmdPrevious),
        addButton(QStringLiteral("btnNext"), QStringLiteral("next"), records.next, &fMain::cmdNext),
        addButton(QStringLiteral("btnLast"), QStringLiteral("last"), records.last, &fMain::cmdLast),
        addButton(QStringLiteral("btnAdd"), QStringLiteral("add"), records.add, &fMain::cmdAdd),
        addButton(QStringLiteral("btnDelete"), QStringLiteral("delete"), records.remove, &fMain::cmdDelete),
    };
    addStructureButtons();
    // The separator after them joins the set, so no stray separator is left when they are hidden.
    m_recordButtons.append(addSeparator(QStringLiteral("btnSepBody")));

    QAction *preview = addButton(QStringLiteral("btnPreview"), QStringLiteral("preview"), QStringLiteral("Vorschau"),
                                 &fMain::cmdPreview);
    preview->setShortcut(QKeySequence(Qt::Key_F5));
    setDropDown(preview, m_menus.value(QStringLiteral("MPreviewBrowser")));
    addSeparator();

    if (m_profile.lineBreakButton) {
        QAction *lineBreak = addButton(QStringLiteral("btnLineBreak"), QStringLiteral("line-break"), QString(),
                                       &fMain::cmdLineBreak, QStringLiteral("Zeilenumbruch"));
        lineBreak->setCheckable(true);
        // The line-break button is optional and, like the record buttons, only shows on the
        // exercise page.
        m_recordButtons.append(lineBreak);
    }
    QAction *help = addButton(QStringLiteral("btnHelp"), QStringLiteral("help"), QString(), &fMain::cmdHelp,
                              QStringLiteral("Hilfe"));
    help->setShortcut(QKeySequence(Qt::Key_F1));
    setDropDown(help, m_menus.value(QStringLiteral("MHelp")));
    addButton(QStringLiteral("btnQuit"), QStringLiteral("back"), QStringLiteral("Programm beenden"), &fMain::cmdQuit);

    // They start hidden because the head page shows first.
    setRecordButtonsVisible(false);
}

void fMain::setRecordButtonsVisible(bool visible)
{
    for (QAction *button : std::as_const(m_recordButtons))
        button->setVisible(visible);
}

bool fMain::ExercisePageShown() const
{
    // The exercise page is the splitter m_bodyPage, not the editor m_body, so the comparison is
    // against the splitter.
    return m_pages->currentWidget() == static_cast<QWidget *>(m_bodyPage);
}

void fMain::placeWindow()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    // Without a primary screen a 1024 by 768 area is assumed.
    const QSize area = screen ? screen->availableGeometry().size() : QSize(1024, 768);
    // Wide enough for the exercise page's toolbar, whose buttons would
    // otherwise hide behind the overflow arrow.
    setRecordButtonsVisible(true);
    // The layout is invalidated so that sizeHint counts the buttons just made visible. The buttons
    // are hidden again right after, since the head page shows first.
    m_tb->layout()->invalidate();
    const int toolbarWidth = m_tb->sizeHint().width();
    setRecordButtonsVisible(false);
    if (!m_profile.fixedPanes.isEmpty()) {
        // The panes start at their fixed size; the window may grow but not
        // shrink below it, so no field is ever cut off.
        const QSize panes(twips(m_profile.fixedPanes.width()) + overviewWidth(), twips(m_profile.fixedPanes.height()));
        const int margin = twips(60) * 2;
        // With the 8-pixel total margin, that example starts 608 pixels wide, or as wide as the
        // toolbar if it is wider, and as tall as the toolbar plus 408 pixels.
        QSize start(qMax(panes.width() + margin, toolbarWidth), m_tb->sizeHint().height() + panes.height() + margin);
        start = start.expandedTo(minimumSizeHint());
        setMinimumSize(start);
        resize(start);
    } else {
        // For example, a 1920 by 1080 area gives width min(1780, 800) = 800 and height min(940,
        // 600) = 600; the 1024 by 768 fallback also gives 800 by 600.
        const int width = qMin(area.width() - twips(2100), twips(12000));
        const int height = qMin(area.height() - twips(2100), twips(9000));
        resize(QSize(qMax(width, toolbarWidth), height).expandedTo(minimumSizeHint()));
    }
}

void fMain::showEvent(QShowEvent *event)
{
    // m_placed limits this to the first show, so a window the user has moved is not pulled back to
    // the centre later.
    if (!m_placed) {
        m_placed = true;
        if (const QScreen *screen = QGuiApplication::primaryScreen()) {
            const QRect area = screen->availableGeometry();
            // For example, an 800 by 600 window in a 1920 by 1040 area at the origin lands at
            // (560, 220).
            move(area.left() + (area.width() - width()) / 2, area.top() + (area.height() - height()) / 2);
        }
        // Typing starts in the title, not on the first toolbar button.
        focusTitle();
    }
    QMainWindow::showEvent(event);
}

void fMain::checkPreviewEntry(int index)
{
    // An index outside 0 to 2 selects entry 0.
    if (index < 0 || index > 2)
        index = 0;
    if (QAction *entry = Button(QStringLiteral("mnuPreviewBrowser%1").arg(index)))
        entry->setChecked(true);
}

PreviewRoute fMain::previewRoute() const
{
    // Without settings the route for index 0 is used.
    return WizardPreview::RouteOf(m_context.settings ? m_context.settings->PrevBrowser() : 0);
}

void fMain::saveEditors(bool force)
{
    m_head->Save(force);
    m_body->Save(force);
    // Saving may write into the document, so the title's unsaved-changes mark is refreshed
    // afterwards.
    refreshModified();
}

void fMain::runWithSavedEditors(const QString &handlerTag, const std::function<void()> &command)
{
    RunCommand(handlerTag, [&] {
        // The page shows what the fields show, also before the first save
        // of a document filled from the stored defaults. Writing fields
        // that nobody edited is no change the author has to save.
        withErrorTag(u" Main.CreateCode.", [&] {
            // Both checks run before saving, because the save itself changes the document's
            // modified flag.
            const bool edited = m_head->DataChanged() || m_body->DataChanged();
            const bool wasModified = m_context.document.IsModified();
            saveEditors(true);
            if (!edited)
                m_context.document.SetModified(wasModified);
        });
        // The command runs only if saving did not throw, since both are in the same RunCommand
        // step. An empty command is skipped.
        if (command)
            command();
    }, m_context.Title());
}

void fMain::runOnBody(void (ExercisePane::*command)())
{
    // Every record command of the exercise editor runs under the same toolbar tag.
    RunCommand(u" Main.tb_ButtonClick.", [&] { (m_body->*command)(); }, m_context.Title());
}

void fMain::cmdOpen()
{
    RunCommand(u" Main.tb_ButtonClick.", [&] {
        QString path;
        openFile(path);
    }, m_context.Title());
}

void fMain::cmdSave()
{
    // save() returns false when Save As is cancelled; this toolbar command ignores that result.
    RunCommand(u" Main.tb_ButtonClick.", [&] { save(); }, m_context.Title());
}

void fMain::cmdHeadPage()
{
    showPage(false);
}

void fMain::cmdExercisePage()
{
    showPage(true);
}

void fMain::cmdFirst()
{
    runOnBody(&ExercisePane::MoveFirst);
}

void fMain::cmdPrevious()
{
    runOnBody(&ExercisePane::MovePrevious);
}

void fMain::cmdNext()
{
    runOnBody(&ExercisePane::MoveNext);
}

void fMain::cmdLast()
{
    runOnBody(&ExercisePane::MoveLast);
}

void fMain::cmdAdd()
{
    runOnBody(&ExercisePane::AddNew);
}

void fMain::cmdDelete()
{
    runOnBody(&ExercisePane::Delete);
}

void fMain::cmdLineBreak()
{
    RunCommand(u" Main.tb_ButtonClick.", [&] {
        // By the time triggered fires, the checkable action has already toggled, so isChecked
        // gives the new state.
        m_body->SetLineBreak(Button(QStringLiteral("btnLineBreak"))->isChecked());
    }, m_context.Title());
}

void fMain::cmdQuit()
{
    close();
}

void fMain::ShowRow(const QString &guid)
{
    // The exercise button is checked first, so the page group agrees with the page shown.
    Button(m_profile.bodyKey)->setChecked(true);
    showPage(true);
    RunCommand(u" Main.ShowVariant.", [&] { m_body->ShowRow(guid); }, m_context.Title());
}

void fMain::showPage(bool exercise)
{
    const bool wasExercise = ExercisePageShown();
    const bool done = RunCommand(u" Main.tb_ButtonClick.", [&] {
        // Going to the exercise page saves the head editor's fields first; the exercise editor
        // saves on every switch.
        if (exercise)
            m_head->Save();
        m_body->Save();
        setRecordButtonsVisible(exercise);
        m_pages->setCurrentWidget(exercise ? static_cast<QWidget *>(m_bodyPage) : m_head);
        // The overview only rereads its rows when it is stale and being shown.
        if (exercise && m_overviewStale)
            refreshOverview();
    }, m_context.Title());
    if (!done)
        Button(wasExercise ? m_profile.bodyKey : QStringLiteral("btnHead"))->setChecked(true);
    else if (exercise != wasExercise)
        focusPage();
}

void fMain::mnuPreviewBrowser_Click(int index)
{
    const bool chosen = RunCommand(u" Main.mnuPreviewBrowser_Click.", [&] {
        checkPreviewEntry(index);
        if (m_context.settings)
            m_context.settings->SetPrevBrowser(qint16(index));
    }, m_context.Title());
    // Choosing a browser also starts a preview in it, but only if choosing it worked.
    if (chosen)
        cmdPreview();
}

void fMain::closeEvent(QCloseEvent *event)
{
    // Once unloaded, a further close is accepted without asking again.
    if (m_unloaded) {
        event->accept();
        return;
    }
    Commit answer = Commit::Cancel;
    const bool asked = RunCommand(u" Main.Form_QueryUnload.", [&] { answer = commitAndAsk(); }, m_context.Title());
    // If the question failed or the user cancelled, the window stays open.
    if (!asked || answer == Commit::Cancel) {
        event->ignore();
        return;
    }
    unload();
    event->accept();
}

void fMain::unload()
{
    if (m_unloaded)
        return;
    // Set first, so a second call returns at once and the first-paint callback no longer reaches
    // m_commands.
    m_unloaded = true;
    try {
        // Errors from each unload step are swallowed, so one failing step cannot stop the window
        // from closing.
        m_commands->Unload();
    } catch (...) {
    }
    for (QWidget *window : QApplication::topLevelWidgets()) {
        // Other visible top-level windows close with this one; popups are left to close by
        // themselves.
        if (window != this && window->isVisible() && !(window->windowType() == Qt::Popup))
            window->close();
    }
    try {
        if (m_mru)
            m_mru->WriteMRUFileList();
    } catch (...) {
    }
}

} // namespace lumo
