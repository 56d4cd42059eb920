// Closing LumoQuiz with unsaved changes: each answer to the save question,
// and a save that does not happen keeps the window and the changes.
#include "QuizFlowFixture.h"

#include "editors/quiz/ucQuestions.h"

#include <QDir>
#include <QFileInfo>

namespace lumo {

namespace {

using Answer = UserDialogs::Answer;

struct CloseCase
{
    const char *name;
    bool savedBefore;      // the document has a file before the changes
    Answer answer;         // to "Möchten Sie die Änderungen ... speichern?"
    const char *saveAsTo;  // the Save As dialog's answer; nullptr: cancelled
    bool breakFile;        // the document's file has become a folder
    bool closes;
    bool fileHasChanges;
};

class QuizClosingTest : public QuizFlowFixture, public ::testing::WithParamInterface<CloseCase>
{
};

TEST_P(QuizClosingTest, SaveQuestionOnClose)
{
    const CloseCase &c = GetParam();
    start();
    const QString document = path(QStringLiteral("arbeit/test.lumoquiz"));
    if (c.savedBefore) {
        type(QStringLiteral("txtTitle"), QStringLiteral("Alt"));
        dialogs.chooseFile(document);
        click(QStringLiteral("mnuSaveAs"));
        ASSERT_TRUE(QFileInfo::exists(document));
    }
    fillHead();
    addQuestion(threeQuestions().first());
    const qsizetype dialogsBefore = dialogs.fileDialogs.size();
    if (c.breakFile) {
        ASSERT_TRUE(QFile::remove(document));
        ASSERT_TRUE(QDir().mkpath(document));
    }
    dialogs.questionAnswer = c.answer;
    if (c.saveAsTo)
        dialogs.chooseFile(path(QString::fromUtf8(c.saveAsTo)));
    else
        dialogs.cancelFileDialog();

    window->close();

    ASSERT_FALSE(dialogs.messages.isEmpty());
    EXPECT_EQ(dialogs.messages[0].text, QStringLiteral("Möchten Sie die Änderungen in der aktuellen Datei speichern?"));
    EXPECT_EQ(dialogs.messages[0].title, QStringLiteral("Speichern"));
    EXPECT_EQ(dialogs.messages[0].buttons, UserDialogs::Buttons::YesNoCancel);
    EXPECT_EQ(window->isVisible(), !c.closes);
    const bool askedForName = !c.savedBefore && c.answer == Answer::Yes;
    EXPECT_EQ(dialogs.fileDialogs.size() - dialogsBefore, askedForName ? 1 : 0);

    // A failed write shows its error after the question.
    const bool writeFails = c.breakFile || (c.saveAsTo && !c.closes);
    EXPECT_EQ(dialogs.messages.size(), writeFails ? 2 : 1);
    if (!c.closes) {
        // Nothing is lost: the fields still hold the changes, and the next
        // close asks again.
        expectHeadAsFilled();
        expectQuestionShown(threeQuestions().first());
        EXPECT_EQ(window->ShownTitle(),
                  c.savedBefore ? QStringLiteral("test.lumoquiz* - LumoQuiz") : QStringLiteral("Unbenannt* - LumoQuiz"));
        dialogs.messages.clear();
        dialogs.questionAnswer = Answer::Cancel;
        window->close();
        EXPECT_EQ(dialogs.messages.size(), 1);
        EXPECT_TRUE(window->isVisible());
    }
    stop();

    const QString saved = c.saveAsTo ? path(QString::fromUtf8(c.saveAsTo)) + QStringLiteral(".lumoquiz") : document;
    if (!QFileInfo(saved).isFile()) {
        EXPECT_FALSE(c.fileHasChanges);
        return;
    }
    dialogs.messages.clear();
    start(saved);
    EXPECT_TRUE(dialogs.messages.isEmpty()) << qPrintable(dialogs.messages.value(0).text);
    EXPECT_EQ(text(QStringLiteral("txtTitle")),
              c.fileHasChanges ? QStringLiteral("Formen erkennen") : QStringLiteral("Alt"));
}

const CloseCase closeCases[] = {
    {"UntitledYesSavesAs", false, Answer::Yes, "arbeit/neu", false, true, true},
    {"UntitledYesSaveAsCancelled", false, Answer::Yes, nullptr, false, false, false},
    {"UntitledYesWriteFails", false, Answer::Yes, "fehlt/ordner/neu", false, false, false},
    {"UntitledNo", false, Answer::No, nullptr, false, true, false},
    {"UntitledCancel", false, Answer::Cancel, nullptr, false, false, false},
    {"SavedYesSaves", true, Answer::Yes, nullptr, false, true, true},
    {"SavedNoKeepsTheFile", true, Answer::No, nullptr, false, true, false},
    {"SavedYesWriteFails", true, Answer::Yes, nullptr, true, false, false},
};

INSTANTIATE_TEST_SUITE_P(Answers, QuizClosingTest, ::testing::ValuesIn(closeCases),
                         [](const auto &info) { return std::string(info.param.name); });

}

} // namespace lumo
