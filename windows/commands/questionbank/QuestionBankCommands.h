#pragma once

#include "document/Question.h"
#include "windows/commands/CommandContext.h"
#include "quiz/QuestionImport.h"

#include <QList>
#include <QObject>
#include <QStringList>

#include <optional>

class QAction;
class QMenu;

namespace lumo {

// LumoQuiz's window to and from a learning platform's question bank:
// questions imported from a file or the clipboard (GIFT, Aiken, a table from
// a spreadsheet, Moodle XML) after the dialog "Fragen importieren" has
// shown them, and all questions exported as a GIFT or Moodle XML file. The
// commands show their own messages and errors and never throw.
class QuestionBankCommands : public QObject
{
    Q_OBJECT
public:
    // The context's pane and window are the exercise editor and the window.
    QuestionBankCommands(const CommandContext &context, QObject *parent);

    // Puts "Fragen importieren…" and "Fragen aus der Zwischenablage
    // importieren" at the end of the open menu and "Als GIFT exportieren…"
    // and "Als Moodle-XML exportieren…" at the end of the save menu; the
    // entries made.
    QList<QAction *> AddEntries(QMenu *open, QMenu *save);

    void ImportFromFile();
    void ImportFromClipboard();
    void ExportGift();
    void ExportMoodleXml();

    // The one place where an import changes the document: the shown
    // question is saved, the questions are appended in one transaction,
    // the editor reads the rows again and shows the first new one, and the
    // document is modified. The new questions' GUIDs. Errors pass on.
    QStringList AddQuestions(const QList<Question> &questions);

private:
    // The questions of the file, read on a thread of its own while the
    // window keeps answering (and shows a cancellable progress bar for a
    // large file); none when the reading was called off. Errors pass on.
    std::optional<QuestionImport::Result> readFile(const QString &path);
    // The dialog for the questions read, then the import; the pictures the
    // file carries go into the document's folder, for an untitled document
    // into the folder of the file they came from (sourceFolder).
    void offer(QuestionImport::Result result, const QString &source, const QString &sourceFolder);
    enum class BankFormat { Gift, MoodleXml };
    void exportBank(BankFormat format);
    QString startFolder() const;

    CommandContext m_context;
    QWidget &m_window;
};

} // namespace lumo
