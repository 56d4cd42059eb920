// The test stand-in for the dialogs: what code under test asks through
// UserDialogs is answered from the queue and recorded.
#include "RecordingDialogs.h"

#include <gtest/gtest.h>

namespace lumo {

namespace {

using Kind = RecordingDialogs::FileDialogKind;

// An open request with two types and filterIndex 2. Each type pairs a pattern with its label.
UserDialogs::FileRequest documentRequest()
{
    UserDialogs::FileRequest request;
    request.title = QStringLiteral("Öffnen");
    request.initialDir = QStringLiteral("/home/lehrer/Dokumente");
    request.types = {{QStringLiteral("*.lumocalc"), QStringLiteral("LumoCalc Datei")},
                     {QStringLiteral("*.JPG; *.GIF"), QStringLiteral("Bilder")}};
    request.filterIndex = 2;
    return request;
}

// Three answers are queued (a file, a cancel, a file), and four dialogs are asked. The fourth
// finds the queue empty and is treated as cancelled.
TEST(RecordingDialogs, FileDialogsTakeTheQueuedAnswersInTurn)
{
    RecordingDialogs dialogs;
    dialogs.chooseFile(QStringLiteral("/tmp/a b/aufgabe.lumocalc"));
    // Queues an answer that comes back as an empty string, as shown by the first saveFile below.
    dialogs.cancelFileDialog();
    dialogs.chooseFile(QStringLiteral("/tmp/seite.html"));

    UserDialogs::FileRequest save;
    save.title = QStringLiteral("Exportieren");
    save.types = {{QStringLiteral("*.html"), QStringLiteral("HTML Datei")}};
    save.proposedName = QStringLiteral("aufgabe.html");

    // While dialogs is alive, calls through UserDialogs::instance() reach it; the last test in
    // this file shows the default answering again once it is gone.
    UserDialogs &asked = UserDialogs::instance();
    EXPECT_EQ(asked.openFile(documentRequest()), QStringLiteral("/tmp/a b/aufgabe.lumocalc"));
    EXPECT_EQ(asked.saveFile(save), QString());
    EXPECT_EQ(asked.saveFile(save), QStringLiteral("/tmp/seite.html"));
    // Nothing left to answer: cancelled.
    EXPECT_EQ(asked.openFile(documentRequest()), QString());
    EXPECT_TRUE(dialogs.fileAnswers.isEmpty());

    ASSERT_EQ(dialogs.fileDialogs.size(), 4);
    const RecordingDialogs::FileDialog &open = dialogs.fileDialogs[0];
    EXPECT_EQ(open.kind, Kind::Open);
    EXPECT_EQ(open.title, QStringLiteral("Öffnen"));
    EXPECT_EQ(open.initialDir, QStringLiteral("/home/lehrer/Dokumente"));
    // Each filter is built as "label (pattern)", for example "Bilder (*.JPG; *.GIF)".
    EXPECT_EQ(open.filters,
              QStringList({QStringLiteral("LumoCalc Datei (*.lumocalc)"), QStringLiteral("Bilder (*.JPG; *.GIF)")}));
    EXPECT_EQ(open.filterIndex, 2);
    // Open requests never set proposedName, so the record holds an empty string.
    EXPECT_EQ(open.proposedName, QString());

    const RecordingDialogs::FileDialog &cancelled = dialogs.fileDialogs[1];
    EXPECT_EQ(cancelled.kind, Kind::Save);
    EXPECT_EQ(cancelled.title, QStringLiteral("Exportieren"));
    EXPECT_EQ(cancelled.filters, QStringList({QStringLiteral("HTML Datei (*.html)")}));
    EXPECT_EQ(cancelled.proposedName, QStringLiteral("aufgabe.html"));

    // Every record keeps its answer, including the empty ones from the cancel and from the
    // exhausted queue.
    QStringList answers;
    for (const RecordingDialogs::FileDialog &dialog : std::as_const(dialogs.fileDialogs))
        answers << dialog.answer;
    EXPECT_EQ(answers, QStringList({QStringLiteral("/tmp/a b/aufgabe.lumocalc"), QString(),
                                    QStringLiteral("/tmp/seite.html"), QString()}));
    // File dialogs add nothing to the message records.
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST(RecordingDialogs, QuestionsAndFileDialogsAreRecordedApart)
{
    RecordingDialogs dialogs;
    // questionAnswer is the fixed reply to every message call. It is kept apart from the queue of
    // file answers.
    dialogs.questionAnswer = UserDialogs::Answer::No;
    dialogs.chooseFile(QStringLiteral("/tmp/x.lumocalc"));
    UserDialogs &asked = UserDialogs::instance();
    EXPECT_EQ(asked.message(QStringLiteral("Speichern?"), QStringLiteral("LumoCalc"), UserDialogs::Icon::Question,
                            UserDialogs::Buttons::YesNoCancel),
              UserDialogs::Answer::No);
    EXPECT_EQ(asked.openFile(documentRequest()), QStringLiteral("/tmp/x.lumocalc"));
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0].text, QStringLiteral("Speichern?"));
    ASSERT_EQ(dialogs.fileDialogs.size(), 1);
}

// After the RecordingDialogs object is destroyed, the default instance answers open and save with
// an empty string. The answer still queued in it is not carried over.
TEST(RecordingDialogs, LeavingRestoresTheDefaultThatCancels)
{
    {
        RecordingDialogs dialogs;
        dialogs.chooseFile(QStringLiteral("/tmp/unused.lumocalc"));
    }
    EXPECT_EQ(UserDialogs::instance().openFile(documentRequest()), QString());
    EXPECT_EQ(UserDialogs::instance().saveFile(documentRequest()), QString());
}

}

} // namespace lumo
