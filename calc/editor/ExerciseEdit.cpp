/*
 * Wraps QPlainTextEdit with a language tag and the CR LF boundary. Load turns CR LF into LF and
 * sets the text with this widget's signals blocked, and StoredText turns each LF back into CR LF.
 * User changes are passed on as Edited through the textChanged connection.
 */
#include "ExerciseEdit.h"

ExerciseEdit::ExerciseEdit(Language language, QWidget *parent)
    : QPlainTextEdit(parent)
    , mLanguage(language)
{
    setLineWrapMode(QPlainTextEdit::NoWrap);
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        // Edited goes out only while signals are not blocked, which keeps Load's own setPlainText
        // from reporting an edit.
        if (!signalsBlocked())
            Q_EMIT Edited();
    });
}

ExerciseEdit::~ExerciseEdit() = default;

void ExerciseEdit::Load(const QString &storedText)
{
    const QSignalBlocker blocker(this);
    QString text = storedText;
    // Only CR LF pairs are converted; a lone CR stays in the text.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    setPlainText(text);
}

QString ExerciseEdit::StoredText() const
{
    QString text = toPlainText();
    // Each LF becomes CR LF, so a text loaded with CR LF ends comes back as it was stored.
    text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return text;
}

void ExerciseEdit::InsertAtCaret(const QString &text)
{
    insertPlainText(text);
}

void ExerciseEdit::SetWrap(bool wrap)
{
    setLineWrapMode(wrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
}

bool ExerciseEdit::Wrap() const
{
    return lineWrapMode() != QPlainTextEdit::NoWrap;
}

void ExerciseEdit::MarkLine(int line)
{
    mMarkedLine = line;
}

bool ExerciseEdit::CanUndo() const
{
    return false;
}

bool ExerciseEdit::CanRedo() const
{
    return false;
}

void ExerciseEdit::UndoStep()
{
}

void ExerciseEdit::RedoStep()
{
}
