/*
 * Runs a wizard program in a test much as a user would run it. SetUp builds a temporary folder
 * tree, points XDG_RUNTIME_DIR at its own "run" folder and LUMO_BROWSER_PROGRAM at the build's
 * browser, and writes the requested pictures; TearDown stops the program and restores the runtime
 * variable. start runs a Startup built from the stored program and window factory against a
 * settings file inside that tree, and keeps the fMain it shows. type, text and click act on that
 * window, so they need a prior start. lumoPage and lumoScript run the lumo command line, and
 * documentCells reads a document file through RC5's database connection.
 */
#include "WizardFlowFixture.h"

#include "LumoRun.h"
#include "TestFiles.h"
#include "TestPaths.h"

#include "gui/WidgetWindow.h"
#include "platform/modRC5.h"

#include <QAction>
#include <QComboBox>
#include <QCryptographicHash>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

namespace lumo {

namespace {

// Key by key, as a keyboard types; a line break is Enter, letters beyond
// ASCII come as text, as an input method delivers them.
void typeKeys(QWidget *widget, const QString &text)
{
    for (const QChar c : text) {
        // The line break is tested before the ASCII branch because '\n' is below 0x80 and would
        // otherwise be sent as a plain character instead of Enter.
        if (c == u'\n')
            QTest::keyClick(widget, Qt::Key_Return);
        else if (c.unicode() < 0x80)
            QTest::keyClick(widget, c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

// The white circle has a diameter of 40 at (28,12), so its centre (48,32) is the centre of the 96
// by 64 image.
void writePicture(const QString &file, QColor colour)
{
    QImage image(96, 64, QImage::Format_RGB32);
    image.fill(colour);
    QPainter painter(&image);
    painter.setBrush(Qt::white);
    painter.drawEllipse(QRect(28, 12, 40, 40));
    // Painting is ended before saving so that the saved file holds the finished drawing.
    painter.end();
    // A failed save records a fatal failure but returns only from this helper, so SetUp goes on to
    // the next picture.
    ASSERT_TRUE(image.save(file, "PNG")) << qPrintable(file);
}

}

// The arguments are only stored here: the pictures are used in SetUp, and the program and window
// factory in start.
WizardFlowFixture::WizardFlowFixture(StartupProgram program, Startup::WindowFactory createWindow,
                                     QList<Picture> pictures)
    : m_program(std::move(program))
    , m_createWindow(std::move(createWindow))
    , m_pictures(std::move(pictures))
{
}

void WizardFlowFixture::SetUp()
{
    // Without a valid temporary directory every later path would be meaningless, so SetUp stops
    // here.
    ASSERT_TRUE(dir.isValid());
    root = QDir(dir.path());
    for (const char *folder : {"run", "bilder", "arbeit", "seite", "lumo", "lumovorschau"})
        ASSERT_TRUE(root.mkpath(QLatin1String(folder)));
    // Owner-only access (0700) is what the XDG base directory rules require of a runtime folder.
    QFile::setPermissions(path(QStringLiteral("run")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // Kept so TearDown can put the caller's value back.
    oldRuntimeDir = qgetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", path(QStringLiteral("run")).toUtf8());
    qputenv("LUMO_BROWSER_PROGRAM", LUMO_TEST_BIN_DIR "LumoBrowser");
    for (const Picture &picture : std::as_const(m_pictures))
        writePicture(path(QStringLiteral("bilder/") + picture.name), picture.colour);
}

// The program is stopped first, while the runtime folder it may use is still the one it was
// started with.
void WizardFlowFixture::TearDown()
{
    stop();
    // An empty saved value means unset, so a variable that was set to an empty string comes back
    // unset.
    if (oldRuntimeDir.isEmpty())
        qunsetenv("XDG_RUNTIME_DIR");
    else
        qputenv("XDG_RUNTIME_DIR", oldRuntimeDir);
}

QString WizardFlowFixture::privateFolder() const
{
    return RC5().FSO()->GetTmpPath();
}

fMain &WizardFlowFixture::start(const QString &documentArgument)
{
    // Dropping any earlier Startup first makes a second call behave like a fresh run on the same
    // settings store.
    stop();
    startup = std::make_unique<Startup>(m_program);
    startup->SetProgramFolder(QStringLiteral(LUMO_TEST_BIN_DIR));
    startup->SetSettingsStore(path(QStringLiteral("Lumo.ini")));
    // The program title takes the place of argv[0]; the document, when given, is the only other
    // argument.
    QStringList arguments{m_program.title};
    if (!documentArgument.isEmpty())
        arguments.append(documentArgument);
    // EXPECT rather than ASSERT, so a non-zero result is reported and the window check below still
    // runs.
    const int failed = startup->Main(arguments, m_createWindow);
    EXPECT_EQ(failed, 0);
    auto *shown = dynamic_cast<WidgetWindow *>(startup->Window());
    window = shown ? qobject_cast<fMain *>(shown->Widget()) : nullptr;
    // Throwing keeps callers from getting a null reference; GoogleTest records the uncaught
    // exception as a failure of the test.
    if (!window)
        throw std::runtime_error(qPrintable(m_program.title + QStringLiteral(" did not start")));
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
    // The window is activated so that focus and key events behave as they do on the active window.
    window->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(window));
    return *window;
}

void WizardFlowFixture::stop()
{
    // The pointer is cleared before the Startup that showed the window is destroyed, so nothing
    // keeps pointing at it.
    window = nullptr;
    startup.reset();
}

void WizardFlowFixture::type(const QString &field, const QString &text)
{
    QWidget *widget = control(field);
    // control has already reported a missing field as a failure.
    if (!widget)
        return;
    // For an editable combo box, the keys go to its line edit.
    if (auto *combo = qobject_cast<QComboBox *>(widget))
        widget = combo->lineEdit();
    widget->setFocus();
    // Select all followed by Backspace clears the field the way a user would, so the widget sees
    // real edits; other widget types are typed into without clearing.
    if (auto *edit = qobject_cast<QLineEdit *>(widget)) {
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
    } else if (auto *editor = qobject_cast<QPlainTextEdit *>(widget)) {
        editor->selectAll();
        QTest::keyClick(editor, Qt::Key_Backspace);
    }
    typeKeys(widget, text);
}

QString WizardFlowFixture::text(const QString &field) const
{
    // A missing field fails every cast below, and the result is an empty string.
    QWidget *widget = control(field);
    if (auto *combo = qobject_cast<QComboBox *>(widget))
        return combo->currentText();
    if (auto *edit = qobject_cast<QLineEdit *>(widget))
        return edit->text();
    if (auto *editor = qobject_cast<QPlainTextEdit *>(widget))
        return editor->toPlainText();
    return {};
}

void WizardFlowFixture::click(const QString &key)
{
    // The ASSERT returns from click at once when the key names no action.
    QAction *action = window->Button(key);
    ASSERT_NE(action, nullptr) << qPrintable(key);
    // A toolbar button is clicked where it is; a menu entry runs as the
    // menu runs it.
    if (auto *button = qobject_cast<QToolButton *>(window->ToolBar()->widgetForAction(action));
        button && button->isVisible()) {
        // A drop-down button's own part is left of its arrow.
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
    } else {
        // Triggering also covers a toolbar button that exists but is hidden.
        action->trigger();
    }
}

QByteArray WizardFlowFixture::lumoPage(const QString &document, const QString &folder, const QStringList &extra)
{
    // The page is always written as seite.html in the given folder, and --force lets a repeated
    // export overwrite it.
    const QString page = path(folder + QStringLiteral("/seite.html"));
    const LumoRun run = LumoRun::of(QStringList{QStringLiteral("export"), document, QStringLiteral("-o"), page,
                                                QStringLiteral("--force")}
                                    + extra);
    // A failed export is reported but does not stop the test; the page file is read anyway.
    EXPECT_EQ(run.exitCode, 0) << run.errText().toStdString();
    return TestFiles::read(page);
}

QByteArray WizardFlowFixture::lumoScript(const QString &document, const QStringList &extra)
{
    const LumoRun run = LumoRun::of(QStringList{QStringLiteral("script"), document} + extra);
    EXPECT_EQ(run.exitCode, 0) << run.errText().toStdString();
    // The script is whatever lumo wrote to standard output.
    return run.out;
}

QStringList WizardFlowFixture::messageTitles() const
{
    QStringList titles;
    // Titles come in the order in which RecordingDialogs recorded the messages.
    for (const auto &message : dialogs.messages)
        titles.append(message.title);
    return titles;
}

QStringList WizardFlowFixture::documentCells(const QString &document)
{
    // Uses a connection of its own, opened and closed here, so it does not depend on any program
    // being started.
    auto db = RC5().Connection();
    db->OpenDB(document);
    QStringList cells;
    for (const QString &table : db->TableNames()) {
        for (const rc5::ColumnInfo &column : db->Columns(table)) {
            // arg(table, column.name) fills %1 and %2, and both are quoted as SQL identifiers.
            // SQLite's typeof gives the storage class and hex gives the stored bytes.
            const auto rs = db->OpenRecordset(QStringLiteral("SELECT typeof(\"%2\"), hex(\"%2\") FROM \"%1\" "
                                                             "ORDER BY rowid")
                                                  .arg(table, column.name),
                                              true);
            // The row count restarts for every column, so "row 1" always means the first row in
            // rowid order.
            int row = 0;
            // RecordCount is checked first, so an empty table adds no lines.
            for (rs->MoveFirst(); rs->RecordCount() > 0 && !rs->EOF_(); rs->MoveNext()) {
                // Decoding the hex text makes the count a count of bytes, not of hex digits: a
                // text cell "abc" gives "616263", which is 3 bytes; a NULL cell gives 0 bytes.
                const QByteArray bytes = QByteArray::fromHex(rs->ValueAt(1).toString().toLatin1());
                // The chained arg calls fill the lowest remaining placeholder each time, for
                // example "t row 1 c: text, 3 bytes, " followed by the first 12 hex digits of the
                // SHA-1.
                cells << QStringLiteral("%1 row %2 %3: %4, %5 bytes, %6")
                             .arg(table)
                             .arg(++row)
                             .arg(column.name, rs->ValueAt(0).toString())
                             .arg(bytes.size())
                             .arg(QString::fromLatin1(
                                 QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex().left(12)));
            }
        }
    }
    // The connection is closed only after every table has been read.
    db->Close();
    return cells;
}

} // namespace lumo
