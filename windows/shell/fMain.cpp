/*
 * Builds the shared wizard window: a stacked widget with the head editor at index 0 and the
 * exercise page at index 1, the title mark, the saved-page bar, the file and wizard commands, and
 * the command bar filled from CommandTable. The order of construction matters: the file commands
 * must exist before the table captures them, and the wizard commands are reached through lambdas
 * that read m_commands at call time. The constructor ends with a new document. closeEvent asks
 * whether to commit. unload then runs once, whether it comes from closeEvent or from the
 * destructor.
 */
#include "windows/shell/fMain.h"

#include "editors/document/ucSettings.h"
#include "gui/DeleteUndoBar.h"
#include "gui/ExercisePane.h"
#include "gui/FirstPaint.h"
#include "gui/Icons.h"
#include "platform/RunCommand.h"
#include "platform/cMRUList.h"
#include "platform/cSettings.h"
#include "windows/commands/file/FileCommands.h"
#include "windows/overview/ExercisePage.h"
#include "windows/overview/UndoOffer.h"
#include "windows/shell/CommandTable.h"
#include "windows/shell/EmptyExercisePane.h"
#include "windows/shell/SavedPageBar.h"
#include "windows/shell/TitleMark.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QScreen>
#include <QStackedWidget>
#include <QToolBar>
#include <QVBoxLayout>

namespace lumo {

// Window measures are given in twips; the screen has 15 twips per logical
// pixel.
static constexpr int twips(int value) { return value / 15; }

fMain::fMain(ProgramContext &context, WizardProfile profile, QWidget *parent)
    : QMainWindow(parent)
    , m_context(context)
    , m_profile(std::move(profile))
    , m_mru(std::make_unique<cMRUList>(context.settings ? context.settings->StorePath() : QString()))
{
    setObjectName(QStringLiteral("fMain"));
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(0xf3, 0xf5, 0xf8));
    setPalette(palette);
    setWindowIcon(Icons::Icon(m_profile.icon));
    auto *central = new QWidget(this);
    central->setObjectName(QStringLiteral("panes"));
    auto *layout = new QVBoxLayout(central);
    // Sixty twips are 4 pixels, so the margin is 4 pixels on each side.
    layout->setContentsMargins(twips(60), twips(60), twips(60), twips(60));
    m_pages = new QStackedWidget(central);
    m_pages->setObjectName(QStringLiteral("pages"));
    layout->addWidget(m_pages);
    setCentralWidget(central);

    m_head = new ucSettings(context, m_pages);
    m_head->setObjectName(QStringLiteral("ucHead"));
    if (m_head->accessibleName().isEmpty())
        m_head->setAccessibleName(QStringLiteral("Kopfdaten"));
    // Without a factory, or when the factory returns null, the editorless page is used; both get
    // the name ucBody.
    m_body = m_profile.makeBody ? m_profile.makeBody(context, m_pages) : nullptr;
    if (!m_body)
        m_body = new EmptyExercisePane(m_pages);
    m_body->setObjectName(QStringLiteral("ucBody"));
    m_pages->addWidget(m_head);
    m_exercisePage = new ExercisePage(m_body, context.settings.get(), context.Title(), twips(m_profile.fixedPanes.width()),
                                      [this](const QString &key) { return Button(key); }, m_pages);
    m_pages->addWidget(m_exercisePage);

    m_title = new TitleMark(this, context.document, m_head, m_body, context.Title());
    // m_commands does not exist yet, but this lambda only runs on a click, after it has been made.
    m_savedPage = new SavedPageBar(this, [this](const QString &folder) { m_commands->OpenFolder(folder); });
    m_file = std::make_unique<FileCommands>(
        CommandsContext(), *m_head, *m_mru, m_profile.fileTypeDescription,
        FileCommands::Window{[this] { m_title->Update(); }, [this] { m_title->Refresh(); },
                             [this] { m_savedPage->Hide(); }, [this] { focusTitle(); }});
    m_commands = std::make_unique<WizardCommands>(CommandsContext(), m_profile.help, m_profile.updateTag,
                                                  m_profile.copyShownExercise);
    m_bar = new CommandBar(this);
    CommandTable::Fill(*m_bar, m_profile, CommandsContext(), *m_file,
                       {[this]() -> WizardCommands & { return *m_commands; }, [this](bool page) { showPage(page); },
                        [this](bool shown) { m_exercisePage->SetOverviewShown(shown); }, [this] { close(); }},
                       this);
    // The head page shows first; its button is in the exclusive group "page".
    Button(QStringLiteral("btnHead"))->setChecked(true);
    // Without settings the overview starts shown.
    Button(QStringLiteral("btnOverview"))->setChecked(!context.settings || context.settings->ShowOverview());
    // Slots 0 to MaxEntries are all hidden, separator included, until ShowRecentFiles reveals the
    // used ones.
    for (int i = 0; i <= cMRUList::MaxEntries; ++i)
        Button(QStringLiteral("mnuMRU%1").arg(i))->setVisible(false);
    m_bar->SetRecordsVisible(false);

    RunCommand(u" Main.Form_Load.", [&] {
        m_file->ShowRecentFiles(m_profile.recentFilesKey, [this](const QString &key) { return Button(key); });
        // placeWindow measures the toolbar, so it runs after the table has filled it.
        placeWindow();
        m_body->Initialisieren();
    }, context.Title());
    m_undoBar = new DeleteUndoBar(central);
    // Index 0 puts the undo bar above the pages.
    layout->insertWidget(0, m_undoBar);
    UndoOffer::Connect(m_undoBar, m_body, Overview(), m_bar->Actions(), context.Title());
    // Keys of the exercise page, wherever they land.
    qApp->installEventFilter(this);
    // A start that is only timed ends at the first paint with nothing after.
    if (!FirstPaint::ExitRequested())
        FirstPaint::AfterFirstPaint(this, [this] {
            // The window may already have been unloaded before its first paint.
            if (!m_unloaded)
                m_commands->AfterFirstPaint();
        });
    mnuNewFile_Click();
}

