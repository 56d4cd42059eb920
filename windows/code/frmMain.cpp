#include "windows/code/frmMain.h"

#include "preview/client/BrowserClient.h"
#include "code/CharCodes.h"
#include "gui/Icons.h"
#include "gui/KeyNames.h"
#include "platform/LumoError.h"
#include "gui/ProgramContext.h"
#include "gui/ToolBarStyle.h"
#include "platform/RunCommand.h"
#include "services/ProgramCommands.h"
#include "services/cUpdate.h"
#include "platform/modRC5.h"

#include <QAction>
#include <QActionGroup>
#include <QClipboard>
#include <QCloseEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>

namespace lumo {

namespace {

// "Trebuchet MS" where it is installed; otherwise the closest humanist sans
// of a Linux desktop. Font matching walks the list itself, so the installed
// families need not be listed first (which would cost the start a full scan).
QFont paneFont()
{
    QFont font;
    font.setFamilies({QStringLiteral("Trebuchet MS"), QStringLiteral("Noto Sans"), QStringLiteral("DejaVu Sans")});
    font.setPointSizeF(10.5);
    font.setStyleHint(QFont::SansSerif);
    return font;
}


const char *paneStyle = R"(
QPlainTextEdit#txtQuelle {
    border: none;
    background: #ffffff;
    color: #1f2933;
    selection-background-color: #2574d4;
    selection-color: #ffffff;
}
)";

// The keys of the commands. The pane is a plain-text editor that keeps its
// editing keys for itself (Ctrl+A, Ctrl+C, Ctrl+Z and the like everywhere;
// on X11 also Ctrl+D, Ctrl+E, Ctrl+K and Ctrl+U, Emacs style), so the
// commands take keys no editing scheme uses: the digits for the buttons
// between New and the copy, in their order on the toolbar.
namespace Shortcuts {
constexpr QKeyCombination New = Qt::CTRL | Qt::Key_N;
constexpr QKeyCombination FromText = Qt::CTRL | Qt::Key_1;
constexpr QKeyCombination FromScript = Qt::CTRL | Qt::Key_2;
constexpr QKeyCombination ToCharCodes = Qt::CTRL | Qt::Key_3;
constexpr QKeyCombination ToText = Qt::CTRL | Qt::Key_4;
constexpr QKeyCombination LineBreak = Qt::CTRL | Qt::Key_5;
constexpr QKeyCombination CopyAll = Qt::CTRL | Qt::SHIFT | Qt::Key_C;
constexpr QKeyCombination Info = Qt::CTRL | Qt::Key_I;
constexpr QKeyCombination Help = Qt::Key_F1;
constexpr QKeyCombination Update = Qt::CTRL | Qt::SHIFT | Qt::Key_U;
}

// What the empty pane shows and a screen reader says of it: how a keyboard
// gets out of a pane that takes Tab as a character.
const char *paneHint = "Text eingeben oder einfügen. Strg+Tab wechselt zu den Knöpfen, F1 öffnet die Hilfe.";

}

frmMain::frmMain(const ProgramContext &context, QWidget *parent)
    : QMainWindow(parent)
    , m_program(ProgramIdentity::Of(context.Title(), context.folder))
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("Lumo toCharCode Converter"));
    setWindowIcon(Icons::Icon(QStringLiteral("to-codes")));
    setContextMenuPolicy(Qt::NoContextMenu);

    m_txtQuelle = new QPlainTextEdit(this);
    m_txtQuelle->setObjectName(QStringLiteral("txtQuelle"));
    m_txtQuelle->setFont(paneFont());
    m_txtQuelle->setStyleSheet(QString::fromLatin1(paneStyle));
    m_txtQuelle->document()->setDocumentMargin(10);
    m_txtQuelle->setFrameShape(QFrame::NoFrame);
    m_txtQuelle->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    m_txtQuelle->setAccessibleName(QStringLiteral("Text"));
    m_txtQuelle->setAccessibleDescription(QString::fromUtf8(paneHint));
    m_txtQuelle->setPlaceholderText(QString::fromUtf8(paneHint));
    m_txtQuelle->installEventFilter(this);
    setCentralWidget(m_txtQuelle);
    // Large pastes and the undoing of a conversion may bring a paragraph of a
    // different kind; the wrap mode follows once the change is done.
    connect(m_txtQuelle->document(), &QTextDocument::contentsChange, this, [this](int, int removed, int added) {
        if (added > 1000 || removed > 1000)
            chooseWordWrapMode(m_txtQuelle->toPlainText());
    });

    buildToolBar();
    resize(860, 560);
    // Narrower, buttons would hide behind the toolbar's arrow, and with them
    // their keys.
    setMinimumSize(qMax(360, m_tb->sizeHint().width()), 200);
}

