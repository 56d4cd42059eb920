/*
 * Test fixture for LumoQuiz flow tests. The constructor gives WizardFlowFixture the startup
 * program, the window factory and three picture names, each paired with a colour. The helpers
 * drive the window by object name through the base class's click, type, control and text calls,
 * and answer file dialogs through dialogs. fillHead enters a fixed set of head values, and
 * expectHeadAsFilled checks for the same ones. addQuestion enters one Question on the questions
 * page, and expectQuestionShown checks that the form shows it. All of them work on the base
 * fixture's window, so the tests call start() before using any of them.
 */
#include "QuizFlowFixture.h"

#include "apps/lumoquiz/LumoQuizWindow.h"
#include "editors/quiz/ucQuestions.h"

#include <QCheckBox>
#include <QSlider>
#include <QTest>
#include <QToolButton>

namespace lumo {

// The three file names must match the picture fields in threeQuestions, because addQuestion
// chooses bilder/ plus that name in the picture dialog.
QuizFlowFixture::QuizFlowFixture()
    : WizardFlowFixture(StartupProgram::LumoQuiz(), &LumoQuizWindow::Create,
                        {{QStringLiteral("kreis.png"), QColor(0x2b, 0x6c, 0xb0)},
                         {QStringLiteral("quadrat.png"), QColor(0x3c, 0x9a, 0x5f)},
                         {QStringLiteral("dreieck.png"), QColor(0xc0, 0x5a, 0x2e)}})
{
}

ucQuestions &QuizFlowFixture::questions() const
{
    // This only makes sense while the body widget is a ucQuestions; otherwise qobject_cast returns
    // null and the reference would point at nothing.
    return *qobject_cast<ucQuestions *>(window->Body());
}

QList<QuizFlowFixture::Question> QuizFlowFixture::threeQuestions()
{
    // The questions have three, four and two responses, with correct indices {0}, {0, 1} and {1}.
    // The last text contains "<" and "&", and its overview line is cut just after them.
    return {
        {QStringLiteral("Welche Form hat keine Ecken?"), QStringLiteral("kreis.png"),
         {QStringLiteral("Kreis"), QStringLiteral("Quadrat"), QStringLiteral("Dreieck")}, {0}},
        {QStringLiteral("Welche Formen haben vier gleich lange Seiten?"), QStringLiteral("quadrat.png"),
         {QStringLiteral("Quadrat"), QStringLiteral("Raute"), QStringLiteral("Rechteck"), QStringLiteral("Kreis")},
         {0, 1}},
        {QStringLiteral("Wie viele Ecken hat ein Dreieck? <3 & mehr>"), QStringLiteral("dreieck.png"),
         {QStringLiteral("zwei"), QStringLiteral("drei")}, {1}},
    };
}

void QuizFlowFixture::fillHead()
{
    // The head page must be showing before its fields are typed into.
    click(QStringLiteral("btnHead"));
    type(QStringLiteral("txtTitle"), QStringLiteral("Formen erkennen"));
    type(QStringLiteral("txtDescription"), QStringLiteral("Ein Test über einfache Formen"));
    type(QStringLiteral("txtPageTopic"), QStringLiteral("Geometrie"));
    type(QStringLiteral("txtAudience"), QStringLiteral("Klasse 3"));
    type(QStringLiteral("txtAuthor"), QStringLiteral("Frau Müller"));
    type(QStringLiteral("txtCopyright"), QStringLiteral("Grundschule am See"));
    type(QStringLiteral("txtVersion"), QStringLiteral("2"));
    // The language is typed like any text field, and expectHeadAsFilled reads it back as text.
    type(QStringLiteral("cmbContentLanguage"), QStringLiteral("de"));
    // Framework files beside the page.
    auto *include = control<QCheckBox>(QStringLiteral("chkInclude"));
    // Clicking only when the box is ticked leaves it unticked whatever its default was. The point
    // 4 px from the left edge at half height lands on the check box itself.
    if (include->isChecked())
        QTest::mouseClick(include, Qt::LeftButton, {}, QPoint(4, include->height() / 2));
}

void QuizFlowFixture::expectHeadAsFilled()
{
    // Checks the same eight values that fillHead types; chkInclude is not checked here.
    EXPECT_EQ(text(QStringLiteral("txtTitle")), QStringLiteral("Formen erkennen"));
    EXPECT_EQ(text(QStringLiteral("txtDescription")), QStringLiteral("Ein Test über einfache Formen"));
    EXPECT_EQ(text(QStringLiteral("txtPageTopic")), QStringLiteral("Geometrie"));
    EXPECT_EQ(text(QStringLiteral("txtAudience")), QStringLiteral("Klasse 3"));
    EXPECT_EQ(text(QStringLiteral("txtAuthor")), QStringLiteral("Frau Müller"));
    EXPECT_EQ(text(QStringLiteral("txtCopyright")), QStringLiteral("Grundschule am See"));
    EXPECT_EQ(text(QStringLiteral("txtVersion")), QStringLiteral("2"));
    EXPECT_EQ(text(QStringLiteral("cmbContentLanguage")), QStringLiteral("de"));
}

void QuizFlowFixture::addQuestion(const Question &question)
{
    // Clicking btnBody only when the questions page is hidden lets repeated calls reuse the page
    // that is already open.
    if (!window->ExercisePageShown())
        click(QStringLiteral("btnBody"));
    click(QStringLiteral("btnAdd"));
    type(QStringLiteral("txtQuestion"), question.text);
    // The file is queued before cmdImage opens the picture dialog, and that dialog takes it;
    // queued after the click, the dialog would get no answer.
    dialogs.chooseFile(path(QStringLiteral("bilder/") + question.picture));
    QTest::mouseClick(control<QToolButton>(QStringLiteral("cmdImage")), Qt::LeftButton);
    auto *slider = control<QSlider>(QStringLiteral("sliResponse"));
    slider->setFocus();
    // The slider's value is the number of response slots, and each arrow key moves it one step.
    // For example, with the slider at 4 and two responses, two Left presses bring it to 2; the
    // second loop then does nothing.
    while (slider->value() > question.responses.size())
        QTest::keyClick(slider, Qt::Key_Left);
    while (slider->value() < question.responses.size())
        QTest::keyClick(slider, Qt::Key_Right);
    for (int slot = 0; slot < question.responses.size(); ++slot) {
        type(QStringLiteral("txtResponse%1").arg(slot), question.responses[slot]);
        auto *check = control<QCheckBox>(QStringLiteral("chkResponse%1").arg(slot));
        // A box is clicked only when its state differs from whether its slot is in correct. For
        // correct {0, 1}, an already ticked box 0 stays as it is and a ticked box 2 is cleared.
        if (check->isChecked() != question.correct.contains(slot))
            QTest::mouseClick(check, Qt::LeftButton, {}, QPoint(4, check->height() / 2));
    }
}

void QuizFlowFixture::expectQuestionShown(const Question &question)
{
    EXPECT_EQ(text(QStringLiteral("txtQuestion")), question.text);
    // Only the ending is compared, because the field holds the chosen path, which starts with the
    // bilder/ folder. On failure the full text is printed.
    EXPECT_TRUE(text(QStringLiteral("txtImage")).endsWith(question.picture)) << qPrintable(text(QStringLiteral("txtImage")));
    // The slider must equal the response count that addQuestion set.
    EXPECT_EQ(control<QSlider>(QStringLiteral("sliResponse"))->value(), question.responses.size());
    for (int slot = 0; slot < question.responses.size(); ++slot) {
        EXPECT_EQ(text(QStringLiteral("txtResponse%1").arg(slot)), question.responses[slot]);
        EXPECT_EQ(control<QCheckBox>(QStringLiteral("chkResponse%1").arg(slot))->isChecked(),
                  question.correct.contains(slot))
            << slot;
    }
}

} // namespace lumo
