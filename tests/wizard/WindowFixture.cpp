/*
 * Builds a real wizard window for tests around a NotePane, an exercise page whose single text
 * field lives in the store's body table for quizzes and in its exercise table otherwise. start
 * makes a fresh ProgramContext on the temporary settings store and a cModel, then wraps the
 * profile's page factory so the window's page is a NotePane the test reaches through pane. The
 * pane counts its saves, can be told to throw, and marks the document modified only when its text
 * changed since the last read or save, so tests can see when the window's commands read and save
 * the page.
 */
#include "WindowFixture.h"

#include "TestPaths.h"
#include "platform/LumoError.h"
#include "document/cModel.h"
#include "platform/cSettings.h"

#include <QLineEdit>
#include <QSettings>
#include <QVBoxLayout>

namespace lumo {

NotePane::NotePane(ProgramContext &context, QWidget *parent)
    : ExercisePane(parent)
    , m_context(context)
{
    m_field = new QLineEdit(this);
    m_field->setAccessibleName(QStringLiteral("Notiz"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_field);
    // Only textEdited, which user input raises, sets the flag; setText in Read does not, so a
    // freshly read page counts as unchanged.
    connect(m_field, &QLineEdit::textEdited, this, [this] { m_changed = true; });
}

QString NotePane::table() const
{
    // A Quiz document keeps the text in body, every other kind in exercise.
    return m_context.document.Store().program() == DocumentKind::Quiz ? QStringLiteral("body") : QStringLiteral("exercise");
}

void NotePane::Read(bool)
{
    // LIMIT 1 reads the first row only, the row Save writes for a quiz.
    const QString column = table() == u"body" ? QStringLiteral("bodyQuestion") : QStringLiteral("exerciseText");
    m_field->setText(m_context.document.Store().Connection()
                         ->Scalar(QStringLiteral("SELECT %1 FROM %2 LIMIT 1").arg(column, table()))
                         .toString());
    m_changed = false;
}

void NotePane::Save(bool force)
{
    // Counted before the failure check, so a refused save is still counted.
    ++saves;
    // Throws with number 5 before anything is written to the store.
    if (failSave)
        throw LumoError(5, QStringLiteral("Speichern verweigert"), QStringLiteral(" NotePane.Save."));
    // force writes the text even when the field was not edited.
    if (!m_changed && !force)
        return;
    auto connection = m_context.document.Store().Connection();
    if (table() == u"body") {
        // All body rows are deleted, so after the insert the quiz holds exactly one row, with the
        // GUID NOTE.
        connection->Execute(QStringLiteral("DELETE FROM body"));
        connection->Execute(QStringLiteral("INSERT INTO body (bodyGUID, bodyQuestion) VALUES ('NOTE', ?)"),
                            {m_field->text()});
    } else {
        // Every exercise row gets the field's text.
        connection->Execute(QStringLiteral("UPDATE exercise SET exerciseText = ?"), {m_field->text()});
    }
    // A forced save of unedited text writes the store but leaves the document's modified flag as
    // it was.
    if (m_changed)
        m_context.document.MarkModified();
    m_changed = false;
}

void NotePane::Type(const QString &text)
{
    m_field->setText(text);
    m_changed = true;
}

QString NotePane::Text() const
{
    return m_field->text();
}

void WizardTest::TearDown()
{
    // The window was built on a reference to the context, so it goes first.
    window.reset();
    context.reset();
}

fMain &WizardTest::start(const WizardProfile &profile)
{
    // The old window is dropped before the context it refers to is replaced.
    window.reset();
    const StartupProgram &program = profile.program;
    context = std::make_unique<ProgramContext>(program, QStringLiteral(LUMO_TEST_BIN_DIR));
    context->settings = std::make_unique<cSettings>(program.title, storePath());
    context->document.SetStore(std::make_unique<cModel>(program.documentKind));
    WizardProfile withNotes = profile;
    // The factory also stores the page in pane, which stays null until the window asks for its
    // page.
    withNotes.makeBody = [this](ProgramContext &c, QWidget *parent) -> ExercisePane * {
        pane = new NotePane(c, parent);
        return pane;
    };
    window = std::make_unique<fMain>(*context, withNotes);
    return *window;
}

void WizardTest::saveAs(const QString &file)
{
    // The file answer is queued before the command opens its file dialog.
    dialogs.chooseFile(file);
    window->mnuSaveAs_Click();
}

QString WizardTest::stored(const QString &section, const QString &key) const
{
    // A fresh QSettings reads the INI file itself, so it sees only what was written to disk.
    QSettings store(storePath(), QSettings::IniFormat);
    return store.value(section + QLatin1Char('/') + key).toString();
}

} // namespace lumo