frmMain::~frmMain() = default;

QString frmMain::InfoFileName()
{
    return ProgramCommands::InfoFileName(QStringLiteral("LumoCode"));
}

cUpdate *frmMain::Update() const
{
    return m_commands ? m_commands->Update() : nullptr;
}

QAction *frmMain::addButton(const QString &key, const QString &picture, const QString &name,
                            const QKeySequence &keys, bool checkable, void (frmMain::*handler)())
{
    auto *action = new QAction(Icons::Icon(picture), name, this);
    action->setObjectName(key);
    action->setToolTip(KeyNames::WithKeys(name, keys));
    action->setCheckable(checkable);
    m_buttons.insert(key, action);
    m_commandKeys.append(key);
    connect(action, &QAction::triggered, this, handler);
    m_tb->addAction(action);
    if (auto *button = qobject_cast<QToolButton *>(m_tb->widgetForAction(action))) {
        button->setObjectName(key);
        button->setAccessibleName(name);
        button->setFocusPolicy(Qt::TabFocus);
        // The keys belong to the button rather than to the action: a screen
        // reader announces a button's own keys with it, and a press by key
        // shows on the button like a click.
        button->setShortcut(keys);
    }
    return action;
}

QAction *frmMain::addMenuEntry(QMenu *menu, const QString &key, const QString &picture, const QString &text,
                               const QKeySequence &keys, void (frmMain::*handler)())
{
    QAction *entry = menu->addAction(Icons::Icon(picture), text);
    entry->setObjectName(key);
    entry->setShortcut(keys);
    // A closed menu's keys count only for actions the window holds too.
    addAction(entry);
    m_buttons.insert(key, entry);
    m_commandKeys.append(key);
    connect(entry, &QAction::triggered, this, handler);
    return entry;
}

void frmMain::buildToolBar()
{
    m_tb = new QToolBar(QStringLiteral("Symbolleiste"), this);
    m_tb->setObjectName(QStringLiteral("tb"));
    m_tb->setAccessibleName(QStringLiteral("Symbolleiste"));
    m_tb->setMovable(false);
    m_tb->setFloatable(false);
    m_tb->setIconSize(QSize(24, 24));
    m_tb->setToolButtonStyle(Qt::ToolButtonIconOnly);
    ToolBarStyle::Apply(m_tb);
    addToolBar(Qt::TopToolBarArea, m_tb);

    addButton(QStringLiteral("btnNew"), QStringLiteral("new"), QStringLiteral("New"), Shortcuts::New, false,
              &frmMain::cmdNew);
    m_tb->addSeparator();

    m_sourceGroup = new QActionGroup(this);
    m_sourceGroup->setExclusive(true);
    m_sourceGroup->addAction(addButton(QStringLiteral("btnFromTxt"), QStringLiteral("from-text"),
                                       QStringLiteral("Quelle ist Text"), Shortcuts::FromText, true,
                                       &frmMain::cmdFromText));
    m_sourceGroup->addAction(addButton(QStringLiteral("btnFromJs"), QStringLiteral("from-script"),
                                       QStringLiteral("Quelle Javascript-Code"), Shortcuts::FromScript, true,
                                       &frmMain::cmdFromScript));
    m_tb->addSeparator();

    m_directionGroup = new QActionGroup(this);
    m_directionGroup->setExclusive(true);
    m_directionGroup->addAction(addButton(QStringLiteral("btnToCC"), QStringLiteral("to-codes"),
                                          QStringLiteral("Von String zu Char-Code"), Shortcuts::ToCharCodes, true,
                                          &frmMain::cmdToCharCodes));
    m_directionGroup->addAction(addButton(QStringLiteral("btnToSTR"), QStringLiteral("to-text"),
                                          QStringLiteral("Von Char-Code zu String"), Shortcuts::ToText, true,
                                          &frmMain::cmdToText));
    m_tb->addSeparator();

    addButton(QStringLiteral("btnLineBreak"), QStringLiteral("line-break"),
              QStringLiteral("Automatischer Zeilenumbruch"), Shortcuts::LineBreak, true, &frmMain::cmdLineBreak);
    m_tb->addSeparator();

    addButton(QStringLiteral("btnCopyAll"), QStringLiteral("copy-all"),
              QStringLiteral("Alles in die Zwischenablage kopieren"), Shortcuts::CopyAll, false, &frmMain::cmdCopyAll);
    m_tb->addSeparator();

    // The info button has no text of its own; "Info" names it.
    QAction *info = addButton(QStringLiteral("btnInfo"), QStringLiteral("info"), QStringLiteral("Info"), Shortcuts::Info,
                              false, &frmMain::cmdInfo);
    auto *menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("mnuInfo"));
    addMenuEntry(menu, QStringLiteral("mnuHelp"), QStringLiteral("help"), QStringLiteral("Hilfe"), Shortcuts::Help,
                 &frmMain::cmdHelp);
    addMenuEntry(menu, QStringLiteral("mnuUpdate"), QStringLiteral("download"), QStringLiteral("Auf Updates prüfen"),
                 Shortcuts::Update, &frmMain::mnuUpdate_Click);
    info->setMenu(menu);
    if (auto *button = qobject_cast<QToolButton *>(m_tb->widgetForAction(info))) {
        button->setPopupMode(QToolButton::MenuButtonPopup);
        button->installEventFilter(this);
    }

    m_buttons.value(QStringLiteral("btnFromTxt"))->setChecked(true);
    m_buttons.value(QStringLiteral("btnLineBreak"))->setChecked(true);
}