fMain::~fMain()
{
    qApp->removeEventFilter(this);
    // The document outlives the window; its editors go after this part of it.
    m_title->Stop();
    // Does nothing when closeEvent has already unloaded.
    unload();
}

// Builds a fresh context on each call; its callbacks capture this and reach the current pane and
// bars.
CommandContext fMain::CommandsContext()
{
    CommandContext context = CommandContext::Of(m_context, this);
    context.pane = m_body;
    context.recentFiles = m_mru.get();
    context.showRow = [this](const QString &guid) { showRow(guid); };
    context.showSavedPage = [this](const QString &page) { m_savedPage->Show(page); };
    context.shownHelpContext = [this] { return ExercisePageShown() ? HelpContext::Exercise : HelpContext::Head; };
    return context;
}

void fMain::placeWindow()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    // Without a primary screen, 1024x768 is assumed.
    const QSize area = screen ? screen->availableGeometry().size() : QSize(1024, 768);
    // Wide enough for the exercise page's toolbar, whose buttons would
    // otherwise hide behind the overflow arrow.
    m_bar->SetRecordsVisible(true);
    // Invalidated so the size hint counts the record buttons just shown.
    ToolBar()->layout()->invalidate();
    const int toolbarWidth = ToolBar()->sizeHint().width();
    m_bar->SetRecordsVisible(false);
    if (!m_profile.fixedPanes.isEmpty()) {
        // The panes start at their fixed size; the window may grow but not
        // shrink below it, so no field is ever cut off.
        const QSize panes(twips(m_profile.fixedPanes.width()) + m_exercisePage->OverviewWidth(),
                          twips(m_profile.fixedPanes.height()));
        const int margin = twips(60) * 2;
        // E.g. panes 9000x6000 twips with no overview give 600x400 pixels; with 8 pixels of margin
        // and a 30-pixel toolbar the start is 608x438, unless the toolbar is wider.
        QSize start(qMax(panes.width() + margin, toolbarWidth), ToolBar()->sizeHint().height() + panes.height() + margin);
        start = start.expandedTo(minimumSizeHint());
        setMinimumSize(start);
        resize(start);
    } else {
        // On a 1920x1040 area: width min(1780, 800) = 800 and height min(900, 600) = 600.
        const int width = qMin(area.width() - twips(2100), twips(12000));
        const int height = qMin(area.height() - twips(2100), twips(9000));
        resize(QSize(qMax(width, toolbarWidth), height).expandedTo(minimumSizeHint()));
    }
}

void fMain::showEvent(QShowEvent *event)
{
    // Only on the first show is the window centred on the primary screen; later shows keep its
    // place.
    if (!m_placed) {
        m_placed = true;
        if (const QScreen *screen = QGuiApplication::primaryScreen()) {
            const QRect area = screen->availableGeometry();
            move(area.left() + (area.width() - width()) / 2, area.top() + (area.height() - height()) / 2);
        }
        // Typing starts in the title, not on the first toolbar button.
        focusTitle();
    }
    QMainWindow::showEvent(event);
}

void fMain::showPage(bool exercise)
{
    const bool wasExercise = ExercisePageShown();
    const bool done = RunCommand(u" Main.tb_ButtonClick.", [&] {
        // Switching to the exercise page writes the head editor first, and the exercise editor is
        // saved on either switch.
        if (exercise)
            m_head->Save();
        m_body->Save();
        m_bar->SetRecordsVisible(exercise);
        m_pages->setCurrentWidget(exercise ? static_cast<QWidget *>(m_exercisePage) : m_head);
        if (exercise)
            m_exercisePage->RefreshIfStale();
    }, m_context.Title());
    // On failure the group has already checked the clicked button, so the button of the page still
    // shown is checked again.
    if (!done)
        Button(wasExercise ? m_profile.bodyKey : QStringLiteral("btnHead"))->setChecked(true);
    else if (exercise != wasExercise)
        exercise ? m_exercisePage->FocusFirstField() : focusTitle();
}

void fMain::closeEvent(QCloseEvent *event)
{
    // Cancel by default, so a failing query keeps the window open.
    FileCommands::Commit answer = FileCommands::Commit::Cancel;
    if (!m_unloaded) {
        const bool asked = RunCommand(u" Main.Form_QueryUnload.", [&] { answer = m_file->CommitAndAsk(); }, m_context.Title());
        if (!asked || answer == FileCommands::Commit::Cancel)
            return event->ignore();
    }
    unload();
    event->accept();
}

void fMain::unload()
{
    if (m_unloaded)
        return;
    m_unloaded = true;
    m_title->Stop();
    // Errors are swallowed so that the other windows still close and the recent-files list is
    // still written.
    try {
        m_commands->Unload();
    } catch (...) {
    }
    for (QWidget *window : QApplication::topLevelWidgets()) {
        // Closes the program's other visible top-level windows; pop-ups are left alone.
        if (window != this && window->isVisible() && !(window->windowType() == Qt::Popup))
            window->close();
    }
    try {
        m_mru->WriteMRUFileList();
    } catch (...) {
    }
}

} // namespace lumo