QKeySequence frmMain::Keys(const QString &key) const
{
    QAction *action = m_buttons.value(key);
    if (!action)
        return {};
    if (auto *button = qobject_cast<QToolButton *>(m_tb->widgetForAction(action)))
        return button->shortcut();
    return action->shortcut();
}

QList<frmMain::Command> frmMain::Commands() const
{
    QList<Command> commands;
    for (const QString &key : m_commandKeys) {
        QAction *action = m_buttons.value(key);
        QString name = action->text();
        if (QWidget *button = m_tb->widgetForAction(action))
            name = button->accessibleName();
        commands.append({key, name, Keys(key)});
    }
    return commands;
}

bool frmMain::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return QMainWindow::eventFilter(watched, event);
    const auto *key = static_cast<QKeyEvent *>(event);
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
    if (auto *dropDown = qobject_cast<QToolButton *>(watched)) {
        // A click, and Space, run the info button's own command; its menu
        // opens from the keyboard as a drop-down list's does.
        const bool open = (key->key() == Qt::Key_Down && (modifiers == Qt::NoModifier || modifiers == Qt::AltModifier))
            || (key->key() == Qt::Key_F4 && modifiers == Qt::NoModifier);
        if (open) {
            dropDown->showMenu();
            return true;
        }
    }
    if (watched == m_txtQuelle) {
        const bool forward = key->key() == Qt::Key_Tab && modifiers == Qt::ControlModifier;
        const bool backward = key->key() == Qt::Key_Backtab && modifiers == (Qt::ControlModifier | Qt::ShiftModifier);
        if (forward || backward) {
            // The pane itself refuses to pass the focus on while Tab is
            // text; the window moves it along the tab chain instead.
            focusNextPrevChild(forward);
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void frmMain::showEvent(QShowEvent *event)
{
    if (!m_placed) {
        m_placed = true;
        if (const QScreen *screen = QGuiApplication::primaryScreen()) {
            const QRect area = screen->availableGeometry();
            move(area.left() + (area.width() - width()) / 2, area.top() + (area.height() - height()) / 2);
        }
        m_txtQuelle->setFocus();
    }
    QMainWindow::showEvent(event);
}

void frmMain::runCommand(const std::function<void()> &command)
{
    RunCommand(u" frmMain.tb_ButtonClick.", command, m_program.Title);
}

void frmMain::cmdNew()
{
    runCommand([this] { setPaneText(QString()); });
}

void frmMain::cmdFromText()
{
    m_sourceIsScript = false;
}

void frmMain::cmdFromScript()
{
    m_sourceIsScript = true;
}

void frmMain::cmdToCharCodes()
{
    runCommand([this] { ConvertToCharCodes(); });
}

void frmMain::cmdToText()
{
    runCommand([this] { ConvertToText(); });
}

void frmMain::cmdLineBreak()
{
    runCommand([this] {
        const bool wrap = m_buttons.value(QStringLiteral("btnLineBreak"))->isChecked();
        m_txtQuelle->setLineWrapMode(wrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    });
}

void frmMain::cmdCopyAll()
{
    runCommand([this] {
        QClipboard *clipboard = QGuiApplication::clipboard();
        clipboard->clear();
        const QString text = paneText();
        if (!text.isEmpty())
            clipboard->setText(text);
    });
}

void frmMain::cmdInfo()
{
    runCommand([this] { ShowInfoDialog(); });
}

void frmMain::cmdHelp()
{
    runCommand([this] { ShowHelp(); });
}

// The pane shows line ends as "\n"; the conversions see them as the CR LF of
// the pages they are written for, so a line break encodes as "&#13;&#10;".
void frmMain::ConvertToCharCodes()
{
    const QString text = paneText();
    if (text.isEmpty())
        return;
    QString source = text;
    source.replace(u'\n', QStringLiteral("\r\n"));
    setPaneText(CharCodes::ConvertToCharCodes(source, m_sourceIsScript));
}

void frmMain::ConvertToText()
{
    const QString text = paneText();
    if (text.isEmpty())
        return;
    QString result = CharCodes::ConvertToText(text);
    result.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    setPaneText(result);
}

// The pane's characters as they stand, lines joined by "\n". The editor's
// own plain text turns no-break spaces into blanks and line separators
// (U+2028) into line ends, so "&#160;" would come back as "&#32;".
QString frmMain::paneText() const
{
    QString text;
    for (QTextBlock block = m_txtQuelle->document()->begin(); block.isValid(); block = block.next()) {
        if (block != m_txtQuelle->document()->begin())
            text += u'\n';
        text += block.text();
    }
    return text;
}

// Wrapping at word boundaries searches a whole paragraph for a boundary and
// grows with the square of its length; a converted text is one paragraph of
// references without any blank, which then takes seconds to show. Such
// paragraphs wrap anywhere instead.
void frmMain::chooseWordWrapMode(QStringView text)
{
    constexpr qsizetype longestWord = 400;
    qsizetype run = 0;
    bool longRun = false;
    for (QChar c : text) {
        if (c.isSpace()) {
            run = 0;
        } else if (++run > longestWord) {
            longRun = true;
            break;
        }
    }
    const auto mode = longRun ? QTextOption::WrapAnywhere : QTextOption::WrapAtWordBoundaryOrAnywhere;
    if (m_txtQuelle->wordWrapMode() != mode)
        m_txtQuelle->setWordWrapMode(mode);
}

// Replaces the whole content as one editing step, so Ctrl+Z takes a
// conversion back.
void frmMain::setPaneText(const QString &text)
{
    QTextCursor cursor(m_txtQuelle->document());
    cursor.beginEditBlock();
    cursor.select(QTextCursor::Document);
    cursor.removeSelectedText();
    // Only now, with the pane empty, a change of the mode costs nothing.
    chooseWordWrapMode(text);
    cursor.insertText(text);
    cursor.endEditBlock();
    m_txtQuelle->moveCursor(QTextCursor::Start);
}

BrowserClient &frmMain::browser()
{
    if (!m_browser) {
        m_browser = std::make_unique<BrowserClient>();
        // F1 in the browser window asks for the help as it does here.
        connect(m_browser.get(), &BrowserClient::HelpRequested, this, &frmMain::cmdHelp);
    }
    return *m_browser;
}

void frmMain::ShowInfoDialog()
{
    withErrorTag(u" ShowInfoDialog.", [&] {
        const QString address = ProgramCommands::WriteInfoPage(m_program);
        browser().Show(address, QStringLiteral("LumoCode - Info"), QRect(pos() + QPoint(40, 40), size()));
    });
}

QString frmMain::HelpPage() const
{
    return m_program.Folder + QStringLiteral("help/lumocode/index.html");
}

void frmMain::ShowHelp()
{
    withErrorTag(u" ShowHelp.", [&] {
        const QString page = HelpPage();
        if (!QFileInfo(page).isFile())
            return;
        // The page shares the style sheet of the help folder above it.
        browser().Show(QUrl::fromLocalFile(page).toString(), QStringLiteral("LumoCode - Hilfe"),
                       QRect(pos() + QPoint(40, 40), size()), m_program.Folder + QStringLiteral("help/"));
    });
}

void frmMain::mnuUpdate_Click()
{
    RunCommand(u" fMain.mnuUpdates_Click.", [&] {
        if (!m_commands)
            m_commands = std::make_unique<ProgramCommands>(m_program);
        m_commands->CheckUpdates();
    }, m_program.Title);
}

void frmMain::removeInfoFiles()
{
    ProgramCommands::RemoveInfoFiles(m_program.Title);
}

void frmMain::closeEvent(QCloseEvent *event)
{
    removeInfoFiles();
    // The browser window belongs to this one and closes with it.
    m_browser.reset();
    m_commands.reset();
    event->accept();
}

} // namespace lumo
